#include "installer/script/FunctionTable.h"

namespace installer {

int FunctionTable::add(FunctionEntry entry) {
    m_entries.push_back(std::move(entry));
    return int(m_entries.size()) - 1;
}

int FunctionTable::find(std::string_view name) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name == name)
            return int(i);
    }
    return -1;
}

} // namespace installer
