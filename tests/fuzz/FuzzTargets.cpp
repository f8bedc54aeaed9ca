/*
 * Holds the table that ties each target's name to its run and seed functions, along with the
 * environment and file helpers the targets share. The first call to prepareFuzzEnvironment creates
 * the temporary home, points the process at it and makes sure a Qt application exists; later calls
 * return at once. writeScratchFile reaches the home through fuzzHome, so it needs no setup call
 * before it, while writeFileBytes writes to whatever path its caller gives.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Targets.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zorbel::fuzz {
namespace {

constexpr std::array kTargets = {
    FuzzTarget{"saved_game", fuzzSavedGame, savedGameSeeds},
    FuzzTarget{"high_scores", fuzzHighScores, highScoreSeeds},
    FuzzTarget{"statistics", fuzzStatistics, statisticsSeeds},
    FuzzTarget{"registry", fuzzRegistry, registrySeeds},
    FuzzTarget{"picture_cache", fuzzPictureCache, pictureCacheSeeds},
    FuzzTarget{"picture_file", fuzzPictureFile, pictureFileSeeds},
    FuzzTarget{"wave_file", fuzzWaveFile, waveFileSeeds},
    FuzzTarget{"ring_buffer", fuzzRingBuffer, ringBufferSeeds},
    FuzzTarget{"net_frames", fuzzNetFrames, netFramesSeeds},
    FuzzTarget{"net_client", fuzzNetClient, netClientSeeds},
    FuzzTarget{"net_leader", fuzzNetLeader, netLeaderSeeds},
    FuzzTarget{"package", fuzzPackage, packageSeeds},
    FuzzTarget{"script_text", fuzzScriptText, scriptTextSeeds},
    FuzzTarget{"script_run", fuzzScriptRun, scriptRunSeeds},
};

// Removed when the process ends normally.
std::unique_ptr<QTemporaryDir> home;

} // namespace

std::span<const FuzzTarget> fuzzTargets() {
    return kTargets;
}

// The match is exact, letter case included. A found pointer stays valid for the whole process
// because it points into the constexpr table; an unknown name gives null.
const FuzzTarget* findFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : kTargets) {
        if (target.name == name)
            return &target;
    }
    return nullptr;
}

void prepareFuzzEnvironment() {
    if (home)
        return;
    // Never the user's own settings, games or pictures: everything lives in a folder of its own.
    home =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zorbel-fuzz-XXXXXX"));
    const QByteArray path = QFile::encodeName(home->path());
    setenv("HOME", path.constData(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (path + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (path + "/cache").constData(), 1);
    // An XDG runtime folder has to be open to its owner alone, so the permissions are set before
    // the variable names it.
    QDir().mkpath(home->filePath(QStringLiteral("runtime")));
    QFile::setPermissions(home->filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_RUNTIME_DIR", (path + "/runtime").constData(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // An application that already exists is kept as it is. Otherwise the platform must be set
    // first, because the constructor reads it to choose its plugin.
    if (!QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Qt refers to argc and argv for as long as the application lives, so they are static.
        static int argc = 1;
        static char name[] = "zorbel-fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

void fuzzFailure(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

QString fuzzHome() {
    prepareFuzzEnvironment();
    return home->path();
}

QString writeScratchFile(const QString& fileName, std::span<const std::uint8_t> bytes) {
    QDir scratch(fuzzHome() + QStringLiteral("/scratch"));
    // Files left by an earlier input must not affect this one; writeFileBytes creates the folder
    // again.
    scratch.removeRecursively();
    const QString path = scratch.filePath(fileName);
    writeFileBytes(path, bytes);
    return path;
}

void writeFileBytes(const QString& path, std::span<const std::uint8_t> bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzzFailure("the scratch file cannot be written");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

QByteArray bmpFile(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened looks the same to the caller as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zorbel::fuzz
