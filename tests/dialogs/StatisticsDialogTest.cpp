/*
 * Checks the statistics dialog against real files in the data folder: record writes finished
 * games, fillList or showStatistics reads them into the player list, and the selected row decides
 * which totals are shown. Without files the list holds one placeholder row, which counts as no
 * player. The dialog does not follow the files by itself, so games recorded later need another
 * fill before they appear.
 */
#include "game/ui/dialogs/StatisticsDialog.h"

#include "game/store/DataFolder.h"
#include "game/store/Statistics.h"
#include "tests/dialogs/DialogTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {

class StatisticsDialogTest : public FreshDialogTest {
protected:
    // Each pair is one game: the place reached and the pieces captured. recordStatistics must
    // return something that converts to false, otherwise it failed. The ASSERT leaves only this
    // helper, not the calling test.
    static void record(const QString& name, std::initializer_list<std::pair<int, int>> games) {
        for (const auto& [place, captured] : games)
            ASSERT_FALSE(zorbel::store::recordStatistics(name, place, captured));
    }

    static QString fileOf(const QString& name) {
        return QDir(zorbel::store::dataFolder()).filePath(zorbel::store::statisticsFileName(name));
    }

    QStringList listed() const {
        QStringList names;
        for (int row = 0; row < dialog_.playerList()->count(); ++row)
            names << dialog_.playerList()->itemText(row);
        return names;
    }

    zorbel::ui::dialogs::StatisticsDialog dialog_;
};

TEST_F(StatisticsDialogTest, ShowsThePlayersTotalsInTheDisplays) {
    // Places 1, 1, 3 and 4 become the counts {2, 0, 1, 1}, and the captures add up to 2 + 0 + 5 +
    // 1 = 8. A place earns 5 minus its number in points, hence 4 + 4 + 2 + 1 = 11, and 3 for
    // Anna's second place.
    record(QStringLiteral("Hans M."), {{1, 2}, {1, 0}, {3, 5}, {4, 1}});
    record(QStringLiteral("Anna"), {{2, 3}});
    dialog_.fillList();
    // Anna comes first although her game was recorded last.
    EXPECT_EQ(listed(), (QStringList{"Anna", "Hans M."}));
    EXPECT_EQ(dialog_.playerList()->currentIndex(), 0);
    zorbel::store::StatisticsTotals anna;
    anna.games = 1;
    anna.points = 3;
    anna.places = {0, 1, 0, 0};
    anna.thrownOut = 3;
    EXPECT_EQ(dialog_.shownTotals(), anna);

    // Changing the row is enough to refresh the displays; no new fill is needed.
    dialog_.playerList()->setCurrentIndex(1);
    zorbel::store::StatisticsTotals hans;
    hans.games = 4;
    hans.points = 11;
    hans.places = {2, 0, 1, 1};
    hans.thrownOut = 8;
    EXPECT_EQ(dialog_.shownTotals(), hans);
}

TEST_F(StatisticsDialogTest, WithoutFilesTheListSaysNoDataAndDeletingDoesNothing) {
    dialog_.fillList();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Keine Daten")});
    EXPECT_EQ(dialog_.shownTotals(), zorbel::store::StatisticsTotals{});
    clickButton(dialog_, "deleteButton");
    // The placeholder row must not lead to a question, since there is no file to delete.
    EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(StatisticsDialogTest, DeletingAsksFirstAndRemovesThePlayersFile) {
    record(QStringLiteral("Anna"), {{1, 0}});
    record(QStringLiteral("Bert"), {{2, 0}, {1, 1}});
    dialog_.fillList();
    dialog_.playerList()->setCurrentIndex(1);

    // Only the first question is answered with No. The later clicks have no scripted answer and
    // are expected to delete.
    boxes_.answers = {zorbel::core::MessageAnswer::No};
    clickButton(dialog_, "deleteButton");
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text,
              QStringLiteral("Wollen Sie die Statistik für diesen Spieler wirklich löschen?"));
    EXPECT_EQ(boxes_.boxes[0].caption, QStringLiteral("Frage"));
    EXPECT_EQ(boxes_.boxes[0].buttons, zorbel::core::MessageButtons::YesNo);
    EXPECT_TRUE(QFile::exists(fileOf(QStringLiteral("Bert"))));

    clickButton(dialog_, "deleteButton");
    EXPECT_FALSE(QFile::exists(fileOf(QStringLiteral("Bert"))));
    EXPECT_TRUE(QFile::exists(fileOf(QStringLiteral("Anna"))));
    // A deletion refills the list at once, and the displays move on to the player who is left.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Anna")});
    EXPECT_EQ(dialog_.shownTotals().games, 1);

    clickButton(dialog_, "deleteButton");
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Keine Daten")});
    EXPECT_EQ(dialog_.shownTotals(), zorbel::store::StatisticsTotals{});
}

TEST_F(StatisticsDialogTest, ShowStatisticsFillsTheListAnewAtEachOpening) {
    QStringList first;
    whenModal([&](QWidget&) {
        first = listed();
        clickButton(dialog_, "closeButton");
    });
    dialog_.showStatistics();
    // Recorded while the dialog is closed, so Clara can only appear if the second opening reads
    // the files again.
    record(QStringLiteral("Clara"), {{1, 0}});
    QStringList second;
    int games = 0;
    whenModal([&](QWidget&) {
        second = listed();
        games = dialog_.shownTotals().games;
        clickButton(dialog_, "closeButton");
    });
    dialog_.showStatistics();
    EXPECT_EQ(first, QStringList{QStringLiteral("Keine Daten")});
    EXPECT_EQ(second, QStringList{QStringLiteral("Clara")});
    EXPECT_EQ(games, 1);
    EXPECT_EQ(dialog_.size(), zorbel::ui::dialogs::StatisticsDialog::kDialogSize);
}

} // namespace
