/*
 * Checks the high score picture pixel by pixel and then the dialog that scrolls it. The picture
 * tests use the drawing functions directly: a striped background, an offset that moves it, and a
 * frame that puts the entries on top. The dialog test runs the real dialog modally and watches its
 * offset change before closing it.
 */
#include "game/ui/dialogs/HighScoreDialog.h"

#include "game/ui/dialogs/HighScorePicture.h"
#include "tests/dialogs/DialogTestSupport.h"

#include <QDate>
#include <QPainter>
#include <QTest>

namespace {

// Compares whole rows from top up to but not including bottom. Both images must be as wide as the
// first and reach down to bottom.
bool sameRows(const QImage& a, const QImage& b, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

TEST(HighScorePicture, StripesFollowTheColourRule) {
    const QImage background = zorbel::ui::dialogs::stripeBackground();
    ASSERT_EQ(background.size(), QSize(640, 391));
    // p = 391 div 20 = 19: row 0 has colour 19, row 1 colour 1, row 19 colour 19 again.
    EXPECT_EQ(zorbel::ui::dialogs::stripeNumber(0, 391), 19);
    EXPECT_EQ(zorbel::ui::dialogs::stripeNumber(1, 391), 1);
    EXPECT_EQ(zorbel::ui::dialogs::stripeNumber(19, 391), 19);
    // Stripe n takes 3n from red and blue and adds 3n to green, starting at 255, 190, 255. Stripe
    // 19 shifts by 57, stripe 1 by 3.
    EXPECT_EQ(background.pixel(5, 0), qRgb(255 - 57, 190 + 57, 255 - 57));
    EXPECT_EQ(background.pixel(600, 1), qRgb(252, 193, 252));
    // Row 20 lies one period of 19 rows below row 1.
    EXPECT_EQ(background.pixel(0, 20), background.pixel(0, 1));
}

TEST(HighScorePicture, OffsetsRunFromMinus30AndRepeatEvery19Rows) {
    EXPECT_EQ(zorbel::ui::dialogs::nextOffset(zorbel::ui::dialogs::kFirstOffset), -29);
    EXPECT_EQ(zorbel::ui::dialogs::nextOffset(-1), 0);
    // Offsets 0 and -19 look the same, so the step after 0 goes to -18; going to -19 would show
    // one picture twice. The rows from -30 to -19 are thus passed only once.
    EXPECT_EQ(zorbel::ui::dialogs::nextOffset(0), -18);
    // A shift by 19 rows looks the same: the motion has no seam.
    const QImage background = zorbel::ui::dialogs::stripeBackground();
    const zorbel::store::HighScoreList list;
    EXPECT_EQ(zorbel::ui::dialogs::frame(background, 0, list),
              zorbel::ui::dialogs::frame(background, -19, list));
}

TEST(HighScorePicture, ShowsTheFirstFifteenEntriesOnly) {
    const QImage background = zorbel::ui::dialogs::stripeBackground();
    const zorbel::store::HighScoreList empty;
    zorbel::store::HighScoreList full;
    // Sixteen entries with 100 down to 85 points, one more than fits, so the last one entered is
    // the one left out.
    for (int n = 0; n < 16; ++n)
        full.enter(QStringLiteral("Spielerin Nummer %1 mit langem Namen").arg(n), 100 - n,
                   QDate(2026, 12, 14));
    // Both frames use the same offset, so their stripes match and only the entries can make a
    // difference.
    const QImage withEntries = zorbel::ui::dialogs::frame(background, -5, full);
    const QImage fresh = zorbel::ui::dialogs::frame(background, -5, empty);
    // Entry 15 stands in the rows from 300; entry 16 would stand from 320.
    EXPECT_FALSE(sameRows(withEntries, fresh, 300, 320));
    EXPECT_TRUE(sameRows(withEntries, fresh, 322, 351));
    // Nothing but the stripes below the last line.
    QImage shifted(background.size(), QImage::Format_RGB32);
    shifted.fill(Qt::black);
    {
        QPainter painter(&shifted);
        painter.drawImage(0, -5, background);
    }
    // This also proves that the column rules stop above row 322, as a black rule would differ from
    // the stripes.
    EXPECT_TRUE(sameRows(fresh, shifted, 322, 351));
    // The column rules are black.
    EXPECT_EQ(fresh.pixel(190, 200), qRgb(0, 0, 0));
    EXPECT_EQ(fresh.pixel(470, 21), qRgb(0, 0, 0));
}

TEST(HighScoreDialog, ScrollsWhileOpenAndCloses) {
    zorbel::store::HighScoreList list;
    list.enter(QStringLiteral("Anna"), 12, QDate(2026, 12, 14));
    zorbel::ui::dialogs::HighScoreDialog dialog(list);
    QStringList topics;
    dialog.setHelpFunction([&](const QString& topic) { topics << topic; });
    bool scrolled = false;
    whenModal([&](QWidget&) {
        // Read before any waiting, because the offset moves on as soon as events are handled.
        EXPECT_EQ(dialog.offset(), zorbel::ui::dialogs::kFirstOffset);
        // True from -27 on, three steps after the start at -30, so a single step does not count as
        // scrolling.
        scrolled = QTest::qWaitFor(
            [&] { return dialog.offset() > zorbel::ui::dialogs::kFirstOffset + 2; });
        clickButton(dialog, "helpButton");
        // Ends showHighScores, so the checks below see the closed dialog.
        clickButton(dialog, "closeButton");
    });
    dialog.showHighScores();
    // Stays false if the callback never ran, so a dialog that did not open fails here too.
    EXPECT_TRUE(scrolled);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isScrolling());
    EXPECT_EQ(topics, QStringList{QStringLiteral("highscore")});
    EXPECT_EQ(dialog.windowTitle(),
              QStringLiteral("Hier sehen Sie die \"Hall Of Fame\" von Zorbel..."));
}

} // namespace
