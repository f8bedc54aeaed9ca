/*
 * Keeps storage and visibility apart: slots_ holds the values by index, while order_ lists the
 * indices that have become visible. prepareSlots names the slots before a run, and declare then
 * makes them visible one at a time. Lookups walk order_ alone, so a slot cannot be found by name
 * until it is declared.
 */
#include "installer/script/VariableList.h"

namespace installer::script {

void VariableList::clear() {
    slots_.clear();
    declared_.clear();
    order_.clear();
}

void VariableList::prepareSlots(const std::vector<std::string>& names) {
    // Slots are only added here: five names and then two leave five slots, but declared_, and so
    // slotCount, drops to two.
    if (slots_.size() < names.size())
        slots_.resize(names.size());
    declared_.assign(names.size(), 0);
    order_.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        if (std::string_view(slots_[i].name) != names[i])
            slots_[i].name = names[i];
    }
}

void VariableList::releaseLargeArrays() {
    for (ScriptValue& slot : slots_)
        slot.releaseLargeStorage();
}

ScriptValue& VariableList::append(std::string_view name) {
    ScriptValue& value = slots_.emplace_back();
    value.name = name;
    declared_.push_back(0);
    declare(int(slots_.size()) - 1);
    return value;
}

int VariableList::indexOf(std::string_view name) const {
    for (int index : order_) {
        if (slots_[size_t(index)].name == name)
            return index;
    }
    return -1;
}

std::unordered_map<std::string_view, int> VariableList::indexByName() const {
    // try_emplace keeps the first index of a repeated name, so this map agrees with indexOf.
    std::unordered_map<std::string_view, int> indices;
    for (int index : order_)
        indices.try_emplace(slots_[size_t(index)].name, index);
    return indices;
}

ScriptValue* VariableList::find(std::string_view name) {
    const int index = indexOf(name);
    return index < 0 ? nullptr : &slots_[size_t(index)];
}

void VariableList::declare(int index) {
    declared_[size_t(index)] = 1;
    order_.push_back(index);
}

} // namespace installer::script
