#include "widgets/CompletionList.h"

#include <algorithm>

namespace widgets {

namespace {

// Case-insensitive order; names equal in that order are ordered by their exact text so that
// the list, and with it the search, does not depend on the order names were added in.
bool before(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

} // namespace

void CompletionList::add(const QString& text) {
    const QString name = text.trimmed();
    if (name.isEmpty() || entries_.size() >= kMaxCount)
        return;
    const auto position = std::lower_bound(entries_.begin(), entries_.end(), name, before);
    if (position != entries_.end() && *position == name)
        return;
    entries_.insert(position, name);
}

void CompletionList::addAll(const QStringList& texts) {
    for (const QString& text : texts) {
        if (entries_.size() >= kMaxCount)
            break;
        const QString name = text.trimmed();
        if (!name.isEmpty())
            entries_.append(name);
    }
    std::sort(entries_.begin(), entries_.end(), before);
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
}

qsizetype CompletionList::find(const QString& prefix) const {
    qsizetype low = 0;
    qsizetype high = entries_.size() - 1;
    while (low <= high) {
        const qsizetype middle = low + (high - low) / 2;
        const int order = QString::compare(QStringView(entries_[middle]).left(prefix.size()),
                                           prefix, Qt::CaseInsensitive);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

} // namespace widgets
