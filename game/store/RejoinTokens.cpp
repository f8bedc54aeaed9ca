/*
 * Keeps the tokens in a small JSON file, an array of objects with leader, name and token, and
 * holds nothing in memory but the path. Each lookup or change therefore reads the file anew. A
 * change takes the lock first, edits the list it read and writes the whole list back. The list
 * runs from oldest to newest, and that order decides which token goes when it is full.
 */
#include "game/store/RejoinTokens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace zorbel::store {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

RejoinTokens::RejoinTokens(QString path)
    : path_(std::move(path)) {}

QString RejoinTokens::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/zorbel-rejoin.json");
}

// Takes no lock: write() swaps in a finished file, so a reader gets the old list or the new one,
// not half of one.
std::optional<std::string> RejoinTokens::find(const QString& leader, const QString& name) const {
    for (const Entry& entry : read()) {
        if (entry.leader == leader && entry.name == name)
            return entry.token;
    }
    return std::nullopt;
}

void RejoinTokens::keep(const QString& leader, const QString& name, const std::string& token) {
    const auto lock = lockFile();
    std::vector<Entry> entries = read();
    // Removing the pair's old entry first keeps its token unique and moves a renewed one to the
    // newest end.
    std::erase_if(entries, [&](const Entry& e) { return e.leader == leader && e.name == name; });
    entries.push_back({leader, name, token});
    // With 16 stored, a new pair makes 17 and the first entry goes; a renewed pair stays at 16 and
    // pushes nobody out.
    if (entries.size() > kMaxTokens)
        entries.erase(entries.begin(), entries.end() - kMaxTokens);
    write(entries);
}

void RejoinTokens::forget(const QString& leader, const QString& name) {
    const auto lock = lockFile();
    std::vector<Entry> entries = read();
    const std::size_t before = entries.size();
    std::erase_if(entries, [&](const Entry& e) { return e.leader == leader && e.name == name; });
    if (entries.size() == before)
        return;
    // A missing file reads as an empty list, so the last token takes the file with it.
    if (entries.empty())
        QFile::remove(path_);
    else
        write(entries);
}

// Copies joining from one account share the file: each change reads, changes and writes it
// under the lock, so that no copy's token is lost to another's writing at the same time.
std::unique_ptr<QLockFile> RejoinTokens::lockFile() const {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // A separate file, since path_ itself is replaced or removed under the lock. Destroying the
    // returned object unlocks, so the caller must hold it until its writing is done.
    auto lock = std::make_unique<QLockFile>(path_ + QStringLiteral(".lock"));
    lock->tryLock(kLockWaitMilliseconds);
    return lock;
}

// A file that is too large or not what we write holds no token.
std::vector<RejoinTokens::Entry> RejoinTokens::read() const {
    QFile file(path_);
    if (QFileInfo(path_).size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxFileBytes));
    std::vector<Entry> entries;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        const std::string token = object.value(QStringLiteral("token")).toString().toStdString();
        // An element that is no object, or whose token is no text, arrives here as an empty
        // string.
        if (token.empty() || int(entries.size()) == kMaxTokens)
            continue;
        entries.push_back({object.value(QStringLiteral("leader")).toString(),
                           object.value(QStringLiteral("name")).toString(), token});
    }
    return entries;
}

void RejoinTokens::write(const std::vector<Entry>& entries) const {
    QJsonArray array;
    for (const Entry& entry : entries)
        array.append(QJsonObject{{QStringLiteral("leader"), entry.leader},
                                 {QStringLiteral("name"), entry.name},
                                 {QStringLiteral("token"), QString::fromStdString(entry.token)}});
    // The runtime folder is the user's alone; the file is made so as well.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // The new content goes to a temporary file until commit(), so a failed write leaves the old
    // list in place.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
    if (file.commit())
        QFile::setPermissions(path_, kOwnerOnly);
}

} // namespace zorbel::store
