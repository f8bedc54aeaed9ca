#pragma once

#include "game/sound/SoundMessage.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zorbel::test {

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
};

// Records the message boxes shown through it.
struct MessageRecorder {
    std::vector<ShownMessage> shown;
    ShowMessageFunction function() {
        return [this](const std::string& text, const std::string& caption, MessageIcon icon) {
            shown.push_back({text, caption, icon});
        };
    }
};

// Runs the calls posted to the user-interface thread until `done` holds (or a generous
// limit passes, so that a fault fails the test instead of hanging it).
bool runUiUntil(const std::function<bool()>& done,
                std::chrono::seconds limit = std::chrono::seconds(20));

// A folder of this test's own (under its HOME), for files it writes.
std::filesystem::path testFolder();

// Sets an environment variable for the lifetime of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();

private:
    std::string name_;
    std::string old_;
    bool hadOld_;
};

} // namespace zorbel::test
