#include "installer/script/VariableList.h"

namespace installer {

void VariableList::clear() {
    m_slots.clear();
    m_declared.clear();
    m_order.clear();
}

void VariableList::prepareSlots(const std::vector<std::string>& names) {
    if (m_slots.size() < names.size())
        m_slots.resize(names.size());
    m_declared.assign(names.size(), 0);
    m_order.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        if (std::string_view(m_slots[i].name) != names[i])
            m_slots[i].name = names[i];
    }
}

void VariableList::releaseLargeArrays() {
    for (ScriptValue& slot : m_slots)
        slot.releaseLargeStorage();
}

ScriptValue& VariableList::append(std::string_view name) {
    ScriptValue& value = m_slots.emplace_back();
    value.name = name;
    m_declared.push_back(0);
    declare(int(m_slots.size()) - 1);
    return value;
}

int VariableList::indexOf(std::string_view name) const {
    for (int index : m_order) {
        if (m_slots[size_t(index)].name == name)
            return index;
    }
    return -1;
}

std::unordered_map<std::string_view, int> VariableList::indexByName() const {
    std::unordered_map<std::string_view, int> indices;
    for (int index : m_order)
        indices.try_emplace(m_slots[size_t(index)].name, index);
    return indices;
}

ScriptValue* VariableList::find(std::string_view name) {
    const int index = indexOf(name);
    return index < 0 ? nullptr : &m_slots[size_t(index)];
}

void VariableList::declare(int index) {
    m_declared[size_t(index)] = 1;
    m_order.push_back(index);
}

} // namespace installer
