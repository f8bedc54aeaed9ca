/*
 * Drives the player picture cache through its file: tests either let remember() write it or build
 * the bytes by hand, then check the entries in memory and the bytes on disk. A file is a 32-bit
 * little-endian count followed by records of 289 bytes, and count() and entry() build these
 * without the class under test, so the layout is checked independently. The cache holds at most
 * 100 entries, with names of at most 32 bytes and paths of at most 255. Tests call load() before
 * remember(), because remember() writes the file without being given a path.
 */
#include "game/store/PlayerPictureIndex.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Each test gets a new folder and a new cache, so no file exists at path() until remember() or
// writeContent() makes one.
class PlayerPictureIndexTest : public testing::Test {
protected:
    QString path() const { return folder_.filePath("bildcache.txt"); }

    QByteArray content() const {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void writeContent(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    static QByteArray count(qint32 value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian<qint32>(value, bytes.data());
        return bytes;
    }

    // Name length at 0, name in 1 to 32, path length at 33, path in 34 to 288, so 1 + 32 + 1 + 255
    // = 289. Longer arguments must not be passed: replace() would then run into the next field or
    // lengthen the record.
    static QByteArray entry(const QByteArray& name, const QByteArray& picture) {
        QByteArray bytes(289, '\x55'); // filler is not significant
        bytes[0] = static_cast<char>(name.size());
        bytes.replace(1, name.size(), name);
        bytes[33] = static_cast<char>(picture.size());
        bytes.replace(34, picture.size(), picture);
        return bytes;
    }

    QTemporaryDir folder_;
    zorbel::store::PlayerPictureIndex cache_;
};

TEST_F(PlayerPictureIndexTest, MissingOrEmptyFileGivesAnEmptyCache) {
    EXPECT_TRUE(cache_.load(path()));
    EXPECT_TRUE(cache_.entries().empty());
    writeContent(count(0));
    EXPECT_TRUE(cache_.load(path()));
    EXPECT_TRUE(cache_.entries().empty());
    EXPECT_EQ(cache_.lookup(""), "");
}

TEST_F(PlayerPictureIndexTest, RememberWritesExact289ByteEntries) {
    ASSERT_TRUE(cache_.load(path()));
    ASSERT_TRUE(cache_.remember(QString::fromUtf8("Jürgen"), "/bilder/j.jpg"));
    ASSERT_TRUE(cache_.remember("Anna", "/bilder/a.gif"));

    const QByteArray bytes = content();
    ASSERT_EQ(bytes.size(), 4 + 2 * 289);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData()), 2);
    // The umlaut is the single byte 0xFC in the file, so the stored length is 6, although the
    // UTF-8 form has 7 bytes. The second record starts at 4 + 289 = 293.
    for (const auto& [at, name, picture] :
         {std::tuple<int, QByteArray, QByteArray>{4, "J\xfcrgen", "/bilder/j.jpg"},
          {4 + 289, "Anna", "/bilder/a.gif"}}) {
        EXPECT_EQ(bytes[at], name.size());
        EXPECT_EQ(bytes.mid(at + 1, name.size()), name);
        EXPECT_EQ(bytes[at + 33], picture.size());
        EXPECT_EQ(bytes.mid(at + 34, picture.size()), picture);
    }

    zorbel::store::PlayerPictureIndex reloaded;
    ASSERT_TRUE(reloaded.load(path()));
    EXPECT_EQ(reloaded.entries(), cache_.entries());
    EXPECT_EQ(reloaded.lookup(QString::fromUtf8("Jürgen")), "/bilder/j.jpg");
    EXPECT_EQ(reloaded.lookup("anna"), ""); // names differing in case are different names
}

TEST_F(PlayerPictureIndexTest, FortyCharacterNameIsCutAndNeverFoundUntilTheCacheIsFull) {
    ASSERT_TRUE(cache_.load(path()));
    const QString longName(40, u'n');
    // The 40 characters do not match the 32 that were stored, so each round takes a new slot.
    // Games 0 to 99 fill the cache; 100 to 104 still return true but add nothing, which leaves
    // 99.jpg last.
    for (int game = 0; game < 105; ++game) {
        ASSERT_TRUE(cache_.remember(longName, QStringLiteral("/b/%1.jpg").arg(game)));
        EXPECT_EQ(cache_.lookup(longName), "");
    }
    ASSERT_EQ(cache_.entries().size(), 100u);
    EXPECT_EQ(cache_.entries().front().name, QString(32, u'n'));
    EXPECT_EQ(cache_.entries().back().path, "/b/99.jpg");
    // Full: a new name is not stored, but the file is still written.
    QFile::remove(path());
    ASSERT_TRUE(cache_.remember("Neu", "/b/neu.jpg"));
    EXPECT_EQ(cache_.lookup("Neu"), "");
    EXPECT_EQ(content().size(), 4 + 100 * 289);
}

TEST_F(PlayerPictureIndexTest, DuplicateSlotsLookupFirstAndRememberUpdatesBoth) {
    writeContent(count(3) + entry("Bea", "/eins.jpg") + entry("Carl", "/c.jpg") +
                 entry("Bea", "/zwei.jpg"));
    ASSERT_TRUE(cache_.load(path()));
    EXPECT_EQ(cache_.lookup("Bea"), "/eins.jpg");
    ASSERT_TRUE(cache_.remember("Bea", "/drei.bmp"));
    EXPECT_EQ(cache_.entries()[0].path, "/drei.bmp");
    EXPECT_EQ(cache_.entries()[2].path, "/drei.bmp");
    EXPECT_EQ(cache_.entries()[1].path, "/c.jpg");
    EXPECT_EQ(cache_.entries().size(), 3u);
}

TEST_F(PlayerPictureIndexTest, LongPathsAreCutTo255Bytes) {
    ASSERT_TRUE(cache_.load(path()));
    ASSERT_TRUE(cache_.remember("Dora", "/" + QString(300, u'p')));
    EXPECT_EQ(cache_.lookup("Dora").size(), 255);
    // As a signed char the length byte 255 would read as -1, hence the cast.
    EXPECT_EQ(static_cast<quint8>(content()[4 + 33]), 255);
}

TEST_F(PlayerPictureIndexTest, DamagedFilesAreReadOnlyAsFarAsTheyAreSound) {
    QByteArray entries;
    // One record more than the cache holds: the names run from 0 to 100.
    for (int i = 0; i < 101; ++i)
        entries += entry(QByteArray::number(i), "/x.jpg");

    // A count above 100 reads the first 100 entries.
    writeContent(count(5000) + entries);
    EXPECT_TRUE(cache_.load(path()));
    EXPECT_EQ(cache_.entries().size(), 100u);
    EXPECT_EQ(cache_.lookup("99"), "/x.jpg");
    EXPECT_EQ(cache_.lookup("100"), "");

    struct Case {
        const char* what;
        QByteArray bytes;
        std::size_t entriesKept;
    };
    QByteArray badName = entry("Eva", "/e.jpg");
    badName[0] = 33;
    // The first case keeps 289 + 100 bytes, one whole record and part of a second, so one entry
    // survives. The same cache_ is loaded each time, so a count of 0 also shows that load() drops
    // earlier entries.
    for (const Case& c : {
             Case{"shorter than its count", count(3) + entries.left(289 + 100), 1},
             Case{"name longer than 32", count(2) + entry("Ute", "/u.jpg") + badName, 1},
             Case{"negative count", count(-7) + entries.left(289), 0},
             Case{"no count", QByteArray("\x01\x00", 2), 0},
         }) {
        SCOPED_TRACE(c.what);
        writeContent(c.bytes);
        QString error;
        const bool sound = cache_.load(path(), &error);
        EXPECT_EQ(sound, error.isEmpty());
        EXPECT_EQ(cache_.entries().size(), c.entriesKept);
    }
}

TEST(PlayerPictureIndexPathTest, BesideTheProgramWhenItsFolderIsWritable) {
    // Tests run in the program folder of the build tree, which is writable.
    EXPECT_EQ(zorbel::store::PlayerPictureIndex::standardPath(),
              QCoreApplication::applicationDirPath() + "/bildcache.txt");
}

} // namespace
