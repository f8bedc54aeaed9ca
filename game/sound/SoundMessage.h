#pragma once

#include <functional>
#include <string>

namespace zorbel {

enum class MessageIcon { None, Error };

// Shows a message box; the user interface supplies it, tests record it.
using ShowMessageFunction =
    std::function<void(const std::string& text, const std::string& caption, MessageIcon icon)>;

} // namespace zorbel
