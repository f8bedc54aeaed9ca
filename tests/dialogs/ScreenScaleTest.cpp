// What the dialogs draw stays sharp and whole on screens that scale: run at 1× and at 2×
// (QT_SCALE_FACTOR=2). Pictures are painted with a device pixel for every device pixel, never
// enlarged from a bitmap of the unscaled size, and text keeps its descenders.

#include "game/store/HighScoreList.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "game/ui/dialogs/HighScoreDialog.h"
#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/NetDialogTestSupport.h"
#include "widgets/CheckBox.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// An enlarged bitmap: at a pixel ratio above 1, every square of ratio × ratio device pixels in
// the area (given in the widget's own coordinates) has one colour.
bool isEnlargedBitmap(const QImage& grab, const QRect& area) {
    const int ratio = qRound(grab.devicePixelRatio());
    if (ratio < 2)
        return false;
    for (int y = area.top() * ratio; y < (area.bottom() + 1) * ratio; y += ratio) {
        for (int x = area.left() * ratio; x < (area.right() + 1) * ratio; x += ratio) {
            for (int dy = 0; dy < ratio; ++dy) {
                for (int dx = 0; dx < ratio; ++dx) {
                    if (grab.pixel(x + dx, y + dy) != grab.pixel(x, y))
                        return false;
                }
            }
        }
    }
    return true;
}

QImage grabOf(QWidget& widget) {
    widget.show();
    QApplication::processEvents();
    return widget.grab().toImage();
}

// A label's picture is shown with a device pixel for every device pixel of the screen.
void expectSharpPicture(const QLabel* label) {
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->pixmap().isNull()) << label->objectName().toStdString();
    EXPECT_EQ(label->pixmap().devicePixelRatio(), label->devicePixelRatioF())
        << label->objectName().toStdString();
}

class ScreenScale : public FreshDialogTest {};

TEST_F(ScreenScale, HighScoreRowsKeepTheirDescendersAndAreSharp) {
    zorbel::store::HighScoreList list;
    list.enter(QStringLiteral("Papageno Jung"), 12, QDate(2004, 3, 7));
    zorbel::ui::dialogs::HighScoreDialog dialog(list);
    QWidget* view = dialog.findChild<QWidget*>(QStringLiteral("scoreView"));
    ASSERT_NE(view, nullptr);
    dialog.show();
    const QImage grab = grabOf(*view);
    const int ratio = qRound(grab.devicePixelRatio());

    // The first row's name: its lowest dark pixel lies below the row's 20 pixels, where the
    // descenders of "p" and "g" end, and above the second row's text.
    int lowest = -1;
    for (int y = 20 * ratio; y < 48 * ratio; ++y) {
        for (int x = 200 * ratio; x < 366 * ratio; ++x) {
            if (qGray(grab.pixel(x, y)) < 100)
                lowest = y / ratio;
        }
    }
    EXPECT_GE(lowest, 40);
    EXPECT_FALSE(isEnlargedBitmap(grab, QRect(200, 20, 160, 24)));
    EXPECT_FALSE(isEnlargedBitmap(grab, QRect(480, 20, 120, 24)));
}

TEST_F(ScreenScale, TheDiceDialogsDieAndFiguresAreSharp) {
    zorbel::ui::dialogs::DiceWindow dialog;
    dialog.openFor(1, QStringLiteral("Anna"), QImage(), true, false);
    dialog.showFace(5);
    const QImage grab = grabOf(dialog);
    EXPECT_FALSE(isEnlargedBitmap(grab, zorbel::ui::dialogs::DiceWindow::kDieArea));
    EXPECT_FALSE(isEnlargedBitmap(grab, QRect(178, 80, 180, 52))) << "the figures";
    EXPECT_EQ(dialog.dieImage().deviceIndependentSize(), QSizeF(100, 100));
    expectSharpPicture(dialog.findChild<QLabel*>(QStringLiteral("picture")));
}

TEST_F(ScreenScale, NoPictureChosenIsSharpInTheNewGameAndJoinDialogs) {
    zorbel::store::PlayerPictureIndex cache;
    cache.load(folder_.filePath(QStringLiteral("bildcache.txt")));
    zorbel::ui::dialogs::NewGameDialog newGame(cache);
    whenModal([&](QWidget&) {
        for (int seat = 1; seat <= 4; ++seat) {
            QTest::mouseClick(newGame.seat(seat)->tick(), Qt::LeftButton);
            expectSharpPicture(
                newGame.findChild<QLabel*>(QStringLiteral("seatPicture%1").arg(seat)));
        }
    });
    newGame.showNewGame();

    NetCopy copy{1};
    zorbel::ui::dialogs::JoinDialog join(cache, copy.net);
    join.showJoin();
    expectSharpPicture(join.findChild<QLabel*>(QStringLiteral("picture")));
    join.hide();
}

TEST_F(ScreenScale, MessageBoxIconsAreSharp) {
    for (const zorbel::core::MessageIcon icon :
         {zorbel::core::MessageIcon::Information, zorbel::core::MessageIcon::Question,
          zorbel::core::MessageIcon::Warning, zorbel::core::MessageIcon::Error}) {
        SCOPED_TRACE(static_cast<int>(icon));
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
            expectSharpPicture(label);
            if (label) {
                EXPECT_EQ(label->pixmap().deviceIndependentSize(), QSizeF(32, 32));
            }
            box->accept();
        });
        zorbel::ui::dialogs::systemMessageBox(nullptr, QStringLiteral("Text"),
                                              QStringLiteral("Hinweis"), icon,
                                              zorbel::core::MessageButtons::Ok);
    }
}

TEST_F(ScreenScale, CheckBoxCaptionsOfTheNewGameDialogFitTheirBoxes) {
    zorbel::store::PlayerPictureIndex cache;
    zorbel::ui::dialogs::NewGameDialog dialog(cache);
    for (const widgets::CheckBox* box : dialog.findChildren<widgets::CheckBox*>())
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->caption().toStdString();
}

} // namespace
