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

constexpr std::uint32_t MinFrequency = 100;
constexpr std::uint32_t MaxFrequency = 200000;

void Require(bool condition, DSResult failure) {
    if (!condition)
        CheckDirectSound(failure);
}

// Volume and pan are attenuations in hundredths of a decibel.
float Attenuation(long centibels) {
    return float(std::pow(10.0, centibels / 2000.0));
}

} // namespace

DSResult DirectSoundNotify::SetNotificationPositions(std::vector<NotifyPosition> positions) {
    auto lock = buffer_.owner_.Mixer().Lock();
    if (buffer_.voice_->IsPlaying())
        return DSERR_INVALIDCALL;
    for (const NotifyPosition& position : positions) {
        if (!position.event ||
            (position.offset >= buffer_.size_ && position.offset != DSBPN_OFFSETSTOP))
            return DSERR_INVALIDPARAM;
    }
    buffer_.voice_->SetNotifications(std::move(positions));
    return DS_OK;
}

TDirectSoundBuffer::TDirectSoundBuffer(TDirectSound& owner, const DSBufferDesc& description)
    : owner_(owner)
    , flags_(description.flags)
    , size_(description.bufferBytes) {
    Require(description.size == 20 || description.size == 36, DSERR_INVALIDPARAM);
    if (flags_ & DSBCAPS_PRIMARYBUFFER) {
        Require(size_ == 0 && !description.format, DSERR_INVALIDPARAM);
        format_ = owner.Mixer().OutputFormat();
        return;
    }
    Require(description.format && size_ >= DSBSIZE_MIN && size_ <= DSBSIZE_MAX, DSERR_INVALIDPARAM);
    format_ = *description.format;
    Require(Voice::CanRender(format_) && format_.samplesPerSec >= MinFrequency &&
                format_.samplesPerSec <= MaxFrequency,
            DSERR_BADFORMAT);
    voice_ = std::make_unique<Voice>(format_, size_, owner.Mixer().Rate());
    if (flags_ & DSBCAPS_CTRLPOSITIONNOTIFY)
        notify_ = std::make_unique<DirectSoundNotify>(*this);
    owner.Mixer().Add(*voice_);
}

TDirectSoundBuffer::~TDirectSoundBuffer() {
    notifyThread_.reset();
    if (voice_)
        owner_.Mixer().Remove(*voice_);
}

Voice& TDirectSoundBuffer::SecondaryVoice() {
    Require(voice_ != nullptr, DSERR_INVALIDCALL);
    return *voice_;
}

LockedRegion TDirectSoundBuffer::Lock(std::uint32_t offset, std::uint32_t bytes,
                                      std::uint32_t flags) {
    Voice& voice = SecondaryVoice();
    Require(lockedBytes_.empty(), DSERR_INVALIDCALL);
    auto lock = owner_.Mixer().Lock();
    if (flags & DSBLOCK_FROMWRITECURSOR)
        offset = voice.PlayCursor();
    if (flags & DSBLOCK_ENTIREBUFFER)
        bytes = size_;
    Require(offset < size_ && bytes > 0 && bytes <= size_, DSERR_INVALIDPARAM);

    const std::uint32_t first = std::min(bytes, size_ - offset);
    const auto& samples = voice.Bytes();
    lockedOffset_ = offset;
    lockedBytes_.assign(samples.begin() + offset, samples.begin() + offset + first);
    lockedBytes_.insert(lockedBytes_.end(), samples.begin(), samples.begin() + (bytes - first));

    LockedRegion region{lockedBytes_.data(), first, nullptr, bytes - first};
    if (region.bytes2 > 0)
        region.audio2 = lockedBytes_.data() + first;
    return region;
}

void TDirectSoundBuffer::Unlock(const LockedRegion& region) {
    Voice& voice = SecondaryVoice();
    Require(!lockedBytes_.empty() && region.audio1 == lockedBytes_.data() &&
                region.bytes1 <= size_ - lockedOffset_ &&
                std::uint64_t(region.bytes1) + region.bytes2 <= lockedBytes_.size(),
            DSERR_INVALIDPARAM);
    {
        auto lock = owner_.Mixer().Lock();
        auto& samples = voice.Bytes();
        std::memcpy(samples.data() + lockedOffset_, lockedBytes_.data(), region.bytes1);
        std::memcpy(samples.data(), lockedBytes_.data() + region.bytes1, region.bytes2);
    }
    std::vector<std::uint8_t>().swap(lockedBytes_);
}

void TDirectSoundBuffer::Play(std::uint32_t flags) {
    Voice& voice = SecondaryVoice();
    auto lock = owner_.Mixer().Lock();
    voice.Play(flags & DSBPLAY_LOOPING);
}

void TDirectSoundBuffer::Stop() {
    Voice& voice = SecondaryVoice();
    auto lock = owner_.Mixer().Lock();
    voice.Stop();
}

bool TDirectSoundBuffer::IsPlaying() {
    Voice& voice = SecondaryVoice();
    auto lock = owner_.Mixer().Lock();
    return voice.IsPlaying();
}

void TDirectSoundBuffer::GetCurrentPosition(std::uint32_t& playCursor, std::uint32_t& writeCursor) {
    Voice& voice = SecondaryVoice();
    auto lock = owner_.Mixer().Lock();
    // The mixer copies a block to the device when it renders it: from the cursor on, the
    // bytes are still unread, so play and write cursor coincide.
    playCursor = writeCursor = voice.PlayCursor();
}

void TDirectSoundBuffer::SetCurrentPosition(std::uint32_t offset) {
    Voice& voice = SecondaryVoice();
    Require(offset < size_, DSERR_INVALIDPARAM);
    auto lock = owner_.Mixer().Lock();
    voice.SetPlayCursor(offset);
}

void TDirectSoundBuffer::SetVolume(long volume) {
    SecondaryVoice();
    Require(flags_ & DSBCAPS_CTRLVOLUME, DSERR_CONTROLUNAVAIL);
    Require(volume >= DSBVOLUME_MIN && volume <= DSBVOLUME_MAX, DSERR_INVALIDPARAM);
    volume_ = volume;
    ApplyGains();
}

void TDirectSoundBuffer::SetPan(long pan) {
    SecondaryVoice();
    Require(flags_ & DSBCAPS_CTRLPAN, DSERR_CONTROLUNAVAIL);
    Require(pan >= DSBPAN_LEFT && pan <= DSBPAN_RIGHT, DSERR_INVALIDPARAM);
    pan_ = pan;
    ApplyGains();
}

void TDirectSoundBuffer::ApplyGains() {
    const float gain = Attenuation(volume_);
    const float left = gain * (pan_ > 0 ? Attenuation(-pan_) : 1.0f);
    const float right = gain * (pan_ < 0 ? Attenuation(pan_) : 1.0f);
    auto lock = owner_.Mixer().Lock();
    voice_->SetGains(left, right);
}

void TDirectSoundBuffer::SetNotifications(std::span<const std::uint32_t> positions) {
    if (!notify_)
        throw std::logic_error("DirectSoundNotify interface is nil");
    notifyThread_.reset();
    auto thread = std::make_unique<TNotifyThread>(*this, positions);
    thread->Start();
    notifyThread_ = std::move(thread);
}

void TDirectSoundBuffer::Notified(int position) {
    if (notifyHandler_)
        notifyHandler_(*this, position);
}

} // namespace zorbel
