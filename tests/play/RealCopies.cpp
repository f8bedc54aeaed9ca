#include "tests/play/RealCopies.h"

#include "game/net/LeaderAddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <algorithm>

namespace play {
namespace {

constexpr int kReportLines = 25;
// Bounds the wait after a kill, so that a process that will not go away cannot hang the test.
constexpr int kKillWaitMilliseconds = 5000;

const QRegularExpression kListening(QStringLiteral("wartet an Port (\\d+)"));
// Has to be applied line by line: without the multiline option $ matches only at the end of the
// whole text.
const QRegularExpression kStatusLine(QStringLiteral("\\] (?:Status|Anmeldung): (.*)$"));

// The name is escaped so that a dot or bracket in it stands for itself and adds no capture group,
// which outputMatch() would return in place of the whole match.
QString seatedLine(const QString& name) {
    return QStringLiteral("Spieler \\d: ") + QRegularExpression::escape(name) +
           QStringLiteral(" von");
}

} // namespace

// The condition is tested before the time, so one that already holds succeeds even with a timeout
// of 0, and one that comes true during the last sleep still counts. The condition runs about every
// 10 ms and should be cheap.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMilliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() returns at once when nothing is pending; without the sleep the loop
        // would keep a processor busy that the copies need.
        QThread::msleep(10);
    }
    return true;
}

// --- One copy ---------------------------------------------------------------------------------

PlimpCopy::PlimpCopy(QString label, const QDir& root, const QElapsedTimer& clock)
    : label_(std::move(label))
    , home_(root.filePath(label_))
    , resultPath_(root.filePath(label_ + QStringLiteral("-result.json")))
    , logPath_(root.filePath(label_ + QStringLiteral(".log")))
    , clock_(clock) {
    // Leftovers of an earlier run under the same label go first: an old result file could pass for
    // this game's, and old log lines could match the patterns the start waits for.
    QDir(home_).removeRecursively();
    QFile::remove(resultPath_);
    QFile::remove(logPath_);
    QDir().mkpath(home_);
}

// Ends the process while the members still exist, because the finished handler writes endedAt_ and
// reads the game's clock, and kill() appends to errors_.
PlimpCopy::~PlimpCopy() {
    kill();
}

// Changes only the hive in memory. start() turns it into a file, so a value set after that does
// not reach the copy.
void PlimpCopy::preset(const QString& name, const QString& value) {
    settings_.setValue(QStringLiteral("Software\\Ostrak-Software\\Wimbo98\\Daten"), name, value);
}

void PlimpCopy::start(const QStringList& gameArguments, const QString& program) {
    arguments_ = gameArguments;
    program_ = program;
    restart();
}

void PlimpCopy::restart() {
    const QString registry = home_ + QStringLiteral("/config/zorbel/registry");
    QDir().mkpath(registry);
    QFile hive(registry + u'/' + platform::rootKeyName(platform::RootKey::CurrentUser) +
               QStringLiteral(".reg"));
    if (hive.open(QIODevice::WriteOnly))
        hive.write(settings_.toBytes());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home_);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_ + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_ + QStringLiteral("/data"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    // Where a joining copy keeps its rejoin token: the copy's own, across a restart.
    const QString runtime = home_ + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(environment);
    process_->setWorkingDirectory(home_);
    process_->setStandardOutputFile(QProcess::nullDevice());
    // A file outlives the test: the copies' lines stay for a look after a failure.
    process_->setStandardErrorFile(logPath_, QIODevice::Append);
    endedAt_ = -1;
    QObject::connect(process_.get(), &QProcess::finished, [this] { endedAt_ = clock_.elapsed(); });
    process_->start(program_.isEmpty() ? QStringLiteral(PLIMP_PROGRAM) : program_,
                    arguments_ + QStringList{QStringLiteral("--autoplay"),
                                             QStringLiteral("--result"), resultPath_,
                                             QStringLiteral("--quit-at-end")});
}

void PlimpCopy::kill() {
    if (!process_ || process_->state() == QProcess::NotRunning)
        return;
    // The wait also delivers the finished signal, which sets endedAt_. The log is read only
    // afterwards, so that the copy's last lines are in the report.
    process_->kill();
    process_->waitForFinished(kKillWaitMilliseconds);
    collectOutput();
}

// A process that is still starting counts as running. The state changes only as events are
// processed, so a loop around this has to go through pumpUntil().
bool PlimpCopy::isRunning() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

// The number of bytes already held is also the place to read on from: with 120 bytes in errors_
// and 150 in the file, the last 30 are appended. errors_ must therefore never be trimmed. As long
// as there is no file, nothing changes.
void PlimpCopy::collectOutput() {
    QFile log(logPath_);
    if (log.open(QIODevice::ReadOnly) && log.seek(errors_.size()))
        errors_ += log.readAll();
}

// Nothing stands for several cases: not started, still running, crashed or killed. Comparing it
// with 0 gives unequal, which check() relies on.
std::optional<int> PlimpCopy::exitStatus() const {
    if (!process_ || isRunning() || process_->exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process_->exitCode();
}

// Searches from the end of what collectOutput() has read. A line ending in "] Anmeldung: Schicke
// meinen Namen" gives "Schicke meinen Namen"; without a matching line the result is empty.
QString PlimpCopy::lastStatusLine() const {
    const QStringList lines = errorOutput().split(u'\n', Qt::SkipEmptyParts);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const QRegularExpressionMatch match = kStatusLine.match(*line);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

std::optional<QString> PlimpCopy::outputMatch(const QRegularExpression& pattern) const {
    const QRegularExpressionMatch match = pattern.match(errorOutput());
    if (!match.hasMatch())
        return std::nullopt;
    // A pattern with a group gives the group, as kListening gives the port's digits; one without,
    // as from seatedLine(), gives the whole match and serves as a yes or no.
    return match.captured(pattern.captureCount() > 0 ? 1 : 0);
}

qsizetype PlimpCopy::countMatches(const QRegularExpression& pattern) const {
    qsizetype count = 0;
    for (auto it = pattern.globalMatch(errorOutput()); it.hasNext(); it.next())
        ++count;
    return count;
}

QByteArray PlimpCopy::result() const {
    QFile file(resultPath_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString PlimpCopy::report() const {
    QString state = QStringLiteral("still running");
    if (process_ && !isRunning())
        state = process_->exitStatus() == QProcess::NormalExit
                    ? QStringLiteral("exit status %1").arg(process_->exitCode())
                    : QStringLiteral("crashed or killed");
    const QStringList lines = errorOutput().split(u'\n', Qt::SkipEmptyParts);
    // Of 40 lines mid(15) keeps the last 25; with 10 lines the difference is -15 and the maximum
    // makes it 0, so all stay.
    const QStringList tail = lines.mid(std::max<qsizetype>(0, lines.size() - kReportLines));
    // One arg() call with all four texts fills the places in a single pass. Chained calls would
    // also replace a %1 that happens to stand in the log.
    return QStringLiteral("== %1: %2; last status line: \"%3\"\n%4\n")
        .arg(label_, state, lastStatusLine(), tail.join(u'\n'));
}

// --- The proxy --------------------------------------------------------------------------------

JitterProxyProcess::~JitterProxyProcess() {
    // A QProcess destroyed while its process runs complains and waits by itself; ending it here
    // keeps that wait within the limit.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(kKillWaitMilliseconds);
    }
}

// The proxy's first line of standard output has to be its port and nothing else. This blocks
// without processing events, which the copies tolerate because they write to files.
std::optional<std::uint16_t> JitterProxyProcess::start(std::uint16_t targetPort,
                                                       std::uint64_t seed) {
    process_.start(QStringLiteral(JITTER_PROXY_PROGRAM),
                   {QStringLiteral("--target"), QStringLiteral("127.0.0.1:%1").arg(targetPort),
                    QStringLiteral("--seed"), QString::number(seed)});
    if (!process_.waitForReadyRead(RealGame::kStartMilliseconds))
        return std::nullopt;
    bool ok = false;
    const int port = QString::fromLatin1(process_.readLine()).trimmed().toInt(&ok);
    // The range is checked before the cast, which would otherwise turn 70000 into 4464.
    if (!ok || port <= 0 || port > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

// --- A game -----------------------------------------------------------------------------------

RealGame::RealGame(GameSetup setup, const QDir& root)
    : setup_(std::move(setup))
    , root_(root.filePath(setup_.name)) {
    // The setup's name is the folder, so games under one root need different names: a second game
    // of the same name would wipe the homes of the first.
    QDir().mkpath(root_.path());
}

bool RealGame::startLeader() {
    // Both clocks run before the copy exists: the copy keeps a reference to clock_, and the game's
    // seconds count from here.
    clock_.start();
    lastLine_.start();
    leader_ = std::make_unique<PlimpCopy>(QStringLiteral("leader"), root_, clock_);
    presetSettings(*leader_);
    // No fixed port is asked for, as several games run at once; the real one comes from the
    // leader's own line below.
    leader_->start({QStringLiteral("--lead"), QStringLiteral("--variant"),
                    QString::number(setup_.variant), QStringLiteral("--seats"), setup_.leaderSeats,
                    QStringLiteral("--port"), QStringLiteral("0")},
                   setup_.otherLeads ? setup_.otherProgram : QString());
    std::optional<QString> port;
    // Also stops when the leader has ended, so a crash does not cost the full 30 seconds. The
    // wait's result therefore says nothing about success; only port does.
    pumpUntil(
        [&] {
            leader_->collectOutput();
            port = leader_->outputMatch(kListening);
            return port || !leader_->isRunning();
        },
        kStartMilliseconds);
    if (!port) {
        failure_ = QStringLiteral("the leader does not listen");
        return false;
    }
    leaderPort_ = static_cast<std::uint16_t>(port->toInt());
    // The joiners' port is kept apart from the leader's: beforeJoining is given the leader's own
    // port even when the joiners go through the proxy.
    joinPort_ = leaderPort_;
    if (setup_.throughProxy) {
        const auto proxyPort = proxy_.start(leaderPort_, setup_.seed);
        if (!proxyPort) {
            failure_ = QStringLiteral("the jitter proxy did not start");
            return false;
        }
        joinPort_ = *proxyPort;
    }
    return true;
}

bool RealGame::startJoiners() {
    for (const QString& name : setup_.joiners) {
        QElapsedTimer asked;
        asked.start();
        auto& joiner = joiners_.emplace_back(std::make_unique<PlimpCopy>(name, root_, clock_));
        presetSettings(*joiner);
        joiner->start({QStringLiteral("--join"), leaderAddress(), QStringLiteral("--name"), name},
                      setup_.otherLeads ? QString() : setup_.otherProgram);
        // Seated in the order they ask: the next one asks once this one has its seat.
        const QRegularExpression seated(seatedLine(name));
        const QRegularExpression answered(QStringLiteral("Anmeldung: Schicke meinen Namen"));
        const bool ok = pumpUntil(
            [&] {
                leader_->collectOutput();
                joiner->collectOutput();
                if (joinAnswerSeconds_ < 0 && joiner->outputMatch(answered))
                    joinAnswerSeconds_ = double(asked.elapsed()) / 1000;
                return leader_->outputMatch(seated) || !joiner->isRunning() ||
                       !leader_->isRunning();
            },
            kStartMilliseconds);
        if (!ok || !leader_->outputMatch(seated)) {
            failure_ = QStringLiteral("%1 was not seated").arg(name);
            return false;
        }
    }
    return true;
}

// The proxy listens on IPv4 loopback; an IPv6 address with a port goes in brackets.
QString RealGame::leaderAddress() const {
    const QString host = setup_.throughProxy ? QStringLiteral("127.0.0.1") : setup_.leaderHost;
    return QString::fromStdString(zorbel::net::leaderAddressText({host.toStdString(), joinPort_}));
}

void RealGame::presetSettings(PlimpCopy& copy) const {
    copy.preset(QStringLiteral("Animationen"),
                setup_.animations ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

// The leader comes first, then the joiners in the order they were started. The pointers stay owned
// by the game.
std::vector<PlimpCopy*> RealGame::copies() const {
    std::vector<PlimpCopy*> copies;
    if (leader_)
        copies.push_back(leader_.get());
    for (const auto& joiner : joiners_)
        copies.push_back(joiner.get());
    return copies;
}

std::optional<GameOutcome> RealGame::check() {
    if (!failure_.isEmpty())
        return failed(failure_);
    const std::vector<PlimpCopy*> all = copies();
    qint64 written = 0;
    bool anyRunning = false;
    for (PlimpCopy* copy : all) {
        copy->collectOutput();
        written += copy->errorOutput().size();
        anyRunning = anyRunning || copy->isRunning();
    }
    if (written != written_) {
        written_ = written;
        lastLine_.restart();
    }
    advanceMishap();
    if (anyRunning) {
        // A game whose copies all keep still has frozen: nothing moves without a line.
        if (lastLine_.elapsed() > kStillMilliseconds)
            return failed(QStringLiteral("no copy wrote a line for %1 s: the game stands still")
                              .arg(kStillMilliseconds / 1000));
        return std::nullopt;
    }
    if (setup_.mishap == GameSetup::Mishap::LeaderKilled)
        return lostLeaderOutcome();
    return compareResults(all);
}

std::optional<GameOutcome> RealGame::lostLeaderOutcome() {
    GameOutcome outcome;
    for (std::size_t i = 0; i < joiners_.size(); ++i) {
        const PlimpCopy& joiner = *joiners_[i];
        if (lossSeenAfter_[i] < 0)
            return failed(joiner.label() + QStringLiteral(" did not say that the leader is gone"));
        if (joiner.exitStatus() != 1)
            return failed(joiner.label() + QStringLiteral(" did not end with status 1"));
        outcome.lossReportSeconds =
            std::max(outcome.lossReportSeconds, double(lossSeenAfter_[i]) / 1000);
    }
    if (outcome.lossReportSeconds * 1000 > kLossReportMilliseconds)
        return failed(QStringLiteral("the leader's loss was reported after %1 s")
                          .arg(outcome.lossReportSeconds));
    outcome.agreed = true;
    outcome.seconds = double(clock_.elapsed()) / 1000;
    return outcome;
}

std::optional<GameOutcome> RealGame::compareResults(const std::vector<PlimpCopy*>& all) {
    const bool firstJoinerGone = setup_.mishap == GameSetup::Mishap::JoinerKilled;
    for (PlimpCopy* copy : all) {
        if (firstJoinerGone && copy == joiners_.front().get())
            continue;
        if (copy->exitStatus() != 0)
            return failed(copy->label() + QStringLiteral(" did not end well"));
        if (QJsonDocument::fromJson(copy->result()).isNull())
            return failed(copy->label() + QStringLiteral(" wrote no result"));
        if (copy->result() != leader_->result())
            return failed(copy->label() + QStringLiteral(" disagrees with the leader"));
    }
    const QString joiner = setup_.joiners.value(0);
    const bool computerTookOver =
        leader_
            ->outputMatch(QRegularExpression(QStringLiteral("Status: Der Computer spielt "
                                                            "jetzt für ") +
                                             QRegularExpression::escape(joiner)))
            .has_value();
    if (setup_.mishap == GameSetup::Mishap::JoinerKilled && !computerTookOver)
        return failed(QStringLiteral("the computer did not take %1's seat").arg(joiner));
    if (setup_.mishap == GameSetup::Mishap::JoinerRestarted &&
        (computerTookOver || !leader_->outputMatch(QRegularExpression(
                                 QStringLiteral("Status: ") + QRegularExpression::escape(joiner) +
                                 QStringLiteral(" ist wieder verbunden")))))
        return failed(QStringLiteral("%1 did not come back into the game").arg(joiner));
    GameOutcome outcome;
    outcome.agreed = true;
    for (PlimpCopy* copy : all)
        outcome.seconds = std::max(outcome.seconds, double(copy->endedAt()) / 1000);
    outcome.result = leader_->result();
    outcome.joinAnswerSeconds = joinAnswerSeconds_;
    return outcome;
}

void RealGame::advanceMishap() {
    if (setup_.mishap == GameSetup::Mishap::LeaderKilled && mishapStage_ == MishapStage::Done)
        watchForLostLeader();
    if (setup_.mishap == GameSetup::Mishap::None || mishapStage_ == MishapStage::Done)
        return;
    const QRegularExpression statusLine(QStringLiteral("\\] Status: "));
    if (mishapStage_ == MishapStage::Waiting) {
        if (leader_->countMatches(statusLine) < kMishapStatusLines)
            return;
        mishapAt_ = clock_.elapsed();
        if (setup_.mishap == GameSetup::Mishap::LeaderKilled) {
            leader_->kill();
            mishapStage_ = MishapStage::Done;
            return;
        }
        joiners_.front()->kill();
        mishapStage_ = setup_.mishap == GameSetup::Mishap::JoinerRestarted ? MishapStage::Restarting
                                                                           : MishapStage::Done;
        return;
    }
    if (mishapStage_ == MishapStage::Restarting &&
        clock_.elapsed() - mishapAt_ >= kRestartPauseMilliseconds) {
        joiners_.front()->restart();
        mishapStage_ = MishapStage::Done;
    }
}

// Looked at on every check, so that the time is the test's own.
void RealGame::watchForLostLeader() {
    static const QRegularExpression kLost(
        QStringLiteral("Status: Die Verbindung zum Spielleiter ist abgebrochen"));
    lossSeenAfter_.resize(joiners_.size(), -1);
    for (std::size_t i = 0; i < joiners_.size(); ++i) {
        if (lossSeenAfter_[i] < 0 && joiners_[i]->outputMatch(kLost))
            lossSeenAfter_[i] = clock_.elapsed() - mishapAt_;
    }
}

GameOutcome RealGame::stop(const QString& why) {
    return failed(why);
}

bool RealGame::start() {
    if (!startLeader())
        return false;
    if (setup_.beforeJoining)
        setup_.beforeJoining(leaderPort_);
    return startJoiners();
}

GameOutcome RealGame::play(int timeoutMilliseconds) {
    // The return value is not needed: after a failed start failure_ is set, and the first check()
    // reports it.
    start();
    return std::move(finishTogether({this}, timeoutMilliseconds).front());
}

GameOutcome RealGame::failed(const QString& what) {
    GameOutcome outcome;
    // Taken before the copies are killed, so that waiting for their ends does not count as playing
    // time.
    outcome.seconds = double(clock_.elapsed()) / 1000;
    outcome.failure = setup_.name + QStringLiteral(": ") + what + u'\n';
    for (PlimpCopy* copy : copies()) {
        copy->kill();
        outcome.failure += copy->report();
    }
    return outcome;
}

std::vector<GameSetup> standardSetups(std::uint64_t seed) {
    const QStringList two{QStringLiteral("Anna"), QStringLiteral("Bert")};
    const QString withComputer = QStringLiteral("computer:Robo,remote,remote");
    const QString withoutSeat = QStringLiteral("remote,remote");
    return {
        {.name = QStringLiteral("loopback-computer-seat"),
         .leaderSeats = withComputer,
         .joiners = two,
         .seed = seed},
        {.name = QStringLiteral("loopback-no-leader-seat"),
         .leaderSeats = withoutSeat,
         .joiners = two,
         .seed = seed + 1},
        {.name = QStringLiteral("jitter-computer-seat"),
         .leaderSeats = withComputer,
         .joiners = two,
         .throughProxy = true,
         .seed = seed + 2},
        {.name = QStringLiteral("jitter-no-leader-seat"),
         .leaderSeats = withoutSeat,
         .joiners = two,
         .throughProxy = true,
         .seed = seed + 3},
    };
}

std::vector<GameOutcome> playTogether(const std::vector<GameSetup>& setups, const QDir& root,
                                      int timeoutMilliseconds) {
    std::vector<std::unique_ptr<RealGame>> games;
    std::vector<RealGame*> started;
    for (const GameSetup& setup : setups) {
        // The raw pointer stays valid when the vector grows, since only the owning pointers move.
        // Games already started play on while the next one starts.
        started.push_back(games.emplace_back(std::make_unique<RealGame>(setup, root)).get());
        started.back()->start();
    }
    return finishTogether(started, timeoutMilliseconds);
}

std::vector<GameOutcome> finishTogether(const std::vector<RealGame*>& games,
                                        int timeoutMilliseconds) {
    std::vector<std::optional<GameOutcome>> outcomes(games.size());
    pumpUntil(
        [&] {
            bool allOver = true;
            for (std::size_t i = 0; i < games.size(); ++i) {
                // A decided game is not asked again, which keeps its first outcome. The loop does
                // not stop at an undecided one, so each poll also notices new lines in the games
                // after it.
                if (!outcomes[i])
                    outcomes[i] = games[i]->check();
                allOver = allOver && outcomes[i].has_value();
            }
            return allOver;
        },
        timeoutMilliseconds);
    std::vector<GameOutcome> result;
    for (std::size_t i = 0; i < games.size(); ++i) {
        // The time counts from this call, not from the games' starts. No games at all give an
        // empty list at once.
        result.push_back(outcomes[i] ? std::move(*outcomes[i])
                                     : games[i]->stop(QStringLiteral("the games did not end "
                                                                     "within %1 s")
                                                          .arg(timeoutMilliseconds / 1000)));
    }
    return result;
}

} // namespace play
