/*
 * Turns a result code of the sound device layer into an exception with readable text.
 * checkDirectSound lets kDsOk through and throws for any other code; the exception's constructor
 * then builds its text from the code in hexadecimal and a description found in one table. The code
 * also travels in the exception, so a handler can branch on it without parsing the text.
 */
#include "game/sound/DirectSoundErrors.h"

#include <cstdio>

namespace zorbel {

namespace {

struct ResultText {
    DSResult result;
    const char* description;
};

// Searched from the top, so the first entry for a code wins. A code without an entry still gets a
// message, with the fallback text.
constexpr ResultText kResultTexts[] = {
    {kDserrUnsupported, "The function called is not supported at this time"},
    {kDserrGeneric, "An undetermined error occured inside the DSound subsystem"},
    {kDserrNoaggregation, "This object does not support aggregation"},
    {kDserrOutofmemory, "The DSound subsystem couldn't allocate sufficient memory to complete the "
                        "caller's request."},
    {kDserrInvalidparam, "An invalid parameter was passed to the returning function."},
    {kDserrAllocated, "The call failed because resources (such as a priority level) were already "
                      "being used by another caller."},
    {kDserrControlunavail, "The control (vol,pan,etc.) requested by the caller is not available."},
    {kDserrInvalidcall, "This call is not valid for the current state of this object"},
    {kDserrPriolevelneeded,
     "The caller does not have the priority level required for the function to succeed."},
    {kDserrBadformat, "The specified WAVE format is not supported"},
    {kDserrNodriver, "No sound driver is available for use"},
    {kDserrAlreadyinitialized, "This object is already initialized"},
    {kDserrBufferlost, "The buffer memory has been lost, and must be Restored."},
    {kDserrOtherapphasprio,
     "Another app has a higher priority level, preventing this call from succeeding."},
    {kDserrUninitialized, "The Initialize() member on the Direct Sound Object has not been called "
                          "or called successfully before calls to other members."},
};

std::string message(DSResult result) {
    // Eight hexadecimal digits and the terminating zero: a 32-bit code never needs more, and
    // 0x8878000A prints as 8878000A.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", unsigned(result));
    // A lone carriage return separates the two parts, so code that splits the message must not
    // look for a line feed.
    return "DirectSound call failed: " + std::string(hex) + "\r" +
           directSoundErrorDescription(result);
}

} // namespace

EDirectSoundError::EDirectSoundError(DSResult errorCode)
    : EDirectXError(message(errorCode), errorCode) {}

std::string directSoundErrorDescription(DSResult result) {
    for (const ResultText& entry : kResultTexts) {
        if (entry.result == result)
            return entry.description;
    }
    return "Unrecognized error value.";
}

void checkDirectSound(DSResult result) {
    // Compares with kDsOk instead of testing the high bit, so even a code such as 1 throws.
    if (result != kDsOk)
        throw EDirectSoundError(result);
}

} // namespace zorbel
