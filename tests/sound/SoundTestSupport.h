#pragma once

#include "game/sound/EffectPlayer.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorbel::sound::test {

struct ShownMessage {
    std::string text;
    std::string caption;
    zorbel::core::MessageIcon icon;
};

// Records the message boxes shown through it.
struct MessageRecorder {
    std::vector<ShownMessage> shown;
    EffectPlayer::ShowMessage function() {
        return [this](const std::string& text, const std::string& caption,
                      zorbel::core::MessageIcon icon) {
            shown.push_back({text, caption, icon});
        };
    }
};

// What the open mixer does: how many channels play, whether `channel` plays, and the decoded
// length of what it plays or last played (none when it never played).
int playingChannels();
bool channelPlays(int channel);
std::optional<std::uint32_t> channelBytes(int channel);

// Polls `done` until it holds or a generous limit passes, so that a fault fails the test
// instead of hanging it. For what the audio thread does in its own time.
bool waitUntil(const std::function<bool()>& done,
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

} // namespace zorbel::sound::test
