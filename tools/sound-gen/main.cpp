// Synthesises the game's sound effects into the folder given on the command line.

#include "tools/sound-gen/Effects.h"
#include "tools/sound-gen/WavWriter.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zorbel-sound-gen <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const auto& effect : soundgen::allEffects()) {
        if (!soundgen::writeWav(folder / effect.fileName, effect.signal)) {
            std::cerr << "cannot write " << (folder / effect.fileName).string() << '\n';
            return 1;
        }
    }
    return 0;
}
