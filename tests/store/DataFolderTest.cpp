/*
 * Checks where the program keeps its files: in a folder of its own under the documents folder, or,
 * for statistics, in the documents folder itself when that folder cannot be made. A plain file put
 * in the folder's place forces the failure.
 */
#include "game/store/HighScores.h"
#include "game/store/Statistics.h"
#include "tests/store/StoreTestSupport.h"

#include <QStandardPaths>

using namespace zorbel::store;

namespace {

class DataFolderTest : public FreshStoreTest {
protected:
    // Takes away the file left by blockDataFolder, which would otherwise stop a later test from
    // creating the folder.
    void TearDown() override { QFile::remove(dataFolder()); }

    // A plain file where the folder should be: it cannot be created.
    static void blockDataFolder() {
        ASSERT_TRUE(QDir().mkpath(documentsFolder()));
        QFile blocker(dataFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
};

TEST_F(DataFolderTest, ZorbelInTheDocumentsFolder) {
    EXPECT_EQ(documentsFolder(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_TRUE(documentsFolder().startsWith(QDir::homePath()));
    EXPECT_EQ(dataFolder(), documentsFolder() + "/Zorbel");
    // Asking for the path creates nothing; ensureDataFolder does.
    EXPECT_FALSE(QDir(dataFolder()).exists());
    EXPECT_EQ(ensureDataFolder(), dataFolder());
    EXPECT_TRUE(QDir(dataFolder()).exists());
    EXPECT_EQ(dataFolderOrDocuments(), dataFolder());
}

TEST_F(DataFolderTest, FolderThatCannotBeCreated) {
    blockDataFolder();
    EXPECT_EQ(ensureDataFolder(), std::nullopt);
    EXPECT_EQ(dataFolderOrDocuments(), documentsFolder());

    // High scores are then not saved at all ...
    HighScoreList list;
    // False means not saved, yet the entry is in the list in memory.
    EXPECT_FALSE(enterHighScore(list, "Anna", 3));
    EXPECT_EQ(list.entry(1).name, "Anna");

    // ... while statistics go to the documents folder and are found there.
    zorbel::core::GameState game;
    game.players[2].name = "Bernd";
    game.players[2].place = 3;
    game.timesCaptured[2] = 4;
    // No message means success. Third place brings the 2 points found in the totals below.
    EXPECT_EQ(recordStatistics(game, 2), std::nullopt);
    EXPECT_TRUE(QFile::exists(QDir(documentsFolder()).filePath("Bernd.stat")));
    StatisticsTotals totals = readStatisticsTotals("Bernd");
    EXPECT_EQ(totals.games, 1);
    EXPECT_EQ(totals.points, 2);
    EXPECT_EQ(totals.thrownOut, 4);
    QFile::remove(QDir(documentsFolder()).filePath("Bernd.stat"));
}

} // namespace
