/*
 * Runs the new-game dialog with simulated clicks and keys and checks what it leaves behind: its
 * result, the recorded message boxes, the stored settings and the game state filled from the
 * result. Opening the dialog blocks until it closes, so a test that opens it first hands its steps
 * to whenModal() and copies what it sees into locals, which are checked after showNewGame()
 * returns. The fixture shares one picture cache and one dialog between a test's steps. Two tests
 * work on the dialog without opening it, since seats react to clicks there too.
 */
#include "game/ui/dialogs/NewGameDialog.h"

#include "game/store/DialogMemory.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/store/Statistics.h"
#include "game/ui/dialogs/LampCaption.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "widgets/CheckBox.h"
#include "widgets/LampSwitch.h"
#include "widgets/LineEdit.h"
#include "widgets/LinkLabel.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

namespace {

// Shown when no ticked seat has a name although some name is entered somewhere. With all four
// names empty and a seat ticked, kNoName comes instead. The tests compare these texts character
// for character, so a change of wording in the dialog has to be made here as well.
const QString kNoPlayer = QStringLiteral("Zu einem Spiel braucht man mindestens einen Spieler!");
const QString kNoName = QStringLiteral("Sie müssen mindestens einen Spielernamen eingeben!");
const QString kStillRunning =
    QStringLiteral("Es läuft momentan noch ein Spiel!\rMöchten Sie wirklich ein neues beginnen?");

// Members are built in the order of their declaration, and dialog_ is constructed from cache_, so
// cache_ has to stay declared before it. That order also destroys the dialog before the cache.
class NewGameDialogTest : public FreshDialogTest {
protected:
    // The base class goes first because the folder is used right after it. The dialog already
    // exists by now, as the fixture is constructed before SetUp() runs, so entries reach it
    // through the cache object it was given.
    void SetUp() override {
        FreshDialogTest::SetUp();
        cache_.load(folder_.filePath(QStringLiteral("bildcache.txt")));
    }

    // Opens the dialog, lets `fill` set it up, presses "Starten!" and closes what stays open.
    bool startWith(const std::function<void(zorbel::ui::dialogs::NewGameDialog&)>& fill,
                   bool gameRunning = false) {
        // Registered before showNewGame(), which does not return while the dialog is open. The
        // return value is that of showNewGame(): false if the press on "Starten!" was refused.
        whenModal([&](QWidget&) {
            fill(dialog_);
            clickButton(dialog_, "startButton");
        });
        // Captured by value because the check stays installed in dialog_ after this function has
        // returned, when a reference to the parameter would dangle.
        dialog_.setGameRunningCheck([gameRunning] { return gameRunning; });
        return dialog_.showNewGame();
    }

    // Static, so that lambdas which capture nothing can call it. It sets the computer box both
    // ways: leaving out the last argument turns a checked box off. An empty name gives a seat that
    // is ticked but nameless.
    static void tick(zorbel::ui::dialogs::NewGameDialog& dialog, int seat, const QString& name,
                     bool computer = false) {
        zorbel::ui::dialogs::NewGameSeat* column = dialog.seat(seat);
        // A click toggles, so clicking a seat that is already ticked would untick it.
        if (!column->isActive())
            QTest::mouseClick(column->tick(), Qt::LeftButton);
        column->nameField()->setText(name);
        column->computer()->setChecked(computer);
    }

    // Gives the texts in the order the boxes appeared, so one comparison checks their number,
    // order and wording.
    QStringList boxTexts() const {
        QStringList texts;
        for (const MessageBoxRecorder::Box& box : boxes_.boxes)
            texts << box.text;
        return texts;
    }

    zorbel::store::PlayerPictureIndex cache_;
    zorbel::ui::dialogs::NewGameDialog dialog_{cache_};
};

// The defaults are a person "Spieler1" and a computer player "Spieler2", neither of them ticked. A
// name alone does not seat anybody, so pressing "Starten!" straight away is refused with
// kNoPlayer.
TEST_F(NewGameDialogTest, WithNothingStoredOffersTwoPlayersButRefusesWithoutATickedSeat) {
    std::array<QString, 4> names;
    std::array<bool, 4> computer{};
    std::array<bool, 4> ticked{};
    // The entries are copied before startWith() presses the button, so they show the dialog as it
    // opened.
    const bool started = startWith([&](zorbel::ui::dialogs::NewGameDialog& d) {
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
    // ASSERT rather than EXPECT, because the lines below index the first box and must not run
    // without one.
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, kNoPlayer);
    EXPECT_EQ(boxes_.boxes[0].caption, QStringLiteral("Hinweis"));
    EXPECT_EQ(boxes_.boxes[0].icon, zorbel::core::MessageIcon::Information);
}

TEST_F(NewGameDialogTest, RefusalsLeaveTheDialogOpenWithItsContents) {
    bool stayedOpen = false;
    whenModal([&](QWidget&) {
        // Seat 2 is ticked and its default name emptied. Together with the cleared seat 1, and
        // seats 3 and 4 that start empty, no name is left at all, which is the case for kNoName.
        tick(dialog_, 2, QString());
        // Needed although seat 1 is not ticked: its default "Spieler1" would otherwise count as an
        // entered name and lead to kNoPlayer.
        dialog_.seat(1)->nameField()->clear();
        clickButton(dialog_, "startButton");
        stayedOpen = dialog_.isVisible() && dialog_.seat(2)->isActive();
        // Seat 2 stays ticked and nameless, so the second press also shows that such a seat does
        // not block a start once another ticked seat has a name.
        tick(dialog_, 4, QStringLiteral("Dora"));
        clickButton(dialog_, "startButton");
    });
    EXPECT_TRUE(dialog_.showNewGame());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxTexts(), QStringList{kNoName});
    // The ticked seat without a name is left out.
    ASSERT_EQ(dialog_.result().players.size(), 1u);
    EXPECT_EQ(dialog_.result().players[0].name, QStringLiteral("Dora"));
    // The player is at index 0 of the result but keeps the number of the dialog seat it came from,
    // counted from 1.
    EXPECT_EQ(dialog_.result().players[0].dialogSeat, 4);
}

// Names only in seats that are not ticked: the ticked seat without a name is not part of the
// game, so the game would have no player at all.
TEST_F(NewGameDialogTest, ATickedSeatWithoutANameAloneIsNoPlayer) {
    bool stayedOpen = false;
    whenModal([&](QWidget&) {
        dialog_.seat(1)->nameField()->setText(QStringLiteral("Anna"));
        tick(dialog_, 3, QString());
        clickButton(dialog_, "startButton");
        stayedOpen = dialog_.isVisible() && dialog_.seat(3)->isActive();
        // The refused dialog is still open, and cancelling it makes showNewGame() return false.
        clickButton(dialog_, "cancelButton");
    });
    EXPECT_FALSE(dialog_.showNewGame());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxTexts(), QStringList{kNoPlayer});
}

TEST_F(NewGameDialogTest, AsksBeforeReplacingARunningGame) {
    // Answers are used up one per box: the first press gets "No" and leaves the dialog open, the
    // second gets "Yes" and starts.
    boxes_.answers = {zorbel::core::MessageAnswer::No, zorbel::core::MessageAnswer::Yes};
    // Starts at -1 so that a callback that never ran can be told from a dialog that was hidden,
    // which would give 0.
    int visibleAfterNo = -1;
    whenModal([&](QWidget&) {
        tick(dialog_, 1, QStringLiteral("Anna"));
        clickButton(dialog_, "startButton");
        visibleAfterNo = dialog_.isVisible();
        clickButton(dialog_, "startButton");
    });
    dialog_.setGameRunningCheck([] { return true; });
    EXPECT_TRUE(dialog_.showNewGame());
    EXPECT_EQ(visibleAfterNo, 1);
    // Two presses give two questions: a "No" is not carried over to the next press.
    EXPECT_EQ(boxTexts(), (QStringList{kStillRunning, kStillRunning}));
    EXPECT_EQ(boxes_.boxes[0].caption, QStringLiteral("Frage"));
    EXPECT_EQ(boxes_.boxes[0].icon, zorbel::core::MessageIcon::Question);
    EXPECT_EQ(boxes_.boxes[0].buttons, zorbel::core::MessageButtons::YesNo);
}

// Whether a game runs is asked when "Starten!" is pressed, as a dialog opened at that moment
// would: a network game aborted by another copy while the dialog was open needs no question any
// more, one that began meanwhile (a joining copy's, seated while the dialog was open) must not
// be replaced without one.
TEST_F(NewGameDialogTest, AsksAboutTheGameThatRunsWhenStartenIsPressed) {
    // Both cases change the state between opening and pressing, so a dialog that kept the answer
    // from its opening would fail in either of them.
    const struct {
        const char* name;
        bool runningAtOpening;
        bool runningAtStart;
    } cases[] = {{"aborted while the dialog was open", true, false},
                 {"began while the dialog was open", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture, so the boxes and answers of the previous round are reset.
        // The first case asks nothing and leaves its answer unused.
        boxes_.boxes.clear();
        boxes_.answers = {zorbel::core::MessageAnswer::No};
        bool running = c.runningAtOpening;
        // Captured by reference, so the change made in the callback below is what the check
        // reports at the press.
        dialog_.setGameRunningCheck([&] { return running; });
        bool stayedOpen = false;
        whenModal([&](QWidget&) {
            // The first case ends with seat 1 ticked. Unticking all four lets both cases begin
            // alike, and setChecked(false) does nothing to a seat that is already unticked.
            for (int seat = 1; seat <= 4; ++seat)
                dialog_.seat(seat)->tick()->setChecked(false);
            tick(dialog_, 1, QStringLiteral("Anna"));
            running = c.runningAtStart;
            clickButton(dialog_, "startButton");
            stayedOpen = dialog_.isVisible();
            // In the first case the start has already closed the dialog, so there is nothing to
            // cancel.
            if (stayedOpen)
                clickButton(dialog_, "cancelButton");
        });
        const bool started = dialog_.showNewGame();
        // Traced: aborted game, no question, dialog closes, started is true. Game begun meanwhile,
        // one question answered "No", dialog stays open and is cancelled, started is false.
        EXPECT_EQ(started, !c.runningAtStart);
        EXPECT_EQ(stayedOpen, c.runningAtStart) << "\"Nein\" keeps the running game";
        EXPECT_EQ(boxTexts(), c.runningAtStart ? QStringList{kStillRunning} : QStringList{});
    }
}

TEST_F(NewGameDialogTest, SeatsOneAndThreeGiveTwoPlayersInThatOrder) {
    ASSERT_TRUE(startWith([](zorbel::ui::dialogs::NewGameDialog& d) {
        tick(d, 1, QStringLiteral("Anna"));
        tick(d, 3, QStringLiteral("Computer"), true);
        // Named but not ticked: this seat must stay out of the result and yet be among the
        // remembered names.
        d.seat(4)->nameField()->setText(QStringLiteral("Nicht dabei"));
        d.variantList()->setCurrentRow(3);
        d.shuffleSwitch()->setChecked(true);
    }));
    const zorbel::ui::dialogs::NewGameResult& result = dialog_.result();
    ASSERT_EQ(result.players.size(), 2u);
    EXPECT_EQ(result.players[0].name, QStringLiteral("Anna"));
    EXPECT_FALSE(result.players[0].isComputer);
    EXPECT_EQ(result.players[1].name, QStringLiteral("Computer"));
    EXPECT_TRUE(result.players[1].isComputer);
    EXPECT_EQ(result.variant, zorbel::core::Variant::Quick3);
    EXPECT_TRUE(result.shuffle);

    zorbel::core::GameState state;
    // A leftover from an earlier game, to prove that fillSeats() also empties the seats it does
    // not fill.
    state.players[4].name = "alt";
    // Game seats are numbered from 1 without gaps, so dialog seat 3 becomes game seat 2 here.
    fillSeats(result, state);
    EXPECT_EQ(state.playerCount, 2);
    EXPECT_EQ(state.players[1].name, "Anna");
    EXPECT_EQ(state.players[2].name, "Computer");
    EXPECT_TRUE(state.players[2].isComputer);
    EXPECT_TRUE(state.players[4].name.empty());

    // "Starten!" remembers all four names as they stand, the ticks, variant and shuffling.
    const zorbel::store::NewGameMemory memory =
        zorbel::store::readNewGameMemory(zorbel::store::SettingsStore());
    // "Spieler2" and its computer tick are the untouched defaults of a seat that did not play.
    // Unlike the result, the memory is kept by dialog seat, so nothing moves up.
    EXPECT_EQ(memory.names,
              (std::array<QString, 4>{"Anna", "Spieler2", "Computer", "Nicht dabei"}));
    EXPECT_EQ(memory.computer, (std::array<bool, 4>{false, true, true, false}));
    EXPECT_EQ(memory.variantIndex, 3);
    EXPECT_TRUE(memory.shuffle);
}

TEST_F(NewGameDialogTest, OpeningRestoresStoredEntriesAndTheVariantWithItsDescription) {
    zorbel::store::NewGameMemory memory;
    memory.names = {"", "Bert", "", "Dora"};
    memory.computer = {false, false, false, true};
    memory.variantIndex = 2;
    // Written after dialog_ was constructed, so the entries can only appear if the dialog reads
    // them when it opens.
    zorbel::store::writeNewGameMemory(zorbel::store::SettingsStore(), memory);
    QString description;
    QString seat4;
    bool seat4Computer = false;
    whenModal([&](QWidget&) {
        // Read before the row is changed, so this is the description belonging to the stored index
        // 2. Selecting row 0 afterwards must replace the text at once.
        description = dialog_.shownVariantDescription();
        seat4 = dialog_.seat(4)->nameField()->text();
        seat4Computer = dialog_.seat(4)->computer()->isChecked();
        dialog_.variantList()->setCurrentRow(0);
        EXPECT_EQ(dialog_.shownVariantDescription(),
                  QStringLiteral("Hierbei handelt es sich um die klassische\n"
                                 "Mensch-ärgere-Dich-nicht-Variante. Jeder Spieler hat\n"
                                 "vier Figuren."));
        clickButton(dialog_, "cancelButton");
    });
    EXPECT_FALSE(dialog_.showNewGame());
    EXPECT_EQ(description, QStringLiteral("Eine Variation von Ostrak-Software:\nJeder Spieler hat "
                                          "zwar nur vier Figuren, es gibt\naber auch hier 16 "
                                          "Felder mehr, was das Spiel etwas länger macht."));
    EXPECT_EQ(seat4, QStringLiteral("Dora"));
    EXPECT_TRUE(seat4Computer);
    EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(NewGameDialogTest, NamesCompleteFromThePlayersWithStatistics) {
    ASSERT_FALSE(zorbel::store::recordStatistics(QStringLiteral("Anna"), 1, 0));
    ASSERT_FALSE(zorbel::store::recordStatistics(QStringLiteral("Hans M."), 2, 1));
    QStringList completions;
    QString hint;
    whenModal([&](QWidget&) {
        widgets::LineEdit* field = dialog_.seat(1)->nameField();
        completions = field->completions().entries();
        // Ticks the seat and empties the default "Spieler1", so that the field holds nothing but
        // the typed letters.
        tick(dialog_, 1, QString());
        field->setFocus();
        // Typed in lower case to show that the match ignores case, while the hint keeps the stored
        // spelling "Hans M.".
        QTest::keyClicks(field, QStringLiteral("ha"));
        hint = field->hintText();
        clickButton(dialog_, "cancelButton");
    });
    dialog_.showNewGame();
    EXPECT_EQ(completions, (QStringList{"Anna", "Hans M."}));
    EXPECT_EQ(hint, QStringLiteral("Hans M."));
}

TEST_F(NewGameDialogTest, AKnownNameBringsItsPictureFromTheCache) {
    const QString path = writePicture(QStringLiteral("clara.bmp"), {190, 95}, Qt::red);
    ASSERT_TRUE(cache_.remember(QStringLiteral("Clara"), path));
    QImage shownWhileTyping;
    ASSERT_TRUE(startWith([&](zorbel::ui::dialogs::NewGameDialog& d) {
        tick(d, 2, QString());
        // The beginning of a known name must not bring the picture; it takes the complete "Clara".
        d.seat(2)->nameField()->setText(QStringLiteral("Clar"));
        EXPECT_FALSE(d.seat(2)->hasRealPicture());
        d.seat(2)->nameField()->setText(QStringLiteral("Clara"));
        shownWhileTyping = d.seat(2)->picture();
    }));
    ASSERT_EQ(dialog_.result().players.size(), 1u);
    const zorbel::ui::dialogs::NewGamePlayer& player = dialog_.result().players[0];
    EXPECT_EQ(player.picturePath, path);
    ASSERT_FALSE(player.picture.isNull());
    // The result carries the very image the seat displayed, scaled to 100 x 100, not the 190 x 95
    // original.
    EXPECT_EQ(player.picture, shownWhileTyping);
    EXPECT_EQ(player.picture.size(), QSize(100, 100));
    // 190 x 95 fits as 95 x 47 (or 48), centred: red at the bottom right quarter.
    EXPECT_EQ(player.picture.pixelColor(80, 60), QColor(Qt::red));
    // A picture 95 wide and about 47 high leaves roughly 2 columns at each side and 26 rows above
    // and below. Pixel (1, 1) therefore lies in the black margin, while (80, 60) is inside the
    // picture.
    EXPECT_EQ(player.picture.pixelColor(1, 1), QColor(Qt::black));

    // A player without a chosen picture has none, and the cache learns only real choices.
    zorbel::store::PlayerPictureIndex reloaded;
    rememberPictures(dialog_.result(), cache_);
    // A second index reads the file again, so the check concerns what is on disk and not what
    // cache_ holds in memory.
    reloaded.load(folder_.filePath(QStringLiteral("bildcache.txt")));
    EXPECT_EQ(reloaded.lookup(QStringLiteral("Clara")), path);
}

TEST_F(NewGameDialogTest, ThePictureLinkTakesThePictureTheChooserGives) {
    const QString path = writePicture(QStringLiteral("bert.bmp"), {50, 50}, Qt::blue);
    QString askedTitle;
    // Stands in for the file selection, which would otherwise wait for a person, and records the
    // title it was asked with.
    dialog_.setPictureChooser([&](QWidget*, const QString& title) {
        askedTitle = title;
        return path;
    });
    ASSERT_TRUE(startWith([](zorbel::ui::dialogs::NewGameDialog& d) {
        tick(d, 1, QStringLiteral("Bert"));
        d.seat(1)->pictureLink()->open();
    }));
    EXPECT_EQ(askedTitle, QStringLiteral("Spielerbild aussuchen"));
    ASSERT_EQ(dialog_.result().players.size(), 1u);
    EXPECT_EQ(dialog_.result().players[0].picturePath, path);
    // Shows that small pictures are enlarged: 50 x 50 merely centred in 100 x 100 would end at 74,
    // and pixel (90, 90) would not be blue.
    EXPECT_EQ(dialog_.result().players[0].picture.pixelColor(90, 90), QColor(Qt::blue));
    zorbel::core::GameState state;
    fillSeats(dialog_.result(), state);
    ASSERT_NE(state.players[1].picture, nullptr);
    EXPECT_EQ(state.players[1].picture->width, 100);
}

// The signal carries the seat and the request number the player was seated with, so a receiver can
// tell which player lost the seat.
TEST_F(NewGameDialogTest, UntickingANetworkSeatReleasesItsPlayer) {
    std::vector<std::pair<int, int>> released;
    QObject::connect(&dialog_, &zorbel::ui::dialogs::NewGameDialog::remoteSeatReleased,
                     [&](int seat, int request) { released.emplace_back(seat, request); });
    dialog_.seatRemotePlayer(3, QStringLiteral("Fernspieler"), {}, 7);
    zorbel::ui::dialogs::NewGameSeat* seat = dialog_.seat(3);
    EXPECT_TRUE(seat->isActive());
    EXPECT_TRUE(seat->isNetworkSeat());
    EXPECT_FALSE(seat->nameField()->isEnabled());
    EXPECT_FALSE(seat->computer()->isEnabled());
    // Seating somebody else on a taken seat releases the previous player first, which gives {3,
    // 7}. The click below then unticks the seat and gives {3, 8}.
    dialog_.seatRemotePlayer(3, QStringLiteral("Zweiter"), {}, 8);
    QTest::mouseClick(seat->tick(), Qt::LeftButton);
    EXPECT_EQ(released, (std::vector<std::pair<int, int>>{{3, 7}, {3, 8}}));
    EXPECT_FALSE(seat->isNetworkSeat());
    EXPECT_TRUE(seat->nameField()->isEnabled());
    // Unticking a local seat tells nobody.
    QTest::mouseClick(dialog_.seat(1)->tick(), Qt::LeftButton);
    // The first click ticked the seat, this one unticks it. The count must stay at the two
    // releases from seat 3.
    QTest::mouseClick(dialog_.seat(1)->tick(), Qt::LeftButton);
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(NewGameDialogTest, OnlyTickedSeatsShowTheirControls) {
    zorbel::ui::dialogs::NewGameSeat* seat = dialog_.seat(2);
    // isHidden() rather than isVisible(), because the dialog is never shown in this test and
    // isVisible() would be false for all its controls.
    EXPECT_TRUE(seat->nameField()->isHidden());
    QTest::mouseClick(seat->tick(), Qt::LeftButton);
    EXPECT_FALSE(seat->nameField()->isHidden());
    EXPECT_FALSE(seat->pictureLink()->isHidden());
    EXPECT_FALSE(seat->computer()->isHidden());
    EXPECT_EQ(dialog_.width(), zorbel::ui::dialogs::NewGameDialog::kLocalWidth);
    EXPECT_EQ(dialog_.dialogLayout(), zorbel::ui::dialogs::NewGameDialog::Layout::Local);
}

TEST_F(NewGameDialogTest, ComputerSeatsPlayNormalOrStrongAndTheChoiceIsRemembered) {
    // In order: ticked seat without the computer box, the same seat with it, and a seat whose
    // computer box was taken off again.
    std::array<bool, 3> lampsShown{};
    bool normalFirst = false;
    ASSERT_TRUE(startWith([&](zorbel::ui::dialogs::NewGameDialog& d) {
        zorbel::ui::dialogs::NewGameSeat* robo = d.seat(2);
        // Seat 2 has its computer box checked by default. tick() unchecks it, so the click below
        // turns it on.
        tick(d, 2, QStringLiteral("Robo"));
        lampsShown[0] = !robo->strongLamp()->isHidden();
        QTest::mouseClick(robo->computer(), Qt::LeftButton);
        lampsShown[1] = !robo->strongLamp()->isHidden() && !robo->normalLamp()->isHidden();
        normalFirst = robo->normalLamp()->isOn() && !robo->strongLamp()->isOn();
        QTest::mouseClick(robo->strongLamp(), Qt::LeftButton);
        tick(d, 3, QStringLiteral("Kalle"), true);
        // A seat that stops being a computer seat plays itself, "stark" or not.
        tick(d, 4, QStringLiteral("Anna"), true);
        // Strong is set while the seat is still a computer seat; the click then makes it a
        // person's. The result must drop the strength, but the memory keeps it for seat 4.
        d.seat(4)->setStrong(true);
        QTest::mouseClick(d.seat(4)->computer(), Qt::LeftButton);
        lampsShown[2] = !d.seat(4)->strongLamp()->isHidden();
    }));
    EXPECT_EQ(lampsShown, (std::array<bool, 3>{false, true, false}));
    const auto captions = dialog_.seat(2)->findChildren<zorbel::ui::dialogs::LampCaption*>();
    ASSERT_EQ(captions.size(), 2);
    for (const zorbel::ui::dialogs::LampCaption* caption : captions)
        EXPECT_LE(caption->geometry().right(),
                  zorbel::ui::dialogs::NewGameSeat::kColumnSize.width() - 4)
            << caption->text().toStdString() << " fits its column";
    EXPECT_TRUE(normalFirst);
    EXPECT_TRUE(dialog_.seat(2)->strongLamp()->isOn());
    EXPECT_FALSE(dialog_.seat(2)->normalLamp()->isOn()) << "the lamps are one radio group";

    const zorbel::ui::dialogs::NewGameResult& result = dialog_.result();
    ASSERT_EQ(result.players.size(), 3u);
    EXPECT_TRUE(result.players[0].isStrong);
    EXPECT_FALSE(result.players[1].isStrong);
    EXPECT_FALSE(result.players[2].isComputer);
    EXPECT_FALSE(result.players[2].isStrong);
    zorbel::core::GameState state;
    // Preset to Strong so that the Normal expected below proves fillSeats() writes the strength in
    // both directions.
    state.players[2].strength = zorbel::core::ComputerStrength::Strong;
    fillSeats(result, state);
    // Dialog seats 2, 3 and 4 become game seats 1, 2 and 3: Robo is strong, Kalle normal, and
    // Anna, a person, normal as well.
    EXPECT_EQ(state.players[1].strength, zorbel::core::ComputerStrength::Strong);
    EXPECT_EQ(state.players[2].strength, zorbel::core::ComputerStrength::Normal);
    EXPECT_EQ(state.players[3].strength, zorbel::core::ComputerStrength::Normal);

    // Ordered by dialog seat: index 1 is Robo, index 3 is Anna's unused choice.
    EXPECT_EQ(zorbel::store::readNewGameMemory(zorbel::store::SettingsStore()).strong,
              (std::array<bool, 4>{false, true, false, true}));
    EXPECT_EQ(zorbel::store::SettingsStore().read(QStringLiteral("spieler2stark")),
              QStringLiteral("Ja"));

    // The next opening lights the remembered lamps.
    std::array<bool, 4> strongAgain{};
    whenModal([&](QWidget&) {
        for (int seat = 1; seat <= 4; ++seat)
            strongAgain[seat - 1] = dialog_.seat(seat)->strongLamp()->isOn();
        clickButton(dialog_, "cancelButton");
    });
    EXPECT_FALSE(dialog_.showNewGame());
    EXPECT_EQ(strongAgain, (std::array<bool, 4>{false, true, false, true}));
}

} // namespace

// A person at the keyboard: Tab reaches every control of a seat, each shows that it has the
// focus, space lights a lamp and Enter on the picture link opens the chooser, not the game.
TEST_F(NewGameDialogTest, TabReachesThePictureLinkAndTheLampsWhichTheKeysWork) {
    int chooserOpened = 0;
    dialog_.setPictureChooser([&](QWidget*, const QString&) {
        ++chooserOpened;
        return QString();
    });
    std::vector<QWidget*> reached;
    bool strongLit = false;
    bool stayedOpen = false;
    std::vector<std::pair<QString, bool>> focusShown;
    whenModal([&](QWidget&) {
        // Keyboard focus needs an active window. A failing ASSERT leaves just this lambda; the
        // test then goes on after showNewGame() and fails on the empty list of reached controls.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
        zorbel::ui::dialogs::NewGameSeat* seat = dialog_.seat(2);
        tick(dialog_, 2, QStringLiteral("Robo"));
        QTest::mouseClick(seat->computer(), Qt::LeftButton);
        // Unticks the seat and ticks it again, which hides and shows its controls and leaves the
        // focus on the tick, where the walk with Tab begins.
        QTest::mouseClick(seat->tick(), Qt::LeftButton);
        QTest::mouseClick(seat->tick(), Qt::LeftButton);
        ASSERT_TRUE(seat->tick()->hasFocus());
        for (int press = 0; press < 5; ++press) {
            // Sent to whichever widget has the focus at that moment, so each press continues from
            // where the last one led. Five presses cover the five controls after the tick.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.push_back(QApplication::focusWidget());
        }
        for (QWidget* control : std::initializer_list<QWidget*>{
                 seat->pictureLink(), seat->normalLamp(), seat->strongLamp()}) {
            // Takes a picture without the focus first and compares it with one taken after. Any
            // difference in the pixels counts as showing the focus, however it is drawn.
            control->clearFocus();
            const QImage without = control->grab().toImage();
            control->setFocus(Qt::TabFocusReason);
            focusShown.emplace_back(control->objectName(), control->grab().toImage() != without);
        }
        QTest::keyClick(seat->strongLamp(), Qt::Key_Space);
        strongLit = seat->strongLamp()->isOn() && !seat->normalLamp()->isOn();
        seat->pictureLink()->setFocus(Qt::BacktabFocusReason);
        // In a QDialog, a Return key that the focused control does not handle presses the default
        // button. The link has to use the key up itself, or the dialog could start a game and
        // close.
        QTest::keyClick(seat->pictureLink(), Qt::Key_Return);
        stayedOpen = dialog_.isVisible();
    });
    dialog_.showNewGame();
    zorbel::ui::dialogs::NewGameSeat* seat = dialog_.seat(2);
    // The picture link comes before the name field, and both lamps are separate stops although
    // they form one radio group.
    EXPECT_EQ(reached,
              (std::vector<QWidget*>{seat->pictureLink(), seat->nameField(), seat->computer(),
                                     seat->normalLamp(), seat->strongLamp()}));
    for (const auto& [name, shown] : focusShown)
        EXPECT_TRUE(shown) << name.toStdString() << " shows its focus";
    EXPECT_TRUE(strongLit);
    EXPECT_EQ(chooserOpened, 1);
    EXPECT_TRUE(stayedOpen);
}
