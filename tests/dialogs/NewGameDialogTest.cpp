#include "tests/dialogs/DialogTestSupport.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/store/DialogMemory.h"
#include "game/store/Statistics.h"
#include "game/ui/dialogs/LampCaption.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "widgets/LampSwitch.h"
#include "widgets/LinkLabel.h"
#include "widgets/CheckBox.h"
#include "widgets/LineEdit.h"

#include <QListWidget>
#include <QTest>

namespace {

const QString noPlayer = QStringLiteral("Zu einem Spiel braucht man mindestens einen Spieler!");
const QString noName = QStringLiteral("Sie müssen mindestens einen Spielernamen eingeben!");
const QString stillRunning =
    QStringLiteral("Es läuft momentan noch ein Spiel!\rMöchten Sie wirklich ein neues beginnen?");

class NewGameDialogTest : public FreshDialogTest {
protected:
    void SetUp() override {
        FreshDialogTest::SetUp();
        cache.Load(folder.filePath(QStringLiteral("bildcache.txt")));
    }

    // Opens the dialog, lets `fill` set it up, presses "Starten!" and closes what stays open.
    bool startWith(const std::function<void(NewGameDialog&)>& fill, bool gameRunning = false) {
        whenModal([&](QWidget&) {
            fill(dialog);
            clickButton(dialog, "KoButton1");
        });
        return dialog.ShowNewGame(gameRunning);
    }

    static void tick(NewGameDialog& dialog, int seat, const QString& name, bool computer = false) {
        NewGameSeat* column = dialog.seat(seat);
        if (!column->isActive())
            QTest::mouseClick(column->tick(), Qt::LeftButton);
        column->nameField()->setText(name);
        column->computer()->setChecked(computer);
    }

    QStringList boxTexts() const {
        QStringList texts;
        for (const MessageBoxRecorder::Box& box : boxes.boxes)
            texts << box.text;
        return texts;
    }

    PlayerPictureIndex cache;
    NewGameDialog dialog{cache};
};

TEST_F(NewGameDialogTest, WithNothingStoredOffersTwoPlayersButRefusesWithoutATickedSeat) {
    std::array<QString, 4> names;
    std::array<bool, 4> computer{};
    std::array<bool, 4> ticked{};
    const bool started = startWith([&](NewGameDialog& d) {
        for (int seat = 1; seat <= 4; ++seat) {
            names[seat - 1] = d.seat(seat)->nameField()->text();
            computer[seat - 1] = d.seat(seat)->computer()->isChecked();
            ticked[seat - 1] = d.seat(seat)->isActive();
        }
    });
    EXPECT_FALSE(started);
    EXPECT_EQ(names, (std::array<QString, 4>{"Spieler1", "Spieler2", "", ""}));
    EXPECT_EQ(computer, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(ticked, (std::array<bool, 4>{}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, noPlayer);
    EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Hinweis"));
    EXPECT_EQ(boxes.boxes[0].icon, zorbel::MessageIcon::Information);
}

TEST_F(NewGameDialogTest, RefusalsLeaveTheDialogOpenWithItsContents) {
    bool stayedOpen = false;
    whenModal([&](QWidget&) {
        tick(dialog, 2, QString());
        dialog.seat(1)->nameField()->clear();
        clickButton(dialog, "KoButton1");
        stayedOpen = dialog.isVisible() && dialog.seat(2)->isActive();
        tick(dialog, 4, QStringLiteral("Dora"));
        clickButton(dialog, "KoButton1");
    });
    EXPECT_TRUE(dialog.ShowNewGame(false));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxTexts(), QStringList{noName});
    // The ticked seat without a name is left out.
    ASSERT_EQ(dialog.result().players.size(), 1u);
    EXPECT_EQ(dialog.result().players[0].name, QStringLiteral("Dora"));
    EXPECT_EQ(dialog.result().players[0].dialogSeat, 4);
}

TEST_F(NewGameDialogTest, AsksBeforeReplacingARunningGame) {
    boxes.answers = {zorbel::MessageAnswer::No, zorbel::MessageAnswer::Yes};
    int visibleAfterNo = -1;
    whenModal([&](QWidget&) {
        tick(dialog, 1, QStringLiteral("Anna"));
        clickButton(dialog, "KoButton1");
        visibleAfterNo = dialog.isVisible();
        clickButton(dialog, "KoButton1");
    });
    EXPECT_TRUE(dialog.ShowNewGame(true));
    EXPECT_EQ(visibleAfterNo, 1);
    EXPECT_EQ(boxTexts(), (QStringList{stillRunning, stillRunning}));
    EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Frage"));
    EXPECT_EQ(boxes.boxes[0].icon, zorbel::MessageIcon::Question);
    EXPECT_EQ(boxes.boxes[0].buttons, zorbel::MessageButtons::YesNo);
}

TEST_F(NewGameDialogTest, SeatsOneAndThreeGiveTwoPlayersInThatOrder) {
    ASSERT_TRUE(startWith([](NewGameDialog& d) {
        tick(d, 1, QStringLiteral("Anna"));
        tick(d, 3, QStringLiteral("Computer"), true);
        d.seat(4)->nameField()->setText(QStringLiteral("Nicht dabei"));
        d.variantList()->setCurrentRow(3);
        d.shuffleSwitch()->setChecked(true);
    }));
    const NewGameResult& result = dialog.result();
    ASSERT_EQ(result.players.size(), 2u);
    EXPECT_EQ(result.players[0].name, QStringLiteral("Anna"));
    EXPECT_FALSE(result.players[0].isComputer);
    EXPECT_EQ(result.players[1].name, QStringLiteral("Computer"));
    EXPECT_TRUE(result.players[1].isComputer);
    EXPECT_EQ(result.variant, zorbel::Variant::Quick3);
    EXPECT_TRUE(result.shuffle);

    zorbel::GameState state;
    state.players[4].name = "alt";
    FillSeats(result, state);
    EXPECT_EQ(state.playerCount, 2);
    EXPECT_EQ(state.players[1].name, "Anna");
    EXPECT_EQ(state.players[2].name, "Computer");
    EXPECT_TRUE(state.players[2].isComputer);
    EXPECT_TRUE(state.players[4].name.empty());

    // "Starten!" remembers all four names as they stand, the ticks, variant and shuffling.
    const store::NewGameMemory memory = store::readNewGameMemory(store::SettingsStore());
    EXPECT_EQ(memory.names,
              (std::array<QString, 4>{"Anna", "Spieler2", "Computer", "Nicht dabei"}));
    EXPECT_EQ(memory.computer, (std::array<bool, 4>{false, true, true, false}));
    EXPECT_EQ(memory.variantIndex, 3);
    EXPECT_TRUE(memory.shuffle);
}

TEST_F(NewGameDialogTest, OpeningRestoresStoredEntriesAndTheVariantWithItsDescription) {
    store::NewGameMemory memory;
    memory.names = {"", "Bert", "", "Dora"};
    memory.computer = {false, false, false, true};
    memory.variantIndex = 2;
    store::writeNewGameMemory(store::SettingsStore(), memory);
    QString description;
    QString seat4;
    bool seat4Computer = false;
    whenModal([&](QWidget&) {
        description = dialog.variantDescription();
        seat4 = dialog.seat(4)->nameField()->text();
        seat4Computer = dialog.seat(4)->computer()->isChecked();
        dialog.variantList()->setCurrentRow(0);
        EXPECT_EQ(dialog.variantDescription(),
                  QStringLiteral("Hierbei handelt es sich um die klassische\n"
                                 "Mensch-ärgere-Dich-nicht-Variante. Jeder Spieler hat\n"
                                 "vier Figuren."));
        clickButton(dialog, "KoButton2");
    });
    EXPECT_FALSE(dialog.ShowNewGame(false));
    EXPECT_EQ(description, QStringLiteral("Eine Variation von Ostrak-Software:\nJeder Spieler hat "
                                          "zwar nur vier Figuren, es gibt\naber auch hier 16 "
                                          "Felder mehr, was das Spiel etwas länger macht."));
    EXPECT_EQ(seat4, QStringLiteral("Dora"));
    EXPECT_TRUE(seat4Computer);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(NewGameDialogTest, NamesCompleteFromThePlayersWithStatistics) {
    ASSERT_FALSE(store::RecordStatistics(QStringLiteral("Anna"), 1, 0));
    ASSERT_FALSE(store::RecordStatistics(QStringLiteral("Hans M."), 2, 1));
    QStringList completions;
    QString hint;
    whenModal([&](QWidget&) {
        LineEdit* field = dialog.seat(1)->nameField();
        completions = field->completions().entries();
        tick(dialog, 1, QString());
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("ha"));
        hint = field->hintText();
        clickButton(dialog, "KoButton2");
    });
    dialog.ShowNewGame(false);
    EXPECT_EQ(completions, (QStringList{"Anna", "Hans M."}));
    EXPECT_EQ(hint, QStringLiteral("Hans M."));
}

TEST_F(NewGameDialogTest, AKnownNameBringsItsPictureFromTheCache) {
    const QString path = writePicture(QStringLiteral("clara.bmp"), {190, 95}, Qt::red);
    ASSERT_TRUE(cache.Remember(QStringLiteral("Clara"), path));
    QImage shownWhileTyping;
    ASSERT_TRUE(startWith([&](NewGameDialog& d) {
        tick(d, 2, QString());
        d.seat(2)->nameField()->setText(QStringLiteral("Clar"));
        EXPECT_FALSE(d.seat(2)->hasRealPicture());
        d.seat(2)->nameField()->setText(QStringLiteral("Clara"));
        shownWhileTyping = d.seat(2)->picture();
    }));
    ASSERT_EQ(dialog.result().players.size(), 1u);
    const NewGamePlayer& player = dialog.result().players[0];
    EXPECT_EQ(player.picturePath, path);
    ASSERT_FALSE(player.picture.isNull());
    EXPECT_EQ(player.picture, shownWhileTyping);
    EXPECT_EQ(player.picture.size(), QSize(100, 100));
    // 190 x 95 fits as 95 x 47 (or 48), centred: red at the bottom right quarter.
    EXPECT_EQ(player.picture.pixelColor(80, 60), QColor(Qt::red));
    EXPECT_EQ(player.picture.pixelColor(1, 1), QColor(Qt::black));

    // A player without a chosen picture has none, and the cache learns only real choices.
    PlayerPictureIndex reloaded;
    RememberPictures(dialog.result(), cache);
    reloaded.Load(folder.filePath(QStringLiteral("bildcache.txt")));
    EXPECT_EQ(reloaded.Lookup(QStringLiteral("Clara")), path);
}

TEST_F(NewGameDialogTest, TheBildLinkTakesThePictureTheChooserGives) {
    const QString path = writePicture(QStringLiteral("bert.bmp"), {50, 50}, Qt::blue);
    QString askedTitle;
    dialog.setPictureChooser([&](QWidget*, const QString& title) {
        askedTitle = title;
        return path;
    });
    ASSERT_TRUE(startWith([](NewGameDialog& d) {
        tick(d, 1, QStringLiteral("Bert"));
        d.seat(1)->pictureLink()->open();
    }));
    EXPECT_EQ(askedTitle, QStringLiteral("Spielerbild aussuchen"));
    ASSERT_EQ(dialog.result().players.size(), 1u);
    EXPECT_EQ(dialog.result().players[0].picturePath, path);
    EXPECT_EQ(dialog.result().players[0].picture.pixelColor(90, 90), QColor(Qt::blue));
    zorbel::GameState state;
    FillSeats(dialog.result(), state);
    ASSERT_NE(state.players[1].picture, nullptr);
    EXPECT_EQ(state.players[1].picture->width, 100);
}

TEST_F(NewGameDialogTest, UntickingANetworkSeatReleasesItsPlayer) {
    std::vector<std::pair<int, int>> released;
    QObject::connect(&dialog, &NewGameDialog::remoteSeatReleased,
                     [&](int seat, int request) { released.emplace_back(seat, request); });
    dialog.seatRemotePlayer(3, QStringLiteral("Fernspieler"), {}, 7);
    NewGameSeat* seat = dialog.seat(3);
    EXPECT_TRUE(seat->isActive());
    EXPECT_TRUE(seat->isNetworkSeat());
    EXPECT_FALSE(seat->nameField()->isEnabled());
    EXPECT_FALSE(seat->computer()->isEnabled());
    dialog.seatRemotePlayer(3, QStringLiteral("Zweiter"), {}, 8);
    QTest::mouseClick(seat->tick(), Qt::LeftButton);
    EXPECT_EQ(released, (std::vector<std::pair<int, int>>{{3, 7}, {3, 8}}));
    EXPECT_FALSE(seat->isNetworkSeat());
    EXPECT_TRUE(seat->nameField()->isEnabled());
    // Unticking a local seat tells nobody.
    QTest::mouseClick(dialog.seat(1)->tick(), Qt::LeftButton);
    QTest::mouseClick(dialog.seat(1)->tick(), Qt::LeftButton);
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(NewGameDialogTest, OnlyTickedSeatsShowTheirControls) {
    NewGameSeat* seat = dialog.seat(2);
    EXPECT_TRUE(seat->nameField()->isHidden());
    QTest::mouseClick(seat->tick(), Qt::LeftButton);
    EXPECT_FALSE(seat->nameField()->isHidden());
    EXPECT_FALSE(seat->pictureLink()->isHidden());
    EXPECT_FALSE(seat->computer()->isHidden());
    EXPECT_EQ(dialog.width(), NewGameDialog::localWidth);
    EXPECT_EQ(dialog.dialogLayout(), NewGameDialog::Layout::Local);
}

TEST_F(NewGameDialogTest, ComputerSeatsPlayNormalOrStrongAndTheChoiceIsRemembered) {
    std::array<bool, 3> lampsShown{};
    bool normalFirst = false;
    ASSERT_TRUE(startWith([&](NewGameDialog& d) {
        NewGameSeat* robo = d.seat(2);
        tick(d, 2, QStringLiteral("Robo"));
        lampsShown[0] = !robo->strongLamp()->isHidden();
        QTest::mouseClick(robo->computer(), Qt::LeftButton);
        lampsShown[1] = !robo->strongLamp()->isHidden() && !robo->normalLamp()->isHidden();
        normalFirst = robo->normalLamp()->status() && !robo->strongLamp()->status();
        QTest::mouseClick(robo->strongLamp(), Qt::LeftButton);
        tick(d, 3, QStringLiteral("Kalle"), true);
        // A seat that stops being a computer seat plays itself, "stark" or not.
        tick(d, 4, QStringLiteral("Anna"), true);
        d.seat(4)->setStrong(true);
        QTest::mouseClick(d.seat(4)->computer(), Qt::LeftButton);
        lampsShown[2] = !d.seat(4)->strongLamp()->isHidden();
    }));
    EXPECT_EQ(lampsShown, (std::array<bool, 3>{false, true, false}));
    const auto captions = dialog.seat(2)->findChildren<LampCaption*>();
    ASSERT_EQ(captions.size(), 2);
    for (const LampCaption* caption : captions)
        EXPECT_LE(caption->geometry().right(), NewGameSeat::columnSize.width() - 4)
            << caption->text().toStdString() << " fits its column";
    EXPECT_TRUE(normalFirst);
    EXPECT_TRUE(dialog.seat(2)->strongLamp()->status());
    EXPECT_FALSE(dialog.seat(2)->normalLamp()->status()) << "the lamps are one radio group";

    const NewGameResult& result = dialog.result();
    ASSERT_EQ(result.players.size(), 3u);
    EXPECT_TRUE(result.players[0].isStrong);
    EXPECT_FALSE(result.players[1].isStrong);
    EXPECT_FALSE(result.players[2].isComputer);
    EXPECT_FALSE(result.players[2].isStrong);
    zorbel::GameState state;
    state.players[2].strength = zorbel::ComputerStrength::Strong;
    FillSeats(result, state);
    EXPECT_EQ(state.players[1].strength, zorbel::ComputerStrength::Strong);
    EXPECT_EQ(state.players[2].strength, zorbel::ComputerStrength::Normal);
    EXPECT_EQ(state.players[3].strength, zorbel::ComputerStrength::Normal);

    EXPECT_EQ(store::readNewGameMemory(store::SettingsStore()).strong,
              (std::array<bool, 4>{false, true, false, true}));
    EXPECT_EQ(store::SettingsStore().read(QStringLiteral("spieler2stark")), QStringLiteral("Ja"));

    // The next opening lights the remembered lamps.
    std::array<bool, 4> strongAgain{};
    whenModal([&](QWidget&) {
        for (int seat = 1; seat <= 4; ++seat)
            strongAgain[seat - 1] = dialog.seat(seat)->strongLamp()->status();
        clickButton(dialog, "KoButton2");
    });
    EXPECT_FALSE(dialog.ShowNewGame(false));
    EXPECT_EQ(strongAgain, (std::array<bool, 4>{false, true, false, true}));
}

} // namespace
