/*
 * Checks the per-player statistics files byte by byte and through the totals read back from them.
 * The helpers build and read the raw layout independently of the store: an 82-byte header with a
 * little-endian game count at offset 78, then one 24-byte record per game. Tests either let the
 * store write a file and compare its bytes, or plant a prepared file and look at what the store
 * makes of it. The fixture starts each test without a data folder, so no file carries over.
 */
#include "game/store/Statistics.h"

#include "tests/store/StoreTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <limits>

using namespace zorbel::store;

namespace {

class StatisticsTest : public FreshStoreTest {
protected:
    static QString pathOf(const QString& name) {
        return QDir(dataFolder()).filePath(statisticsFileName(name));
    }

    // A file that won't open is reported with EXPECT, because the ASSERT macros need a function
    // returning void. The caller then goes on with an empty array.
    static QByteArray contentOf(const QString& name) {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    // The data folder is created first, since the fixture has removed it. A failed ASSERT leaves
    // only this helper, not the test that called it.
    static void writeContent(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(ensureDataFolder());
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Builds a record from zeros: place in byte 0, the count's low 16 bits in bytes 2 and 3, ten
    // underscores from byte 12. The replacement is as long as what it covers, so the size stays
    // 24.
    static QByteArray expectedRecord(int place, int thrownOut) {
        QByteArray record(24, '\0');
        record[0] = static_cast<char>(place);
        qToLittleEndian<quint16>(static_cast<quint16>(thrownOut), record.data() + 2);
        record.replace(12, 10, "__________");
        return record;
    }

    // Reads bytes 78 and 79 without a length check, so the content must hold at least 80 bytes.
    static int countIn(const QByteArray& content) {
        return qFromLittleEndian<quint16>(content.constData() + 78);
    }
};

TEST_F(StatisticsTest, FirstFinishingWritesTheExactHeaderAndRecord) {
    EXPECT_EQ(recordStatistics("Anna", 2, 0x10003), std::nullopt);

    QByteArray header(82, '\0');
    const QByteArray banner =
        "Dies ist eine Statistik-Datei f\xfcr das Spiel KRAX von Ostrak-Software";
    // The replacement below keeps the header at 82 bytes only if it covers exactly as many bytes
    // as it inserts.
    ASSERT_EQ(banner.size(), 68);
    header.replace(0, banner.size(), banner);
    header.replace(71, 6, "kowi10");
    header[78] = 1;
    // The thrown-out count keeps its low 16 bits.
    EXPECT_EQ(contentOf("Anna"), header + expectedRecord(2, 3));
    EXPECT_FALSE(QFile::exists(QDir(dataFolder()).filePath("Anna.temp")));
}

TEST_F(StatisticsTest, LaterFinishingsAppendAndKeepOlderRecordsAndHeader) {
    ASSERT_EQ(recordStatistics("Anna", 1, 2), std::nullopt);
    QByteArray first = contentOf("Anna");
    first[10] = 'X'; // a banner the program did not write is copied, not examined
    writeContent("Anna", first);
    ASSERT_EQ(recordStatistics("Anna", 1, 0), std::nullopt);
    ASSERT_EQ(recordStatistics("Anna", 3, 5), std::nullopt);
    ASSERT_EQ(recordStatistics("Anna", 4, 1), std::nullopt);

    const QByteArray content = contentOf("Anna");
    ASSERT_EQ(content.size(), 82 + 4 * 24);
    EXPECT_EQ(countIn(content), 4);
    // The count byte is set back from 4 to 1 before comparing, so the rest of the header,
    // including the planted X, must be unchanged.
    EXPECT_EQ(content.left(82).replace(78, 1, "\x01"), first.left(82));
    EXPECT_EQ(content.mid(82), expectedRecord(1, 2) + expectedRecord(1, 0) + expectedRecord(3, 5) +
                                   expectedRecord(4, 1));

    StatisticsTotals expected;
    expected.games = 4;
    // A place earns 5 minus its number: places 1, 1, 3 and 4 give 4 + 4 + 2 + 1 = 11.
    expected.points = 11;
    expected.places = {2, 0, 1, 1};
    expected.thrownOut = 8;
    EXPECT_EQ(readStatisticsTotals("Anna"), expected);
}

TEST_F(StatisticsTest, NoFileGivesZeroTotalsAndNoNames) {
    EXPECT_EQ(readStatisticsTotals("Niemand"), StatisticsTotals{});
    EXPECT_TRUE(listStatisticsNames().isEmpty());
    EXPECT_FALSE(deleteStatistics("Niemand"));
}

TEST_F(StatisticsTest, NamesWithSeparatorsAndDots) {
    EXPECT_EQ(statisticsFileName("a/b\\c:d*e?f\"g<h>i|j\tk"), "a_b_c_d_e_f_g_h_i_j_k.stat");
    ASSERT_EQ(recordStatistics("Peter/Paul", 1, 0), std::nullopt);
    ASSERT_EQ(recordStatistics("Hans M.", 2, 1), std::nullopt);
    // Names that are only dots must work too. The listing gives the name back unchanged because
    // just the .stat ending is cut off.
    ASSERT_EQ(recordStatistics("..", 3, 0), std::nullopt);
    EXPECT_TRUE(QFile::exists(QDir(dataFolder()).filePath("Peter_Paul.stat")));
    EXPECT_TRUE(QFile::exists(QDir(dataFolder()).filePath("Hans M..stat")));

    // The listing is sorted, not in order of recording, and shows the replaced characters:
    // Peter/Paul comes back as Peter_Paul. Reading with either spelling reaches the same file.
    EXPECT_EQ(listStatisticsNames(), QStringList({"..", "Hans M.", "Peter_Paul"}));
    EXPECT_EQ(readStatisticsTotals("Hans M.").points, 3);
    EXPECT_EQ(readStatisticsTotals("Peter/Paul").games, 1);

    EXPECT_TRUE(deleteStatistics("Hans M."));
    EXPECT_EQ(listStatisticsNames(), QStringList({"..", "Peter_Paul"}));
}

TEST_F(StatisticsTest, DamagedFilesAreReadOnlyAsFarAsTheyGo) {
    QByteArray header(82, '\0');
    header[78] = 5; // five records announced, two and a half present
    const QByteArray records = expectedRecord(2, 4) + expectedRecord(9, 1) + QByteArray(12, '\1');
    writeContent("Kaputt", header + records);

    StatisticsTotals expected;
    // The 60 bytes after the header hold two whole records, and that limits the games, not the
    // announced five. The record with place 9 still counts as a game and adds its thrown-out
    // figure, so 4 + 1 = 5.
    expected.games = 2;
    expected.points = 3; // the impossible place 9 earns nothing
    expected.places = {0, 1, 0, 0};
    expected.thrownOut = 5;
    EXPECT_EQ(readStatisticsTotals("Kaputt"), expected);

    // The next finishing keeps the whole records and a count that matches them.
    ASSERT_EQ(recordStatistics("Kaputt", 1, 0), std::nullopt);
    const QByteArray content = contentOf("Kaputt");
    EXPECT_EQ(countIn(content), 3);
    // The first 48 bytes survive, the 12-byte rest is dropped, and the new record starts on a
    // record boundary.
    EXPECT_EQ(content.mid(82), records.left(48) + expectedRecord(1, 0));

    // Forty bytes are less than a header, so there is no count to read and the totals stay zero.
    writeContent("Kurz", QByteArray(40, '\0'));
    EXPECT_EQ(readStatisticsTotals("Kurz"), StatisticsTotals{});
}

TEST_F(StatisticsTest, AFullFileDropsItsOldestGame) {
    QByteArray header(82, '\0');
    qToLittleEndian<quint16>(0xFFFF, header.data() + 78);
    // The oldest record alone has place 4, which makes its removal visible: afterwards the first
    // record must be one with place 1.
    QByteArray records = expectedRecord(4, 0);
    for (int i = 1; i < 0xFFFF; ++i)
        records += expectedRecord(1, 0);
    writeContent("Viel", header + records);

    ASSERT_EQ(recordStatistics("Viel", 2, 7), std::nullopt);
    const QByteArray content = contentOf("Viel");
    EXPECT_EQ(countIn(content), 0xFFFF);
    EXPECT_EQ(content.size(), 82 + 0xFFFF * 24);
    EXPECT_EQ(content.mid(82, 24), expectedRecord(1, 0));
    EXPECT_EQ(content.right(24), expectedRecord(2, 7));
}

// 65535 games of 65535 thrown-out figures each add up beyond an int: the total stops there.
TEST_F(StatisticsTest, ThrownOutTotalStopsAtItsLargestValue) {
    QByteArray header(82, '\0');
    qToLittleEndian<quint16>(0xFFFF, header.data() + 78);
    writeContent("Pechvogel", header + expectedRecord(4, 0xFFFF).repeated(0xFFFF));

    const StatisticsTotals totals = readStatisticsTotals("Pechvogel");
    EXPECT_EQ(totals.games, 0xFFFF);
    EXPECT_EQ(totals.points, 0xFFFF);
    // The true sum is 65535 * 65535 = 4294836225, above the int maximum of 2147483647.
    EXPECT_EQ(totals.thrownOut, std::numeric_limits<int>::max());
}

TEST_F(StatisticsTest, AFileThatCannotBeWrittenGivesAnErrorMessage) {
    // A folder in the way of the temporary file; works even where permissions are ignored.
    ASSERT_TRUE(QDir().mkpath(QDir(dataFolder()).filePath("Anna.temp")));
    const std::optional<StoreMessage> message = recordStatistics("Anna", 1, 0);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->caption, "Fehler");
    EXPECT_EQ(message->icon, StoreMessage::Icon::Error);
    EXPECT_TRUE(message->text.startsWith(
        "Die Statistikdatei \"Anna.stat\" konnte nicht geschrieben werden.\r"))
        << message->text.toStdString();
    EXPECT_EQ(readStatisticsTotals("Anna"), StatisticsTotals{});

    // A statistics file that cannot be read is not replaced.
    ASSERT_TRUE(QDir().mkpath(QDir(dataFolder()).filePath("Bea.stat")));
    const std::optional<StoreMessage> unreadable = recordStatistics("Bea", 1, 0);
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_TRUE(unreadable->text.startsWith("Die Statistikdatei \"Bea.stat\""));
    EXPECT_FALSE(unreadable->text.endsWith("\r")) << "the reason is named";
    EXPECT_TRUE(QFileInfo(QDir(dataFolder()).filePath("Bea.stat")).isDir());
}

} // namespace
