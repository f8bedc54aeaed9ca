/*
 * Checks how settings, slider positions and dialog entries travel between a store of named texts
 * and the structs the program works with. Reading happens in two steps, readSettingsAtCreation()
 * and then readSettingsAtFirstShow(), and writing in two, at OK and at close. put() plants raw
 * text, so malformed and out-of-range values can be tried as well as those the program writes.
 * Absent or bad text is treated by kind of value: some keep a default, slider positions are
 * clamped into their range, and yes/no texts are compared in three ways. The last test carries
 * remembered computer strengths over to a loaded game.
 */
#include "game/store/DialogMemory.h"
#include "game/store/SettingsSteps.h"
#include "tests/store/StoreTestSupport.h"

#include <sys/inotify.h>
#include <unistd.h>

using namespace zorbel::store;

namespace {

class SettingsTest : public FreshStoreTest {
protected:
    // Names go through fromUtf8() because some contain umlauts, as in DreimalWürfeln.
    void put(const char* name, const char* text) { store_.write(QString::fromUtf8(name), text); }

    // Runs both reading steps in order, since each fills a part of settings_ and window_.
    void readAll() {
        readSettingsAtCreation(store_, settings_, window_);
        readSettingsAtFirstShow(store_, settings_, window_);
    }

    int slider(ViewSlider s) const { return window_.sliders.position(s); }

    SettingsStore store_;
    GameSettings settings_;
    MainWindowSettings window_;
};

// isExactYes() accepts just Ja. isNotExactNo() accepts anything but exactly Nein, even empty text,
// so an absent value counts as on. isYes() ignores case. The text ja tells the first rule from the
// third, and nein tells the second from the third.
TEST(FlagTextTest, ExactYesNotExactNoAndYesInAnyCase) {
    struct Case {
        const char* text;
        bool exactYes;
        bool notExactNo;
        bool yes;
    };
    for (const Case& c : {Case{"Ja", true, true, true}, Case{"ja", false, true, true},
                          Case{"JA", false, true, true}, Case{"jA", false, true, true},
                          Case{"Nein", false, false, false}, Case{"nein", false, true, false},
                          Case{"", false, true, false}, Case{"Jawohl", false, true, false},
                          Case{"1", false, true, false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isExactYes(c.text), c.exactYes);
        EXPECT_EQ(isNotExactNo(c.text), c.notExactNo);
        EXPECT_EQ(isYes(c.text), c.yes);
    }
    EXPECT_EQ(yesNoText(true), "Ja");
    EXPECT_EQ(yesNoText(false), "Nein");
    // Only ASCII letters are upper-cased.
    EXPECT_FALSE(isYes(QString::fromUtf8("jä")));
}

TEST_F(SettingsTest, StoreReadsNamesWithoutRegardToCaseAndAbsentAsEmpty) {
    EXPECT_TRUE(store_.write("entfernungZ", "154"));
    EXPECT_EQ(store_.read("entfernungz"), "154");
    EXPECT_EQ(store_.read("ENTFERNUNGZ"), "154");
    EXPECT_EQ(store_.read("nichtda"), "");
    // An absent number is nullopt, so a caller can tell it from a stored 0.
    EXPECT_EQ(store_.readNumber("nichtda"), std::nullopt);
    EXPECT_TRUE(store_.writeNumber("winkel", -1500));
    EXPECT_EQ(store_.read("winkel"), "-1500");
    EXPECT_EQ(store_.readNumber("winkel"), -1500);
}

TEST_F(SettingsTest, EmptyStoreGivesTheInitialSettings) {
    readAll();
    EXPECT_EQ(settings_, GameSettings{});
    EXPECT_EQ(window_.width, 680);
    EXPECT_EQ(window_.height, 610);
    EXPECT_FALSE(window_.backgroundCover);
    EXPECT_EQ(settings_.boardGradientFrom, 0xFFFF00u);
    EXPECT_EQ(settings_.boardGradientTo, 0x00FFFFu);
    EXPECT_EQ(settings_.coverColour, 0xFF0000u);
    // With no kamerahoehe stored, the sliders get these positions and not the initial ones of
    // ViewSliderPositions, which has 500 for the camera height. Once kamerahoehe is stored, an
    // absent light height or distance counts as 0 instead and is clamped.
    EXPECT_EQ(slider(ViewSlider::CameraHeight), 770);
    EXPECT_EQ(slider(ViewSlider::LightHeight), 513);
    EXPECT_EQ(slider(ViewSlider::LightIntensity), 1);
    EXPECT_EQ(slider(ViewSlider::Distance), 347);
    EXPECT_EQ(slider(ViewSlider::LightAmount), 50);
    EXPECT_EQ(slider(ViewSlider::VerticalPos), 1);
    for (ViewSlider s : {ViewSlider::Diffuse, ViewSlider::Ambient, ViewSlider::Specular,
                         ViewSlider::Emissive, ViewSlider::Power})
        EXPECT_EQ(slider(s), 0);
}

TEST_F(SettingsTest, EachValueUsesItsOwnFlagRule) {
    // The same spelling has different effects: ja switches DreimalWürfeln on but leaves Pusten and
    // abdecken off, and nein switches Streng off but leaves the sound on. Empty text leaves
    // OptionCenter on.
    put("Pusten", "ja");
    put("DreimalWürfeln", "ja");
    put("Streng", "nein");
    put("SoundsAbspielen", "nein");
    put("Animationen", "Nein");
    put("OptionCenter", "");
    put("OptionEinblend", "Nein");
    put("abdecken", "ja");
    readAll();
    EXPECT_FALSE(settings_.pusten);
    EXPECT_TRUE(settings_.threeRolls);
    EXPECT_FALSE(settings_.strictRules);
    EXPECT_TRUE(settings_.soundOn);
    EXPECT_FALSE(settings_.animations);
    EXPECT_TRUE(settings_.centreDiceWindow);
    EXPECT_FALSE(settings_.fadeInDiceWindow);
    EXPECT_FALSE(window_.backgroundCover);

    put("abdecken", "Ja");
    readAll();
    EXPECT_TRUE(window_.backgroundCover);
}

TEST_F(SettingsTest, NumbersAndColoursAreDecimalText) {
    put("width", "900");
    put("height", "700");
    put("FigurenBlinken", "3");
    put("BlinkIntervall", "700");
    put("Farbverlauf1", "255");
    // 16711680 is 0xFF0000, and the 65280 below is 0x00FF00.
    put("Farbverlauf2", "16711680");
    put("higrufarbe", "65280");
    readAll();
    EXPECT_EQ(window_.width, 900);
    EXPECT_EQ(window_.height, 700);
    EXPECT_EQ(settings_.blinkMode, 3);
    EXPECT_EQ(settings_.blinkInterval, 700);
    EXPECT_EQ(settings_.boardGradientFrom, 0x0000FFu);
    EXPECT_EQ(settings_.boardGradientTo, 0xFF0000u);
    EXPECT_EQ(settings_.coverColour, 0x00FF00u);
}

TEST_F(SettingsTest, BadNumbersKeepTheDefaults) {
    put("height", "700"); // only read together with a width
    put("FigurenBlinken", "oft");
    put("Farbverlauf1", "-5");
    // One more than 0xFFFFFF, the largest 24-bit colour.
    put("Farbverlauf2", "16777216");
    put("higrufarbe", "rot");
    readAll();
    EXPECT_EQ(window_.height, 610);
    EXPECT_EQ(settings_, GameSettings{});

    // A period of zero would stop the blinking clock from working at all.
    for (const char* interval : {"0", "-400", "2000000", "schnell"}) {
        put("BlinkIntervall", interval);
        // New settings for each text, so the 400 is the default and not left over from the round
        // before. 2000000 is a proper number but is refused as too large.
        GameSettings fresh;
        readSettingsAtCreation(store_, fresh, window_);
        EXPECT_EQ(fresh.blinkInterval, 400) << interval;
    }
}

TEST_F(SettingsTest, BlinkModeOutsideTheRadioGroupIsKept) {
    // Text that is no number keeps the default, but a number outside the choices is taken as it
    // stands.
    put("FigurenBlinken", "7");
    readAll();
    EXPECT_EQ(settings_.blinkMode, 7);
}

TEST_F(SettingsTest, StoredSliderPositionsAreClampedAndWrittenBackClamped) {
    // 2000 falls to the upper limit 1200, the light height of 100 rises to 400, and the 101 for
    // POW falls to 100. Text that is no number, as for GLANZ, ends as 0.
    put("kamerahoehe", "2000");
    put("lichthoehe", "100");
    put("lichtintensitaet", "55");
    put("entfernungZ", "154");
    put("lichtmenge", "80");
    put("winkel", "-1500");
    put("DIF", "30");
    put("AMB", "40");
    put("GLANZ", "abc");
    put("EMM", "100");
    put("POW", "101");
    readAll();
    EXPECT_EQ(slider(ViewSlider::CameraHeight), 1200);
    EXPECT_EQ(viewEngineValue(ViewSlider::CameraHeight, slider(ViewSlider::CameraHeight)), 500);
    EXPECT_EQ(slider(ViewSlider::LightHeight), 400);
    EXPECT_EQ(slider(ViewSlider::LightIntensity), 55);
    EXPECT_EQ(slider(ViewSlider::Distance), 154);
    EXPECT_EQ(slider(ViewSlider::LightAmount), 80);
    EXPECT_EQ(slider(ViewSlider::VerticalPos), -1500);
    EXPECT_EQ(slider(ViewSlider::Diffuse), 30);
    EXPECT_EQ(slider(ViewSlider::Ambient), 40);
    EXPECT_EQ(slider(ViewSlider::Specular), 0);
    EXPECT_EQ(slider(ViewSlider::Emissive), 100);
    EXPECT_EQ(slider(ViewSlider::Power), 100);

    // Writes the positions held in window_ and not the texts they came from, so the stored 2000
    // becomes 1200 and abc becomes 0.
    writeSettingsAtClose(store_, settings_, window_);
    EXPECT_EQ(store_.read("kamerahoehe"), "1200");
    EXPECT_EQ(store_.read("lichthoehe"), "400");
    EXPECT_EQ(store_.read("entfernungz"), "154");
    EXPECT_EQ(store_.read("POW"), "100");
    EXPECT_EQ(store_.read("GLANZ"), "0");
}

TEST_F(SettingsTest, AbsentLightAmountKeepsItsSliderButAbsentAngleGivesZero) {
    put("kamerahoehe", "600");
    // 70 differs from the initial 50, so its survival shows that an absent lichtmenge leaves the
    // slider alone. An absent winkel sets 0 instead, although the initial position is 1.
    window_.sliders.setPosition(ViewSlider::LightAmount, 70);
    readSettingsAtFirstShow(store_, settings_, window_);
    EXPECT_EQ(slider(ViewSlider::CameraHeight), 600);
    EXPECT_EQ(slider(ViewSlider::LightAmount), 70);
    EXPECT_EQ(slider(ViewSlider::VerticalPos), 0);
    // Absent values count as 0 and are clamped into their ranges.
    EXPECT_EQ(slider(ViewSlider::LightHeight), 400);
    EXPECT_EQ(slider(ViewSlider::LightIntensity), 1);
    EXPECT_EQ(slider(ViewSlider::Distance), 1);
}

TEST(ViewSliderTest, RangesClampingAndEngineValues) {
    struct Case {
        ViewSlider slider;
        int position;
        int clamped;
        double engineValue;
    };
    // Engine values mostly run against the slider. Camera height is 1700 - position (1700 - 770 =
    // 930), distance 501 - position (501 - 347 = 154), light height 2400 - position (2400 - 513 =
    // 1887). Light intensity is (101 - position) / 100, so 100 gives 0.01; light amount and the
    // material sliders give (100 - position) / 100. The vertical position passes through
    // unchanged. Clamping comes first: a camera height of 100 becomes 500 and then 1200.
    for (const Case& c : {
             Case{ViewSlider::CameraHeight, 2000, 1200, 500},
             Case{ViewSlider::CameraHeight, 770, 770, 930},
             Case{ViewSlider::CameraHeight, 100, 500, 1200},
             Case{ViewSlider::Distance, 347, 347, 154},
             Case{ViewSlider::Distance, 0, 1, 500},
             Case{ViewSlider::VerticalPos, -2000, -1500, -1500},
             Case{ViewSlider::VerticalPos, 1501, 1500, 1500},
             Case{ViewSlider::LightAmount, 50, 50, 0.5},
             Case{ViewSlider::LightAmount, 100, 100, 0.0},
             Case{ViewSlider::LightHeight, 513, 513, 1887},
             Case{ViewSlider::LightHeight, 2400, 2000, 400},
             Case{ViewSlider::LightIntensity, 1, 1, 1.0},
             Case{ViewSlider::LightIntensity, 100, 100, 0.01},
             Case{ViewSlider::Diffuse, 0, 0, 1.0},
             Case{ViewSlider::Ambient, 25, 25, 0.75},
             Case{ViewSlider::Specular, -3, 0, 1.0},
             Case{ViewSlider::Emissive, 100, 100, 0.0},
             Case{ViewSlider::Power, 60, 60, 0.4},
         }) {
        SCOPED_TRACE(viewSliderInfo(c.slider).valueName);
        const int clamped = clampViewSliderPosition(c.slider, c.position);
        EXPECT_EQ(clamped, c.clamped);
        EXPECT_DOUBLE_EQ(viewEngineValue(c.slider, clamped), c.engineValue);
    }

    // Positions before any setting is read. Camera height, distance, light height and light
    // intensity start at the bottom of their ranges; the vertical position and the light amount do
    // not.
    const ViewSliderPositions initial;
    EXPECT_EQ(initial.position(ViewSlider::CameraHeight), 500);
    EXPECT_EQ(initial.position(ViewSlider::Distance), 1);
    EXPECT_EQ(initial.position(ViewSlider::VerticalPos), 1);
    EXPECT_EQ(initial.position(ViewSlider::LightAmount), 50);
    EXPECT_EQ(initial.position(ViewSlider::LightHeight), 400);
    EXPECT_EQ(initial.position(ViewSlider::LightIntensity), 1);
    EXPECT_STREQ(viewSliderInfo(ViewSlider::LightIntensity).label, "Lichtintensität");
}

TEST_F(SettingsTest, OkWritesItsSixValues) {
    settings_.soundOn = false;
    settings_.animations = true;
    settings_.blinkMode = 2;
    settings_.blinkInterval = 300;
    // 16776960 is 0xFFFF00; colours are written as decimal text.
    settings_.boardGradientFrom = 16776960;
    settings_.boardGradientTo = 255;
    settings_.pusten = false; // written only at close
    writeSettingsAtOk(store_, settings_);
    EXPECT_EQ(store_.read("SoundsAbspielen"), "Nein");
    EXPECT_EQ(store_.read("Animationen"), "Ja");
    EXPECT_EQ(store_.read("FigurenBlinken"), "2");
    EXPECT_EQ(store_.read("BlinkIntervall"), "300");
    EXPECT_EQ(store_.read("Farbverlauf1"), "16776960");
    EXPECT_EQ(store_.read("Farbverlauf2"), "255");
    EXPECT_EQ(store_.read("Pusten"), "");
    EXPECT_EQ(store_.read("kamerahoehe"), "");
}

TEST_F(SettingsTest, CloseWritesTheRestAndEverythingReadsBack) {
    // 0x123456 is 1193046, the decimal text expected below.
    settings_.coverColour = 0x123456;
    settings_.centreDiceWindow = false;
    settings_.fadeInDiceWindow = true;
    settings_.pusten = false;
    settings_.threeRolls = false;
    settings_.strictRules = false;
    settings_.soundOn = false;
    window_.width = 800;
    window_.height = 640;
    window_.backgroundCover = true;
    window_.sliders.setPosition(ViewSlider::CameraHeight, 900);
    window_.sliders.setPosition(ViewSlider::LightAmount, 10);
    window_.sliders.setPosition(ViewSlider::Power, 42);
    // Both writes are needed before reading back: OK covers sound, animations, blinking and the
    // gradient, while Pusten, for one, is written at close.
    writeSettingsAtClose(store_, settings_, window_);
    writeSettingsAtOk(store_, settings_);

    EXPECT_EQ(store_.read("higrufarbe"), "1193046");
    EXPECT_EQ(store_.read("abdecken"), "Ja");
    EXPECT_EQ(store_.read("OptionCenter"), "Nein");
    EXPECT_EQ(store_.read("DreimalWürfeln"), "Nein");
    EXPECT_EQ(store_.read("entfernungZ"), "1");

    GameSettings reread;
    MainWindowSettings rereadWindow;
    readSettingsAtCreation(store_, reread, rereadWindow);
    readSettingsAtFirstShow(store_, reread, rereadWindow);
    EXPECT_EQ(reread, settings_);
    EXPECT_EQ(rereadWindow, window_);
}

TEST_F(SettingsTest, NewGameAndJoinDialogMemory) {
    EXPECT_EQ(readNewGameMemory(store_), NewGameMemory{});
    EXPECT_EQ(readJoinMemory(store_), JoinMemory{});

    // The arrays count from 0 and the store's names from 1, so computer[1] is spieler2comp and
    // strong[2] is spieler3stark.
    NewGameMemory memory;
    memory.names = {"Anna", "", "Bernd", ""};
    memory.computer = {false, true, true, false};
    // Seat 4 is marked strong although no computer sits there; the tick must be remembered all the
    // same.
    memory.strong = {false, false, true, true};
    memory.variantIndex = 3;
    memory.shuffle = true;
    writeNewGameMemory(store_, memory);
    EXPECT_EQ(readNewGameMemory(store_), memory);
    EXPECT_EQ(store_.read("spieler2comp"), "Ja");
    EXPECT_EQ(store_.read("spieler2stark"), "Nein");
    EXPECT_EQ(store_.read("spieler3stark"), "Ja");
    EXPECT_EQ(store_.read("spielart"), "3");

    // 9 is no variant's index, so reading falls back to 0 and the caller does not get an index
    // outside the list.
    put("spielart", "9");
    EXPECT_EQ(readVariantIndex(store_), 0);

    put("spieler1stark", "ja"); // read as "Ja" in any case, like the computer ticks
    EXPECT_TRUE(readNewGameMemory(store_).strong[0]);

    writeJoinMemory(store_, {"192.168.0.5", "Carla"});
    // An empty name leaves the remembered one in place, while an empty address replaces the old
    // one.
    writeJoinMemory(store_, {"", ""});
    EXPECT_EQ(readJoinMemory(store_), (JoinMemory{"", "Carla"}));
}

// Counts how often the store's file is opened, as the kernel reports it.
class FileOpenCounter {
public:
    // Non-blocking, so the read() in opens() returns -1 once the queue is empty and does not wait
    // for the next event.
    explicit FileOpenCounter(const QString& path)
        : fd_(inotify_init1(IN_NONBLOCK)) {
        // The file must exist by now, and opens before this point are not reported.
        inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~FileOpenCounter() { ::close(fd_); }

    // Reading takes the events out of the queue, so a call covers what arrived since the previous
    // one. One read() may return several events, hence the inner loop.
    int opens() {
        int count = 0;
        // Aligned for inotify_event, because the bytes are read through a pointer to that type.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                count += (event->mask & IN_OPEN) ? 1 : 0;
                // Records vary in length: the fixed header is followed by len bytes of name.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return count;
    }

private:
    int fd_;
};

TEST_F(SettingsTest, EachSettingsStepReadsTheFileOnce) {
    put("kamerahoehe", "900");
    put("width", "700");
    put("spieler1", "Anna");
    // Created after the put() calls, because the watch needs an existing file and their own opens
    // must not be reported.
    FileOpenCounter counter(platform::registryFilePath(platform::RootKey::CurrentUser));
    ASSERT_EQ(counter.opens(), 0);

    readSettingsAtCreation(store_, settings_, window_);
    EXPECT_EQ(counter.opens(), 1);
    readSettingsAtFirstShow(store_, settings_, window_);
    EXPECT_EQ(counter.opens(), 1);
    EXPECT_EQ(readNewGameMemory(store_).names[0], "Anna");
    EXPECT_EQ(counter.opens(), 1);
    readJoinMemory(store_);
    EXPECT_EQ(counter.opens(), 1);
    EXPECT_EQ(window_.width, 700);
    EXPECT_EQ(slider(ViewSlider::CameraHeight), 900);
}

TEST(RememberedStrengthTest, ComputerSeatsOfALoadedGamePlayStrongWhereTheDialogSaysSo) {
    NewGameMemory memory;
    // The spaces around the second name show that it is trimmed before it is compared with the
    // names in the game.
    memory.names = {"Anna", " Robo ", "", "Kalle"};
    memory.strong = {true, true, false, false};
    struct Case {
        const char* what;
        const char* name;
        bool computer;
        int seat;
        bool strong;
    };
    // A matching name wins over the seat number: Kalle in seat 1 gets the normal strength of
    // dialog seat 4, although dialog seat 1 is strong. Fremd matches no name, so the dialog seat
    // with the same number decides. The human seat ends up normal although both its name and its
    // number point to a strong dialog seat.
    const Case cases[] = {
        {"a computer named like a stark dialog seat", "Robo", true, 4, true},
        {"a computer named like a normal dialog seat", "Kalle", true, 1, false},
        {"an unknown name: the dialog seat of the same number", "Fremd", true, 1, true},
        {"an unknown name on a normal dialog seat", "Fremd", true, 3, false},
        {"a human seat plays itself", "Anna", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zorbel::core::GameState game;
        game.playerCount = 4;
        game.players[c.seat].name = c.name;
        game.players[c.seat].isComputer = c.computer;
        // The seat starts strong, so the cases that expect normal show that the function also
        // takes strength away.
        game.players[c.seat].strength = zorbel::core::ComputerStrength::Strong;
        applyRememberedStrength(memory, game);
        EXPECT_EQ(game.players[c.seat].strength == zorbel::core::ComputerStrength::Strong,
                  c.strong);
    }
}

} // namespace
