/*
 * Converts a game to a 1186-byte image at fixed offsets and back, and moves that image to and from
 * a scrambled file. Writing fills the image, scrambles it and commits it in one go. Reading checks
 * size, tag and contents in that order, and builds the game in a separate state that replaces the
 * caller's game only after the last check. Failures come back as messages to show, not as
 * exceptions raised here.
 */
#include "game/store/SavedGame.h"

#include "game/core/Figures.h"
#include "game/core/StateCheck.h"
#include "game/store/Scrambling.h"
#include "game/store/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace zorbel::store {

namespace {

using core::GameState;
using core::kMaxFigures;
using core::kMaxPlayers;

constexpr char kTag[] = "kowi12";
constexpr std::size_t kTagSize = 6;
// The offsets follow from the field sizes for four players: names 6 + 4 × 20 = 86, points 86 + 4 ×
// 4 = 102, figures 1132 + 4 × 10 = 1172, capture counts 1177 + 4 × 2 = 1185. Moving one field
// means moving all that follow, and files already saved would no longer load.
constexpr std::size_t kNames = 6;
constexpr std::size_t kNameSize = 20;
constexpr std::size_t kPoints = 86;
// Four bytes, one per seat. The bytes from 106 to 1129 are neither filled nor read here and stay
// zero in a new image.
constexpr std::size_t kComputer = 102;
constexpr std::size_t kPlayerCount = 1130;
constexpr std::size_t kVariant = 1131;
constexpr std::size_t kFigures = 1132;
constexpr std::size_t kPlaces = 1172;
constexpr std::size_t kCurrentPlayer = 1176;
constexpr std::size_t kCaptured = 1177;
constexpr std::size_t kNextPlace = 1185;

// Points only grow: one for a capture or a Pusten credit, at most four for a place. No game
// comes near a million, and from there the game's own additions stay far from the 32-bit limit.
constexpr std::int32_t kMaxPoints = 1'000'000;

// Players and figures count from 1, with two bytes per figure and ten per player: player 2, figure
// 3 is at 1132 + 10 + 4 = 1146.
std::size_t figureOffset(int player, int figure) {
    return kFigures + 10 * (player - 1) + 2 * (figure - 1);
}

// Keeps the lowest 8 bits only, so it suits just the small numbers stored in one byte.
std::uint8_t lowByte(std::int32_t value) {
    return static_cast<std::uint8_t>(value);
}

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

QString sizeMessage(const QString& path, qint64 size) {
    return QStringLiteral("Die Spieldatei \"%1\" ist entweder\r"
                          "defekt oder für diese Version nicht geeignet!\r\r"
                          "Die Datei muß %2 Bytes Länge aufweisen,\r"
                          "hat aber %3 Bytes!")
        .arg(fileNameOf(path))
        .arg(kSavedGameSize)
        .arg(size);
}

// Takes the version from the last two characters of the file's own tag: "kowi11" would ask for
// version 1.1.
QString tagMessage(const QString& path, const SavedGameImage& image) {
    const QString major = fromWindows1252(QByteArrayView(&image[4], 1));
    const QString minor = fromWindows1252(QByteArrayView(&image[5], 1));
    return QStringLiteral("Die Spieldatei \"%1\" ist nicht für diese Version\r"
                          "von Zorbel gedacht.\r"
                          "Um das gespeicherte Spiel spielen zu können, müssen Sie\r"
                          "Zorbel Version %2.%3 besitzen!")
        .arg(fileNameOf(path), major, minor);
}

// The texts go in with one arg call, so a "%2" inside a file name is not taken for a placeholder.
SavedGameResult fileFailure(const QString& path, const QString& action, const QString& reason) {
    return {false, errorMessage(QStringLiteral("Die Spieldatei \"%1\" konnte nicht %2 werden.\r%3")
                                    .arg(fileNameOf(path), action, reason))};
}

QString contentMessage(const QString& path, const QString& reason) {
    return QStringLiteral("Die Spieldatei \"%1\" ist defekt und kann nicht geladen werden:\r%2.")
        .arg(fileNameOf(path), reason);
}

// Places go 1, 2, ... to the players who finished, each with every figure in the goal. The game
// gives the place in the phase after the move, so a game saved between that move and its phase
// holds the current player with every figure in the goal and no place yet; nobody else can be in
// that state. A game everybody finished is over and cannot have been saved.
std::optional<QString> checkPlaces(const GameState& game) {
    // Indexed by the place itself, so element 0 stays unused.
    std::array<bool, kMaxPlayers + 1> given{};
    int finished = 0;
    for (int k = 1; k <= game.playerCount; ++k) {
        const int place = game.players[k].place;
        const bool allInGoal = core::allInGoal(game, k);
        if (place == 0) {
            // Needs currentPlayer to be set already, because only that player may be in the goal
            // without a place.
            if (allInGoal && k != game.currentPlayer)
                return QStringLiteral("Spieler %1 hat alle Figuren im Ziel, aber keinen Platz")
                    .arg(k);
            continue;
        }
        // The range is tested first, which keeps the index into given within bounds. A place above
        // the number of players, or one given twice, is refused.
        if (place > game.playerCount || given[place])
            return QStringLiteral("Spieler %1 hat den ungültigen Platz %2").arg(k).arg(place);
        if (!allInGoal)
            return QStringLiteral("Spieler %1 hat den Platz %2, aber nicht alle Figuren im Ziel")
                .arg(k)
                .arg(place);
        given[place] = true;
        ++finished;
    }
    // As many places as players finished must be given without a gap. With places 1 and 3 taken,
    // finished is 2 and the loop reports the missing place 2.
    for (int place = 1; place <= finished; ++place) {
        if (!given[place])
            return QStringLiteral("der %1. Platz fehlt").arg(place);
    }
    if (finished == game.playerCount)
        return QStringLiteral("alle Spieler sind schon im Ziel");
    return std::nullopt;
}

} // namespace

SavedGameImage makeSavedGameImage(const GameState& game) {
    // Starts as zeros, which ends short names, leaves the seats beyond playerCount empty and keeps
    // unused figure fields at 0, as applySavedGameImage demands.
    SavedGameImage image{};
    std::copy_n(kTag, kTagSize, image.begin());
    image[kVariant] = lowByte(static_cast<std::int32_t>(game.variant));
    image[kPlayerCount] = lowByte(game.playerCount);
    const int figureCount = core::countsOf(game.variant).figures;
    // The limit keeps a player count that is too large from writing past the four seats.
    for (int k = 1; k <= std::min(game.playerCount, kMaxPlayers); ++k) {
        const core::PlayerSlot& player = game.players[k];
        image[kPlaces + k - 1] = lowByte(player.place);
        // Cut after the conversion, since the field counts bytes. A name of 20 or more characters
        // fills it without a closing zero.
        const QByteArray name = toWindows1252(QString::fromStdString(player.name)).left(kNameSize);
        std::copy(name.begin(), name.end(), image.begin() + kNames + kNameSize * (k - 1));
        qToLittleEndian<qint32>(player.points, &image[kPoints + 4 * (k - 1)]);
        image[kComputer + k - 1] = player.isComputer ? 1 : 0;
        qToLittleEndian<quint16>(static_cast<quint16>(game.timesCaptured[k]),
                                 &image[kCaptured + 2 * (k - 1)]);
        for (int j = 1; j <= figureCount; ++j)
            qToLittleEndian<quint16>(static_cast<quint16>(player.figures[j]),
                                     &image[figureOffset(k, j)]);
    }
    image[kCurrentPlayer] = lowByte(game.currentPlayer);
    image[kNextPlace] = lowByte(game.nextPlace);
    return image;
}

// Refuses at the first value that does not fit, with a reason that contentMessage puts into its
// sentence. The counts and the variant are checked first because the loops, indexes and the board
// depend on them.
std::optional<QString> applySavedGameImage(const SavedGameImage& image, GameState& game) {
    const int playerCount = image[kPlayerCount];
    const int variant = image[kVariant];
    const int currentPlayer = image[kCurrentPlayer];
    if (playerCount < 1 || playerCount > kMaxPlayers)
        return QStringLiteral("ungültige Spielerzahl %1").arg(playerCount);
    if (!core::isValidVariant(variant))
        return QStringLiteral("unbekannte Spielvariante %1").arg(variant);
    if (currentPlayer < 1 || currentPlayer > playerCount)
        return QStringLiteral("ungültiger Spieler am Zug %1").arg(currentPlayer);

    // Built aside, so that a refused file leaves the running game as it is, and from nothing:
    // a loaded game is played on this computer alone, whatever game ran before.
    GameState loaded;
    loaded.variant = static_cast<core::Variant>(variant);
    // Must come before the seats are read: the board gives the figure count that the loop below
    // compares with.
    core::buildBoard(loaded.board, loaded.variant);
    loaded.playerCount = playerCount;
    for (int k = 1; k <= playerCount; ++k) {
        const int computer = image[kComputer + k - 1];
        if (computer > 1)
            return QStringLiteral("ungültige Computer-Markierung bei Spieler %1").arg(k);
        core::PlayerSlot player;
        player.place = image[kPlaces + k - 1];
        // The field size is passed as the limit because a full 20-byte name has no zero to stop
        // at.
        player.name =
            fromZeroTerminatedWindows1252(
                QByteArrayView(&image[kNames + kNameSize * (k - 1)], kNameSize), kNameSize)
                .toStdString();
        player.points = qFromLittleEndian<qint32>(&image[kPoints + 4 * (k - 1)]);
        // Checked before the game adds to it; a negative number here would also mean a damaged
        // file.
        if (player.points < 0 || player.points > kMaxPoints)
            return QStringLiteral("Spieler %1 hat unmögliche %2 Punkte").arg(k).arg(player.points);
        player.isComputer = computer == 1;
        // Reads all figure fields, also those this variant does not use, so that a leftover figure
        // is noticed and not silently dropped.
        for (int j = 1; j <= kMaxFigures; ++j) {
            player.figures[j] = qFromLittleEndian<quint16>(&image[figureOffset(k, j)]);
            if (j > loaded.board.figureCount && player.figures[j] != 0)
                return QStringLiteral("Spieler %1 hat eine Figur %2 zu viel").arg(k).arg(j);
        }
        loaded.players[k] = std::move(player);
        loaded.timesCaptured[k] = qFromLittleEndian<quint16>(&image[kCaptured + 2 * (k - 1)]);
    }
    // Looks at all seats together, so it has to wait until the loop has filled them.
    if (!core::checkFigurePositions(loaded).empty())
        return QStringLiteral("die Figuren stehen nicht regelgerecht auf dem Spielbrett");
    loaded.currentPlayer = currentPlayer;
    if (const std::optional<QString> reason = checkPlaces(loaded))
        return reason;

    loaded.running = true;
    // Counted anew from the places; the byte at kNextPlace is written but not read. Places 0, 2,
    // 1, 0 give 1 + 2 = 3.
    loaded.nextPlace = 1;
    for (int k = 1; k <= playerCount; ++k)
        loaded.nextPlace += loaded.players[k].place > 0 ? 1 : 0;
    // The caller sets the phase the game goes on with (resumingPhase).
    loaded.phase = core::TurnPhase::Idle;
    // The turn's passing state is not in the file, so rolls, pending moves and Pusten start from
    // their resting values.
    loaded.clickMode = core::ClickMode::None;
    loaded.rollAttempt = 0;
    loaded.diceArmed = false;
    loaded.moveDone = false;
    loaded.moving = false;
    loaded.pustenFigure = 0;
    loaded.pustenVictim = 0;
    loaded.captureMade = false;
    loaded.stepBackCount = 0;
    // The only write to the caller's game, after every check has passed.
    game = std::move(loaded);
    return std::nullopt;
}

// To be asked before saving: writeSavedGame itself does not look at whether a game is running.
std::optional<StoreMessage> refuseSavingWithoutGame(const GameState& game) {
    if (game.running)
        return std::nullopt;
    return noticeMessage(QStringLiteral("Es läuft kein Spiel - Speichern nicht möglich"));
}

SavedGameResult writeSavedGame(const QString& path, const GameState& game) {
    SavedGameImage image = makeSavedGameImage(game);
    scrambleBytes(image);
    // The target file changes only at commit, so a failed save keeps the earlier one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(image.data()), image.size()) !=
            static_cast<qint64>(image.size()) ||
        !file.commit()) {
        return fileFailure(path, QStringLiteral("geschrieben"), file.errorString());
    }
    return {true, noticeMessage(QStringLiteral("Spiel wurde gespeichert"))};
}

SavedGameResult readSavedGame(const QString& path, GameState& game) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fileFailure(path, QStringLiteral("gelesen"), file.errorString());
    }
    // An exact match, before reading: a longer file is refused as well as a shorter one.
    if (file.size() != static_cast<qint64>(kSavedGameSize))
        return {false, errorMessage(sizeMessage(path, file.size()))};
    SavedGameImage image{};
    if (file.read(reinterpret_cast<char*>(image.data()), image.size()) !=
        static_cast<qint64>(image.size())) {
        return fileFailure(path, QStringLiteral("gelesen"), file.errorString());
    }
    file.close();
    unscrambleBytes(image);

    // The tag is scrambled along with the rest, so it can be compared only now. It is checked
    // before the contents, so that a file of another version gets the version message and not one
    // about damage.
    if (!std::equal(image.begin(), image.begin() + kTagSize, kTag))
        return {false, errorMessage(tagMessage(path, image))};
    if (const std::optional<QString> reason = applySavedGameImage(image, game))
        return {false, errorMessage(contentMessage(path, *reason))};
    // Describes the game just loaded, because game has been replaced by this point.
    return {true, loadedGameMessage(game)};
}

StoreMessage loadedGameMessage(const GameState& game) {
    QString text = QStringLiteral("Spiel wurde geladen.\rTeilnehmner:\r");
    for (int k = 1; k <= game.playerCount; ++k) {
        text += QString::fromStdString(game.players[k].name);
        if (game.players[k].isComputer)
            text += QStringLiteral(" (Computer)");
        text += u'\r';
    }
    // Uses the current player, so currentPlayer must be a valid seat.
    text += QStringLiteral("\r\r") + QString::fromStdString(game.current().name) +
            QStringLiteral(" ist nun am Zug");
    return noticeMessage(text);
}

} // namespace zorbel::store
