#include "game/store/PlayerPictureIndex.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Targets.h"

namespace zorbel::fuzz {
namespace {

QString cachePath() {
    return fuzzHome() + QStringLiteral("/programm/bildcache.txt");
}

} // namespace

// Loads the cache, looks names up and remembers one more. What was loaded stays, up to the
// hundred entries the file holds, and the file it writes reads back and saves the same.
int fuzzPictureCache(const std::uint8_t* data, std::size_t size) {
    writeFileBytes(cachePath(), {data, size});
    store::PlayerPictureIndex cache;
    cache.load(cachePath());
    const std::vector<store::PlayerPictureIndex::Entry> loaded = cache.entries();
    FUZZ_CHECK(loaded.size() <= std::size_t{store::PlayerPictureIndex::kMaxEntries});
    for (const store::PlayerPictureIndex::Entry& entry : loaded)
        FUZZ_CHECK(entry.name.size() <= store::PlayerPictureIndex::kNameLength);

    const QString name = QStringLiteral("Neuer Spieler");
    const QString picture = QStringLiteral("/bilder/neu.jpg");
    FUZZ_CHECK(cache.remember(name, picture));
    FUZZ_CHECK(cache.entries().size() >= loaded.size());
    FUZZ_CHECK(cache.entries().size() == std::size_t{store::PlayerPictureIndex::kMaxEntries} ||
               cache.lookup(name) == picture);

    // Saving may tidy what it read (a path that is no valid text), but only once.
    const QByteArray written = readFileBytes(cachePath());
    store::PlayerPictureIndex reread;
    FUZZ_CHECK(reread.load(cachePath()));
    FUZZ_CHECK(reread.entries().size() == cache.entries().size());
    FUZZ_CHECK(reread.remember(name, picture));
    FUZZ_CHECK(readFileBytes(cachePath()) == written);
    return 0;
}

std::vector<QByteArray> pictureCacheSeeds() {
    std::vector<QByteArray> seeds;
    store::PlayerPictureIndex cache;
    cache.load(QStringLiteral("/nicht/vorhanden/bildcache.txt"));
    const QString path = writeScratchFile(QStringLiteral("bildcache.txt"), {});
    cache.load(path);
    cache.remember(QStringLiteral("Anna"), QStringLiteral("/home/anna/Bilder/anna.jpg"));
    seeds.push_back(readFileBytes(path));
    cache.remember(QStringLiteral("Bärbel"), QStringLiteral("/home/b/ä ö.gif"));
    cache.remember(QStringLiteral("Ein sehr langer Name, der nicht passt"),
                   QStringLiteral("/x/") + QString(300, u'p') + QStringLiteral(".bmp"));
    seeds.push_back(readFileBytes(path));
    return seeds;
}

} // namespace zorbel::fuzz
