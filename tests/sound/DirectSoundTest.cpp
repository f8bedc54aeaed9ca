#include "tests/sound/SoundTestSupport.h"
#include "tests/sound/WaveBytes.h"
#include "game/sound/DirectSoundErrors.h"
#include "game/sound/TDirectSound.h"
#include "game/sound/TDirectSoundBuffer.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace zorbel::test {
namespace {

struct ResultCase {
    DSResult result;
    const char* text;
};

TEST(DirectSoundErrors, EveryResultHasItsMessage) {
    const ResultCase cases[] = {
        {0x80004001, "The function called is not supported at this time"},
        {0x80004005, "An undetermined error occured inside the DSound subsystem"},
        {0x80040110, "This object does not support aggregation"},
        {0x8007000E, "The DSound subsystem couldn't allocate sufficient memory to complete the "
                     "caller's request."},
        {0x80070057, "An invalid parameter was passed to the returning function."},
        {0x8878000A, "The call failed because resources (such as a priority level) were already "
                     "being used by another caller."},
        {0x8878001E, "The control (vol,pan,etc.) requested by the caller is not available."},
        {0x88780032, "This call is not valid for the current state of this object"},
        {0x88780046,
         "The caller does not have the priority level required for the function to succeed."},
        {0x88780064, "The specified WAVE format is not supported"},
        {0x88780078, "No sound driver is available for use"},
        {0x88780082, "This object is already initialized"},
        {0x88780096, "The buffer memory has been lost, and must be Restored."},
        {0x887800A0,
         "Another app has a higher priority level, preventing this call from succeeding."},
        {0x887800AA, "The Initialize() member on the Direct Sound Object has not been called or "
                     "called successfully before calls to other members."},
        {0x8878ABCD, "Unrecognized error value."},
    };
    for (const ResultCase& c : cases) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", unsigned(c.result));
        try {
            CheckDirectSound(c.result);
            FAIL() << hex;
        } catch (const EDirectSoundError& error) {
            EXPECT_EQ(error.what(), "DirectSound call failed: " + std::string(hex) + "\r" + c.text);
            EXPECT_EQ(error.ErrorCode(), c.result);
        }
    }
    EXPECT_NO_THROW(CheckDirectSound(DS_OK));
}

DSResult ResultOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const EDirectSoundError& error) {
        return error.ErrorCode();
    }
    return DS_OK;
}

class DirectSoundTest : public testing::Test {
protected:
    static constexpr std::uint32_t AllControls =
        DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_STATIC;

    TDirectSoundBuffer& Create(std::uint32_t bytes, std::uint32_t flags = AllControls,
                               WaveFormatEx format = PcmFormat(1, 8, 8000)) {
        DSBufferDesc description;
        description.flags = flags;
        description.bufferBytes = bytes;
        description.format = &format;
        return sound.CreateSoundBuffer(description);
    }

    TDirectSound sound{std::nullopt, 0};
};

TEST_F(DirectSoundTest, KeepsItsBuffersAndIsListed) {
    EXPECT_NE(std::find(TDirectSound::Instances().begin(), TDirectSound::Instances().end(), &sound),
              TDirectSound::Instances().end());
    EXPECT_EQ(sound.PrimaryBuffer().Format().channels, 2);
    EXPECT_GT(sound.PrimaryBuffer().Format().samplesPerSec, 0u);

    TDirectSoundBuffer& first = Create(100);
    Create(200);
    EXPECT_EQ(sound.BufferCount(), 2u);
    sound.DestroySoundBuffer(first);
    EXPECT_EQ(sound.BufferCount(), 1u);

    sound.SetCooperativeLevel(42, DSSCL_PRIORITY);
    EXPECT_EQ(sound.CooperativeLevel(), DSSCL_PRIORITY);
    EXPECT_EQ(ResultOf([&] { sound.SetCooperativeLevel(42, 9); }), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, RefusesBadBuffers) {
    const WaveFormatEx pcm = PcmFormat(1, 16, 22050);
    WaveFormatEx float32 = PcmFormat(1, 32, 22050);
    float32.formatTag = 3;
    struct Case {
        const char* name;
        std::function<void()> create;
        DSResult result;
    };
    const Case cases[] = {
        {"too small", [&] { Create(2, AllControls, pcm); }, DSERR_INVALIDPARAM},
        {"24 bit", [&] { Create(300, AllControls, PcmFormat(1, 24, 22050)); }, DSERR_BADFORMAT},
        {"3 channels", [&] { Create(300, AllControls, PcmFormat(3, 16, 22050)); }, DSERR_BADFORMAT},
        {"float", [&] { Create(300, AllControls, float32); }, DSERR_BADFORMAT},
        {"rate 50", [&] { Create(300, AllControls, PcmFormat(1, 8, 50)); }, DSERR_BADFORMAT},
        {"no format",
         [&] {
             DSBufferDesc description;
             description.bufferBytes = 100;
             sound.CreateSoundBuffer(description);
         },
         DSERR_INVALIDPARAM},
        {"description size",
         [&] {
             DSBufferDesc description;
             description.size = 12;
             description.bufferBytes = 100;
             description.format = &pcm;
             sound.CreateSoundBuffer(description);
         },
         DSERR_INVALIDPARAM},
        {"second primary",
         [&] {
             DSBufferDesc description;
             description.flags = DSBCAPS_PRIMARYBUFFER;
             sound.CreateSoundBuffer(description);
         },
         DSERR_INVALIDCALL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultOf(c.create), c.result) << c.name;
    EXPECT_EQ(sound.BufferCount(), 0u);
}

TEST_F(DirectSoundTest, ChecksControlsAndRanges) {
    TDirectSoundBuffer& buffer = Create(100);
    TDirectSoundBuffer& bare = Create(100, DSBCAPS_STATIC);
    struct Case {
        const char* name;
        std::function<void()> call;
        DSResult result;
    };
    const Case cases[] = {
        {"volume", [&] { buffer.SetVolume(-2500); }, DS_OK},
        {"volume too high", [&] { buffer.SetVolume(1); }, DSERR_INVALIDPARAM},
        {"volume too low", [&] { buffer.SetVolume(-10001); }, DSERR_INVALIDPARAM},
        {"pan", [&] { buffer.SetPan(10000); }, DS_OK},
        {"pan too far", [&] { buffer.SetPan(-10001); }, DSERR_INVALIDPARAM},
        {"volume without control", [&] { bare.SetVolume(0); }, DSERR_CONTROLUNAVAIL},
        {"pan without control", [&] { bare.SetPan(0); }, DSERR_CONTROLUNAVAIL},
        {"position", [&] { buffer.SetCurrentPosition(99); }, DS_OK},
        {"position past the end", [&] { buffer.SetCurrentPosition(100); }, DSERR_INVALIDPARAM},
        {"lock past the end", [&] { buffer.Lock(100, 1, 0); }, DSERR_INVALIDPARAM},
        {"lock too much", [&] { buffer.Lock(0, 101, 0); }, DSERR_INVALIDPARAM},
        {"unlock unlocked", [&] { buffer.Unlock({}); }, DSERR_INVALIDPARAM},
        {"play the primary", [&] { sound.PrimaryBuffer().Play(0); }, DSERR_INVALIDCALL},
        {"lock the primary", [&] { sound.PrimaryBuffer().Lock(0, 4, 0); }, DSERR_INVALIDCALL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultOf(c.call), c.result) << c.name;
    EXPECT_EQ(buffer.Volume(), -2500);
    EXPECT_EQ(buffer.Pan(), 10000);
}

TEST_F(DirectSoundTest, LockWrapsAroundTheEnd) {
    TDirectSoundBuffer& buffer = Create(10);
    LockedRegion region = buffer.Lock(7, 5, 0);
    ASSERT_EQ(region.bytes1, 3u);
    ASSERT_EQ(region.bytes2, 2u);
    std::memset(region.audio1, 0xA1, region.bytes1);
    std::memset(region.audio2, 0xB2, region.bytes2);
    EXPECT_EQ(ResultOf([&] { buffer.Lock(0, 1, 0); }), DSERR_INVALIDCALL);
    buffer.Unlock(region);

    region = buffer.Lock(0, 0, DSBLOCK_ENTIREBUFFER);
    ASSERT_EQ(region.bytes1, 10u);
    const Bytes expected = {0xB2, 0xB2, 0, 0, 0, 0, 0, 0xA1, 0xA1, 0xA1};
    EXPECT_EQ(Bytes(region.audio1, region.audio1 + 10), expected);
    buffer.Unlock(region);
}

TEST_F(DirectSoundTest, NotificationsNeedTheInterfaceAndAtMost64Positions) {
    TDirectSoundBuffer& bare = Create(100, DSBCAPS_STATIC);
    EXPECT_EQ(bare.Notify(), nullptr);
    try {
        const std::uint32_t stop = DSBPN_OFFSETSTOP;
        bare.SetNotifications({&stop, 1});
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "DirectSoundNotify interface is nil");
    }

    TDirectSoundBuffer& buffer = Create(100);
    const std::vector<std::uint32_t> many(65, 0);
    try {
        buffer.SetNotifications(many);
        FAIL();
    } catch (const EDelphiDirectSoundError& error) {
        EXPECT_STREQ(error.what(), "Notification positions exceed maximum of 64");
    }
    const std::uint32_t outside = 100;
    EXPECT_EQ(ResultOf([&] { buffer.SetNotifications({&outside, 1}); }), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, PlaysOnceAndReportsTheStopOnTheUserInterfaceThread) {
    TDirectSoundBuffer& buffer = Create(400); // 50 ms
    std::vector<std::pair<std::thread::id, int>> reports;
    buffer.SetNotifyHandler([&](TDirectSoundBuffer& stopped, int position) {
        EXPECT_EQ(&stopped, &buffer);
        reports.emplace_back(std::this_thread::get_id(), position);
    });
    const std::uint32_t positions[] = {200, DSBPN_OFFSETSTOP};
    buffer.SetNotifications(positions);
    buffer.Play(0);
    EXPECT_TRUE(buffer.IsPlaying());

    ASSERT_TRUE(RunUiUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports[0], std::make_pair(std::this_thread::get_id(), 0));
    EXPECT_EQ(reports[1], std::make_pair(std::this_thread::get_id(), 1));
    EXPECT_FALSE(buffer.IsPlaying());
}

TEST_F(DirectSoundTest, PlayCursorAdvancesWhilePlaying) {
    TDirectSoundBuffer& buffer = Create(80000); // ten seconds
    buffer.Play(0);
    std::uint32_t play = 0, write = 0;
    ASSERT_TRUE(RunUiUntil([&] {
        buffer.GetCurrentPosition(play, write);
        return play > 0;
    }));
    EXPECT_EQ(write, play);
    buffer.Stop();
    EXPECT_FALSE(buffer.IsPlaying());
}

TEST(DirectSound, MissingAudioSystemIsReported) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    try {
        TDirectSound sound(std::nullopt, 0);
        FAIL();
    } catch (const EDelphiDirectSoundError& error) {
        EXPECT_STREQ(error.what(),
                     "Couldn't link to DSOUND.DLL. Check your DirectSound installation.");
    }
}

TEST(DirectSound, MissingDeviceIsReported) {
    try {
        TDirectSound sound(std::string("no such device"), 0);
        FAIL();
    } catch (const EDirectSoundError& error) {
        EXPECT_EQ(error.ErrorCode(), DSERR_NODRIVER);
    }
}

} // namespace
} // namespace zorbel::test
