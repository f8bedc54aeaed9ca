// The real program in its own process: SIGTERM and Ctrl+C (SIGINT) end it as closing its window
// does, with exit status 0 and its settings written.
//   ZORBEL_PLIMP  the program to start (the build's own, or an installed one)

#include "platform/Registry.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const QString kSettingsKey = QStringLiteral("Software\\Ostrak-Software\\Wimbo98\\Daten");

bool mainWindowShown() {
    QProcess windows;
    windows.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    windows.waitForFinished();
    return windows.readAllStandardOutput().contains("\"Zorbel ");
}

QString settingsWidth() {
    return platform::readRegistryString(platform::RootKey::CurrentUser, kSettingsKey,
                                        QStringLiteral("width"))
        .value_or(QString());
}

} // namespace

TEST(ProgramSignals, TermAndIntEndThePlimpLikeClosingItsWindow) {
    const QString program = qEnvironmentVariable("ZORBEL_PLIMP");
    ASSERT_FALSE(program.isEmpty());
    for (int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        QProcess plimp;
        plimp.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        plimp.start(program, {});
        ASSERT_TRUE(plimp.waitForStarted());
        bool shown = false;
        for (QDeadlineTimer deadline(120000); !shown && !deadline.hasExpired();) {
            ASSERT_FALSE(plimp.waitForFinished(200));
            shown = mainWindowShown();
        }
        ASSERT_TRUE(shown);
        // Whatever the start wrote is gone: the value comes back only if the close writes it.
        ASSERT_TRUE(platform::writeRegistryString(platform::RootKey::CurrentUser, kSettingsKey,
                                                  QStringLiteral("width"), QString()));

        QElapsedTimer ending;
        ending.start();
        ::kill(static_cast<pid_t>(plimp.processId()), signalNumber);
        const bool ended = plimp.waitForFinished(30000);
        std::printf("ended %lld ms after signal %d\n", static_cast<long long>(ending.elapsed()),
                    signalNumber);
        if (!ended)
            plimp.kill();
        ASSERT_TRUE(ended);
        EXPECT_EQ(plimp.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(plimp.exitCode(), 0);
        EXPECT_EQ(settingsWidth(), QStringLiteral("680"));
    }
}
