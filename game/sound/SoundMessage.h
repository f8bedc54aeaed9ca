#pragma once

#include "game/core/Message.h"

#include <functional>
#include <string>

namespace zorbel {

// Shows a message box; the user interface supplies it, tests record it.
using ShowMessageFunction =
    std::function<void(const std::string& text, const std::string& caption, MessageIcon icon)>;

} // namespace zorbel
