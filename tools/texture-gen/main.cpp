// Draws the five texture pictures of the game and writes them as JPEG files into a folder.

#include "game/display/pictures/JpegCodec.h"
#include "tools/texture-gen/Textures.h"

#include <QDir>
#include <QImage>
#include <cstdio>
#include <utility>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: texture-gen OUTPUT_FOLDER\n");
        // Exit code 2 stands for wrong usage, 1 for a folder or file that could not be written.
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath() also creates missing parent folders; an existing folder is used as it is, and files
    // of the same name are meant to be replaced.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "texture-gen: cannot create %s\n", argv[1]);
        return 1;
    }
    constexpr int kQuality = 90;
    // The table holds functions, not images, so each picture is painted only when its turn comes
    // and is dropped once saved.
    const std::pair<const char*, QImage (*)()> textures[] = {
        {"texturmondstein.jpg", texturegen::paintMoonstone},
        {"textur_simpel.jpg", texturegen::paintPlain},
        {"textureinfarbig.jpg", texturegen::paintOneColour},
        {"fliese1.jpg", texturegen::paintLightFloorTile},
        {"fliese2.jpg", texturegen::paintDarkFloorTile},
    };
    for (const auto& [fileName, painter] : textures) {
        const QString path = folder.filePath(QString::fromLatin1(fileName));
        // The first failure ends the run; pictures saved before it stay in the folder.
        if (!zorbel::display::pictures::saveJpegFile(painter(), path, kQuality)) {
            std::fprintf(stderr, "texture-gen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
