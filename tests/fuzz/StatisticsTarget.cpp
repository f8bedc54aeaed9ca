/*
 * Puts the input in place of one player's statistics file and checks the store's reading, listing,
 * recording and deleting against each other. The totals read before the new game serve as the
 * basis for those expected after it. Recording builds on the file already there, so the seed
 * function deletes it first.
 */
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Targets.h"
#include "game/store/DataFolder.h"
#include "game/store/Statistics.h"

#include <QDir>

namespace zorbel::fuzz {
namespace {

const QString kPlayer = QStringLiteral("Anna");

QString statisticsPath() {
    return QDir(store::dataFolder()).filePath(store::statisticsFileName(kPlayer));
}

} // namespace

// Reads the player's totals from the file, records one more game and reads again: the file keeps
// every game it held and adds the new one.
int fuzzStatistics(const std::uint8_t* data, std::size_t size) {
    writeFileBytes(statisticsPath(), {data, size});
    const store::StatisticsTotals before = store::readStatisticsTotals(kPlayer);
    FUZZ_CHECK(before.games >= 0 && before.games <= 0xFFFF);
    FUZZ_CHECK(store::listStatisticsNames().contains(kPlayer));

    FUZZ_CHECK(!store::recordStatistics(kPlayer, 2, 3));
    const store::StatisticsTotals after = store::readStatisticsTotals(kPlayer);
    if (before.games < 0xFFFF) {
        store::StatisticsTotals expected = before;
        ++expected.games;
        expected.points += 3;
        // Places count from 1 and the array from 0, so second place is at index 1.
        ++expected.places[1];
        expected.thrownOut += 3;
        FUZZ_CHECK(after == expected);
    } else {
        // At 65535 games the count stays where it is; the other totals are not compared in this
        // case.
        FUZZ_CHECK(after.games == 0xFFFF);
    }
    FUZZ_CHECK(store::deleteStatistics(kPlayer));
    return 0;
}

std::vector<QByteArray> statisticsSeeds() {
    std::vector<QByteArray> seeds;
    store::deleteStatistics(kPlayer);
    // The file is not deleted between passes, so the four seeds hold one, two, three and four
    // games.
    for (const auto& [place, captured] : {std::pair{1, 0}, {4, 7}, {2, 65535}, {3, 1}}) {
        FUZZ_CHECK(!store::recordStatistics(kPlayer, place, captured));
        seeds.push_back(readFileBytes(statisticsPath()));
    }
    store::deleteStatistics(kPlayer);
    return seeds;
}

} // namespace zorbel::fuzz
