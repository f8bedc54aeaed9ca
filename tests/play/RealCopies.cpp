#include "tests/play/RealCopies.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <algorithm>

namespace play {
namespace {

constexpr int kReportLines = 25;
constexpr int kKillWaitMilliseconds = 5000;

const QRegularExpression kListening(QStringLiteral("wartet an Port (\\d+)"));
const QRegularExpression kStatusLine(QStringLiteral("\\] (?:Status|Anmeldung): (.*)$"));

QString seatedLine(const QString& name) {
    return QStringLiteral("Spieler \\d: ") + QRegularExpression::escape(name) +
           QStringLiteral(" von");
}

} // namespace

bool pumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMilliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

// --- One copy ---------------------------------------------------------------------------------

PlimpCopy::PlimpCopy(QString label, const QDir& root, const QElapsedTimer& clock)
    : m_label(std::move(label))
    , m_home(root.filePath(m_label))
    , m_resultPath(root.filePath(m_label + QStringLiteral("-result.json")))
    , m_logPath(root.filePath(m_label + QStringLiteral(".log")))
    , m_clock(clock) {
    QDir(m_home).removeRecursively();
    QFile::remove(m_resultPath);
    QFile::remove(m_logPath);
    QDir().mkpath(m_home);
}

PlimpCopy::~PlimpCopy() {
    kill();
}

void PlimpCopy::preset(const QString& name, const QString& value) {
    m_settings.setValue(QStringLiteral("Software\\Ostrak-Software\\Wimbo98\\Daten"), name, value);
}

void PlimpCopy::start(const QStringList& gameArguments) {
    const QString registry = m_home + QStringLiteral("/config/zorbel/registry");
    QDir().mkpath(registry);
    QFile hive(registry + u'/' + platform::rootKeyName(platform::RootKey::CurrentUser) +
               QStringLiteral(".reg"));
    if (hive.open(QIODevice::WriteOnly))
        hive.write(m_settings.toBytes());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(environment);
    m_process->setWorkingDirectory(m_home);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    // A file outlives the test: the copies' lines stay for a look after a failure.
    m_process->setStandardErrorFile(m_logPath);
    QObject::connect(m_process.get(), &QProcess::finished,
                     [this] { m_endedAt = m_clock.elapsed(); });
    m_process->start(QStringLiteral(PLIMP_PROGRAM),
                     gameArguments + QStringList{QStringLiteral("--autoplay"),
                                                 QStringLiteral("--result"), m_resultPath,
                                                 QStringLiteral("--quit-at-end")});
}

void PlimpCopy::kill() {
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_process->kill();
    m_process->waitForFinished(kKillWaitMilliseconds);
    collectOutput();
}

bool PlimpCopy::isRunning() const {
    return m_process && m_process->state() != QProcess::NotRunning;
}

void PlimpCopy::collectOutput() {
    QFile log(m_logPath);
    if (log.open(QIODevice::ReadOnly) && log.seek(m_errors.size()))
        m_errors += log.readAll();
}

std::optional<int> PlimpCopy::exitStatus() const {
    if (!m_process || isRunning() || m_process->exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process->exitCode();
}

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
    return match.captured(pattern.captureCount() > 0 ? 1 : 0);
}

QByteArray PlimpCopy::result() const {
    QFile file(m_resultPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString PlimpCopy::report() const {
    QString state = QStringLiteral("still running");
    if (m_process && !isRunning())
        state = m_process->exitStatus() == QProcess::NormalExit
                    ? QStringLiteral("exit status %1").arg(m_process->exitCode())
                    : QStringLiteral("crashed or killed");
    const QStringList lines = errorOutput().split(u'\n', Qt::SkipEmptyParts);
    const QStringList tail = lines.mid(std::max<qsizetype>(0, lines.size() - kReportLines));
    return QStringLiteral("== %1: %2; last status line: \"%3\"\n%4\n")
        .arg(m_label, state, lastStatusLine(), tail.join(u'\n'));
}

// --- The proxy --------------------------------------------------------------------------------

JitterProxyProcess::~JitterProxyProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kKillWaitMilliseconds);
    }
}

std::optional<std::uint16_t> JitterProxyProcess::start(std::uint16_t targetPort,
                                                       std::uint64_t seed) {
    m_process.start(QStringLiteral(JITTER_PROXY_PROGRAM),
                    {QStringLiteral("--target"), QStringLiteral("127.0.0.1:%1").arg(targetPort),
                     QStringLiteral("--seed"), QString::number(seed)});
    if (!m_process.waitForReadyRead(RealGame::kStartMilliseconds))
        return std::nullopt;
    bool ok = false;
    const int port = QString::fromLatin1(m_process.readLine()).trimmed().toInt(&ok);
    if (!ok || port <= 0 || port > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

// --- A game -----------------------------------------------------------------------------------

RealGame::RealGame(GameSetup setup, const QDir& root)
    : m_setup(std::move(setup))
    , m_root(root.filePath(m_setup.name)) {
    QDir().mkpath(m_root.path());
}

bool RealGame::startLeader() {
    m_clock.start();
    m_lastLine.start();
    m_leader = std::make_unique<PlimpCopy>(QStringLiteral("leader"), m_root, m_clock);
    presetSettings(*m_leader);
    m_leader->start({QStringLiteral("--lead"), QStringLiteral("--variant"),
                     QString::number(m_setup.variant), QStringLiteral("--seats"),
                     m_setup.leaderSeats, QStringLiteral("--port"), QStringLiteral("0")});
    std::optional<QString> port;
    pumpUntil(
        [&] {
            m_leader->collectOutput();
            port = m_leader->outputMatch(kListening);
            return port || !m_leader->isRunning();
        },
        kStartMilliseconds);
    if (!port) {
        m_failure = QStringLiteral("the leader does not listen");
        return false;
    }
    m_leaderPort = static_cast<std::uint16_t>(port->toInt());
    m_joinPort = m_leaderPort;
    if (m_setup.throughProxy) {
        const auto proxyPort = m_proxy.start(m_leaderPort, m_setup.seed);
        if (!proxyPort) {
            m_failure = QStringLiteral("the jitter proxy did not start");
            return false;
        }
        m_joinPort = *proxyPort;
    }
    return true;
}

bool RealGame::startJoiners() {
    for (const QString& name : m_setup.joiners) {
        QElapsedTimer asked;
        asked.start();
        auto& joiner = m_joiners.emplace_back(std::make_unique<PlimpCopy>(name, m_root, m_clock));
        presetSettings(*joiner);
        joiner->start({QStringLiteral("--join"), QStringLiteral("127.0.0.1:%1").arg(m_joinPort),
                       QStringLiteral("--name"), name});
        // Seated in the order they ask: the next one asks once this one has its seat.
        const QRegularExpression seated(seatedLine(name));
        const QRegularExpression answered(QStringLiteral("Anmeldung: Schicke meinen Namen"));
        const bool ok = pumpUntil(
            [&] {
                m_leader->collectOutput();
                joiner->collectOutput();
                if (m_joinAnswerSeconds < 0 && joiner->outputMatch(answered))
                    m_joinAnswerSeconds = double(asked.elapsed()) / 1000;
                return m_leader->outputMatch(seated) || !joiner->isRunning() ||
                       !m_leader->isRunning();
            },
            kStartMilliseconds);
        if (!ok || !m_leader->outputMatch(seated)) {
            m_failure = QStringLiteral("%1 was not seated").arg(name);
            return false;
        }
    }
    return true;
}

void RealGame::presetSettings(PlimpCopy& copy) const {
    copy.preset(QStringLiteral("Animationen"),
                m_setup.animations ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

std::vector<PlimpCopy*> RealGame::copies() const {
    std::vector<PlimpCopy*> copies;
    if (m_leader)
        copies.push_back(m_leader.get());
    for (const auto& joiner : m_joiners)
        copies.push_back(joiner.get());
    return copies;
}

std::optional<GameOutcome> RealGame::check() {
    if (!m_failure.isEmpty())
        return failed(m_failure);
    const std::vector<PlimpCopy*> all = copies();
    qint64 written = 0;
    bool anyRunning = false;
    for (PlimpCopy* copy : all) {
        copy->collectOutput();
        written += copy->errorOutput().size();
        anyRunning = anyRunning || copy->isRunning();
    }
    if (written != m_written) {
        m_written = written;
        m_lastLine.restart();
    }
    if (anyRunning) {
        // A game whose copies all keep still has frozen: nothing moves without a line.
        if (m_lastLine.elapsed() > kStillMilliseconds)
            return failed(QStringLiteral("no copy wrote a line for %1 s: the game stands still")
                              .arg(kStillMilliseconds / 1000));
        return std::nullopt;
    }
    for (PlimpCopy* copy : all) {
        if (copy->exitStatus() != 0)
            return failed(copy->label() + QStringLiteral(" did not end well"));
        if (QJsonDocument::fromJson(copy->result()).isNull())
            return failed(copy->label() + QStringLiteral(" wrote no result"));
        if (copy->result() != m_leader->result())
            return failed(copy->label() + QStringLiteral(" disagrees with the leader"));
    }
    GameOutcome outcome;
    outcome.agreed = true;
    for (PlimpCopy* copy : all)
        outcome.seconds = std::max(outcome.seconds, double(copy->endedAt()) / 1000);
    outcome.result = m_leader->result();
    outcome.joinAnswerSeconds = m_joinAnswerSeconds;
    return outcome;
}

GameOutcome RealGame::stop(const QString& why) {
    return failed(why);
}

bool RealGame::start() {
    if (!startLeader())
        return false;
    if (m_setup.beforeJoining)
        m_setup.beforeJoining(m_leaderPort);
    return startJoiners();
}

GameOutcome RealGame::play(int timeoutMilliseconds) {
    start();
    return std::move(finishTogether({this}, timeoutMilliseconds).front());
}

GameOutcome RealGame::failed(const QString& what) {
    GameOutcome outcome;
    outcome.seconds = double(m_clock.elapsed()) / 1000;
    outcome.failure = m_setup.name + QStringLiteral(": ") + what + u'\n';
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
        {QStringLiteral("loopback-computer-seat"), withComputer, two, 3, false, seed},
        {QStringLiteral("loopback-no-leader-seat"), withoutSeat, two, 3, false, seed + 1},
        {QStringLiteral("jitter-computer-seat"), withComputer, two, 3, true, seed + 2},
        {QStringLiteral("jitter-no-leader-seat"), withoutSeat, two, 3, true, seed + 3},
    };
}

std::vector<GameOutcome> playTogether(const std::vector<GameSetup>& setups, const QDir& root,
                                      int timeoutMilliseconds) {
    std::vector<std::unique_ptr<RealGame>> games;
    std::vector<RealGame*> started;
    for (const GameSetup& setup : setups) {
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
                if (!outcomes[i])
                    outcomes[i] = games[i]->check();
                allOver = allOver && outcomes[i].has_value();
            }
            return allOver;
        },
        timeoutMilliseconds);
    std::vector<GameOutcome> result;
    for (std::size_t i = 0; i < games.size(); ++i) {
        result.push_back(outcomes[i] ? std::move(*outcomes[i])
                                     : games[i]->stop(QStringLiteral("the games did not end "
                                                                     "within %1 s")
                                                          .arg(timeoutMilliseconds / 1000)));
    }
    return result;
}

} // namespace play
