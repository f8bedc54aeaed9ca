#include "installer/script/FunctionTable.h"

namespace installer {

void FunctionTable::clear() {
    m_entries.clear();
    m_firstByName.clear();
}

int FunctionTable::add(FunctionEntry entry) {
    const int index = int(m_entries.size());
    m_firstByName.try_emplace(entry.name, index);
    m_entries.push_back(std::move(entry));
    return index;
}

int FunctionTable::find(std::string_view name) const {
    const auto found = m_firstByName.find(name);
    return found == m_firstByName.end() ? -1 : found->second;
}

} // namespace installer
