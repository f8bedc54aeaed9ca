#pragma once

#include "installer/script/StepBudget.h"
#include "installer/script/SyntaxNode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace installer::script {

struct ScriptValue;

// A while, do or for loop whose condition and statements only compute on INT variables named
// without an index: no calls, no declarations, no texts. Inside such a loop no name can come to
// mean another variable and no variable can change its type, so the variables are looked up once
// when the loop starts and the loop runs on their integers directly, in the same order and with
// the same errors as the tree would.
class IntegerLoop {
public:
    // Null when the loop does not qualify.
    static std::unique_ptr<IntegerLoop> compile(const SyntaxNode* loop);

    // Finds a name's variable the way the interpreter does at this moment.
    template <typename Lookup> bool bind(Lookup lookup, int32_t** numbers) const {
        for (size_t i = 0; i < names_.size(); ++i) {
            int32_t* number = lookup(names_[i]);
            if (!number)
                return false;
            numbers[i] = number;
        }
        return true;
    }
    // Runs the loop (without the for loop's initial assignment) on the bound integers; each
    // pass takes a step.
    void run(int32_t* const* numbers, StepBudget& steps) const;

    static constexpr size_t kMaxVariables = 16;

private:
    enum class Op : uint8_t { Constant, Variable, Binary };
    struct Instruction {
        Op op;
        int kind;      // operator kind for Binary
        int32_t value; // constant, or variable index
        const SyntaxNode* node;
    };
    struct Operand {
        int32_t constant = 0;
        int variable = -1; // -1 for a constant
    };
    // Most expressions are one operand or one operator on two: those skip the general code.
    struct Code {
        enum class Shape : uint8_t { Leaf, Pair, General } shape = Shape::General;
        int kind = 0;
        Operand left;
        Operand right;
        const SyntaxNode* node = nullptr;
        size_t begin = 0;
        size_t end = 0;
    };
    struct Statement {
        int kind; // =, +=, -=, *=, /=, %=, ++, --
        int target;
        Code value;
        const SyntaxNode* node;
    };

    bool addStatement(const SyntaxNode* statement);
    bool addExpression(const SyntaxNode* expression, Code& code);
    int variableIndex(const SyntaxNode* name);
    bool operand(const SyntaxNode* leaf, Operand& result);
    int32_t evaluate(const Code& code, int32_t* const* numbers) const;
    int32_t evaluateGeneral(const Code& code, int32_t* const* numbers) const;
    bool condition(int32_t* const* numbers) const;
    void execute(const Statement& statement, int32_t* const* numbers) const;

    const SyntaxNode* loop_ = nullptr;
    int loopKind_ = 0;
    int comparison_ = 0; // 0: truth of one integer
    Code left_;
    Code right_;
    std::vector<Statement> body_;
    std::vector<Statement> step_;
    std::vector<Instruction> code_;
    std::vector<const SyntaxNode*> names_;
};

} // namespace installer::script
