#include "game/sound/DirectSoundErrors.h"

#include <cstdio>

namespace zorbel {

namespace {

struct ResultText {
    DSResult result;
    const char* description;
};

constexpr ResultText ResultTexts[] = {
    {DSERR_UNSUPPORTED, "The function called is not supported at this time"},
    {DSERR_GENERIC, "An undetermined error occured inside the DSound subsystem"},
    {DSERR_NOAGGREGATION, "This object does not support aggregation"},
    {DSERR_OUTOFMEMORY, "The DSound subsystem couldn't allocate sufficient memory to complete the "
                        "caller's request."},
    {DSERR_INVALIDPARAM, "An invalid parameter was passed to the returning function."},
    {DSERR_ALLOCATED, "The call failed because resources (such as a priority level) were already "
                      "being used by another caller."},
    {DSERR_CONTROLUNAVAIL, "The control (vol,pan,etc.) requested by the caller is not available."},
    {DSERR_INVALIDCALL, "This call is not valid for the current state of this object"},
    {DSERR_PRIOLEVELNEEDED,
     "The caller does not have the priority level required for the function to succeed."},
    {DSERR_BADFORMAT, "The specified WAVE format is not supported"},
    {DSERR_NODRIVER, "No sound driver is available for use"},
    {DSERR_ALREADYINITIALIZED, "This object is already initialized"},
    {DSERR_BUFFERLOST, "The buffer memory has been lost, and must be Restored."},
    {DSERR_OTHERAPPHASPRIO,
     "Another app has a higher priority level, preventing this call from succeeding."},
    {DSERR_UNINITIALIZED, "The Initialize() member on the Direct Sound Object has not been called "
                          "or called successfully before calls to other members."},
};

std::string Message(DSResult result) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", unsigned(result));
    return "DirectSound call failed: " + std::string(hex) + "\r" +
           DirectSoundErrorDescription(result);
}

} // namespace

EDirectSoundError::EDirectSoundError(DSResult errorCode)
    : EDirectXError(Message(errorCode), errorCode) {}

std::string DirectSoundErrorDescription(DSResult result) {
    for (const ResultText& entry : ResultTexts) {
        if (entry.result == result)
            return entry.description;
    }
    return "Unrecognized error value.";
}

void CheckDirectSound(DSResult result) {
    if (result != DS_OK)
        throw EDirectSoundError(result);
}

} // namespace zorbel
