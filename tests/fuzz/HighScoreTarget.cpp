#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Targets.h"
#include "game/store/HighScores.h"
#include "game/store/Scrambling.h"

#include <QtEndian>
#include <numeric>

namespace zorbel::fuzz {
namespace {

constexpr std::size_t kChecksumOffset = store::HighScoreList::kImageSize - 4;

// The first byte chooses: even, the rest is the file as it lies on disk; odd, the rest is the
// plain image, which gets its checksum and is scrambled as the program writes it, so that the
// fuzzer reaches the entries behind the checksum.
void writeHighScoreFile(std::span<const std::uint8_t> input) {
    if (input.empty() || input[0] % 2 == 0) {
        writeFileBytes(store::highScoreFilePath(), input.empty() ? input : input.subspan(1));
        return;
    }
    store::HighScoreList::Image image{};
    const auto plain = input.subspan(1, std::min(input.size() - 1, image.size()));
    std::copy(plain.begin(), plain.end(), image.begin());
    const std::uint32_t sum = std::accumulate(image.begin(), image.begin() + kChecksumOffset, 0u);
    qToLittleEndian<quint32>(sum, image.data() + kChecksumOffset);
    store::scrambleBytes(image);
    writeFileBytes(store::highScoreFilePath(), image);
}

} // namespace

// Restores the list from the file. A refused file leaves the list empty; an accepted one takes a
// new entry, is saved and reads back the same.
int fuzzHighScores(const std::uint8_t* data, std::size_t size) {
    writeHighScoreFile({data, size});
    store::HighScoreList list;
    list.enter(QStringLiteral("Vorher"), 99, QDate(2024, 1, 2));
    if (store::restoreHighScores(list)) {
        FUZZ_CHECK(list == store::HighScoreList());
        return 0;
    }
    FUZZ_CHECK(store::enterHighScore(list, QStringLiteral("Neu"), 7));
    store::HighScoreList again;
    FUZZ_CHECK(!store::restoreHighScores(again));
    FUZZ_CHECK(again == list);
    return 0;
}

std::vector<QByteArray> highScoreSeeds() {
    std::vector<QByteArray> seeds;
    const auto save = [&](const store::HighScoreList& list) {
        FUZZ_CHECK(store::saveHighScores(list));
        seeds.push_back(withFirstByte(0, readFileBytes(store::highScoreFilePath())));
        const store::HighScoreList::Image image = list.toImage();
        seeds.push_back(withFirstByte(
            1, QByteArray(reinterpret_cast<const char*>(image.data()), image.size())));
    };
    store::HighScoreList list;
    save(list);
    const QDate date(2025, 6, 30);
    list.enter(QStringLiteral("Anna"), 12, date);
    list.enter(QStringLiteral("Bärbel"), -3, date);
    list.enter(QStringLiteral("Ein Name, der so lang ist, dass er nicht ganz hineinpasst"), 40,
               date);
    save(list);
    return seeds;
}

} // namespace zorbel::fuzz
