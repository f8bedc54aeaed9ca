/*
 * Gives the sound tests a view of SDL_mixer's channels, a polling wait for work done on other
 * threads, a folder for written files and a temporary environment variable. The channel queries
 * ask the mixer directly and keep no state of their own.
 */
#include "tests/sound/SoundTestSupport.h"

#include <SDL_mixer.h>
#include <cstdlib>
#include <thread>

namespace zorbel::sound::test {

int playingChannels() {
    return Mix_Playing(-1);
}

bool channelPlays(int channel) {
    return Mix_Playing(channel) != 0;
}

std::optional<std::uint32_t> channelBytes(int channel) {
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    if (!chunk)
        return std::nullopt;
    return chunk->alen;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds whatever the
    // limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::filesystem::path testFolder() {
    const char* home = std::getenv("HOME");
    auto folder = std::filesystem::path(home ? home : "/tmp") / "sound-test-files";
    std::filesystem::create_directories(folder);
    return folder;
}

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value)
    : name_(name) {
    const char* old = std::getenv(name);
    // Keeps a variable that was unset apart from one set to an empty text; the destructor removes
    // the former and restores the latter.
    hadOld_ = old != nullptr;
    if (old)
        old_ = old;
    setenv(name, value, 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (hadOld_)
        setenv(name_.c_str(), old_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

} // namespace zorbel::sound::test
