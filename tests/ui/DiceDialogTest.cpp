/*
 * Drives the dice window and the help window with mouse and key events and checks what they show
 * and report. The dice tests open the dialog for a seat, then look at its colours, fade, clicks,
 * dragging and die pictures. The help tests read the pages from a folder named help beside the
 * test program, and one of them uses the help while a modal dialog runs.
 */
#include "game/ui/HelpWindow.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "game/ui/dialogs/StatisticsDialog.h"
#include "widgets/Button.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(DiceDialog, ShowsTheSeatAndThePlayer) {
    zorbel::ui::dialogs::DiceWindow dialog;
    EXPECT_EQ(dialog.size(), QSize(520, 168));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Würfeln..."));
    const struct {
        int seat;
        QColor frame;
    } seats[] = {{1, QColor(0xFF, 0xFF, 0x00)},
                 {2, QColor(0x00, 0xFF, 0x00)},
                 {3, QColor(0xFF, 0x00, 0x00)},
                 {4, QColor(0x00, 0x00, 0xFF)}};
    // One dialog is opened again for seat after seat without being hidden between, so the frame
    // must follow the latest call.
    for (const auto& seat : seats) {
        dialog.openFor(seat.seat, QStringLiteral("Anna"), QImage(), true, false);
        EXPECT_EQ(dialog.frameColour(), seat.frame);
    }
    EXPECT_EQ(dialog.prompt(), QStringLiteral("Klick' auf den Würfel, Anna..."));
    // The first showing composes face 6.
    EXPECT_EQ(dialog.shownFace(), 6);
}

// The last argument of openFor chooses between fading and showing at once. Transparency runs from
// 100, invisible, down to 0.
TEST(DiceDialog, FadesInOverFifteenStepsOrShowsAtOnce) {
    zorbel::ui::dialogs::DiceWindow dialog;
    dialog.openFor(1, QStringLiteral("Anna"), QImage(), true, true);
    EXPECT_TRUE(dialog.isFading());
    EXPECT_EQ(dialog.transparency(), 100);
    std::vector<int> seen;
    // Sampling comes before waiting, so the first value seen is the starting 100. Each wait is a
    // millisecond longer than the fade interval, and the limit of 40 rounds ends the loop if the
    // fade never finishes.
    for (int step = 0; step < 40 && dialog.isFading(); ++step) {
        seen.push_back(dialog.transparency());
        QTest::qWait(zorbel::ui::dialogs::DiceWindow::kFadeInterval + 1);
    }
    EXPECT_FALSE(dialog.isFading());
    EXPECT_EQ(dialog.transparency(), 0);
    EXPECT_DOUBLE_EQ(dialog.windowOpacity(), 1.0);
    // No exact number of samples is asked for, because timers do not keep exact time.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], 100);

    dialog.hide();
    dialog.openFor(2, QStringLiteral("Bert"), QImage(), false, false);
    EXPECT_FALSE(dialog.isFading());
    EXPECT_DOUBLE_EQ(dialog.windowOpacity(), 1.0);
}

// The expected alpha is 255 * (100 - percent) / 100 rounded down: 2 percent gives 249.9 and so
// 249, 93 percent gives 17.85 and so 17. Values outside 0 to 100 are taken as the nearest end, so
// 150 gives 0 and -20 gives 255.
TEST(DiceDialog, TransparencyGivesTheWindowItsAlpha) {
    const struct {
        int percent;
        int alpha;
    } cases[] = {{0, 255}, {2, 249}, {50, 127}, {93, 17}, {100, 0}, {150, 0}, {-20, 255}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(zorbel::ui::dialogs::DiceWindow::opacityFor(c.percent), c.alpha / 255.0)
            << c.percent;
    }

    zorbel::ui::dialogs::DiceWindow dialog;
    dialog.openFor(1, QStringLiteral("Anna"), QImage(), true, true);
    EXPECT_EQ(dialog.transparency(), 100);
    EXPECT_NEAR(dialog.windowOpacity(), 0.0, 0.01);
}

TEST(DiceDialog, ClicksOnTheDieAndTheRollKeyRoll) {
    zorbel::ui::dialogs::DiceWindow dialog;
    dialog.openFor(1, QStringLiteral("Anna"), QImage(), true, false);
    QSignalSpy clicks(&dialog, &zorbel::ui::dialogs::DiceWindow::dieClicked);
    // The press is 30, 40 inside the die's area, and the signal reports it relative to that area's
    // corner. A roll by key has no position and reports 0, 0, with or without Shift.
    QTest::mousePress(&dialog, Qt::LeftButton, {},
                      zorbel::ui::dialogs::DiceWindow::kDieArea.topLeft() + QPoint(30, 40));
    QTest::keyClick(&dialog, Qt::Key_W);
    QTest::keyClick(&dialog, Qt::Key_W, Qt::ShiftModifier);
    ASSERT_EQ(clicks.size(), 3);
    EXPECT_EQ(clicks[0], (QList<QVariant>{30, 40}));
    EXPECT_EQ(clicks[1], (QList<QVariant>{0, 0}));
    EXPECT_EQ(clicks[2], (QList<QVariant>{0, 0}));
}

// The background and the prompt over it both drag the dialog.
TEST(DiceDialog, DraggingTheBackgroundMovesTheDialog) {
    zorbel::ui::dialogs::DiceWindow dialog;
    dialog.openFor(1, QStringLiteral("Anna"), QImage(), false, false);
    for (const QPoint press : {QPoint(200, 150), QPoint(160, 24)}) {
        SCOPED_TRACE(press.y());
        dialog.move(100, 100);
        // A press on a child widget has to be sent to that child in its own coordinates, as Qt
        // would do; where there is no child the dialog itself gets it.
        QWidget* under = dialog.childAt(press) ? dialog.childAt(press) : &dialog;
        const QPoint inside = under->mapFrom(&dialog, press);
        QTest::mousePress(under, Qt::LeftButton, {}, inside);
        const QPoint moved = press + QPoint(30, 20);
        // Built by hand so that it carries the left button as held, which marks the move as a
        // drag. The pointer goes 30, 20 further, so the dialog must go from 100, 100 to 130, 120.
        QMouseEvent move(QEvent::MouseMove, QPointF(under->mapFrom(&dialog, moved)),
                         dialog.mapToGlobal(QPointF(moved)), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(under, &move);
        EXPECT_EQ(dialog.pos(), QPoint(130, 120));
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(&dialog, moved));
        // After the release a move with no button held must leave the dialog where it is.
        QMouseEvent after(QEvent::MouseMove, QPointF(260, 170),
                          dialog.mapToGlobal(QPointF(260, 170)), Qt::NoButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&dialog, &after);
        EXPECT_EQ(dialog.pos(), QPoint(130, 120));
    }
}

TEST(DiceDialog, EveryFaceIsComposedOverTheTray) {
    zorbel::ui::dialogs::DiceWindow dialog;
    QImage previous;
    for (int face = 1; face <= 6; ++face) {
        dialog.showFace(face);
        EXPECT_EQ(dialog.shownFace(), face);
        EXPECT_EQ(dialog.dieImage().size(), QSize(100, 100));
        // Each face is compared with the one before it; for face 1 that is a null image, so the
        // first real comparison is between 1 and 2.
        EXPECT_NE(dialog.dieImage(), previous);
        previous = dialog.dieImage();
    }
}

// The dice dialog belongs to the main window: above it, but not above the dialogs opened from
// it, such as the settings.
TEST(DiceDialog, IsAToolWindowOfTheMainWindowNotAboveAllWindows) {
    // Declared before the dialog so that it is destroyed after it. The other way round, the parent
    // would delete a child that lives on the stack.
    QWidget main;
    zorbel::ui::dialogs::DiceWindow dialog(&main);
    EXPECT_EQ(dialog.windowType(), Qt::Tool);
    EXPECT_EQ(dialog.parentWidget(), &main);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(HelpWindow, ShowsEveryTopicOfTheProgram) {
    zorbel::ui::HelpWindow help(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")));
    ASSERT_TRUE(help.hasPages());
    for (const char* topic :
         {"hauptue", "neuspiel", "netzanmeld", "optio", "highscore", "statis"}) {
        SCOPED_TRACE(topic);
        EXPECT_TRUE(help.showTopic(QString::fromLatin1(topic)));
        EXPECT_FALSE(help.browser()->toPlainText().isEmpty());
        EXPECT_TRUE(help.windowTitle().startsWith(QStringLiteral("Zorbel-Hilfe")));
    }
    // From inside the help folder this path leads back to an existing page, so it is refused for
    // leaving the folder and not for a missing file.
    EXPECT_FALSE(help.showTopic(QStringLiteral("../help/hauptue")));
    EXPECT_FALSE(help.showTopic(QStringLiteral("gibtsnicht")));
}

// Help asked for from a modal dialog can be read, scrolled and closed while the dialog stays
// open, as the dialog blocks only the window it belongs to.
TEST(HelpWindow, TakesInputBesideAModalDialog) {
    zorbel::ui::HelpWindow help(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")));
    QWidget main;
    main.show();
    zorbel::ui::dialogs::StatisticsDialog dialog(&main);
    dialog.setHelpFunction([&](const QString& topic) { help.showTopic(topic); });
    int scrolled = -1;
    bool closed = false;
    // Queued beforehand because showStatistics() does not return until the dialog closes; the
    // steps run inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        dialog.findChild<widgets::Button*>(QStringLiteral("helpButton"))->click();
        // Small enough that the page does not fit, which gives the scroll bar a range to move in.
        help.resize(320, 200);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&help));
        help.browser()->setFocus();
        QScrollBar* bar = help.browser()->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        // Sent through the window handle and not straight to the widget, so that a help window
        // blocked by the modal dialog would not receive it.
        QTest::keyClick(help.windowHandle(), Qt::Key_PageDown);
        scrolled = bar->value();
        QTest::keyClick(help.windowHandle(), Qt::Key_Escape);
        closed = !help.isVisible();
        // Ends showStatistics() below, after which the noted values are checked.
        dialog.reject();
    });
    dialog.showStatistics();
    EXPECT_GT(scrolled, 0);
    EXPECT_TRUE(closed);
}

// An existing but empty folder must give false answers, even for a topic the real help has.
TEST(HelpWindow, KnowsWhenThePagesAreMissing) {
    QTemporaryDir empty;
    zorbel::ui::HelpWindow help(empty.path());
    EXPECT_FALSE(help.hasPages());
    EXPECT_FALSE(help.showTopic(QStringLiteral("hauptue")));
}

} // namespace
