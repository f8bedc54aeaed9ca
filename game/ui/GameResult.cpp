/*
 * Decides whether a game ended properly and turns its final state into a JSON file. Seats are
 * numbered from 1, so players[0] is not read.
 */
#include "game/ui/GameResult.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace zorbel::ui {

bool gameFinished(const core::GameState& state) {
    // The count is checked first because it bounds the index in the loop below. A place of 0 means
    // that the seat has not been placed.
    if (state.running || state.playerCount < 1 || state.playerCount > core::kMaxPlayers)
        return false;
    for (int seat = 1; seat <= state.playerCount; ++seat) {
        if (state.players[seat].place == 0)
            return false;
    }
    return true;
}

QByteArray gameResultJson(const core::GameState& state) {
    QJsonArray seats;
    for (int seat = 1; seat <= state.playerCount && seat <= core::kMaxPlayers; ++seat) {
        const core::PlayerSlot& player = state.players[seat];
        seats.append(QJsonObject{{QStringLiteral("seat"), seat},
                                 {QStringLiteral("name"), QString::fromStdString(player.name)},
                                 {QStringLiteral("place"), player.place},
                                 {QStringLiteral("points"), player.points}});
    }
    const QJsonObject result{{QStringLiteral("variant"), static_cast<int>(state.variant)},
                             {QStringLiteral("seats"), seats}};
    return QJsonDocument(result).toJson(QJsonDocument::Indented);
}

bool writeGameResult(const QString& path, const core::GameState& state, QString& error) {
    QSaveFile file(path);
    // The steps stop at the first failure. QSaveFile writes to a temporary file and puts it in
    // place only in commit(), so a failed write leaves an existing result as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(gameResultJson(state)) < 0 ||
        !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace zorbel::ui
