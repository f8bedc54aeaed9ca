#include "sound/SoundEffects.h"

#include "SoundTestSupport.h"
#include "WaveBytes.h"
#include "core/Random.h"
#include "sound/SoundTable.h"
#include "sound/TDirectSound.h"
#include "sound/TDirectSoundBuffer.h"
#include "sound/TKoDirectSound.h"
#include "sound/UiThreadQueue.h"
#include "sound/WaveReader.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace zorbel::test {
namespace {

constexpr int LongFrames = 8000 * 20; // long enough to outlast any test
constexpr int ShortFrames = 80;       // 10 ms

int UsedSlots(const TKoDirectSound& component) {
    int used = 0;
    for (int slot = 1; slot <= TKoDirectSound::SlotCount; ++slot)
        used += !component.SlotFree(slot);
    return used;
}

class TKoDirectSoundTest : public testing::Test {
protected:
    void SetUp() override { component.Init(1); }

    MessageRecorder messages;
    TKoDirectSound component{messages.Function()};
    const Bytes longWave = HumWave(LongFrames);
    const Bytes shortWave = HumWave(ShortFrames);
};

TEST_F(TKoDirectSoundTest, SeventeenQuickCallsPlaySixteenAndDropOne) {
    for (int call = 1; call <= 16; ++call)
        EXPECT_TRUE(component.StartSound(longWave, false)) << call;
    EXPECT_FALSE(component.StartSound(longWave, false));

    EXPECT_EQ(UsedSlots(component), 16);
    EXPECT_EQ(component.DirectSound().BufferCount(), 16u);
    for (int slot = 1; slot <= TKoDirectSound::SlotCount; ++slot)
        EXPECT_TRUE(component.SlotBuffer(slot)->IsPlaying()) << slot;
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TKoDirectSoundTest, FinishedSlotIsFreedOnlyByTheNextStartSound) {
    ASSERT_TRUE(component.StartSound(longWave, false)); // slot 1 keeps playing
    ASSERT_TRUE(component.StartSound(shortWave, true)); // slot 2, returns once ended

    EXPECT_TRUE(component.SlotFinished(2));
    EXPECT_FALSE(component.SlotFree(2));
    TDirectSoundBuffer* ended = component.SlotBuffer(2);
    ASSERT_NE(ended, nullptr);
    EXPECT_FALSE(ended->IsPlaying());
    EXPECT_EQ(component.DirectSound().BufferCount(), 2u);

    ASSERT_TRUE(component.StartSound(longWave, false));
    // The finished sound was released first, so the new one took its slot.
    EXPECT_FALSE(component.SlotFinished(2));
    EXPECT_FALSE(component.SlotFree(2));
    EXPECT_TRUE(component.SlotFree(3));
    EXPECT_TRUE(component.SlotBuffer(2)->IsPlaying());
    EXPECT_EQ(component.DirectSound().BufferCount(), 2u);
}

TEST_F(TKoDirectSoundTest, UndeliveredStopReportIsTakenByTheNextStartSound) {
    std::atomic<bool> reported = false;
    UiThreadQueue::Instance().SetWakeUp([&] { reported = true; });
    ASSERT_TRUE(component.StartSound(shortWave, false));
    while (!reported)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    UiThreadQueue::Instance().SetWakeUp(nullptr);
    EXPECT_FALSE(component.SlotFinished(1)); // the report waits for the user-interface thread

    ASSERT_TRUE(component.StartSound(longWave, false));
    EXPECT_FALSE(component.SlotFree(1));
    EXPECT_TRUE(component.SlotFree(2));
    EXPECT_EQ(component.DirectSound().BufferCount(), 1u);
}

TEST_F(TKoDirectSoundTest, RefusedBufferShowsItsBoxAndFreesTheSlot) {
    const Bytes wave24 = PcmWave(PcmFormat(1, 24, 8000), Bytes(300, 0));
    EXPECT_FALSE(component.StartSound(wave24, false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "edirectsounderror");
    EXPECT_EQ(messages.shown[0].caption, "");
    EXPECT_EQ(UsedSlots(component), 0);
    EXPECT_EQ(component.DirectSound().BufferCount(), 0u);
}

TEST_F(TKoDirectSoundTest, UnreadableWaveIsRaisedAndFreesTheSlot) {
    EXPECT_THROW(component.StartSound(Bytes{'R', 'I', 'F', 'F'}, false), EWaveFileError);
    EXPECT_EQ(UsedSlots(component), 0);
}

class SoundEffectsTest : public testing::Test {
protected:
    std::filesystem::path Folder(const char* name) {
        const auto folder = TestFolder() / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    MessageRecorder messages;
    GameRandom random{1234};
};

TEST_F(SoundEffectsTest, PlaysTheFileOfEachNumber) {
    const auto folder = Folder("all-sounds");
    // Each file's length tells which one was played.
    std::map<std::uint32_t, std::string> fileOfSize;
    int frames = 8000;
    for (int number = 1; number <= 10; ++number) {
        for (std::string_view file : SoundFiles(number)) {
            WriteFile(folder / file, HumWave(++frames));
            fileOfSize[std::uint32_t(frames)] = std::string(file);
        }
    }
    SoundEffects effects(random, folder, messages.Function());
    effects.StartSoundSystem(1);
    ASSERT_NE(effects.Component(), nullptr);

    GameRandom twin(1234);
    const int numbers[] = {1, 2, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 0, 11};
    std::vector<std::string> expected, played;
    for (int number : numbers) {
        const auto files = SoundFiles(number);
        if (!files.empty())
            expected.emplace_back(files.size() == 1 ? files[0]
                                                    : files[twin.Below(int(files.size()))]);
        effects.PlaySound(number);
    }
    for (int slot = 1; slot <= TKoDirectSound::SlotCount; ++slot) {
        if (const TDirectSoundBuffer* buffer = effects.Component()->SlotBuffer(slot))
            played.push_back(fileOfSize.at(buffer->Size()));
    }
    EXPECT_EQ(played, expected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SoundEffectsTest, SeventeenQuickCallsPlaySixteenAndDropOne) {
    const auto folder = Folder("step-sounds");
    WriteFile(folder / "sounds/ziehen.wav", HumWave(LongFrames));
    SoundEffects effects(random, folder, messages.Function());
    effects.StartSoundSystem(1);
    for (int call = 0; call < 17; ++call)
        effects.PlaySound(7);
    EXPECT_EQ(UsedSlots(*effects.Component()), 16);
    EXPECT_EQ(effects.Component()->DirectSound().BufferCount(), 16u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SoundEffectsTest, SwitchedOffReadsNoFile) {
    // No files at all: any attempt to read one would show its error.
    SoundEffects effects(random, Folder("no-sounds"), messages.Function());
    effects.StartSoundSystem(1);
    effects.SetSoundsAbspielen(false);
    for (int number = 1; number <= 10; ++number)
        effects.PlaySound(number);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(effects.Component()->DirectSound().BufferCount(), 0u);
    // Not even the random choice among variants was made.
    GameRandom twin(1234);
    EXPECT_EQ(random.Below(1000000), twin.Below(1000000));

    effects.SetSoundsAbspielen(true);
    effects.PlaySound(6);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Couldn't open wave file " + (Folder("no-sounds") / "sounds/wuerfeln.wav").string());
    EXPECT_EQ(messages.shown[0].caption, "Fehler");
    EXPECT_EQ(UsedSlots(*effects.Component()), 0);
}

TEST_F(SoundEffectsTest, FailedStartLeavesTheGameSilentAfterOneBox) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    SoundEffects effects(random, Folder("silent"), messages.Function());
    effects.StartSoundSystem(1);
    effects.StartSoundSystem(1);
    for (int round = 0; round < 3; ++round) {
        for (int number = 1; number <= 10; ++number)
            effects.PlaySound(number);
    }

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Das Sound-System meldete einen Fehler. Sie werden keine Klänge in Zorbel hören "
              "können.\rIst DirectX richtig installiert?");
    EXPECT_EQ(messages.shown[0].caption, "Sound-Engine");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(effects.soundFailed());
    EXPECT_EQ(effects.Component(), nullptr);
}

} // namespace
} // namespace zorbel::test
