// Writes the pictures the help pages show, painted by the program's own artwork, into the
// folder given on the command line.
#include "game/assets/artwork/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <utility>
#include <vector>

using namespace zorbel::assets::artwork;

namespace {

// Edge of the square, in pixels, into which a die face is scaled.
constexpr int kDieInHelp = 40;

// Pairs each file name with its finished picture. The names must match those the help pages refer
// to, and their .png ending also decides the format, since main saves without naming one.
std::vector<std::pair<QString, QImage>> helpPictures() {
    std::vector<std::pair<QString, QImage>> pictures = {
        {"bild-neuesspiel.png", toolButtonImage(ToolButton::NewGame)},
        {"bild-laden.png", toolButtonImage(ToolButton::LoadGame)},
        {"bild-speichern.png", toolButtonImage(ToolButton::SaveGame)},
        {"bild-statistik.png", toolButtonImage(ToolButton::Statistics)},
        {"bild-bestenliste.png", toolButtonImage(ToolButton::HighScores)},
        {"bild-hilfe.png", toolButtonImage(ToolButton::Help)},
        {"bild-beenden.png", toolButtonImage(ToolButton::AbortOrQuit)},
        {"bild-globus.png", seatIcon(SeatIcon::Remote)},
        {"bild-computer.png", seatIcon(SeatIcon::Computer)},
        {"bild-zorbel.png", programIconImage(64)},
    };
    // Adds bild-wuerfel1.png to bild-wuerfel6.png, one for each face of the die.
    for (int pips = 1; pips <= 6; ++pips)
        pictures.emplace_back(QStringLiteral("bild-wuerfel%1.png").arg(pips),
                              dieFace(pips).scaled(kDieInHelp, kDieInHelp, Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation));
    return pictures;
}

} // namespace

// Returns 2 for a wrong argument count and 1 when the folder or a picture cannot be written.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorbel-help-pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The path "." stands for the folder itself, so this creates it with its parents and also
    // succeeds if it already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // All pictures are painted before the first is saved. The loop stops at the first failure and
    // leaves the files already written.
    for (const auto& [name, picture] : helpPictures())
        if (!picture.save(folder.filePath(name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
            return 1;
        }
    return 0;
}
