/*
 * Gives each secondary buffer a Voice that the mixer renders, and guards access to it with the
 * mixer's lock. Sample data is written in two steps: lock hands out a copy, and unlock writes it
 * back into the voice. The primary buffer has no voice, so calls that go through secondaryVoice
 * fail for it. Position notifications run on a thread the buffer owns and replaces as a whole.
 */
#include "game/sound/TDirectSoundBuffer.h"

#include "game/sound/DirectSoundErrors.h"
#include "game/sound/TDirectSound.h"
#include "game/sound/TNotifyThread.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace zorbel {

namespace {

constexpr std::uint32_t kMinFrequency = 100;
constexpr std::uint32_t kMaxFrequency = 200000;

void require(bool condition, DSResult failure) {
    if (!condition)
        checkDirectSound(failure);
}

// Volume and pan are attenuations in hundredths of a decibel.
float attenuation(long centibels) {
    // Twenty decibels are a factor of ten in amplitude, hence the divisor 2000: 0 gives 1.0, -600
    // about 0.5 and -2000 gives 0.1.
    return float(std::pow(10.0, centibels / 2000.0));
}

} // namespace

DSResult DirectSoundNotify::setNotificationPositions(std::vector<NotifyPosition> positions) {
    // Held to the end, so playback cannot begin between the check and the replacement. The mutex
    // is not recursive, so the voice is asked directly; the buffer's own isPlaying would lock
    // again and hang.
    auto lock = buffer_.owner_.mixer().lock();
    if (buffer_.voice_->isPlaying())
        return kDserrInvalidcall;
    // The whole list is checked before it is handed on, so a refused list leaves the earlier
    // notifications in place. An offset equal to the buffer size is already out of range.
    for (const NotifyPosition& position : positions) {
        if (!position.event ||
            (position.offset >= buffer_.size_ && position.offset != kDsbpnOffsetstop))
            return kDserrInvalidparam;
    }
    buffer_.voice_->setNotifications(std::move(positions));
    return kDsOk;
}

TDirectSoundBuffer::TDirectSoundBuffer(TDirectSound& owner, const DSBufferDesc& description)
    : owner_(owner)
    , flags_(description.flags)
    , size_(description.bufferBytes) {
    require(description.size == 20 || description.size == 36, kDserrInvalidparam);
    if (flags_ & kDsbcapsPrimarybuffer) {
        require(size_ == 0 && !description.format, kDserrInvalidparam);
        format_ = owner.mixer().outputFormat();
        // voice_ and notify_ stay null for the primary buffer, and later calls recognise it by
        // that.
        return;
    }
    require(description.format && size_ >= kDsbsizeMin && size_ <= kDsbsizeMax, kDserrInvalidparam);
    format_ = *description.format;
    require(Voice::canRender(format_) && format_.samplesPerSec >= kMinFrequency &&
                format_.samplesPerSec <= kMaxFrequency,
            kDserrBadformat);
    voice_ = std::make_unique<Voice>(format_, size_, owner.mixer().rate());
    if (flags_ & kDsbcapsCtrlpositionnotify)
        notify_ = std::make_unique<DirectSoundNotify>(*this);
    // Registration comes last because the mixer keeps a bare pointer: a throw after it would free
    // the voice while the mixer still held it.
    owner.mixer().add(*voice_);
}

TDirectSoundBuffer::~TDirectSoundBuffer() {
    // The thread works on this buffer and has to end first. The voice then leaves the mixer before
    // voice_ is freed, or the audio callback would read freed memory.
    notifyThread_.reset();
    if (voice_)
        owner_.mixer().remove(*voice_);
}

Voice& TDirectSoundBuffer::secondaryVoice() {
    require(voice_ != nullptr, kDserrInvalidcall);
    return *voice_;
}

LockedRegion TDirectSoundBuffer::lock(std::uint32_t offset, std::uint32_t bytes,
                                      std::uint32_t flags) {
    Voice& voice = secondaryVoice();
    // Non-empty lockedBytes_ marks an outstanding lock, so a second lock is refused until unlock.
    require(lockedBytes_.empty(), kDserrInvalidcall);
    auto lock = owner_.mixer().lock();
    if (flags & kDsblockFromwritecursor)
        offset = voice.playCursor();
    if (flags & kDsblockEntirebuffer)
        bytes = size_;
    require(offset < size_ && bytes > 0 && bytes <= size_, kDserrInvalidparam);

    // Splits the range at the end of the buffer: with size 1000, offset 900 and 300 bytes, the
    // first part has 100 bytes and the other 200 come from the start.
    const std::uint32_t first = std::min(bytes, size_ - offset);
    const auto& samples = voice.bytes();
    lockedOffset_ = offset;
    // Both parts are copied one after the other into a single block. Until unlock, the mixer goes
    // on playing the voice's own bytes, undisturbed by what the caller writes.
    lockedBytes_.assign(samples.begin() + offset, samples.begin() + offset + first);
    lockedBytes_.insert(lockedBytes_.end(), samples.begin(), samples.begin() + (bytes - first));

    LockedRegion region{lockedBytes_.data(), first, nullptr, bytes - first};
    if (region.bytes2 > 0)
        region.audio2 = lockedBytes_.data() + first;
    return region;
}

void TDirectSoundBuffer::unlock(const LockedRegion& region) {
    Voice& voice = secondaryVoice();
    // The region must begin at the block lock handed out, and its sizes may not reach past the
    // buffer's end or the copied bytes. The sum is taken in 64 bits so that two large counts
    // cannot wrap.
    require(!lockedBytes_.empty() && region.audio1 == lockedBytes_.data() &&
                region.bytes1 <= size_ - lockedOffset_ &&
                std::uint64_t(region.bytes1) + region.bytes2 <= lockedBytes_.size(),
            kDserrInvalidparam);
    {
        auto lock = owner_.mixer().lock();
        auto& samples = voice.bytes();
        std::memcpy(samples.data() + lockedOffset_, lockedBytes_.data(), region.bytes1);
        std::memcpy(samples.data(), lockedBytes_.data() + region.bytes1, region.bytes2);
    }
    // Swapping with an empty vector releases the memory, which clear would keep, and marks the
    // buffer as unlocked.
    std::vector<std::uint8_t>().swap(lockedBytes_);
}

void TDirectSoundBuffer::play(std::uint32_t flags) {
    Voice& voice = secondaryVoice();
    auto lock = owner_.mixer().lock();
    voice.play(flags & kDsbplayLooping);
}

void TDirectSoundBuffer::stop() {
    Voice& voice = secondaryVoice();
    auto lock = owner_.mixer().lock();
    voice.stop();
}

bool TDirectSoundBuffer::isPlaying() {
    Voice& voice = secondaryVoice();
    auto lock = owner_.mixer().lock();
    return voice.isPlaying();
}

void TDirectSoundBuffer::getCurrentPosition(std::uint32_t& playCursor, std::uint32_t& writeCursor) {
    Voice& voice = secondaryVoice();
    auto lock = owner_.mixer().lock();
    // The mixer copies a block to the device when it renders it: from the cursor on, the
    // bytes are still unread, so play and write cursor coincide.
    playCursor = writeCursor = voice.playCursor();
}

void TDirectSoundBuffer::setCurrentPosition(std::uint32_t offset) {
    Voice& voice = secondaryVoice();
    require(offset < size_, kDserrInvalidparam);
    auto lock = owner_.mixer().lock();
    voice.setPlayCursor(offset);
}

void TDirectSoundBuffer::setVolume(long volume) {
    // Called only for its check: it refuses the primary buffer, so applyGains can use voice_
    // without testing it.
    secondaryVoice();
    require(flags_ & kDsbcapsCtrlvolume, kDserrControlunavail);
    require(volume >= kDsbvolumeMin && volume <= kDsbvolumeMax, kDserrInvalidparam);
    volume_ = volume;
    applyGains();
}

void TDirectSoundBuffer::setPan(long pan) {
    secondaryVoice();
    require(flags_ & kDsbcapsCtrlpan, kDserrControlunavail);
    require(pan >= kDsbpanLeft && pan <= kDsbpanRight, kDserrInvalidparam);
    pan_ = pan;
    applyGains();
}

void TDirectSoundBuffer::applyGains() {
    const float gain = attenuation(volume_);
    // Pan quietens the opposite side and leaves the near one at the volume's gain: volume -600
    // with pan 2000 gives about 0.05 left and 0.5 right.
    const float left = gain * (pan_ > 0 ? attenuation(-pan_) : 1.0f);
    const float right = gain * (pan_ < 0 ? attenuation(pan_) : 1.0f);
    auto lock = owner_.mixer().lock();
    voice_->setGains(left, right);
}

void TDirectSoundBuffer::setNotifications(std::span<const std::uint32_t> positions) {
    if (!notify_)
        throw std::logic_error("DirectSoundNotify interface is nil");
    // The old thread is gone before the new one is built, so the two do not serve this buffer
    // together. If building or starting the new one throws, the buffer is left without a
    // notification thread.
    notifyThread_.reset();
    auto thread = std::make_unique<TNotifyThread>(*this, positions);
    thread->start();
    notifyThread_ = std::move(thread);
}

void TDirectSoundBuffer::notified(int position) {
    if (notifyHandler_)
        notifyHandler_(*this, position);
}

} // namespace zorbel
