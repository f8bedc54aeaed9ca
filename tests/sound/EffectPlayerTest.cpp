/*
 * Plays effects by number through EffectPlayer and checks the outcome from outside: the mixer's
 * channels show what sounds, and the message recorder shows what was reported. Tests that need
 * sound files first write them into a program folder of their own, then start the player and call
 * play(). A second generator with the same seed reveals whether the player drew random numbers.
 * Long waves keep their channels busy while they are counted; a short one is used where a channel
 * has to become free.
 */
#include "game/sound/EffectPlayer.h"

#include "game/core/Random.h"
#include "game/sound/EffectChunk.h"
#include "game/sound/EffectFiles.h"
#include "game/sound/WaveReader.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/sound/WaveBytes.h"

#include <csignal>
#include <gtest/gtest.h>
#include <map>

namespace zorbel::sound::test {
namespace {

constexpr int kLongFrames = 8000 * 10; // outlasts any test
constexpr int kShortFrames = 80;       // 10 ms
constexpr int kSeed = 1234;

class EffectPlayerTest : public testing::Test {
protected:
    std::filesystem::path folder(const char* name) {
        const auto made = testFolder() / name;
        // Clears what an earlier run left, because several tests depend on files being absent.
        std::filesystem::remove_all(made);
        std::filesystem::create_directories(made);
        return made;
    }

    MessageRecorder messages_;
    // The player draws from this very object, so a test can see afterwards how far it has
    // advanced.
    zorbel::core::GameRandom random_{kSeed};
};

TEST_F(EffectPlayerTest, PlaysTheFileOfEachNumberOnTheNextFreeChannel) {
    const auto programFolder = folder("all-sounds");
    int frames = kLongFrames;
    for (int number = 1; number <= 10; ++number) {
        // Each file is one frame longer than the one before, from 80001 frames up, so that its
        // decoded size can serve as its identity.
        for (std::string_view file : effectFiles(number))
            writeFile(programFolder / file, humWave(++frames));
    }
    EffectPlayer player(random_, programFolder, messages_.function());
    player.start();
    ASSERT_TRUE(player.started());
    // Each file's decoded length tells which one a channel plays.
    std::map<std::uint32_t, std::string> fileOfBytes;
    for (int number = 1; number <= 10; ++number) {
        for (std::string_view file : effectFiles(number)) {
            WaveReader wave = WaveReader::openFile(programFolder / file);
            fileOfBytes[std::uint32_t(EffectChunk::load(wave)->samples().size())] = file;
        }
    }
    // Two files with the same decoded size would share one map entry, so a smaller count means
    // that sizes no longer identify files.
    ASSERT_EQ(fileOfBytes.size(), 15u);

    // Starting from the same seed, the twin foretells which variant the player will pick. This
    // holds only if it draws in the same order as play(), with the same bound, and only for
    // numbers that have several files.
    zorbel::core::GameRandom twin(kSeed);
    // Fourteen calls give twelve sounds, because 0 and 11 have no files and must pass without a
    // channel, a draw or a message.
    const int numbers[] = {1, 2, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 0, 11};
    std::vector<std::string> expected, played;
    for (int number : numbers) {
        const auto files = effectFiles(number);
        if (!files.empty())
            expected.emplace_back(
                files.size() == 1 ? files[0] : files[std::size_t(twin.below(int(files.size())))]);
        player.play(number);
    }
    // Channel order equals call order here because each effect takes the next free channel and
    // none ends before the loop.
    for (int channel = 0; channel < MixerDevice::kChannels; ++channel) {
        if (const auto bytes = channelBytes(channel))
            played.push_back(fileOfBytes.at(*bytes));
    }
    EXPECT_EQ(played, expected);
    EXPECT_EQ(playingChannels(), 12);
    EXPECT_TRUE(messages_.shown.empty());
    // The variants drew from the game's generator, and nothing else did.
    EXPECT_EQ(random_.below(1000000), twin.below(1000000));
}

TEST_F(EffectPlayerTest, SeventeenQuickCallsPlaySixteenAndDropOneUnread) {
    const auto programFolder = folder("step-sounds");
    const auto step = programFolder / "sounds/ziehen.wav";
    writeFile(step, humWave(kLongFrames));
    EffectPlayer player(random_, programFolder, messages_.function());
    player.start();
    for (int call = 0; call < 16; ++call)
        player.play(7);
    EXPECT_EQ(playingChannels(), 16);

    // The seventeenth is dropped before its file is opened.
    std::filesystem::remove(step);
    // Trying to open the removed file would have produced a message, so the empty recorder proves
    // that the full mixer was noticed first.
    player.play(7);
    EXPECT_EQ(playingChannels(), 16);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(EffectPlayerTest, TheSameEffectAgainSoundsBesideTheFirst) {
    const auto programFolder = folder("dice-sounds");
    writeFile(programFolder / "sounds/wuerfeln.wav", humWave(kLongFrames));
    EffectPlayer player(random_, programFolder, messages_.function());
    player.start();
    player.play(6);
    player.play(6);
    // This count has to come before the comparison below, since two idle channels would also
    // compare equal.
    EXPECT_EQ(playingChannels(), 2);
    EXPECT_EQ(channelBytes(0), channelBytes(1));
}

TEST_F(EffectPlayerTest, AnEndedEffectFreesItsChannel) {
    const auto programFolder = folder("short-sounds");
    writeFile(programFolder / "sounds/ziehen.wav", humWave(kShortFrames));
    writeFile(programFolder / "sounds/wuerfeln.wav", humWave(kLongFrames));
    EffectPlayer player(random_, programFolder, messages_.function());
    player.start();
    // The order fixes the layout: the long effect gets channel 0 and the short one channel 1, so
    // the channel that falls free lies behind a busy one.
    player.play(6);
    player.play(7);
    // Has to be read before the wait, which ends only when the short effect has left channel 1.
    const auto shortBytes = channelBytes(1);
    ASSERT_TRUE(waitUntil([] { return playingChannels() == 1; }));

    player.play(6);
    EXPECT_EQ(playingChannels(), 2);
    EXPECT_NE(channelBytes(1), shortBytes);
    // The same size as on channel 0 shows that the new long effect took over the freed channel.
    EXPECT_EQ(channelBytes(1), channelBytes(0));
}

TEST_F(EffectPlayerTest, SwitchedOffReadsNoFileAndDrawsNothing) {
    // The folder stays empty, so any attempt to read an effect would show up as a message.
    const auto programFolder = folder("no-sounds");
    EffectPlayer player(random_, programFolder, messages_.function());
    player.start();
    player.setEnabled(false);
    EXPECT_FALSE(player.enabled());
    for (int number = 1; number <= 10; ++number)
        player.play(number);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(playingChannels(), 0);
    zorbel::core::GameRandom twin(kSeed);
    EXPECT_EQ(random_.below(1000000), twin.below(1000000));

    player.setEnabled(true);
    // The same missing file is reported now, which shows that the silence before came from the
    // switch and not from a lost message.
    player.play(6);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              "Couldn't open wave file " + (programFolder / "sounds/wuerfeln.wav").string());
    EXPECT_EQ(messages_.shown[0].caption, "Fehler");
    EXPECT_EQ(messages_.shown[0].icon, zorbel::core::MessageIcon::Error);
}

TEST_F(EffectPlayerTest, ABadFileIsReportedAndTheGameGoesOn) {
    const auto programFolder = folder("bad-sounds");
    // The two files fail at different stages. This one ends after its first four bytes and is no
    // complete wave, while the next is well formed but has 24-bit samples, which EffectChunk::load
    // refuses. Each stage has its own message.
    writeFile(programFolder / "sounds/fehler.wav", {'R', 'I', 'F', 'F'});
    writeFile(programFolder / "sounds/gehtnicht.wav",
              pcmWave(pcmFormat(1, 24, 8000), Bytes(300, 0)));
    writeFile(programFolder / "sounds/ziehen.wav", humWave(kLongFrames));
    EffectPlayer player(random_, programFolder, messages_.function());
    player.start();
    player.play(1);
    player.play(2);
    player.play(7);

    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[0].text, "Invalid multimedia file!");
    EXPECT_EQ(messages_.shown[0].caption, "Fehler");
    EXPECT_EQ(messages_.shown[0].icon, zorbel::core::MessageIcon::Error);
    // A file the mixer does not take.
    EXPECT_EQ(messages_.shown[1].text, "edirectsounderror");
    EXPECT_EQ(messages_.shown[1].caption, "");
    EXPECT_EQ(messages_.shown[1].icon, zorbel::core::MessageIcon::None);
    // Neither took a channel; the next effect plays on the first.
    EXPECT_EQ(playingChannels(), 1);
    EXPECT_TRUE(channelPlays(0));
}

TEST_F(EffectPlayerTest, AFailedStartLeavesTheGameSilentAfterOneBox) {
    // SDL takes its driver from this variable, so an unknown name makes opening the device fail.
    // It must be set before start().
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    EffectPlayer player(random_, folder("silent"), messages_.function());
    player.start();
    // A second start after the failure must not bring up a second box, and neither may the thirty
    // play() calls that follow, though the folder holds no files.
    player.start();
    for (int round = 0; round < 3; ++round) {
        for (int number = 1; number <= 10; ++number)
            player.play(number);
    }

    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              "Das Sound-System meldete einen Fehler. Sie werden keine Klänge in Zorbel hören "
              "können.\rIst DirectX richtig installiert?");
    EXPECT_EQ(messages_.shown[0].caption, "Sound-Engine");
    EXPECT_EQ(messages_.shown[0].icon, zorbel::core::MessageIcon::Error);
    EXPECT_TRUE(player.failed());
    EXPECT_FALSE(player.started());
    zorbel::core::GameRandom twin(kSeed);
    // Equal next values mean that no variant was drawn, so a game without sound keeps the same
    // random sequence from its seed.
    EXPECT_EQ(random_.below(1000000), twin.below(1000000));
}

TEST_F(EffectPlayerTest, StartingLeavesSigintAndSigtermToTheProgram) {
    EffectPlayer player(random_, folder("signals"), messages_.function());
    player.start();
    ASSERT_TRUE(player.started());
    for (int signalNumber : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        // With a null new action the call only queries the current handler. SDL can install
        // handlers of its own for these two signals, which would turn them into quit events
        // instead of ending the program.
        sigaction(signalNumber, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signalNumber;
    }
}

} // namespace
} // namespace zorbel::sound::test
