/*
 * Checks the high score list in three layers: ranking in memory, the fixed image of 1220 bytes,
 * and the scrambled file. The image holds sixteen entries of 76 bytes and a checksum, and the
 * tests compare it byte by byte, because files saved earlier must stay readable. Saving turns the
 * list into an image and scrambles it; restoring undoes this and accepts the result only if
 * checksum and length bytes are right. The file tests use a fresh store and go through
 * enterHighScore, saveHighScores and restoreHighScores.
 */
#include "game/store/HighScores.h"
#include "game/store/Scrambling.h"
#include "tests/store/StoreTestSupport.h"

#include <QFile>
#include <QtEndian>
#include <set>

using namespace zorbel::store;

namespace {

const QDate kDay(2004, 3, 7);

// Ranks count from 1 but the result from 0, so rank 1 is at index 0.
std::vector<std::pair<QString, int>> ranking(const HighScoreList& list) {
    std::vector<std::pair<QString, int>> result;
    for (std::size_t rank = 1; rank <= HighScoreList::kEntryCount; ++rank)
        result.emplace_back(list.entry(rank).name, list.entry(rank).points);
    return result;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(HighScoreListTest, FreshListIsEmptyAndItsImageIsZeroBesideTheTexts) {
    const HighScoreList list;
    for (std::size_t rank = 1; rank <= 16; ++rank)
        EXPECT_EQ(list.entry(rank), (HighScoreEntry{"---", 0, "---"}));

    const HighScoreList::Image image = list.toImage();
    QByteArray expected;
    for (int k = 0; k < 16; ++k) {
        // An entry is a length byte and 50 name bytes, four bytes of points at offset 51, then a
        // length byte at 55 and 20 date bytes. 1 + 50 + 4 + 1 + 20 makes 76.
        QByteArray entry(76, '\0');
        entry.replace(0, 4, "\x03---");
        entry.replace(55, 4, "\x03---");
        expected += entry;
    }
    // 16 × (3 + 45 + 45 + 45 + 3 + 45 + 45 + 45) = 16 × 276
    expected += QByteArray("\x40\x11\0\0", 4);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image.data()), image.size()), expected);
}

TEST(HighScoreListTest, EntryLayoutIsByteExact) {
    HighScoreList list;
    list.enter(QString::fromUtf8("Jürgen"), -2, kDay);
    const HighScoreList::Image image = list.toImage();
    // Ranked below the fifteen empty entries with 0 points: the new entry stays at 16.
    const std::size_t at = 76 * 15;
    // One byte per character: the ü is the single byte 0xFC, so the length is 6.
    EXPECT_EQ(image[at], 6);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&image[at + 1]), 6), "J\xfcrgen");
    EXPECT_EQ(qFromLittleEndian<qint32>(&image[at + 51]), -2);
    EXPECT_EQ(image[at + 55], 10);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&image[at + 56]), 10), "07.03.2004");
    // The checksum is the plain sum of the 1216 entry bytes, stored little-endian right behind
    // them.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 1216; ++i)
        sum += image[i];
    EXPECT_EQ(qFromLittleEndian<quint32>(&image[1216]), sum);

    EXPECT_EQ(HighScoreList::fromImage(image), list);
}

TEST(HighScoreListTest, SortIsStableAndNewEntriesReplaceTheSixteenth) {
    HighScoreList list;
    list.enter("A", 5, kDay);
    list.enter("B", 7, kDay);
    list.enter("C", 5, kDay);
    list.enter("D", 7, kDay);
    auto ranks = ranking(list);
    EXPECT_EQ(ranks[0], std::make_pair(QString("B"), 7));
    EXPECT_EQ(ranks[1], std::make_pair(QString("D"), 7));
    EXPECT_EQ(ranks[2], std::make_pair(QString("A"), 5));
    EXPECT_EQ(ranks[3], std::make_pair(QString("C"), 5));

    // Twelve entries of 10 to 21 points join the four above, so the list is exactly full and the
    // two with 5 points come last.
    for (int i = 0; i < 12; ++i)
        list.enter(QStringLiteral("P%1").arg(i), 10 + i, kDay);
    EXPECT_EQ(list.entry(16).name, "C");
    EXPECT_EQ(list.entry(15).name, "A");
    // Fewer points than everything listed: it replaces entry 16, which is not shown.
    list.enter("Letzter", 1, kDay);
    EXPECT_EQ(list.entry(16), (HighScoreEntry{"Letzter", 1, "07.03.2004"}));
    EXPECT_EQ(list.entry(15).name, "A");
    // Equal to entry 15: ranked in below it, so it takes place 16 again.
    list.enter("Gleich", 5, kDay);
    EXPECT_EQ(list.entry(15).name, "A");
    EXPECT_EQ(list.entry(16).name, "Gleich");
    // Replaces "Gleich" in place 16 and then rises to the top, which pushes the others down by
    // one: "A" goes from 15 to 16.
    list.enter("Oben", 100, kDay);
    EXPECT_EQ(list.entry(1).name, "Oben");
    EXPECT_EQ(list.entry(16).name, "A");
}

TEST(HighScoreListTest, NamesAreCutToFiftyCharacters) {
    HighScoreList list;
    list.enter(QString(60, u'x'), 3, kDay);
    // The cut happens on entering, so the list in memory already equals what a saved file gives
    // back.
    EXPECT_EQ(list.entry(1).name, QString(50, u'x'));
    EXPECT_EQ(HighScoreList::fromImage(list.toImage())->entry(1).name, QString(50, u'x'));
}

// Whatever bytes a name holds, saving it again writes the same bytes; only characters that
// have no byte become "?".
TEST(HighScoreListTest, EveryByteOfANameIsWrittenBackAsItWasRead) {
    HighScoreList::Image image = HighScoreList().toImage();
    // Six names together hold the 256 byte values: five of 50 bytes for 0 to 249 and one of 6 for
    // 250 to 255. The zero byte is among them, so a name's end must come from its length byte.
    for (std::size_t entry = 0; entry < 6; ++entry) {
        image[entry * 76] = 50;
        for (std::size_t i = 0; i < 50 && entry * 50 + i < 256; ++i)
            image[entry * 76 + 1 + i] = static_cast<std::uint8_t>(entry * 50 + i);
    }
    image[5 * 76] = 6;
    // The names were written straight into the image, so the checksum has to be made to match or
    // the image would be refused.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 1216; ++i)
        sum += image[i];
    qToLittleEndian<quint32>(sum, image.data() + 1216);
    const std::optional<HighScoreList> list = HighScoreList::fromImage(image);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->toImage(), image);

    HighScoreList foreign;
    foreign.enter(QStringLiteral("Zoë ☺ 😀 Ž") + QChar(0xD800), 1, kDay);
    // The ë and the Ž have a byte and stay. The emoji, two UTF-16 units, becomes one question
    // mark, and so does the lone surrogate at the end.
    EXPECT_EQ(foreign.entry(1).name, QStringLiteral("Zoë ? ? Ž?"));
}

TEST(HighScoreListTest, LengthBytesBeyondTheirFieldAreRefused) {
    HighScoreList::Image image = HighScoreList().toImage();
    image[76 * 2 + 55] = 21; // date of entry 3
    // The length byte rose from 3 to 21, so the sum rises by 18. With a matching checksum, the
    // length beyond the 20-byte field is the sole reason left for refusal.
    image[1216] += 21 - 3;
    EXPECT_EQ(HighScoreList::fromImage(image), std::nullopt);
}

class HighScoreFileTest : public FreshStoreTest {};

TEST_F(HighScoreFileTest, SaveAndRestoreRoundTripScrambled) {
    HighScoreList list;
    EXPECT_TRUE(enterHighScore(list, "Anna", 12));
    EXPECT_TRUE(enterHighScore(list, "Bernd", 30));
    EXPECT_EQ(list.entry(1).date, highScoreDateText(QDate::currentDate()));

    const QByteArray stored = readFile(highScoreFilePath());
    // Must hold before the copy below, since the image has exactly this many bytes.
    ASSERT_EQ(stored.size(), 1220);
    EXPECT_EQ(highScoreFilePath(), QDir(dataFolder()).filePath("KRAX Bestenliste.dat"));
    EXPECT_FALSE(stored.contains("Bernd"));
    HighScoreList::Image image;
    std::copy(stored.begin(), stored.end(), image.begin());
    unscrambleBytes(image);
    EXPECT_EQ(image, list.toImage());

    HighScoreList restored;
    // An older entry, to show that restoring replaces the list instead of adding to it.
    restored.enter("Alt", 1, kDay);
    EXPECT_EQ(restoreHighScores(restored), std::nullopt);
    EXPECT_EQ(restored, list);
}

TEST_F(HighScoreFileTest, MissingFileGivesAnEmptyListWithoutMessage) {
    HighScoreList list;
    list.enter("Alt", 1, kDay);
    // A missing file is no error, but it still clears what the list held.
    EXPECT_EQ(restoreHighScores(list), std::nullopt);
    EXPECT_EQ(list, HighScoreList());
}

TEST_F(HighScoreFileTest, ChangedOrShortFilesAreRefusedAsManipulated) {
    HighScoreList list;
    ASSERT_TRUE(enterHighScore(list, "Anna", 12));
    const QByteArray good = readFile(highScoreFilePath());
    const StoreMessage manipulated{
        "Netter Versuch...",
        "Die Bestenliste wurde manipuliert und kann deshalb nicht verwendet werden!",
        StoreMessage::Icon::Information};

    // Offsets in turn: the first name's length byte, the first entry's points, an unused byte
    // behind the eighth date (7 * 76 + 68), the last entry byte and the last checksum byte.
    // Flipping one bit must be noticed even where no text is stored.
    for (int offset : {0, 51, 600, 1215, 1219}) {
        QByteArray changed = good;
        changed[offset] = static_cast<char>(changed[offset] ^ 0x01);
        writeFile(highScoreFilePath(), changed);
        HighScoreList restored;
        EXPECT_EQ(restoreHighScores(restored), manipulated) << offset;
        EXPECT_EQ(restored, HighScoreList()) << offset;
    }
    // One byte short of the full 1220.
    writeFile(highScoreFilePath(), good.left(1219));
    HighScoreList restored;
    EXPECT_EQ(restoreHighScores(restored), manipulated);

    // The next save overwrites the damaged file.
    ASSERT_TRUE(saveHighScores(restored));
    EXPECT_EQ(restoreHighScores(restored), std::nullopt);
}

TEST(ScramblingTest, ReversibleAndPositionDependent) {
    std::array<std::uint8_t, 1186> bytes{};
    scrambleBytes(bytes);
    // Equal input bytes must come out different according to their position, so a run of zeros
    // does not show as a run in the file.
    EXPECT_NE(bytes[0], bytes[1]);
    // A byte has 256 possible values, so more than 200 of them means the pattern hardly favours
    // any.
    EXPECT_GT(std::set<std::uint8_t>(bytes.begin(), bytes.end()).size(), 200u);
    unscrambleBytes(bytes);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 1186>{}));
}

} // namespace
