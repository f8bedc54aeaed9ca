#pragma once

#include <QString>
#include <QStringList>

namespace widgets {

// The names a LineEdit completes from: trimmed, sorted without regard to letter case, exact
// duplicates removed (names that differ only in case are both kept), at most 25,000 entries.
class CompletionList {
public:
    static constexpr qsizetype kMaxCount = 25000;

    // Ignored when empty after trimming, already present, or when the list is full.
    void add(const QString& text);
    // Adds many at once and sorts only once.
    void addAll(const QStringList& texts);
    void clear() { entries_.clear(); }

    qsizetype count() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    const QString& at(qsizetype index) const { return entries_.at(index); }
    const QStringList& entries() const { return entries_; }

    // Binary search for an entry that starts with the prefix, letter case ignored; the first
    // one the search meets wins. Returns its index or -1.
    qsizetype find(const QString& prefix) const;

private:
    QStringList entries_;
};

} // namespace widgets
