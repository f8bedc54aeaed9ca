/*
 * Tests the sound classes against the rules of DirectSound: which error each bad call gives, how a
 * lock is split, and when notifications arrive. Most tests share a fixture that opens a fresh
 * TDirectSound and creates buffers in it, usually at 8000 bytes per second, so byte counts
 * translate directly into playing time. Refusals are gathered in tables of calls and expected
 * codes, with resultOf() turning the thrown error back into a code. The playing tests run in real
 * time and let runUiUntil() wait for the effect. The last two open the sound system under
 * conditions in which it has to fail.
 */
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
    // The last entry is a code without a text of its own and checks the fallback message.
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
        // Eight digits and the terminating zero.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", unsigned(c.result));
        try {
            checkDirectSound(c.result);
            // Reached only when nothing was thrown. FAIL() returns from the whole test, so the
            // remaining cases are then not tried.
            FAIL() << hex;
        } catch (const EDirectSoundError& error) {
            // The code stands in eight upper-case hex digits, parted from the text by a lone
            // carriage return: "DirectSound call failed: 80004001", then "\r" and the message.
            EXPECT_EQ(error.what(), "DirectSound call failed: " + std::string(hex) + "\r" + c.text);
            EXPECT_EQ(error.errorCode(), c.result);
        }
    }
    EXPECT_NO_THROW(checkDirectSound(kDsOk));
}

// Lets a table hold successes and refusals alike: a call that throws nothing counts as kDsOk.
// Exceptions of unrelated types pass through and fail the test.
DSResult resultOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const EDirectSoundError& error) {
        return error.errorCode();
    }
    return kDsOk;
}

class DirectSoundTest : public testing::Test {
protected:
    static constexpr std::uint32_t kAllControls =
        kDsbcapsCtrlvolume | kDsbcapsCtrlpan | kDsbcapsCtrlpositionnotify | kDsbcapsStatic;

    // The default format has one channel of 8 bits at 8000 samples per second, so 8000 bytes last
    // one second. The description points at the parameter, which lives only until this function
    // returns.
    TDirectSoundBuffer& create(std::uint32_t bytes, std::uint32_t flags = kAllControls,
                               WaveFormatEx format = pcmFormat(1, 8, 8000)) {
        DSBufferDesc description;
        description.flags = flags;
        description.bufferBytes = bytes;
        description.format = &format;
        return sound_.createSoundBuffer(description);
    }

    // Built anew for each test, so buffers and the cooperative level do not carry over. Without a
    // device name no particular device is asked for.
    TDirectSound sound_{std::nullopt, 0};
};

TEST_F(DirectSoundTest, KeepsItsBuffersAndIsListed) {
    EXPECT_NE(std::find(TDirectSound::instances().begin(), TDirectSound::instances().end(), &sound_),
              TDirectSound::instances().end());
    EXPECT_EQ(sound_.primaryBuffer().format().channels, 2);
    EXPECT_GT(sound_.primaryBuffer().format().samplesPerSec, 0u);

    TDirectSoundBuffer& first = create(100);
    create(200);
    // Only the two created buffers count; the primary buffer, already used above, is not among
    // them.
    EXPECT_EQ(sound_.bufferCount(), 2u);
    // The reference first must not be used after this.
    sound_.destroySoundBuffer(first);
    EXPECT_EQ(sound_.bufferCount(), 1u);

    sound_.setCooperativeLevel(42, kDssclPriority);
    EXPECT_EQ(sound_.cooperativeLevel(), kDssclPriority);
    EXPECT_EQ(resultOf([&] { sound_.setCooperativeLevel(42, 9); }), kDserrInvalidparam);
}

// Each case breaks one rule and expects the code for it: kDserrBadformat for a format that cannot
// be played, kDserrInvalidparam for a faulty description.
TEST_F(DirectSoundTest, RefusesBadBuffers) {
    const WaveFormatEx pcm = pcmFormat(1, 16, 22050);
    WaveFormatEx float32 = pcmFormat(1, 32, 22050);
    float32.formatTag = 3;
    struct Case {
        const char* name;
        std::function<void()> create;
        DSResult result;
    };
    // The calls run only in the loop below and capture by reference, so pcm and float32 have to
    // live as long as the table.
    const Case cases[] = {
        {"too small", [&] { create(2, kAllControls, pcm); }, kDserrInvalidparam},
        {"24 bit", [&] { create(300, kAllControls, pcmFormat(1, 24, 22050)); }, kDserrBadformat},
        {"3 channels", [&] { create(300, kAllControls, pcmFormat(3, 16, 22050)); }, kDserrBadformat},
        {"float", [&] { create(300, kAllControls, float32); }, kDserrBadformat},
        {"rate 50", [&] { create(300, kAllControls, pcmFormat(1, 8, 50)); }, kDserrBadformat},
        {"no format",
         [&] {
             DSBufferDesc description;
             description.bufferBytes = 100;
             sound_.createSoundBuffer(description);
         },
         kDserrInvalidparam},
        {"description size",
         [&] {
             DSBufferDesc description;
             // The other cases leave the size as it is by default; here it is the only thing
             // wrong, since format and length would do.
             description.size = 12;
             description.bufferBytes = 100;
             description.format = &pcm;
             sound_.createSoundBuffer(description);
         },
         kDserrInvalidparam},
        {"second primary",
         [&] {
             DSBufferDesc description;
             // The sound object already has its primary buffer, so the refusal concerns the call
             // and not its parameters.
             description.flags = kDsbcapsPrimarybuffer;
             sound_.createSoundBuffer(description);
         },
         kDserrInvalidcall},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultOf(c.create), c.result) << c.name;
    // A refused buffer must not stay behind in the list.
    EXPECT_EQ(sound_.bufferCount(), 0u);
}

TEST_F(DirectSoundTest, ChecksControlsAndRanges) {
    TDirectSoundBuffer& buffer = create(100);
    // Has no control flags, so even values within the range, such as volume 0, are refused, and
    // with a different code.
    TDirectSoundBuffer& bare = create(100, kDsbcapsStatic);
    struct Case {
        const char* name;
        std::function<void()> call;
        DSResult result;
    };
    // The cases run in order on the same buffer. The bad values lie just outside the limits:
    // volume 1 and -10001, pan -10001, and for 100 bytes position 100 or a lock of 101.
    const Case cases[] = {
        {"volume", [&] { buffer.setVolume(-2500); }, kDsOk},
        {"volume too high", [&] { buffer.setVolume(1); }, kDserrInvalidparam},
        {"volume too low", [&] { buffer.setVolume(-10001); }, kDserrInvalidparam},
        {"pan", [&] { buffer.setPan(10000); }, kDsOk},
        {"pan too far", [&] { buffer.setPan(-10001); }, kDserrInvalidparam},
        {"volume without control", [&] { bare.setVolume(0); }, kDserrControlunavail},
        {"pan without control", [&] { bare.setPan(0); }, kDserrControlunavail},
        {"position", [&] { buffer.setCurrentPosition(99); }, kDsOk},
        {"position past the end", [&] { buffer.setCurrentPosition(100); }, kDserrInvalidparam},
        {"lock past the end", [&] { buffer.lock(100, 1, 0); }, kDserrInvalidparam},
        {"lock too much", [&] { buffer.lock(0, 101, 0); }, kDserrInvalidparam},
        {"unlock unlocked", [&] { buffer.unlock({}); }, kDserrInvalidparam},
        {"play the primary", [&] { sound_.primaryBuffer().play(0); }, kDserrInvalidcall},
        {"lock the primary", [&] { sound_.primaryBuffer().lock(0, 4, 0); }, kDserrInvalidcall},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultOf(c.call), c.result) << c.name;
    // The refused values came after the accepted ones, so this also shows that a refusal leaves
    // the old setting alone.
    EXPECT_EQ(buffer.volume(), -2500);
    EXPECT_EQ(buffer.pan(), 10000);
}

TEST_F(DirectSoundTest, LockWrapsAroundTheEnd) {
    TDirectSoundBuffer& buffer = create(10);
    // From byte 7 of 10 only three bytes are left (7, 8 and 9); the other two of the five come
    // from the start (0 and 1) as the second part.
    LockedRegion region = buffer.lock(7, 5, 0);
    ASSERT_EQ(region.bytes1, 3u);
    ASSERT_EQ(region.bytes2, 2u);
    std::memset(region.audio1, 0xA1, region.bytes1);
    std::memset(region.audio2, 0xB2, region.bytes2);
    // A buffer can be locked only once at a time; a second lock is refused until unlock().
    EXPECT_EQ(resultOf([&] { buffer.lock(0, 1, 0); }), kDserrInvalidcall);
    buffer.unlock(region);

    // With this flag the length of 0 is ignored and the whole buffer comes back in one part.
    region = buffer.lock(0, 0, kDsblockEntirebuffer);
    ASSERT_EQ(region.bytes1, 10u);
    // The second part landed at the front and the first at the end; the untouched bytes between
    // are still zero.
    const Bytes expected = {0xB2, 0xB2, 0, 0, 0, 0, 0, 0xA1, 0xA1, 0xA1};
    EXPECT_EQ(Bytes(region.audio1, region.audio1 + 10), expected);
    buffer.unlock(region);
}

TEST_F(DirectSoundTest, NotificationsNeedTheInterfaceAndAtMost64Positions) {
    // Created without kDsbcapsCtrlpositionnotify, so there is no notify interface. Setting
    // positions then throws a logic_error, not an error with a DirectSound code.
    TDirectSoundBuffer& bare = create(100, kDsbcapsStatic);
    EXPECT_EQ(bare.notify(), nullptr);
    try {
        const std::uint32_t stop = kDsbpnOffsetstop;
        bare.setNotifications({&stop, 1});
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "DirectSoundNotify interface is nil");
    }

    TDirectSoundBuffer& buffer = create(100);
    // One more than the limit. Offset 0 is within the buffer, so only the count can be at fault.
    const std::vector<std::uint32_t> many(65, 0);
    try {
        buffer.setNotifications(many);
        FAIL();
    } catch (const EDelphiDirectSoundError& error) {
        EXPECT_STREQ(error.what(), "Notification positions exceed maximum of 64");
    }
    // The first offset past the end, as the bytes of the buffer are 0 to 99.
    const std::uint32_t outside = 100;
    EXPECT_EQ(resultOf([&] { buffer.setNotifications({&outside, 1}); }), kDserrInvalidparam);
}

TEST_F(DirectSoundTest, PlaysOnceAndReportsTheStopOnTheUserInterfaceThread) {
    TDirectSoundBuffer& buffer = create(400); // 50 ms
    std::vector<std::pair<std::thread::id, int>> reports;
    // The handler gets the index in the list of positions, not the byte offset: 0 for offset 200,
    // reached after about 25 ms, and 1 for the stop.
    buffer.setNotifyHandler([&](TDirectSoundBuffer& stopped, int position) {
        EXPECT_EQ(&stopped, &buffer);
        reports.emplace_back(std::this_thread::get_id(), position);
    });
    const std::uint32_t positions[] = {200, kDsbpnOffsetstop};
    buffer.setNotifications(positions);
    buffer.play(0);
    EXPECT_TRUE(buffer.isPlaying());

    // An assertion, because the lines below read two entries. The reports must carry this thread's
    // id: the handler runs on the thread that waits here, not on one that plays sound.
    ASSERT_TRUE(runUiUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports[0], std::make_pair(std::this_thread::get_id(), 0));
    EXPECT_EQ(reports[1], std::make_pair(std::this_thread::get_id(), 1));
    EXPECT_FALSE(buffer.isPlaying());
}

TEST_F(DirectSoundTest, PlayCursorAdvancesWhilePlaying) {
    // Long enough that the buffer cannot run out before the cursor is seen to move.
    TDirectSoundBuffer& buffer = create(80000); // ten seconds
    buffer.play(0);
    std::uint32_t play = 0, write = 0;
    ASSERT_TRUE(runUiUntil([&] {
        buffer.getCurrentPosition(play, write);
        return play > 0;
    }));
    // Both values come from the same call, the last one made by the wait, so they can be compared
    // although playing goes on.
    EXPECT_EQ(write, play);
    buffer.stop();
    EXPECT_FALSE(buffer.isPlaying());
}

// A plain test, since the fixture would open a working TDirectSound first. The variable has to be
// set before the constructor runs.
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

// Here the sound system works and only the named device is missing, so the error is of the kind
// that carries a DirectSound code.
TEST(DirectSound, MissingDeviceIsReported) {
    try {
        TDirectSound sound(std::string("no such device"), 0);
        FAIL();
    } catch (const EDirectSoundError& error) {
        EXPECT_EQ(error.errorCode(), kDserrNodriver);
    }
}

} // namespace
} // namespace zorbel::test
