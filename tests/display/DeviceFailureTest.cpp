// A driver without OpenGL 2.1 (forced through Mesa's version override) is reported once, and the
// view draws nothing.

#include "game/display/SceneView.h"

#include <gtest/gtest.h>

namespace zorbel {
namespace {

TEST(DeviceFailure, InitReportsTheErrorAndDrawsNothing) {
    QStringList reported;
    display::SceneView engine;
    QObject::connect(&engine, &display::SceneView::graphicsFailed,
                     [&](const QString& message) { reported << message; });
    engine.resize(320, 240);
    engine.init();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], QStringLiteral("konnte kein 3D-Device erzeugen. Bitte installieren Sie "
                                          "für Ihre Grafikkarte einen OpenGL-Treiber ab Version "
                                          "2.1 (zum Beispiel Mesa)."));
    engine.tick();
    EXPECT_EQ(reported.size(), 1);
}

} // namespace
} // namespace zorbel
