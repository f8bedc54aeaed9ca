/*
 * Turns a played game's outcome into test expectations. The outcome's agreement is checked first,
 * and a disagreement ends the check with the failure report. A killed leader leaves only the
 * reporting time to print, while any other game has its result JSON checked seat by seat against
 * the names expected from the setup.
 */
#include "tests/play/ResultCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

namespace play {

QDir gamesFolder() {
    const QDir home(qEnvironmentVariable("HOME", QDir::tempPath()));
    home.mkpath(QStringLiteral("games"));
    return QDir(home.filePath(QStringLiteral("games")));
}

void expectCompleteResult(const QByteArray& json, int variant, const QStringList& names) {
    // Unreadable JSON gives an empty object here, so the variant reads as -1 and the seats as an
    // empty array.
    const QJsonObject result = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(result.value(QStringLiteral("variant")).toInt(-1), variant);
    const QJsonArray seats = result.value(QStringLiteral("seats")).toArray();
    // Must stop here on a mismatch, because the loop indexes names by seat.
    ASSERT_EQ(seats.size(), names.size()) << json.toStdString();
    std::set<int> places;
    for (qsizetype i = 0; i < seats.size(); ++i) {
        const QJsonObject seat = seats[i].toObject();
        const int place = seat.value(QStringLiteral("place")).toInt();
        EXPECT_EQ(seat.value(QStringLiteral("seat")).toInt(), i + 1);
        EXPECT_EQ(seat.value(QStringLiteral("name")).toString(), names[i]);
        // First place needs at least 4 points, third at least 2.
        EXPECT_GE(seat.value(QStringLiteral("points")).toInt(), 5 - place);
        places.insert(place);
    }
    // Distinct places, as many as names, with lowest 1 and highest the count, leave no gaps: three
    // players hold exactly 1, 2 and 3.
    EXPECT_EQ(places.size(), std::size_t(names.size()));
    EXPECT_EQ(*places.begin(), 1);
    EXPECT_EQ(*places.rbegin(), int(names.size()));
}

void expectOutcome(const GameSetup& setup, const GameOutcome& outcome) {
    SCOPED_TRACE(setup.name.toStdString());
    EXPECT_TRUE(outcome.agreed) << outcome.failure.toStdString();
    if (!outcome.agreed)
        return;
    std::cout << setup.name.toStdString() << ": " << outcome.seconds << " s";
    if (setup.mishap == GameSetup::Mishap::LeaderKilled) {
        std::cout << ", the lost leader reported after " << outcome.lossReportSeconds << " s\n";
        return;
    }
    std::cout << "\n";
    const QStringList computerSeats = setup.leaderSeats.contains(QLatin1String("computer:"))
                                          ? QStringList{QStringLiteral("Robo")}
                                          : QStringList{};
    // The computer seat comes before the joiners: "computer:Robo,remote,remote" with Anna and Bert
    // expects Robo, Anna, Bert.
    expectCompleteResult(outcome.result, setup.variant, computerSeats + setup.joiners);
}

} // namespace play
