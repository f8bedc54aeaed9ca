// Saves a picture of every dialog, as a person would see it, into ZORBEL_SCREENSHOT_DIR. On a
// screen that scales (QT_SCALE_FACTOR=2) the names end in "@2x".

#include "game/assets/artwork/Artwork.h"
#include "game/display/pictures/SeatPicture.h"
#include "game/store/DialogMemory.h"
#include "game/store/HighScoreList.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/store/Statistics.h"
#include "game/ui/SeatPanel.h"
#include "game/ui/dialogs/AboutDialog.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "game/ui/dialogs/HighScoreDialog.h"
#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/NetworkPanel.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "game/ui/dialogs/PictureChooserWindow.h"
#include "game/ui/dialogs/PlacingDialog.h"
#include "game/ui/dialogs/SettingsDialog.h"
#include "game/ui/dialogs/StatisticsDialog.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/NetDialogTestSupport.h"
#include "widgets/CheckBox.h"
#include "widgets/LineEdit.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Each case brings a dialog into a state worth showing and passes it to save, which writes one PNG
// per call. Most of the content comes from the settings store and from picture files in the
// temporary folder, so it has to be written before the dialog that shows it is built.
class DialogScreenshots : public FreshDialogTest {
protected:
    void SetUp() override {
        // The base class empties the settings store first, so nothing left by an earlier run gets
        // into the pictures.
        FreshDialogTest::SetUp();
        target_ = QDir(qEnvironmentVariable("ZORBEL_SCREENSHOT_DIR"));
        ASSERT_FALSE(target_.path().isEmpty());
        // The "." stands for the target folder itself; mkpath also creates missing parents and
        // succeeds if the folder is already there.
        ASSERT_TRUE(target_.mkpath(QStringLiteral(".")));
    }

    void save(QWidget& dialog, const QString& name) {
        dialog.show();
        // Lets the event loop run for a moment, so that layout and painting after show() are done
        // before the grab.
        QTest::qWait(30);
        const qreal ratio = dialog.devicePixelRatioF();
        const QString scale = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
        const QString path = target_.filePath(name + scale + QStringLiteral(".png"));
        // A failed ASSERT leaves only this helper; the calling case goes on with its next picture.
        ASSERT_TRUE(dialog.grab().save(path)) << path.toStdString();
    }

    // A friendly face: a coloured disc with eyes, as a player might choose.
    QString facePicture(const QString& fileName, const QColor& colour) {
        QImage image(160, 160, QImage::Format_RGB32);
        image.fill(QColor(250, 240, 210));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colour);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawEllipse(QRectF(20, 20, 120, 120));
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(55, 60, 12, 16));
        painter.drawEllipse(QRectF(93, 60, 12, 16));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 200 and spanning 140 ends at 340, which is the lower part of the ellipse and
        // makes a smile.
        painter.drawArc(QRectF(50, 70, 60, 45), 200 * 16, 140 * 16);
        // The painter has to let go of the image before it is saved.
        painter.end();
        const QString path = folder_.filePath(fileName);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return the path.
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    QDir target_;
};

TEST_F(DialogScreenshots, SettingsTabs) {
    zorbel::ui::dialogs::SettingsDialog dialog;
    zorbel::store::ViewSliderPositions positions;
    // Gives each slider the position it has when nothing is stored, so the tabs show the defaults.
    for (const zorbel::store::ViewSliderInfo& info : zorbel::store::viewSliders())
        positions.setPosition(info.slider, info.positionWhenUnset);
    dialog.setViewSliderPositions(positions);
    zorbel::store::GameSettings settings;
    // Has to be set up before showSettings, which blocks while the dialog runs. The pictures are
    // taken from inside that modal loop, and whenModal closes the dialog afterwards so that the
    // call returns.
    whenModal([&](QWidget&) {
        for (int tab = 0; tab < dialog.tabs()->count(); ++tab) {
            dialog.tabs()->setCurrentIndex(tab);
            save(dialog, QStringLiteral("settings-%1").arg(tab + 1));
        }
    });
    dialog.showSettings(settings, zorbel::store::SettingsStore());
}

TEST_F(DialogScreenshots, NewGame) {
    zorbel::store::PlayerPictureIndex cache;
    cache.load(folder_.filePath(QStringLiteral("bildcache.txt")));
    // Pictures, statistics and remembered seats are all stored before the dialog is built, so it
    // finds them whether it reads them then or when shown.
    cache.remember(QStringLiteral("Anna"), facePicture(QStringLiteral("anna.bmp"), Qt::yellow));
    cache.remember(QStringLiteral("Clara"),
                   facePicture(QStringLiteral("clara.bmp"), QColor(240, 120, 110)));
    zorbel::store::recordStatistics(QStringLiteral("Anna"), 1, 2);
    zorbel::store::NewGameMemory memory;
    memory.names = {"Anna", "Computer", "Clara", "Robo"};
    memory.computer = {false, true, false, true};
    memory.strong = {false, false, false, true};
    memory.variantIndex = 1;
    zorbel::store::writeNewGameMemory(zorbel::store::SettingsStore(), memory);
    zorbel::ui::dialogs::NewGameDialog dialog(cache);
    whenModal([&](QWidget&) {
        // Ticks all four seats, so that people and computers of both strengths appear in one
        // picture.
        for (int seat = 1; seat <= 4; ++seat)
            QTest::mouseClick(dialog.seat(seat)->tick(), Qt::LeftButton);
        save(dialog, QStringLiteral("new-game"));
        widgets::LineEdit* field = dialog.seat(3)->nameField();
        field->setFocus();
        field->clear();
        // Typed as key presses, as a person would do it, to bring up the completion; "an" is the
        // beginning of the remembered name Anna.
        QTest::keyClicks(field, QStringLiteral("an"));
        save(dialog, QStringLiteral("new-game-completion"));
    });
    dialog.showNewGame();
}

TEST_F(DialogScreenshots, NetworkGame) {
    zorbel::store::PlayerPictureIndex cache;
    cache.load(folder_.filePath(QStringLiteral("bildcache.txt")));
    cache.remember(QStringLiteral("Anna"), facePicture(QStringLiteral("anna.bmp"), Qt::yellow));
    cache.remember(QStringLiteral("Bert"),
                   facePicture(QStringLiteral("bert.bmp"), QColor(120, 200, 120)));
    zorbel::store::NewGameMemory memory;
    memory.names = {"Clara", "Computer", "", ""};
    memory.computer = {false, true, false, false};
    zorbel::store::writeNewGameMemory(zorbel::store::SettingsStore(), memory);

    // Three copies of the game share this one process and event loop: the leader and two that ask
    // to join. Each has its own session and protocol, and its reports go to the dialog set for it.
    NetCopy leader{1};
    zorbel::ui::dialogs::NewGameDialog newGame(cache);
    zorbel::ui::dialogs::NetworkPanel panel(newGame, leader.net);
    // Port 0 lets the system pick a free one, so parallel runs do not collide. The port really
    // used is read back from the leader when a copy asks to join.
    panel.setListeningPort(0);
    leader.setNetworkPanel(&panel);
    NetCopy anna{2};
    zorbel::ui::dialogs::JoinDialog annaJoin(cache, anna.net);
    anna.setJoinDialog(&annaJoin);
    NetCopy bert{3};
    zorbel::ui::dialogs::JoinDialog bertJoin(cache, bert.net);
    bert.setJoinDialog(&bertJoin);

    auto ask = [&](zorbel::ui::dialogs::JoinDialog& join, const QString& name) {
        join.setLeaderPort(leader.net.listeningPort());
        join.showJoin();
        join.nameField()->setText(name);
        join.addressField()->setText(QStringLiteral("127.0.0.1"));
        clickButton(join, "sendButton");
    };
    whenModal([&](QWidget&) {
        for (int seat = 1; seat <= 2; ++seat)
            QTest::mouseClick(newGame.seat(seat)->tick(), Qt::LeftButton);
        // Has to come before the first request, because the leader listens, and so has a port to
        // connect to, only in the network layout.
        clickButton(newGame, "networkSwitch");
        ask(annaJoin, QStringLiteral("Anna"));
        // Waits for the picture as well as the list entry, since the two can arrive at different
        // times.
        ASSERT_TRUE(runUntil([&] {
            return panel.requestList()->topLevelItemCount() == 1 &&
                   leader.net.requests()[0].picture != nullptr;
        }));
        QTreeWidget* list = panel.requestList();
        list->setCurrentItem(list->topLevelItem(0));
        // Seating Anna takes her out of the request list, so the single entry awaited further down
        // is Bert's.
        panel.seatButton(3)->click();
        ask(bertJoin, QStringLiteral("Bert"));
        // The joining dialogs learn of their state through messages, so their status lines are
        // awaited: four for the seated Anna, three for Bert, who still waits.
        ASSERT_TRUE(runUntil([&] {
            return annaJoin.statusList()->count() == 4 && bertJoin.statusList()->count() == 3 &&
                   list->topLevelItemCount() == 1;
        }));
        // With a request selected the seat buttons are enabled, and the picture shows them that
        // way.
        list->setCurrentItem(list->topLevelItem(0));
        save(newGame, QStringLiteral("new-game-network"));
        save(annaJoin, QStringLiteral("join"));
        bertJoin.hide();
    });
    newGame.showNewGame();
}

TEST_F(DialogScreenshots, HighScores) {
    zorbel::store::HighScoreList list;
    const char* names[] = {"Anna", "Bert", "Computer", "Clara", "Dora", "Emil", "Frieda"};
    // The points fall from 9 to 3, and each entry is a day older than the one before.
    for (int n = 0; n < 7; ++n)
        list.enter(QString::fromUtf8(names[n]), 9 - n, QDate(2026, 12, 14 - n));
    zorbel::ui::dialogs::HighScoreDialog dialog(list);
    save(dialog, QStringLiteral("high-scores"));
}

TEST_F(DialogScreenshots, Statistics) {
    // Each pair is a place and a number of captures, one per finished game, so Anna has five games
    // with two wins. Only the first pair has to name its type for the list to be deduced.
    for (const auto& [place, captured] : {std::pair{1, 2}, {1, 0}, {3, 5}, {4, 1}, {2, 3}})
        zorbel::store::recordStatistics(QStringLiteral("Anna"), place, captured);
    zorbel::store::recordStatistics(QStringLiteral("Bert"), 2, 1);
    zorbel::ui::dialogs::StatisticsDialog dialog;
    // Comes before save, so that the rows are already there when the picture is taken.
    dialog.fillList();
    save(dialog, QStringLiteral("statistics"));
}

TEST_F(DialogScreenshots, PictureChooser) {
    // The pictures and the subfolder are created before the window opens on their folder, so the
    // list has files and a folder to show.
    facePicture(QStringLiteral("anna.bmp"), Qt::yellow);
    facePicture(QStringLiteral("bert.bmp"), QColor(120, 200, 120));
    facePicture(QStringLiteral("clara.bmp"), QColor(240, 120, 110));
    QDir(folder_.path()).mkdir(QStringLiteral("Urlaub"));
    zorbel::ui::dialogs::PictureChooserWindow window(QStringLiteral("Spielerbild aussuchen"),
                                                     folder_.path());
    window.selectFile(QStringLiteral("bert.bmp"));
    save(window, QStringLiteral("picture-chooser"));
}

TEST_F(DialogScreenshots, Placing) {
    zorbel::ui::dialogs::PlacingDialog dialog;
    dialog.prepare(QStringLiteral("Herzlichen Glückwunsch, Anna"),
                   QStringLiteral("Sie belegen den 1. Platz!"),
                   *zorbel::display::pictures::makeSeatPicture(
                       facePicture(QStringLiteral("anna.bmp"), Qt::yellow)));
    save(dialog, QStringLiteral("placing"));
    // The same dialog is prepared again for each picture, so every text also has to fit after a
    // shorter or longer one. This name is long but has spaces and hyphens where a line can break.
    dialog.prepare(QStringLiteral("Herzlichen Glückwunsch, Maximilian-Alexander von "
                                  "Hohenzollern-Sigmaringen"),
                   QStringLiteral("Sie belegen den 2. Platz!"),
                   *zorbel::display::pictures::makeSeatPicture(
                       facePicture(QStringLiteral("anna.bmp"), Qt::yellow)));
    save(dialog, QStringLiteral("placing-long-name"));
    // Fifty wide letters without a space offer no place to break the line, the hardest case for
    // the layout.
    dialog.prepare(QStringLiteral("Herzlichen Glückwunsch, ") + QString(50, u'W'),
                   QStringLiteral("Sie belegen den 3. Platz!"),
                   *zorbel::display::pictures::makeSeatPicture(
                       facePicture(QStringLiteral("anna.bmp"), Qt::yellow)));
    save(dialog, QStringLiteral("placing-long-word"));
    // The closing message belongs to no player, so it gets an empty picture.
    dialog.prepare(QStringLiteral("Das war´s, Freunde!"),
                   QStringLiteral("Dieses Spiel ist damit beendet."), {});
    save(dialog, QStringLiteral("placing-end"));
}

// The main window's seats and the dice dialog with names as long as the dialogs allow.
TEST_F(DialogScreenshots, LongNames) {
    QWidget strip;
    strip.setObjectName(QStringLiteral("seatStrip"));
    auto* row = new QHBoxLayout(&strip);
    const struct {
        const char* name;
        int points;
        bool remote;
        bool computer;
    } seats[] = {{"Annabelle Kunigunde Hohenberg", 12, false, false},
                 {"Maximiliane Kunigunde von Hohenzollern-Sigmaringen", 5, true, false},
                 {"Robo", 7, false, true},
                 {"Kunibert Ferdinand Wolkenstein", 123, true, true}};
    for (int seat = 1; seat <= 4; ++seat) {
        // The strip is the parent and deletes the panels. Seats count from 1 while the array
        // starts at 0, hence the seat - 1 below.
        auto* panel = new zorbel::ui::SeatPanel(seat, &strip);
        panel->setPlayer(QString::fromUtf8(seats[seat - 1].name), seats[seat - 1].points);
        panel->setMarks(seats[seat - 1].remote, seats[seat - 1].computer);
        // Only the first panel is marked as current, so both looks appear side by side.
        panel->setCurrent(seat == 1);
        row->addWidget(panel);
    }
    save(strip, QStringLiteral("seat-panels-long-names"));

    zorbel::ui::dialogs::DiceWindow dice;
    // One window is opened anew for three names of growing length; the last is a single word with
    // no place to break.
    dice.openFor(2, QStringLiteral("Annabelle Kunigunde Hohenberg"), QImage(), true, false);
    save(dice, QStringLiteral("dice-dialog-long-name"));
    dice.openFor(3, QStringLiteral("Maximiliane Kunigunde von Hohenzollern-Sigmaringen"), QImage(),
                 true, false);
    save(dice, QStringLiteral("dice-dialog-longest-name"));
    dice.openFor(4, QString(50, u'W'), QImage(), true, false);
    save(dice, QStringLiteral("dice-dialog-cut-name"));
}

TEST_F(DialogScreenshots, DiceDialogAndMessageBox) {
    zorbel::ui::dialogs::DiceWindow dice;
    dice.openFor(1, QStringLiteral("Anna"), QImage(), true, false);
    dice.showFace(5);
    save(dice, QStringLiteral("dice-dialog"));

    // The message box blocks its caller, so the picture is taken by a timer that fires in the
    // box's own event loop. It has to be started before the call.
    QTimer::singleShot(0, [this] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        save(*box, QStringLiteral("message-box"));
        // Closing the box ends its loop and lets systemMessageBox return.
        box->close();
    });
    zorbel::ui::dialogs::systemMessageBox(
        nullptr,
        QStringLiteral("Die Bestenliste wurde manipuliert und kann deshalb nicht "
                       "verwendet werden!"),
        QStringLiteral("Netter Versuch..."), zorbel::core::MessageIcon::Information,
        zorbel::core::MessageButtons::Ok);
}

TEST_F(DialogScreenshots, About) {
    zorbel::ui::dialogs::AboutDialog dialog;
    save(dialog, QStringLiteral("about"));
}

} // namespace
