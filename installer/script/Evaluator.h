#pragma once

#include "installer/script/Interpreter.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace installer::script {

// Walks the tree of a prepared program. Each call runs in a variable list taken from a pool
// (one per call depth), so calls reuse their storage instead of allocating. The walk recurses;
// counting calls and nested evaluations against fixed limits keeps it within a small stack.
class Interpreter::Evaluator {
public:
    explicit Evaluator(Interpreter& owner);

    bool callByIndex(int functionIndex, const std::vector<ScriptValue>& arguments,
                     ScriptValue& out);

private:
    class ChainScope;
    class FrameScope;
    class NestingScope;
    class Temporary;

    bool evaluate(const SyntaxNode* node, VariableList& frame, ScriptValue& out);
    void value(const SyntaxNode* node, VariableList& frame, ScriptValue& out);
    bool condition(const SyntaxNode* node, VariableList& frame);
    int32_t index(const SyntaxNode* node, VariableList& frame);
    // The variable a name node means here: the current call's first, then the globals.
    ScriptValue* lookup(const SyntaxNode* name, VariableList& frame) {
        const NodeBinding& binding = name->binding;
        if (binding.localSlot >= 0 && frame.isDeclared(binding.localSlot))
            return &frame.slot(binding.localSlot);
        VariableList& globals = owner_.globals_;
        if (binding.globalIndex >= 0 && binding.globalIndex < globals.slotCount())
            return &globals.slot(binding.globalIndex);
        return nullptr;
    }
    ScriptValue& element(const SyntaxNode* name, VariableList& frame, int32_t& at);

    bool readName(const SyntaxNode* node, VariableList& frame, ScriptValue& out);
    bool call(const SyntaxNode* node, VariableList& caller, ScriptValue& out);
    bool run(const FunctionEntry& function, VariableList& frame, ScriptValue& out);
    bool runHost(const FunctionEntry& function, VariableList& frame, ScriptValue& out);
    void operatorChain(const SyntaxNode* node, VariableList& frame, ScriptValue& out);
    void applyOperator(const SyntaxNode* node, VariableList& frame, ScriptValue& left);
    static void compare(const SyntaxNode* node, ScriptValue& left, const ScriptValue& right);
    void assign(const SyntaxNode* node, VariableList& frame);
    void compoundAssign(const SyntaxNode* node, VariableList& frame);
    void step(const SyntaxNode* node, VariableList& frame);
    void declare(const SyntaxNode* node, VariableList& frame);
    bool block(const SyntaxNode* node, VariableList& frame, ScriptValue& out);
    bool loop(const SyntaxNode* node, VariableList& frame, ScriptValue& out);

    bool pureInteger(const SyntaxNode* node, VariableList& frame, int32_t& result);
    static bool isLeaf(const SyntaxNode* node) {
        return node->kind == TkNumber || node->kind == TkName;
    }
    // A literal or a single INT variable of a pure integer expression.
    bool pureLeaf(const SyntaxNode* node, VariableList& frame, int32_t& result) {
        if (node->kind == TkNumber) {
            result = node->binding.number;
            return true;
        }
        const ScriptValue* variable = lookup(node, frame);
        if (!variable || variable->type != ValueType::Int || variable->isArray)
            return false;
        result = variable->number;
        return true;
    }
    bool pureComparison(const SyntaxNode* node, VariableList& frame, bool& result);

    // Null at: a call from the host, which has no place in the script.
    [[noreturn]] static void tooDeep(const SyntaxNode* at);

    Interpreter& owner_;
    BudgetVector<std::unique_ptr<VariableList>> framePool_;
    std::deque<ScriptValue, BudgetAllocator<ScriptValue>> temporaries_;
    BudgetVector<const SyntaxNode*> chain_; // operators being walked, innermost walk last
    size_t temporariesInUse_ = 0;
    int depth_ = 0;    // calls running
    int nesting_ = 0;  // evaluations running inside each other, calls included
    int hostRuns_ = 0; // functions the host runs inside each other
};

} // namespace installer::script
