/*
 * Checks the dialog that announces a player's place, and the conversion between a QImage and the
 * stored player picture. One test opens the dialog without blocking and closes it through its
 * button; the other two dialog tests only call prepare and read back the lines, the labels and
 * their geometry. No state is shared, as each test builds its own dialog.
 */
#include "game/ui/dialogs/PlacingDialog.h"

#include "game/ui/dialogs/PlayerPictureImage.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "widgets/VerticalTitle.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(PlacingDialog, ShowsThePlayersLinesAndPictureAndPlaysTheWinningSound) {
    zorbel::ui::dialogs::PlacingDialog dialog;
    // A QSignalSpy records only what is emitted after its construction, so both spies are attached
    // before openPlacing.
    QSignalSpy sounds(&dialog, &zorbel::ui::dialogs::PlacingDialog::playSound);
    QImage face(100, 100, QImage::Format_ARGB32);
    face.fill(Qt::magenta);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.openPlacing(QStringLiteral("Herzlichen Glückwunsch, Anna"),
                       QStringLiteral("Sie belegen den 1. Platz!"), face);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.isModal()) << "the game waits behind it";
    EXPECT_TRUE(dialog.showsPicture());
    EXPECT_EQ(dialog.firstLine(), QStringLiteral("Herzlichen Glückwunsch, Anna"));
    EXPECT_EQ(dialog.secondLine(), QStringLiteral("Sie belegen den 1. Platz!"));
    EXPECT_TRUE(finished.isEmpty()) << "opened without waiting";
    clickButton(dialog, "continueButton");
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(dialog.isVisible());
    // Asserted, not expected, because the next line indexes the first emission.
    ASSERT_EQ(sounds.size(), 1);
    EXPECT_EQ(sounds[0][0].toInt(), 3);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sie haben fertig!"));
    EXPECT_EQ(dialog.titleStrip()->caption(), QStringLiteral(" Herzlichen Glückwunsch..."));
}

TEST(PlacingDialog, TheEndOfTheGameShowsNoPicture) {
    zorbel::ui::dialogs::PlacingDialog dialog;
    // The empty braces make a null QImage, which stands for no picture.
    dialog.prepare(QStringLiteral("Das war´s, Freunde!"),
                   QStringLiteral("Dieses Spiel ist damit beendet."), {});
    EXPECT_FALSE(dialog.showsPicture());
    EXPECT_EQ(dialog.firstLine(), QStringLiteral("Das war´s, Freunde!"));
}

// However long the name, every shown line fits the dialog: long names wrap (inside a word
// only when the word alone is too wide) and shrink, and the second line moves down.
TEST(PlacingDialog, LongNamesWrapOrShrinkAndNeverClip) {
    zorbel::ui::dialogs::PlacingDialog dialog;
    QImage face(100, 100, QImage::Format_ARGB32);
    face.fill(Qt::magenta);
    const QString congratulation = QStringLiteral("Herzlichen Glückwunsch, ");
    // The lengths are 4, 49, 50 and 255; the last two offer no space to break at, so they force a
    // break inside the word.
    const QString names[] = {
        QStringLiteral("Anna"),
        QStringLiteral("Maximilian-Alexander von Hohenzollern-Sigmaringen"),
        QString(50, u'W'),
        QString(255, u'M'),
    };
    for (const QString& name : names) {
        // One dialog serves all eight combinations, so prepare must lay out afresh whatever the
        // previous call left behind.
        for (const QImage& picture : {face, QImage()}) {
            SCOPED_TRACE(name.size());
            dialog.prepare(congratulation + name, QStringLiteral("Sie belegen den 4. Platz!"),
                           picture);
            QLabel* first = dialog.firstLineLabel();
            QLabel* second = dialog.secondLineLabel();
            // firstLine gives the text without the line breaks that the label's own text holds.
            EXPECT_EQ(dialog.firstLine(), congratulation + name);
            QString shown;
            for (const QString& line : first->text().split(u'\n')) {
                EXPECT_LE(first->fontMetrics().horizontalAdvance(line), first->width())
                    << line.toStdString();
                shown += line;
            }
            // A break may replace a space, so spaces are left out on both sides; any lost, added
            // or reordered letter still fails.
            EXPECT_EQ(shown.remove(u' ').toStdString(),
                      QString(congratulation + name).remove(u' ').toStdString());
            // Two breaks, for example, need the height of three lines.
            EXPECT_GE(first->height(),
                      first->fontMetrics().lineSpacing() * int(first->text().count(u'\n') + 1));
            EXPECT_TRUE(dialog.rect().contains(first->geometry()));
            // QRect::bottom is the last row inside the rectangle, so labels that touch pass and a
            // shared row fails.
            EXPECT_LT(first->geometry().bottom(), second->geometry().top());
            EXPECT_LT(
                second->geometry().bottom(),
                dialog.findChild<QWidget*>(QStringLiteral("continueButton"))->geometry().top());
            EXPECT_EQ(first->text().contains(u'\n'), name.size() > 4);
        }
    }
}

TEST(PlayerPictureImage, RoundTripsAndRefusesInconsistentPictures) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    // The odd pixel sits in the last column and row of a non-square image, so swapped or mirrored
    // axes show up.
    image.setPixel(2, 1, qRgba(1, 2, 3, 255));
    const auto picture = zorbel::ui::dialogs::toPlayerPicture(image);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(zorbel::ui::dialogs::toImage(picture.get()), image);
    EXPECT_EQ(zorbel::ui::dialogs::toPlayerPicture(QImage()), nullptr);
    // The size calls for 10,000 pixels but the buffer holds 10 elements; the result must be a null
    // image.
    zorbel::core::PlayerPicture broken;
    broken.width = 100;
    broken.height = 100;
    broken.pixels.resize(10);
    EXPECT_TRUE(zorbel::ui::dialogs::toImage(&broken).isNull());
    EXPECT_TRUE(zorbel::ui::dialogs::toImage(nullptr).isNull());
}

} // namespace
