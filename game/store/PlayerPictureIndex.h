#pragma once

#include <QString>
#include <vector>

namespace zorbel::store {

// Remembers for each player name the picture file last used, in "bildcache.txt": a binary file
// of a 32-bit count and up to 100 entries of 289 bytes (name: length byte + 32 characters,
// path: length byte + 255 bytes).
class PlayerPictureIndex {
public:
    static constexpr int kMaxEntries = 100;
    static constexpr int kEntrySize = 289;
    static constexpr int kNameLength = 32;
    static constexpr int kPathLength = 255;

    struct Entry {
        QString name;
        QString path;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // "bildcache.txt" beside the program, or in the per-user data folder when the program's
    // folder is not writable.
    static QString standardPath();

    // Starts empty and reads the file when it exists. A count beyond 100 is read as 100; a file
    // that ends early, or an entry with an impossible length, ends the list there and gives
    // false (with the reason, when asked).
    bool load(const QString& path, QString* error = nullptr);

    // The path of the first entry with exactly this name; empty when there is none.
    QString lookup(const QString& name) const;

    // Every entry with this name gets the path; an unknown name is added while there is room.
    // The file is written anew in any case; false (with the reason) when that fails.
    bool remember(const QString& name, const QString& path, QString* error = nullptr);

    const std::vector<Entry>& entries() const { return entries_; }

private:
    bool save(QString* error) const;

    QString path_;
    std::vector<Entry> entries_;
};

} // namespace zorbel::store
