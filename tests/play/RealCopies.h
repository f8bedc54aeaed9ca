#pragma once

#include "platform/RegistryHive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace play {

// Runs the events of the test's own process (the copies' output comes in through them) until
// the condition holds; false when the time ran out first.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds);

// One real plimp process with a home, settings and data folders of its own, playing by itself
// (--autoplay) and ending after the game (--quit-at-end) with its result in a file of its own.
class PlimpCopy {
public:
    // The clock is the game's: the copy notes on it when it ended.
    PlimpCopy(QString label, const QDir& root, const QElapsedTimer& clock);
    ~PlimpCopy();
    PlimpCopy(const PlimpCopy&) = delete;
    PlimpCopy& operator=(const PlimpCopy&) = delete;

    // A game setting ("Animationen", "Nein") in the copy's registry, before it starts.
    void preset(const QString& name, const QString& value);
    // Starts the program (this build's plimp unless another is named).
    void start(const QStringList& gameArguments, const QString& program = {});
    // Starts it once more as before, in the same home; its output goes on in the same file.
    void restart();
    // kill -9.
    void kill();
    bool isRunning() const;
    // Reads what the copy wrote to standard error so far (kept in a file beside its home).
    void collectOutput();

    const QString& label() const { return label_; }
    // The file that takes the copy's standard error as it writes it.
    const QString& logPath() const { return logPath_; }
    // When the copy ended, in milliseconds on the game's clock; -1 while it runs.
    qint64 endedAt() const { return endedAt_; }
    // The exit status once it ended normally.
    std::optional<int> exitStatus() const;
    QString errorOutput() const { return QString::fromLocal8Bit(errors_); }
    // The last line the copy's status line showed (or the join dialog's status list).
    QString lastStatusLine() const;
    // The first capture of the first output line matching the pattern, once there is one.
    std::optional<QString> outputMatch(const QRegularExpression& pattern) const;
    qsizetype countMatches(const QRegularExpression& pattern) const;
    // The result file's bytes; empty until the copy wrote it.
    QByteArray result() const;
    // Its status, last status line and the end of its standard error, for a failure report.
    QString report() const;

private:
    QString label_;
    QString home_;
    QString resultPath_;
    QString logPath_;
    platform::RegistryHive settings_;
    const QElapsedTimer& clock_;
    std::unique_ptr<QProcess> process_;
    QStringList arguments_;
    QString program_;
    QByteArray errors_;
    qint64 endedAt_ = -1;
};

// The jitter proxy between the joining copies and the leader.
class JitterProxyProcess {
public:
    ~JitterProxyProcess();
    // Starts the proxy towards the target port; its own port, or nothing when it did not start.
    std::optional<std::uint16_t> start(std::uint16_t targetPort, std::uint64_t seed);

private:
    QProcess process_;
};

// How a game between real copies is set up: the leader's seats (its computer seats and the
// remote seats the joining copies take, in order), the joining copies' names, the variant and
// whether the joining copies talk to the leader through the jitter proxy.
struct GameSetup {
    // What befalls the copies mid-game: the first joining copy is killed (and started again a
    // few seconds later), or the leader is.
    enum class Mishap { None, JoinerKilled, JoinerRestarted, LeaderKilled };

    QString name{};
    QString leaderSeats{};
    QStringList joiners{};
    int variant = 3;
    bool throughProxy = false;
    std::uint64_t seed = 1;
    // Figures hop field by field, as by default; without, a game takes less time.
    bool animations = true;
    // Another build's plimp, for a game between two builds: it leads when otherLeads, else it
    // plays every joining copy. Empty: this build's on every side.
    QString otherProgram{};
    bool otherLeads = false;
    // Runs once the leader listens, before anyone joins.
    std::function<void(std::uint16_t leaderPort)> beforeJoining = {};
    Mishap mishap = Mishap::None;
    // Where the joining copies find the leader: its IPv4 or IPv6 loopback address ("::1").
    QString leaderHost = QStringLiteral("127.0.0.1");
};

struct GameOutcome {
    bool agreed = false;           // every copy ended with status 0 and the same result
    QString failure;               // what went wrong, with every copy's report
    double seconds = 0;            // from the leader's start to the last copy's end
    QByteArray result;             // the agreed result
    double joinAnswerSeconds = -1; // from the first joiner's start to the leader's first answer
    // A killed leader: how long the joining copies took to say so, the slowest of them.
    double lossReportSeconds = -1;
};

// A game between one leading and several joining real copies, each in its own folder under the
// root.
class RealGame {
public:
    static constexpr int kStartMilliseconds = 30000;
    // A game in which no copy writes a line for this long has frozen.
    static constexpr int kStillMilliseconds = 120000;
    // Mishaps come once the leader has shown this many status lines.
    static constexpr int kMishapStatusLines = 40;
    static constexpr int kRestartPauseMilliseconds = 5000;
    // A joining copy must report a lost leader within this time.
    static constexpr int kLossReportMilliseconds = 10000;

    RealGame(GameSetup setup, const QDir& root);

    // Starts the leader (and the proxy), disturbs it if the setup says so, and starts the
    // joining copies one after the other, each once the one before is seated. False, with the
    // failure noted for check(), when a step did not come about in time.
    bool start();
    // One look at the copies: the outcome once every copy has ended (the results compared),
    // the game stood still for too long, or the start failed.
    std::optional<GameOutcome> check();
    // Ends the copies of a game that is not over yet.
    GameOutcome stop(const QString& why);
    // Starts everything and plays the game to its end.
    GameOutcome play(int timeoutMilliseconds);
    const GameSetup& setup() const { return setup_; }
    // Since the leader started.
    qint64 elapsedMilliseconds() const { return clock_.elapsed(); }
    // The leader first, then the joining copies in the order they were started.
    std::vector<PlimpCopy*> copies() const;

private:
    bool startLeader();
    bool startJoiners();
    QString leaderAddress() const;
    void presetSettings(PlimpCopy& copy) const;
    GameOutcome failed(const QString& what);
    // Brings about the setup's mishap when its time has come.
    void advanceMishap();
    // A game whose leader was killed, once the joining copies have ended.
    std::optional<GameOutcome> lostLeaderOutcome();
    void watchForLostLeader();
    // Every copy still in the game ended well and with the leader's result.
    std::optional<GameOutcome> compareResults(const std::vector<PlimpCopy*>& all);

    GameSetup setup_;
    QDir root_;
    QElapsedTimer clock_;
    std::unique_ptr<PlimpCopy> leader_;
    std::vector<std::unique_ptr<PlimpCopy>> joiners_;
    JitterProxyProcess proxy_;
    std::uint16_t leaderPort_ = 0;
    std::uint16_t joinPort_ = 0;
    double joinAnswerSeconds_ = -1;
    QString failure_;
    QElapsedTimer lastLine_;
    qint64 written_ = -1;
    enum class MishapStage { Waiting, Restarting, Done } mishapStage_ = MishapStage::Waiting;
    qint64 mishapAt_ = -1;
    // Per joining copy: how long after the leader's end it said so; -1 until it has.
    std::vector<qint64> lossSeenAfter_;
};

// The setups every change to network play must survive: a Dreier-Quickie of three copies over
// plain loopback and through the jitter proxy, with a computer seat on the leader and without
// any seat of the leader's own.
std::vector<GameSetup> standardSetups(std::uint64_t seed);

// Plays the games at the same time: each starts once the one before has all its copies seated,
// and all must end within the time. The outcomes come in the order of the games.
std::vector<GameOutcome> playTogether(const std::vector<GameSetup>& setups, const QDir& root,
                                      int timeoutMilliseconds);
// Watches started games until each is over, has frozen or the time ran out.
std::vector<GameOutcome> finishTogether(const std::vector<RealGame*>& games,
                                        int timeoutMilliseconds);

} // namespace play
