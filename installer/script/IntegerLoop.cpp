/*
 * Turns a qualifying loop into flat code once and then runs it without walking the tree. compile()
 * collects the name nodes in names_ in the order it meets them, and operands and targets refer to
 * variables by their position there. bind() must fill the numbers array in that order before run()
 * starts. run() works on the variables through those pointers, so finished assignments stay in
 * place when a division by zero ends the loop.
 */
#include "installer/script/IntegerLoop.h"

#include "installer/script/IntegerOperations.h"

namespace installer::script {

std::unique_ptr<IntegerLoop> IntegerLoop::compile(const SyntaxNode* loop) {
    auto compiled = std::unique_ptr<IntegerLoop>(new IntegerLoop);
    compiled->loop_ = loop;
    compiled->loopKind_ = loop->kind;
    const SyntaxNode* test = nullptr;
    const SyntaxNode* body = nullptr;
    const SyntaxNode* step = nullptr;
    // Children by kind: while has test, body; do has body, test; for has start, test, step, body.
    // None of them may be null.
    switch (loop->kind) {
    case TkWhile:
        test = loop->firstChild;
        body = test->next;
        break;
    case TkDo:
        body = loop->firstChild;
        test = body->next;
        break;
    case TkFor:
        test = loop->firstChild->next;
        step = test->next;
        body = step->next;
        break;
    default:
        return nullptr;
    }
    // A comparison is split into its two sides, so each can use the short shapes; in i < n both
    // are leaves. For other tests comparison_ stays 0.
    if (isComparisonKind(test->kind)) {
        compiled->comparison_ = test->kind;
        if (!compiled->addExpression(test->firstChild, compiled->left_) ||
            !compiled->addExpression(test->firstChild->next, compiled->right_))
            return nullptr;
    } else if (!compiled->addExpression(test, compiled->left_)) {
        return nullptr;
    }
    for (const SyntaxNode* statement = body->firstChild; statement; statement = statement->next) {
        if (!compiled->addStatement(statement))
            return nullptr;
    }
    // addStatement appends to body_ only, so the finished body is parked in step_ while the for
    // step is compiled, and the second swap puts both in place. Without a step the two swaps
    // cancel out.
    compiled->step_.swap(compiled->body_);
    if (step && !compiled->addStatement(step))
        return nullptr;
    compiled->step_.swap(compiled->body_);
    return compiled;
}

int IntegerLoop::variableIndex(const SyntaxNode* name) {
    // Counts occurrences, not distinct variables: while (i < n) { s += i; i++; } takes five
    // entries, i, n, s, i, i. Entries for the same variable hold the same pointer, so a write
    // through one is seen through the others. A seventeenth name gives -1 and the loop does not
    // qualify.
    if (names_.size() == kMaxVariables)
        return -1;
    names_.push_back(name);
    return int(names_.size()) - 1;
}

bool IntegerLoop::operand(const SyntaxNode* leaf, Operand& result) {
    if (leaf->kind == TkNumber) {
        result = {leaf->binding.number, -1};
        return true;
    }
    result.variable = variableIndex(leaf);
    return result.variable >= 0;
}

bool IntegerLoop::addExpression(const SyntaxNode* expression, Code& code) {
    // applyIntegerOperator takes any kind it does not list for a remainder, so pureInteger must
    // hold only for arithmetic operators.
    if (!expression->binding.pureInteger)
        return false;
    const auto isLeaf = [](const SyntaxNode* node) {
        return node->kind == TkNumber || node->kind == TkName;
    };
    code.node = expression;
    code.kind = expression->kind;
    if (isLeaf(expression)) {
        code.shape = Code::Shape::Leaf;
        return operand(expression, code.left);
    }
    const SyntaxNode* left = expression->firstChild;
    const SyntaxNode* right = left->next;
    if (isLeaf(left) && isLeaf(right)) {
        code.shape = Code::Shape::Pair;
        return operand(left, code.left) && operand(right, code.right);
    }
    // Post-order from an explicit stack; pure expressions are shallow.
    code.begin = code_.size();
    std::vector<std::pair<const SyntaxNode*, bool>> pending{{expression, false}};
    while (!pending.empty()) {
        auto [node, childrenDone] = pending.back();
        pending.pop_back();
        if (node->kind == TkNumber) {
            code_.push_back({Op::Constant, 0, node->binding.number, node});
        } else if (node->kind == TkName) {
            const int index = variableIndex(node);
            if (index < 0)
                return false;
            code_.push_back({Op::Variable, 0, index, node});
        } else if (childrenDone) {
            code_.push_back({Op::Binary, node->kind, 0, node});
        } else {
            // The right operand is pushed before the left, so the left is emitted first: a - b * 2
            // becomes a, b, 2, *, -. This order decides which of two zero divisors is reported.
            pending.push_back({node, true});
            pending.push_back({node->firstChild->next, false});
            pending.push_back({node->firstChild, false});
        }
    }
    // code_ is shared by all general expressions, so each keeps an index range, which stays valid
    // when the vector grows.
    code.end = code_.size();
    return true;
}

bool IntegerLoop::addStatement(const SyntaxNode* statement) {
    const SyntaxNode* target = statement->firstChild;
    switch (statement->kind) {
    case TkAssign:
    case TkPlusAssign:
    case TkMinusAssign:
    case TkStarAssign:
    case TkSlashAssign:
    case TkPercentAssign:
    case TkIncrement:
    case TkDecrement:
        break;
    default:
        return false;
    }
    if (target->firstChild)
        return false;
    Statement compiled{statement->kind, variableIndex(target), {}, statement};
    if (compiled.target < 0)
        return false;
    // ++ and -- have no value node; their value stays empty and execute() does not read it.
    if (target->next && !addExpression(target->next, compiled.value))
        return false;
    body_.push_back(compiled);
    return true;
}

[[gnu::always_inline]] inline int32_t IntegerLoop::evaluate(const Code& code,
                                                            int32_t* const* numbers) const {
    const auto read = [numbers](const Operand& operand) {
        return operand.variable < 0 ? operand.constant : *numbers[operand.variable];
    };
    switch (code.shape) {
    case Code::Shape::Leaf:
        return read(code.left);
    case Code::Shape::Pair: {
        const int32_t left = read(code.left);
        return applyIntegerOperator(code.kind, left, read(code.right), code.node);
    }
    default:
        return evaluateGeneral(code, numbers);
    }
}

int32_t IntegerLoop::evaluateGeneral(const Code& code, int32_t* const* numbers) const {
    int32_t stack[64];
    int depth = 0;
    for (size_t i = code.begin; i < code.end; ++i) {
        const Instruction& instruction = code_[i];
        switch (instruction.op) {
        case Op::Constant:
            stack[depth++] = instruction.value;
            break;
        case Op::Variable:
            stack[depth++] = *numbers[instruction.value];
            break;
        case Op::Binary:
            // The right operand is on top and the left below it, where the result goes. With a = 7
            // and b = 3, a - b * 2 holds 7 3 2, then 7 6, then 1.
            --depth;
            stack[depth - 1] = applyIntegerOperator(instruction.kind, stack[depth - 1],
                                                    stack[depth], instruction.node);
            break;
        }
    }
    return stack[0];
}

bool IntegerLoop::condition(int32_t* const* numbers) const {
    const int32_t a = evaluate(left_, numbers);
    if (comparison_ == 0)
        return (a & 0xFF) != 0;
    return compareIntegers(comparison_, a, evaluate(right_, numbers));
}

void IntegerLoop::execute(const Statement& statement, int32_t* const* numbers) const {
    int32_t& target = *numbers[statement.target];
    switch (statement.kind) {
    case TkIncrement:
        target = wrapInteger(int64_t(target) + 1);
        return;
    case TkDecrement:
        target = wrapInteger(int64_t(target) - 1);
        return;
    case TkAssign:
        target = evaluate(statement.value, numbers);
        return;
    default: {
        // The target is read before the value, as the tree does.
        const int32_t current = target;
        target = applyIntegerOperator(statement.kind, current, evaluate(statement.value, numbers),
                                      statement.node);
        return;
    }
    }
}

void IntegerLoop::run(int32_t* const* numbers, StepBudget& steps) const {
    auto runBody = [&] {
        // Taken before the statements, so a loop with an empty body uses up steps too.
        steps.take(loop_);
        for (const Statement& statement : body_)
            execute(statement, numbers);
        for (const Statement& statement : step_)
            execute(statement, numbers);
    };
    if (loopKind_ == TkDo) {
        do
            runBody();
        while (condition(numbers));
        return;
    }
    while (condition(numbers))
        runBody();
}

} // namespace installer::script
