#pragma once

namespace zorbel::core {

// The kinds of message box the game shows, shared by the core and the components beside it.
enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

} // namespace zorbel::core
