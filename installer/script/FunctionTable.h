#pragma once

#include "installer/script/ScriptValue.h"
#include "installer/script/SyntaxNode.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace installer::script {

struct FunctionParameter {
    std::string name;
    ValueType type = ValueType::Int;
};

inline constexpr int kVoidType = 52;

struct FunctionEntry {
    std::string name;
    const SyntaxNode* definition = nullptr; // none for host functions
    const SyntaxNode* body = nullptr;       // none for host functions
    std::vector<FunctionParameter> parameters;
    int returnType = kVoidType; // 40, 41, 42 or 52; recorded, not enforced
    int hostId = -1;            // the host's own number for its functions
    // Script functions: the names of their variable slots, parameters first, then the locals in
    // source order. Host functions: the parameter names.
    std::vector<std::string> slotNames;

    bool isHostFunction() const { return definition == nullptr; }
};

// Lets maps keyed by std::string be searched with a std::string_view.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Script functions first, then the host's; lookup by exact name, first match wins. Names are
// hashed, so binding every call of a script with many functions stays linear.
class FunctionTable {
public:
    void clear();
    int add(FunctionEntry entry);
    int find(std::string_view name) const;
    const FunctionEntry& at(int index) const { return entries_[size_t(index)]; }
    FunctionEntry& at(int index) { return entries_[size_t(index)]; }
    int size() const { return int(entries_.size()); }

private:
    std::vector<FunctionEntry> entries_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> firstByName_;
};

} // namespace installer::script
