#pragma once

#include "installer/script/ScriptValue.h"
#include "installer/script/SyntaxNode.h"

#include <string>
#include <string_view>
#include <vector>

namespace installer {

struct FunctionParameter {
    std::string name;
    ValueType type = ValueType::Int;
};

inline constexpr int VoidType = 52;

struct FunctionEntry {
    std::string name;
    const SyntaxNode* definition = nullptr; // none for host functions
    const SyntaxNode* body = nullptr;       // none for host functions
    std::vector<FunctionParameter> parameters;
    int returnType = VoidType; // 40, 41, 42 or 52; recorded, not enforced
    int hostId = -1;           // the host's own number for its functions
    // Script functions: the names of their variable slots, parameters first, then the locals in
    // source order. Host functions: the parameter names.
    std::vector<std::string> slotNames;

    bool isHostFunction() const { return definition == nullptr; }
};

// Script functions first, then the host's; lookup by exact name, first match wins.
class FunctionTable {
public:
    void clear() { m_entries.clear(); }
    int add(FunctionEntry entry);
    int find(std::string_view name) const;
    const FunctionEntry& at(int index) const { return m_entries[size_t(index)]; }
    FunctionEntry& at(int index) { return m_entries[size_t(index)]; }
    int size() const { return int(m_entries.size()); }

private:
    std::vector<FunctionEntry> m_entries;
};

} // namespace installer
