#pragma once

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorbel::store {

// What a joining copy needs to come back into a network game it lost: one token per leader and
// player name, for as long as that game lasts. The tokens are secrets: kept in the user's
// runtime folder, readable by the user alone, never shown or logged.
class RejoinTokens {
public:
    static constexpr int kMaxTokens = 16;
    static constexpr qint64 kMaxFileBytes = 64 * 1024;
    static constexpr int kLockWaitMilliseconds = 2000;

    explicit RejoinTokens(QString path = defaultPath());

    std::optional<std::string> find(const QString& leader, const QString& name) const;
    void keep(const QString& leader, const QString& name, const std::string& token);
    void forget(const QString& leader, const QString& name);

    // In the runtime folder (XDG_RUNTIME_DIR).
    static QString defaultPath();

private:
    struct Entry {
        QString leader;
        QString name;
        std::string token;
    };
    std::unique_ptr<QLockFile> lockFile() const;
    std::vector<Entry> read() const;
    void write(const std::vector<Entry>& entries) const;

    QString path_;
};

} // namespace zorbel::store
