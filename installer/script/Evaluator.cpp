/*
 * Executes script functions by walking their syntax trees. The host enters through callByIndex and
 * scripts through call; both set up a frame and end in run, which either evaluates the body or
 * asks the host. evaluate dispatches on the node kind and returns whether out received a value,
 * and value turns a missing one into a script error. Function indexes, local slots and the marks
 * for integer shortcuts are read from each node's binding, so they must be set before a run.
 * Frames, temporaries and operator chains live in shared pools that scope objects hand back in
 * stack order, also when an exception passes.
 */
#include "installer/script/Evaluator.h"

#include "installer/script/IntegerOperations.h"
#include "installer/script/Lexer.h"
#include "installer/script/MessageBox.h"
#include "installer/script/RuntimeError.h"

#include <algorithm>
#include <limits>

namespace installer::script {

namespace {

// Callers run this after the index has been evaluated and directly before they touch the storage,
// because script code may have resized the array in between.
void checkElement(const ScriptValue& variable, int32_t at, const SyntaxNode* name) {
    if (!variable.hasElement(at))
        throwInterpreterError("Index " + std::to_string(at) + " außerhalb des Arrays " + name->text,
                              name);
}

// Only shows the text and returns; what follows is up to the caller. assign carries on with the
// script, readName reports no value, and element throws.
void notFound(const std::string& text) {
    showMessage({text, std::string()});
}

// The kinds operatorChain can unwind along their left operand. Compound assignments stay out, as
// their left side is a target and not a value.
bool isTwoOperandKind(int kind) {
    switch (kind) {
    case TkPlus:
    case TkMinus:
    case TkStar:
    case TkSlash:
    case TkPercent:
    case TkAnd:
    case TkOr:
        return true;
    default:
        return isComparisonKind(kind);
    }
}

} // namespace

// Takes the frame for one call from the pool and gives it back at the end. The pool is indexed by
// call depth, so a later call at the same depth reuses the same VariableList. The frames sit
// behind unique_ptr, which keeps references held by outer calls valid while the pool grows.
class Interpreter::Evaluator::FrameScope {
public:
    FrameScope(Evaluator& evaluator, const FunctionEntry& function, const SyntaxNode* at)
        : evaluator_(evaluator) {
        auto& pool = evaluator.framePool_;
        if (evaluator.depth_ == kMaxCallDepth)
            tooDeep(at);
        const size_t depth = size_t(evaluator.depth_ + 1);
        if (pool.size() <= depth)
            pool.push_back(std::make_unique<VariableList>());
        frame_ = pool[depth].get();
        frame_->prepareSlots(function.slotNames);
        // Set last: if anything above throws, the destructor does not run, and depth_ must still
        // be the caller's.
        evaluator.depth_ = int(depth);
    }
    ~FrameScope() {
        frame_->releaseLargeArrays();
        --evaluator_.depth_;
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    VariableList& frame() { return *frame_; }

private:
    Evaluator& evaluator_;
    VariableList* frame_ = nullptr;
};

// Counts one more of something that nests (evaluations, runs started by the host) while it lasts.
class Interpreter::Evaluator::NestingScope {
public:
    NestingScope(int& count, int limit, const SyntaxNode* at)
        : count_(count) {
        // Throws before counting, because the destructor does not run for a scope that failed to
        // construct. The count therefore stays balanced.
        if (count == limit)
            tooDeep(at);
        ++count;
    }
    ~NestingScope() { --count_; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    int& count_;
};

// Gives the chain of operators being walked back its entries when the walk ends.
class Interpreter::Evaluator::ChainScope {
public:
    // Nested chains share one vector, each stacked above the entries of the one outside it. base
    // is the size before this walk began, so cutting back to it leaves the outer entries alone.
    ChainScope(BudgetVector<const SyntaxNode*>& chain, size_t base)
        : chain_(chain)
        , base_(base) {}
    ~ChainScope() { chain_.resize(base_); }
    ChainScope(const ChainScope&) = delete;
    ChainScope& operator=(const ChainScope&) = delete;

private:
    BudgetVector<const SyntaxNode*>& chain_;
    size_t base_;
};

// A value an evaluation step works with, kept on the heap rather than in the step's frame, so
// that a level of nesting costs only a few small frames. Temporaries come and go in stack order.
class Interpreter::Evaluator::Temporary {
public:
    // Takes the next pooled value, adding one when all are in use. The value is not cleared, so it
    // has to be filled before it is read. Nested temporaries may grow the pool while value_ is in
    // use, so the pool's container must keep element addresses stable.
    explicit Temporary(Evaluator& evaluator)
        : evaluator_(evaluator) {
        auto& pool = evaluator.temporaries_;
        if (pool.size() == evaluator.temporariesInUse_)
            pool.emplace_back();
        value_ = &pool[evaluator.temporariesInUse_++];
    }
    ~Temporary() {
        value_->releaseLargeStorage();
        --evaluator_.temporariesInUse_;
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    ScriptValue& operator*() { return *value_; }
    ScriptValue* operator->() { return value_; }

private:
    Evaluator& evaluator_;
    ScriptValue* value_ = nullptr;
};

Interpreter::Evaluator::Evaluator(Interpreter& owner)
    : owner_(owner) {
    // FrameScope adds at most one frame before it indexes the pool with depth_ + 1, so the pool
    // may never lag further behind than that.
    framePool_.push_back(std::make_unique<VariableList>());
}

// Entry for runs started by the host, with arguments that are already values. Arguments beyond the
// parameter list are ignored, while too few raise an error. A host function may start another run
// from within a script, so such runs have their own limit besides the call depth. Returns whether
// out received a value.
bool Interpreter::Evaluator::callByIndex(int functionIndex,
                                         const std::vector<ScriptValue>& arguments,
                                         ScriptValue& out) {
    const FunctionEntry& function = owner_.functions_.at(functionIndex);
    const NestingScope hostRun(hostRuns_, kMaxHostRuns, function.definition);
    FrameScope scope(*this, function, function.definition);
    VariableList& frame = scope.frame();
    if (arguments.size() < function.parameters.size())
        throw ScriptRuntimeError("Laufzeitfehler im C-Interpreter:\rZu wenige Argumente für " +
                                 function.name + ".");
    for (size_t i = 0; i < function.parameters.size(); ++i) {
        frame.slot(int(i)).assignValue(arguments[i]);
        frame.declare(int(i));
    }
    return run(function, frame, out);
}

// Does not return. The scopes call it before they change their counters, and without a node the
// message carries no position.
void Interpreter::Evaluator::tooDeep(const SyntaxNode* at) {
    if (!at)
        throw ScriptRuntimeError("Laufzeitfehler im C-Interpreter:\rZu tief verschachtelt.");
    throwInterpreterError("Zu tief verschachtelt", at);
}

// Computes a pure integer expression on plain integers. Returns false, having done nothing the
// script could notice, when a variable is missing or holds no single INT: the general path then
// runs the expression again and reports what it finds.
bool Interpreter::Evaluator::pureInteger(const SyntaxNode* node, VariableList& frame,
                                         int32_t& result) {
    if (node->kind == TkNumber || node->kind == TkName)
        return pureLeaf(node, frame, result);
    const SyntaxNode* leftNode = node->firstChild;
    const SyntaxNode* rightNode = leftNode->next;
    int32_t left = 0;
    int32_t right = 0;
    // A leaf is read directly, which saves one level of recursion. For 2 + 3 * x with x = 4, only
    // the product recurses: it gives 12, and the sum 14.
    if (!(isLeaf(leftNode) ? pureLeaf(leftNode, frame, left) : pureInteger(leftNode, frame, left)))
        return false;
    if (!(isLeaf(rightNode) ? pureLeaf(rightNode, frame, right)
                            : pureInteger(rightNode, frame, right)))
        return false;
    result = applyIntegerOperator(node->kind, left, right, node);
    return true;
}

// The return value says whether the shortcut applied; the outcome of the comparison is in result.
// On false the caller has to take the general path.
bool Interpreter::Evaluator::pureComparison(const SyntaxNode* node, VariableList& frame,
                                            bool& result) {
    const SyntaxNode* left = node->firstChild;
    const SyntaxNode* right = left->next;
    int32_t a = 0;
    int32_t b = 0;
    if (!left->binding.pureInteger || !right->binding.pureInteger || !pureInteger(left, frame, a) ||
        !pureInteger(right, frame, b))
        return false;
    result = compareIntegers(node->kind, a, b);
    return true;
}

bool Interpreter::Evaluator::evaluate(const SyntaxNode* node, VariableList& frame,
                                      ScriptValue& out) {
    // Counts the nesting of evaluations, so that deeply nested script code ends in a script error
    // before it exhausts the call stack.
    const NestingScope nesting(nesting_, kMaxNesting, node);
    switch (node->kind) {
    case TkNumber:
        // A literal without a valid number fails only when execution reaches it.
        if (!node->binding.numberValid)
            throw ConversionError(node->text);
        out.setInt(node->binding.number);
        return true;
    case TkString:
        out.setText(node->text);
        return true;
    case TkTrue:
    case TkFalse:
        out.setBoolByte(node->kind == TkTrue ? 1 : 0);
        return true;
    case TkName:
        return readName(node, frame, out);
    case NkCall:
        return call(node, frame, out);
    case TkPlus:
    case TkMinus:
    case TkStar:
    case TkSlash:
    case TkPercent: {
        int32_t result = 0;
        // When the shortcut gives up it has changed nothing, so operatorChain can evaluate the
        // whole expression from the start.
        if (node->binding.pureInteger && pureInteger(node, frame, result))
            out.setInt(result);
        else
            operatorChain(node, frame, out);
        return true;
    }
    case TkEqual:
    case TkNotEqual:
    case TkLess:
    case TkGreater:
    case TkLessEqual:
    case TkGreaterEqual: {
        bool result = false;
        if (pureComparison(node, frame, result))
            out.setBoolByte(result ? 1 : 0);
        else
            operatorChain(node, frame, out);
        return true;
    }
    case TkAnd:
    case TkOr:
        operatorChain(node, frame, out);
        return true;
    case TkNot: {
        value(node->firstChild, frame, out);
        // Flips only the lowest bit of the first byte: 1 becomes 0 and 0 becomes 1.
        out.setBoolByte(out.firstByte() ^ 1);
        return true;
    }
    case TkAssign:
        assign(node, frame);
        return false;
    case TkPlusAssign:
    case TkMinusAssign:
    case TkStarAssign:
    case TkSlashAssign:
    case TkPercentAssign:
        compoundAssign(node, frame);
        return false;
    case TkIncrement:
    case TkDecrement:
        step(node, frame);
        return false;
    case NkDeclaration:
        declare(node, frame);
        return false;
    case NkBlock:
        return block(node, frame, out);
    case NkIf:
        // The children are the condition, the block to run when it holds, and an optional else
        // block. The value of the block that ran becomes the value of the whole statement.
        if (condition(node->firstChild, frame))
            return evaluate(node->firstChild->next, frame, out);
        if (const SyntaxNode* elseBlock = node->firstChild->next->next)
            return evaluate(elseBlock, frame, out);
        return false;
    case TkWhile:
    case TkDo:
    case TkFor:
        return loop(node, frame, out);
    case TkReturn:
        // Only yields the operand's value; stopping the remaining statements is left to block.
        return evaluate(node->firstChild, frame, out);
    default:
        return false;
    }
}

void Interpreter::Evaluator::value(const SyntaxNode* node, VariableList& frame, ScriptValue& out) {
    if (!evaluate(node, frame, out))
        throwInterpreterError("Ausdruck ohne Wert", node);
}

bool Interpreter::Evaluator::condition(const SyntaxNode* node, VariableList& frame) {
    bool truth = false;
    if (isComparisonKind(node->kind) && pureComparison(node, frame, truth))
        return truth;
    int32_t number = 0;
    // Only the low byte decides: 256 & 0xFF is 0 and counts as false, while 257 leaves 1 and
    // counts as true.
    if (node->binding.pureInteger && pureInteger(node, frame, number))
        return (number & 0xFF) != 0;
    Temporary result(*this);
    value(node, frame, *result);
    return result->isTrue();
}

// Accepts INT only, without converting other types. The range is not checked here but in
// checkElement, once the array is known.
int32_t Interpreter::Evaluator::index(const SyntaxNode* node, VariableList& frame) {
    Temporary result(*this);
    value(node, frame, *result);
    if (result->type != ValueType::Int)
        throwInterpreterError("Index ist keine Zahl", node);
    return result->number;
}

// The variable element a target names (element 0 without an index); its index is evaluated
// first. A missing variable shows the box and then fails like any missing value.
ScriptValue& Interpreter::Evaluator::element(const SyntaxNode* name, VariableList& frame,
                                             int32_t& at) {
    // Evaluating the index may run script code that resizes this very array, so the variable is
    // looked up and checked only afterwards.
    at = name->firstChild ? index(name->firstChild, frame) : 0;
    ScriptValue* variable = lookup(name, frame);
    if (!variable) {
        notFound("Konnte Var " + name->text + " nicht kopieren!");
        throwInterpreterError("Ausdruck ohne Wert", name);
    }
    checkElement(*variable, at, name);
    return *variable;
}

bool Interpreter::Evaluator::readName(const SyntaxNode* node, VariableList& frame,
                                      ScriptValue& out) {
    if (!node->firstChild) {
        ScriptValue* variable = lookup(node, frame);
        // Reports no value instead of throwing: as a statement the script goes on after the box,
        // while a caller that needs the value fails in value. With an index, element throws at
        // once.
        if (!variable) {
            notFound("Konnte Var " + node->text + " nicht kopieren!");
            return false;
        }
        out.assignValue(*variable);
        return true;
    }
    int32_t at = 0;
    element(node, frame, at).copyElementTo(at, out);
    return true;
}

bool Interpreter::Evaluator::call(const SyntaxNode* node, VariableList& caller, ScriptValue& out) {
    const int functionIndex = node->binding.functionIndex;
    // An unresolved call is an error only when it is executed.
    if (functionIndex < 0)
        throwInterpreterError("Funktion " + node->text + " nicht gefunden", node);
    // Each call uses up a step, so recursion draws on the same budget as loops.
    owner_.steps_.take(node);
    const FunctionEntry& function = owner_.functions_.at(functionIndex);
    FrameScope scope(*this, function, node);
    VariableList& frame = scope.frame();
    const SyntaxNode* argument = node->firstChild;
    // Arguments are evaluated in the caller's frame and written straight into the new frame's
    // slots. In f(g(1)), f's frame is already taken while g runs, so g gets the one above it.
    // Arguments beyond the parameters are never evaluated.
    for (size_t i = 0; i < function.parameters.size(); ++i, argument = argument->next) {
        if (!argument)
            throwInterpreterError("Zu wenige Argumente für " + function.name, node);
        value(argument, caller, frame.slot(int(i)));
        frame.declare(int(i));
    }
    return run(function, frame, out);
}

bool Interpreter::Evaluator::run(const FunctionEntry& function, VariableList& frame,
                                 ScriptValue& out) {
    if (!function.isHostFunction())
        return evaluate(function.body, frame, out);
    return runHost(function, frame, out);
}

// Apart from run, so that the host's result takes stack only while the host function runs.
[[gnu::noinline]] bool Interpreter::Evaluator::runHost(const FunctionEntry& function,
                                                       VariableList& frame, ScriptValue& out) {
    // Without a handler, a host function behaves like one that returns no value.
    if (!owner_.onExecuteCustomFunction)
        return false;
    std::optional<ScriptValue> result = owner_.onExecuteCustomFunction(owner_, function, frame);
    if (!result)
        return false;
    out.assignValue(*result);
    return true;
}

// Operators lean to the left: a - b - c is (a - b) - c. A chain of them is walked down its left
// operands without recursion, so even a very long chain needs no stack; then, bottom up, each
// operator takes its right operand, in the same order as a recursive walk. Pure integer
// operands end the walk, so that they keep their fast path.
void Interpreter::Evaluator::operatorChain(const SyntaxNode* node, VariableList& frame,
                                           ScriptValue& out) {
    // Decides whether the walk goes on into a left operand. A comparison of two pure integer
    // operands also ends it, because evaluate can answer that through pureComparison.
    const auto continuesChain = [](const SyntaxNode* operand) {
        if (!isTwoOperandKind(operand->kind) || operand->binding.pureInteger)
            return false;
        const SyntaxNode* right = operand->firstChild->next;
        return !isComparisonKind(operand->kind) ||
               !(operand->firstChild->binding.pureInteger && right->binding.pureInteger);
    };
    const size_t base = chain_.size();
    const ChainScope scope(chain_, base);
    const SyntaxNode* link = node;
    chain_.push_back(link);
    while (continuesChain(link->firstChild)) {
        link = link->firstChild;
        chain_.push_back(link);
    }
    value(link->firstChild, frame, out);
    // For f() - 2 - 3 with f() giving 10, the chain holds the outer minus and then the inner one.
    // Walked backwards, out goes from 10 to 8 and then to 5. Entries are fetched by index each
    // time, because a right operand may push its own chain and make the vector reallocate.
    for (size_t i = chain_.size(); i-- > base;)
        applyOperator(chain_[i], frame, out);
}

// left holds the left operand's value and takes the result.
void Interpreter::Evaluator::applyOperator(const SyntaxNode* node, VariableList& frame,
                                           ScriptValue& left) {
    const SyntaxNode* rightNode = node->firstChild->next;
    if (node->kind == TkAnd || node->kind == TkOr) {
        // Both operands always run, left first.
        const bool a = left.isTrue();
        const bool b = condition(rightNode, frame);
        left.setBoolByte((node->kind == TkAnd ? a && b : a || b) ? 1 : 0);
        return;
    }
    Temporary right(*this);
    value(rightNode, frame, *right);
    if (isComparisonKind(node->kind)) {
        compare(node, left, *right);
        return;
    }
    // There is no conversion between types, so adding a number to a text is an error.
    if (left.type != right->type)
        throwArithmeticError(node);
    if (left.type == ValueType::Int) {
        left.setInt(applyIntegerOperator(node->kind, left.number, right->number, node));
        return;
    }
    if (left.type == ValueType::String && node->kind == TkPlus) {
        // The result is a single text; were the mark left set, assign would take its array branch.
        // Appending in place lets a chain such as s + t + u grow one buffer.
        left.isArray = false;
        left.text.append(right->text.view());
        return;
    }
    throwArithmeticError(node);
}

// Only values of the same type compare. Equality works for each type, but order is defined for INT
// alone. left is overwritten with the outcome.
void Interpreter::Evaluator::compare(const SyntaxNode* node, ScriptValue& left,
                                     const ScriptValue& right) {
    if (left.type != right.type)
        throwComparisonError(node);
    bool result = false;
    if (node->kind == TkEqual || node->kind == TkNotEqual) {
        const bool same =
            left.type == ValueType::String ? left.text == right.text : left.number == right.number;
        // For != with different operands both sides are false, so they are equal and the result is
        // true.
        result = (node->kind == TkEqual) == same;
    } else {
        if (left.type != ValueType::Int)
            throwComparisonError(node);
        result = compareIntegers(node->kind, left.number, right.number);
    }
    left.setBoolByte(result ? 1 : 0);
}

void Interpreter::Evaluator::assign(const SyntaxNode* node, VariableList& frame) {
    const SyntaxNode* target = node->firstChild;
    // Shortcut for storing a pure integer in an unindexed INT variable. Pure expressions run no
    // script code, so the variable pointer stays valid across the evaluation. If the shortcut
    // fails, nothing has been stored yet.
    if (!target->firstChild && target->next->binding.pureInteger) {
        ScriptValue* variable = lookup(target, frame);
        int32_t number = 0;
        if (variable && variable->type == ValueType::Int &&
            pureInteger(target->next, frame, number)) {
            variable->number = number;
            return;
        }
    }
    Temporary assigned(*this);
    // The value runs before the target's index, so in a[i] = f() a change f makes to i decides
    // which element is written. compoundAssign does it the other way round. The lookup comes last,
    // as both steps may run script code.
    value(target->next, frame, *assigned);
    const int32_t at = target->firstChild ? index(target->firstChild, frame) : 0;
    ScriptValue* variable = lookup(target, frame);
    if (!variable) {
        notFound("Konnte Var " + target->text + " nicht setzen!");
        return;
    }
    if (variable->type != assigned->type)
        throwInterpreterError("Parameter in Zuweisung nicht kompatibel", node);
    if (assigned->isArray) {
        // Element 0 stays: an array's elements count from 1.
        checkArrayCount(assigned->count);
        // The source is a copy in a temporary, so assigning an array to itself survives the
        // resize. storageSize counts element 0 as well, hence the - 1: a count of 3 with storage
        // of 4 on both sides copies elements 1 to 3.
        variable->resizeArray(assigned->count);
        const int64_t last = std::min(
            {int64_t(assigned->count), assigned->storageSize() - 1, variable->storageSize() - 1});
        for (int32_t i = 1; i <= last; ++i)
            variable->storeElementFrom(i, *assigned);
        return;
    }
    checkElement(*variable, at, target);
    variable->storeElement(at, *assigned);
}

void Interpreter::Evaluator::compoundAssign(const SyntaxNode* node, VariableList& frame) {
    const SyntaxNode* target = node->firstChild;
    if (!target->firstChild && target->next->binding.pureInteger) {
        ScriptValue* variable = lookup(target, frame);
        int32_t operand = 0;
        if (variable && variable->type == ValueType::Int &&
            pureInteger(target->next, frame, operand)) {
            variable->number = applyIntegerOperator(node->kind, variable->number, operand, node);
            return;
        }
    }
    // The target's index runs once, before the value; the element it chose takes the result.
    int32_t at = 0;
    Temporary current(*this);
    // The old value is copied before the right side runs. If x is 1 and f sets x to 10 and returns
    // 5, then x += f() stores 6.
    element(target, frame, at).copyElementTo(at, *current);
    Temporary operand(*this);
    value(target->next, frame, *operand);
    if (current->type != operand->type)
        throwArithmeticError(node);
    if (current->type == ValueType::Int) {
        current->number = applyIntegerOperator(node->kind, current->number, operand->number, node);
    } else if (current->type == ValueType::String && node->kind == TkPlusAssign) {
        current->text.append(operand->text.view());
    } else {
        return;
    }
    // The value may have run script code that resized the array: find the storage again. The
    // variable itself is still there, as evaluating a value declares nothing.
    ScriptValue& variable = *lookup(target, frame);
    checkElement(variable, at, target);
    variable.storeElement(at, *current);
}

void Interpreter::Evaluator::step(const SyntaxNode* node, VariableList& frame) {
    const SyntaxNode* target = node->firstChild;
    const int32_t delta = node->kind == TkIncrement ? 1 : -1;
    if (!target->firstChild) {
        ScriptValue* variable = lookup(target, frame);
        if (variable && variable->type == ValueType::Int) {
            // Added in 64 bits because 2147483647 + 1 would overflow a signed 32-bit int;
            // wrapInteger brings the sum back into range.
            variable->number = wrapInteger(int64_t(variable->number) + delta);
            return;
        }
    }
    int32_t at = 0;
    // Also reached without an index, when the variable is missing or no INT; element or the type
    // check below then raises the error.
    ScriptValue& variable = element(target, frame, at);
    if (variable.type != ValueType::Int)
        throwArithmeticError(node);
    int32_t& number = variable.numberAt(at);
    number = wrapInteger(int64_t(number) + delta);
}

void Interpreter::Evaluator::declare(const SyntaxNode* node, VariableList& frame) {
    const SyntaxNode* type = node->firstChild;
    // The type node comes first and the declared names follow it as siblings; a child under the
    // type marks an array. A declaration inside a loop body runs on each pass but resets its
    // variable only the first time, so a counter declared there keeps its value.
    for (const SyntaxNode* name = type->next; name; name = name->next) {
        const int slot = name->binding.localSlot;
        // Declaring again keeps the first variable: it is the one every lookup finds.
        if (slot < 0 || frame.isDeclared(slot))
            continue;
        frame.slot(slot).reset(ValueType(type->kind), type->firstChild != nullptr);
        frame.declare(slot);
    }
}

// The value of a block is that of the last statement it ran, so an assignment at the end leaves it
// without one. An empty block has no value either.
bool Interpreter::Evaluator::block(const SyntaxNode* node, VariableList& frame, ScriptValue& out) {
    bool hasValue = false;
    for (const SyntaxNode* statement = node->firstChild; statement; statement = statement->next) {
        hasValue = evaluate(statement, frame, out);
        // A return ends only the block that holds it.
        if (statement->kind == TkReturn)
            break;
    }
    return hasValue;
}

bool Interpreter::Evaluator::loop(const SyntaxNode* node, VariableList& frame, ScriptValue& out) {
    const SyntaxNode* first = node->firstChild;
    if (node->kind == TkFor) {
        // The start statement runs before the integer loop is bound, because it may declare the
        // variables that bind looks up. It is not repeated if binding fails.
        Temporary ignored(*this);
        evaluate(first, frame, *ignored);
    }
    if (const IntegerLoop* integerLoop = node->binding.integerLoop) {
        int32_t* numbers[IntegerLoop::kMaxVariables];
        const auto singleInteger = [&](const SyntaxNode* name) -> int32_t* {
            ScriptValue* variable = lookup(name, frame);
            // A null pointer tells bind that this variable does not fit; the general loop below
            // then takes over before any pass has run.
            if (!variable || variable->type != ValueType::Int || variable->isArray)
                return nullptr;
            return &variable->number;
        };
        // Its statements yield no values, so neither does the loop.
        if (integerLoop->bind(singleInteger, numbers)) {
            integerLoop->run(numbers, owner_.steps_);
            return false;
        }
    }
    StepBudget& steps = owner_.steps_;
    bool hasValue = false;
    switch (node->kind) {
    case TkWhile:
        while (condition(first, frame)) {
            // A step is taken on each pass, so even a loop with an empty body uses up the budget.
            steps.take(node);
            // A return in the body ends only that pass's block, and the condition is tested again.
            // The last pass decides whether the loop has a value; with no pass at all it has none.
            hasValue = evaluate(first->next, frame, out);
        }
        return hasValue;
    case TkDo:
        do {
            steps.take(node);
            hasValue = evaluate(first, frame, out);
        } while (condition(first->next, frame));
        return hasValue;
    // The children of a for loop are start, test, advance and body, but the body runs before
    // advance. Both results are discarded, so unlike while and do this loop never yields a value.
    default: {
        const SyntaxNode* test = first->next;
        const SyntaxNode* advance = test->next;
        const SyntaxNode* body = advance->next;
        Temporary ignored(*this);
        while (condition(test, frame)) {
            steps.take(node);
            evaluate(body, frame, *ignored);
            evaluate(advance, frame, *ignored);
        }
        return false;
    }
    }
}

} // namespace installer::script
