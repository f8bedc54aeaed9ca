// A driver without OpenGL 2.1 (forced through Mesa's version override) ends in the error box.

#include "game/display/SceneView.h"

#include <gtest/gtest.h>

namespace zorbel {
namespace {

TEST(DeviceFailure, InitReportsTheErrorAndDrawsNothing) {
    QStringList reported;
    display::SceneView::setDeviceFailureHandler(
        [&](const QString& message) { reported << message; });
    display::SceneView engine;
    engine.resize(320, 240);
    engine.init();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], QStringLiteral("konnte kein 3D-Device erzeugen. Starten Sie bitte die "
                                          "2D-Variante von Zorbel oder installieren Sie DirectX 9 "
                                          "erneut."));
    engine.tick();
    EXPECT_EQ(reported.size(), 1);
}

} // namespace
} // namespace zorbel
