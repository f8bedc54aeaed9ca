/*
 * Keeps entries in a vector and maps each name to its first entry's index, so find never returns a
 * later duplicate, though add still stores it.
 */
#include "installer/script/FunctionTable.h"

namespace installer::script {

void FunctionTable::clear() {
    entries_.clear();
    firstByName_.clear();
}

int FunctionTable::add(FunctionEntry entry) {
    const int index = int(entries_.size());
    firstByName_.try_emplace(entry.name, index);
    entries_.push_back(std::move(entry));
    return index;
}

int FunctionTable::find(std::string_view name) const {
    const auto found = firstByName_.find(name);
    return found == firstByName_.end() ? -1 : found->second;
}

} // namespace installer::script
