#pragma once

#include "game/sound/DirectSoundTypes.h"

#include <stdexcept>
#include <string>

namespace zorbel {

// A failure of the sound device layer, with the result code that caused it.
class EDirectXError : public std::runtime_error {
public:
    EDirectXError(const std::string& message, DSResult errorCode)
        : std::runtime_error(message)
        , errorCode_(errorCode) {}

    DSResult errorCode() const { return errorCode_; }

private:
    DSResult errorCode_;
};

// A device call that returned a failure code.
class EDirectSoundError : public EDirectXError {
public:
    explicit EDirectSoundError(DSResult errorCode);
};

// A failure found by the layer itself: bad arguments, missing audio system.
class EDelphiDirectSoundError : public EDirectXError {
public:
    explicit EDelphiDirectSoundError(const std::string& message)
        : EDirectXError(message, kDserrGeneric) {}
};

std::string directSoundErrorDescription(DSResult result);

// Raises EDirectSoundError unless `result` is DS_OK.
void checkDirectSound(DSResult result);

} // namespace zorbel
