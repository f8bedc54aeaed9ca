/*
 * Checks playing at two levels: TKoDirectSound, which starts a wave in one of sixteen numbered
 * slots, and SoundEffects, which turns a sound number into a file and plays it through such a
 * component. Waves are built in memory or written to a test folder, started, and then judged by
 * the state of the slots, the number of buffers and the message boxes caught by a MessageRecorder.
 * A slot goes from free to playing to finished and is released by a later startSound, so the order
 * of calls matters in these tests.
 */
#include "game/sound/SoundEffects.h"

#include "tests/sound/SoundTestSupport.h"
#include "tests/sound/WaveBytes.h"
#include "game/core/Random.h"
#include "game/sound/SoundTable.h"
#include "game/sound/TDirectSound.h"
#include "game/sound/TDirectSoundBuffer.h"
#include "game/sound/TKoDirectSound.h"
#include "game/sound/UiThreadQueue.h"
#include "game/sound/WaveReader.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace zorbel::test {
namespace {

constexpr int kLongFrames = 8000 * 20; // long enough to outlast any test
constexpr int kShortFrames = 80;       // 10 ms

// Slots count from 1. A sound that has ended still counts as used until its slot is released.
int usedSlots(const TKoDirectSound& component) {
    int used = 0;
    for (int slot = 1; slot <= TKoDirectSound::kSlotCount; ++slot)
        used += !component.slotFree(slot);
    return used;
}

class TKoDirectSoundTest : public testing::Test {
protected:
    void SetUp() override { component_.init(1); }

    // Must stand before component_: the function handed to the component points back at this
    // recorder, and members are destroyed in reverse order, so the recorder outlives its user.
    MessageRecorder messages_;
    TKoDirectSound component_{messages_.function()};
    const Bytes longWave_ = humWave(kLongFrames);
    const Bytes shortWave_ = humWave(kShortFrames);
};

TEST_F(TKoDirectSoundTest, SeventeenQuickCallsPlaySixteenAndDropOne) {
    for (int call = 1; call <= 16; ++call)
        EXPECT_TRUE(component_.startSound(longWave_, false)) << call;
    // With sixteen sounds still running there is no slot left. The call reports this by its result
    // alone, without a message box.
    EXPECT_FALSE(component_.startSound(longWave_, false));

    EXPECT_EQ(usedSlots(component_), 16);
    EXPECT_EQ(component_.directSound().bufferCount(), 16u);
    for (int slot = 1; slot <= TKoDirectSound::kSlotCount; ++slot)
        EXPECT_TRUE(component_.slotBuffer(slot)->isPlaying()) << slot;
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(TKoDirectSoundTest, FinishedSlotIsFreedOnlyByTheNextStartSound) {
    ASSERT_TRUE(component_.startSound(longWave_, false)); // slot 1 keeps playing
    ASSERT_TRUE(component_.startSound(shortWave_, true)); // slot 2, returns once ended

    // Finished and free are separate states: the ended sound keeps its slot and its buffer, which
    // is why two buffers are still counted below.
    EXPECT_TRUE(component_.slotFinished(2));
    EXPECT_FALSE(component_.slotFree(2));
    TDirectSoundBuffer* ended = component_.slotBuffer(2);
    ASSERT_NE(ended, nullptr);
    EXPECT_FALSE(ended->isPlaying());
    EXPECT_EQ(component_.directSound().bufferCount(), 2u);

    ASSERT_TRUE(component_.startSound(longWave_, false));
    // The finished sound was released first, so the new one took its slot.
    EXPECT_FALSE(component_.slotFinished(2));
    EXPECT_FALSE(component_.slotFree(2));
    EXPECT_TRUE(component_.slotFree(3));
    EXPECT_TRUE(component_.slotBuffer(2)->isPlaying());
    // Still two, because the ended buffer went before the new one was made; a leftover would make
    // it three.
    EXPECT_EQ(component_.directSound().bufferCount(), 2u);
}

TEST_F(TKoDirectSoundTest, UndeliveredStopReportIsTakenByTheNextStartSound) {
    // Atomic because the wake-up may come from another thread than the one polling here.
    std::atomic<bool> reported = false;
    UiThreadQueue::instance().setWakeUp([&] { reported = true; });
    ASSERT_TRUE(component_.startSound(shortWave_, false));
    // Waits for the wake-up without running the queue, so that the report is certainly posted but
    // not yet delivered.
    while (!reported)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wake-up refers to the local `reported`, so it has to be taken out before this test
    // returns.
    UiThreadQueue::instance().setWakeUp(nullptr);
    EXPECT_FALSE(component_.slotFinished(1)); // the report waits for the user-interface thread

    // No one has run the queue, yet slot 1 is reused and slot 2 stays free: startSound took the
    // waiting report itself before it looked for a slot.
    ASSERT_TRUE(component_.startSound(longWave_, false));
    EXPECT_FALSE(component_.slotFree(1));
    EXPECT_TRUE(component_.slotFree(2));
    EXPECT_EQ(component_.directSound().bufferCount(), 1u);
}

TEST_F(TKoDirectSoundTest, RefusedBufferShowsItsBoxAndFreesTheSlot) {
    // A well-formed wave of 100 frames (300 bytes at 3 bytes a frame), so reading succeeds and the
    // refusal comes from creating the buffer.
    const Bytes wave24 = pcmWave(pcmFormat(1, 24, 8000), Bytes(300, 0));
    EXPECT_FALSE(component_.startSound(wave24, false));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "edirectsounderror");
    EXPECT_EQ(messages_.shown[0].caption, "");
    EXPECT_EQ(usedSlots(component_), 0);
    EXPECT_EQ(component_.directSound().bufferCount(), 0u);
}

TEST_F(TKoDirectSoundTest, UnreadableWaveIsRaisedAndFreesTheSlot) {
    // Four bytes end before the size field. The error leaves startSound as an exception, and the
    // slot must be given back on that path too.
    EXPECT_THROW(component_.startSound(Bytes{'R', 'I', 'F', 'F'}, false), EWaveFileError);
    EXPECT_EQ(usedSlots(component_), 0);
}

class SoundEffectsTest : public testing::Test {
protected:
    // Empties the folder first, so files left by an earlier run cannot stand in for missing ones.
    // Calling it again with the same name yields the same path, emptied once more.
    std::filesystem::path folder(const char* name) {
        const auto folder = testFolder() / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    MessageRecorder messages_;
    // The fixed seed lets a second generator with the same seed predict the choices among
    // variants.
    GameRandom random_{1234};
};

TEST_F(SoundEffectsTest, PlaysTheFileOfEachNumber) {
    const auto folder = folder("all-sounds");
    // Each file's length tells which one was played.
    std::map<std::uint32_t, std::string> fileOfSize;
    // Counted up before each file, so the lengths are 8001, 8002 and so on. In 8-bit mono a frame
    // is one byte, which makes the buffer size equal to the frame count. Each sound lasts just
    // over a second, long enough to keep its slot while the calls below are made.
    int frames = 8000;
    for (int number = 1; number <= 10; ++number) {
        for (std::string_view file : soundFiles(number)) {
            writeFile(folder / file, humWave(++frames));
            fileOfSize[std::uint32_t(frames)] = std::string(file);
        }
    }
    SoundEffects effects(random_, folder, messages_.function());
    effects.startSoundSystem(1);
    ASSERT_NE(effects.component(), nullptr);

    // Draws in step with random_. It matches only if playSound draws once for a number with
    // several files and not at all for a number with one or none.
    GameRandom twin(1234);
    // 4 and 5 come twice to give the random choice more than one draw; 0 and 11 lie outside the
    // range and must play nothing. The fourteen calls fit into the sixteen slots, so none is
    // dropped.
    const int numbers[] = {1, 2, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 0, 11};
    std::vector<std::string> expected, played;
    for (int number : numbers) {
        const auto files = soundFiles(number);
        if (!files.empty())
            expected.emplace_back(files.size() == 1 ? files[0]
                                                    : files[twin.below(int(files.size()))]);
        effects.playSound(number);
    }
    // Slots are filled from the lowest up while no sound ends, so walking through them gives the
    // order of the calls.
    for (int slot = 1; slot <= TKoDirectSound::kSlotCount; ++slot) {
        if (const TDirectSoundBuffer* buffer = effects.component()->slotBuffer(slot))
            played.push_back(fileOfSize.at(buffer->size()));
    }
    EXPECT_EQ(played, expected);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(SoundEffectsTest, SeventeenQuickCallsPlaySixteenAndDropOne) {
    const auto folder = folder("step-sounds");
    // Number 7 must need no other file than this one; a failed open would show up among the
    // messages below.
    writeFile(folder / "sounds/ziehen.wav", humWave(kLongFrames));
    SoundEffects effects(random_, folder, messages_.function());
    effects.startSoundSystem(1);
    for (int call = 0; call < 17; ++call)
        effects.playSound(7);
    EXPECT_EQ(usedSlots(*effects.component()), 16);
    EXPECT_EQ(effects.component()->directSound().bufferCount(), 16u);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(SoundEffectsTest, SwitchedOffReadsNoFile) {
    // No files at all: any attempt to read one would show its error.
    SoundEffects effects(random_, folder("no-sounds"), messages_.function());
    effects.startSoundSystem(1);
    effects.setSoundsAbspielen(false);
    for (int number = 1; number <= 10; ++number)
        effects.playSound(number);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(effects.component()->directSound().bufferCount(), 0u);
    // Not even the random choice among variants was made.
    GameRandom twin(1234);
    // Equal draws from so wide a range mean that both generators are at the same step.
    EXPECT_EQ(random_.below(1000000), twin.below(1000000));

    // The same call with sounds on does reach for the file, which shows that the silence above
    // came from the switch.
    effects.setSoundsAbspielen(true);
    effects.playSound(6);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              "Couldn't open wave file " + (folder("no-sounds") / "sounds/wuerfeln.wav").string());
    EXPECT_EQ(messages_.shown[0].caption, "Fehler");
    EXPECT_EQ(usedSlots(*effects.component()), 0);
}

TEST_F(SoundEffectsTest, FailedStartLeavesTheGameSilentAfterOneBox) {
    // SDL takes its audio driver from this variable, so an unknown name makes the start fail.
    // Declared before `effects`, it is restored after `effects` is gone.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    SoundEffects effects(random_, folder("silent"), messages_.function());
    effects.startSoundSystem(1);
    // The second attempt must not bring a second box; nor may the thirty calls that follow.
    effects.startSoundSystem(1);
    for (int round = 0; round < 3; ++round) {
        for (int number = 1; number <= 10; ++number)
            effects.playSound(number);
    }

    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              "Das Sound-System meldete einen Fehler. Sie werden keine Klänge in Zorbel hören "
              "können.\rIst DirectX richtig installiert?");
    EXPECT_EQ(messages_.shown[0].caption, "Sound-Engine");
    EXPECT_EQ(messages_.shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(effects.soundFailed());
    EXPECT_EQ(effects.component(), nullptr);
}

} // namespace
} // namespace zorbel::test
