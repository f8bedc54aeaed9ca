#pragma once

#include "installer/script/ScriptValue.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace installer::script {

// The variables of one running call (its parameters, then the locals its declarations add), or
// the interpreter's globals; their storage counts against the script's memory budget. A running
// call's variables sit in fixed slots worked out before the run; a slot becomes visible when its
// declaration runs. Lookup by name walks the visible variables in the order they were added and
// takes the first match.
class VariableList {
public:
    void clear();
    // Sets up one invisible slot per name, keeping storage from earlier calls.
    void prepareSlots(const std::vector<std::string>& names);

    // A finished call's frame keeps its slots for the next call, but not large arrays.
    void releaseLargeArrays();

    ScriptValue& append(std::string_view name);
    ScriptValue* find(std::string_view name);

    // First visible variable of that name, or -1.
    int indexOf(std::string_view name) const;
    // The same for every name at once; the views point into the variables' names.
    std::unordered_map<std::string_view, int> indexByName() const;
    int slotCount() const { return int(declared_.size()); }
    ScriptValue& slot(int index) { return slots_[size_t(index)]; }
    bool isDeclared(int index) const { return declared_[size_t(index)] != 0; }
    void declare(int index);

    // Visible variables, in the order they were added.
    template <typename Visit> void forEach(Visit visit) {
        for (int index : order_)
            visit(slots_[size_t(index)]);
    }
    int size() const { return int(order_.size()); }

private:
    BudgetVector<ScriptValue> slots_;
    BudgetVector<uint8_t> declared_;
    BudgetVector<int> order_;
};

} // namespace installer::script
