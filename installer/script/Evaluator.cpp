#include "installer/script/Evaluator.h"

#include "installer/script/IntegerOperations.h"
#include "installer/script/Lexer.h"
#include "installer/script/MessageBox.h"
#include "installer/script/RuntimeError.h"

#include <algorithm>
#include <limits>
#include <pthread.h>

namespace installer {
namespace {

constexpr uintptr_t FallbackStackBudget = 1024 * 1024;

// Half of this thread's stack: deep scripts end in a runtime error long before the real limit.
uintptr_t stackBudget() {
    pthread_attr_t attributes;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return size > 2 * FallbackStackBudget ? size / 2 : FallbackStackBudget;
}

void checkElement(const ScriptValue& variable, int32_t at, const SyntaxNode* name) {
    if (!variable.hasElement(at))
        throwInterpreterError("Index " + std::to_string(at) + " außerhalb des Arrays " + name->text,
                              name);
}

void notFound(const std::string& text) {
    showMessage({text, std::string()});
}

} // namespace

class TCInterpreterEx::Evaluator::FrameScope {
public:
    FrameScope(Evaluator& evaluator, const FunctionEntry& function)
        : m_evaluator(evaluator) {
        auto& pool = evaluator.m_framePool;
        const size_t depth = size_t(++evaluator.m_depth);
        if (pool.size() <= depth)
            pool.push_back(std::make_unique<VariableList>());
        m_frame = pool[depth].get();
        m_frame->prepareSlots(function.slotNames);
    }
    ~FrameScope() { --m_evaluator.m_depth; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    VariableList& frame() { return *m_frame; }

private:
    Evaluator& m_evaluator;
    VariableList* m_frame = nullptr;
};

TCInterpreterEx::Evaluator::Evaluator(TCInterpreterEx& owner)
    : m_owner(owner)
    , m_stackBudget(stackBudget()) {
    m_framePool.push_back(std::make_unique<VariableList>());
}

bool TCInterpreterEx::Evaluator::callByIndex(int functionIndex,
                                             const std::vector<ScriptValue>& arguments,
                                             ScriptValue& out) {
    if (m_depth == 0)
        m_stackBase = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    const FunctionEntry& function = m_owner.m_functions.at(functionIndex);
    FrameScope scope(*this, function);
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

void TCInterpreterEx::Evaluator::stackExhausted(const SyntaxNode* at) {
    throwInterpreterError("Zu tief verschachtelt", at);
}

// Computes a pure integer expression on plain integers. Returns false, having done nothing the
// script could notice, when a variable is missing or holds no single INT: the general path then
// runs the expression again and reports what it finds.
bool TCInterpreterEx::Evaluator::pureInteger(const SyntaxNode* node, VariableList& frame,
                                             int32_t& result) {
    if (node->kind == TkNumber || node->kind == TkName)
        return pureLeaf(node, frame, result);
    const SyntaxNode* leftNode = node->firstChild;
    const SyntaxNode* rightNode = leftNode->next;
    int32_t left = 0;
    int32_t right = 0;
    if (!(isLeaf(leftNode) ? pureLeaf(leftNode, frame, left) : pureInteger(leftNode, frame, left)))
        return false;
    if (!(isLeaf(rightNode) ? pureLeaf(rightNode, frame, right)
                            : pureInteger(rightNode, frame, right)))
        return false;
    result = applyIntegerOperator(node->kind, left, right, node);
    return true;
}

bool TCInterpreterEx::Evaluator::pureComparison(const SyntaxNode* node, VariableList& frame,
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

bool TCInterpreterEx::Evaluator::evaluate(const SyntaxNode* node, VariableList& frame,
                                          ScriptValue& out) {
    checkStack(node);
    switch (node->kind) {
    case TkNumber:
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
        if (node->binding.pureInteger && pureInteger(node, frame, result))
            out.setInt(result);
        else
            arithmetic(node, frame, out);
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
            comparison(node, frame, out);
        return true;
    }
    case TkAnd:
    case TkOr:
        logical(node, frame, out);
        return true;
    case TkNot: {
        value(node->firstChild, frame, out);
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
        return evaluate(node->firstChild, frame, out);
    default:
        return false;
    }
}

void TCInterpreterEx::Evaluator::value(const SyntaxNode* node, VariableList& frame,
                                       ScriptValue& out) {
    if (!evaluate(node, frame, out))
        throwInterpreterError("Ausdruck ohne Wert", node);
}

bool TCInterpreterEx::Evaluator::condition(const SyntaxNode* node, VariableList& frame) {
    bool truth = false;
    if (isComparisonKind(node->kind) && pureComparison(node, frame, truth))
        return truth;
    int32_t number = 0;
    if (node->binding.pureInteger && pureInteger(node, frame, number))
        return (number & 0xFF) != 0;
    ScriptValue result;
    value(node, frame, result);
    return result.isTrue();
}

int32_t TCInterpreterEx::Evaluator::index(const SyntaxNode* node, VariableList& frame) {
    ScriptValue result;
    value(node, frame, result);
    if (result.type != ValueType::Int)
        throwInterpreterError("Index ist keine Zahl", node);
    return result.number;
}

// The variable element a target names (element 0 without an index); its index is evaluated
// first. A missing variable shows the box and then fails like any missing value.
ScriptValue& TCInterpreterEx::Evaluator::element(const SyntaxNode* name, VariableList& frame,
                                                 int32_t& at) {
    at = name->firstChild ? index(name->firstChild, frame) : 0;
    ScriptValue* variable = lookup(name, frame);
    if (!variable) {
        notFound("Konnte Var " + name->text + " nicht kopieren!");
        throwInterpreterError("Ausdruck ohne Wert", name);
    }
    checkElement(*variable, at, name);
    return *variable;
}

bool TCInterpreterEx::Evaluator::readName(const SyntaxNode* node, VariableList& frame,
                                          ScriptValue& out) {
    if (!node->firstChild) {
        ScriptValue* variable = lookup(node, frame);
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

bool TCInterpreterEx::Evaluator::call(const SyntaxNode* node, VariableList& caller,
                                      ScriptValue& out) {
    const int functionIndex = node->binding.functionIndex;
    if (functionIndex < 0)
        throwInterpreterError("Funktion " + node->text + " nicht gefunden", node);
    m_owner.m_steps.take(node);
    const FunctionEntry& function = m_owner.m_functions.at(functionIndex);
    FrameScope scope(*this, function);
    VariableList& frame = scope.frame();
    const SyntaxNode* argument = node->firstChild;
    for (size_t i = 0; i < function.parameters.size(); ++i, argument = argument->next) {
        if (!argument)
            throwInterpreterError("Zu wenige Argumente für " + function.name, node);
        value(argument, caller, frame.slot(int(i)));
        frame.declare(int(i));
    }
    return run(function, frame, out);
}

bool TCInterpreterEx::Evaluator::run(const FunctionEntry& function, VariableList& frame,
                                     ScriptValue& out) {
    if (!function.isHostFunction())
        return evaluate(function.body, frame, out);
    if (!m_owner.OnExecuteCustomFunction)
        return false;
    std::optional<ScriptValue> result = m_owner.OnExecuteCustomFunction(m_owner, function, frame);
    if (!result)
        return false;
    out.assignValue(*result);
    return true;
}

void TCInterpreterEx::Evaluator::operands(const SyntaxNode* node, VariableList& frame,
                                          ScriptValue& left, ScriptValue& right) {
    value(node->firstChild, frame, left);
    value(node->firstChild->next, frame, right);
}

void TCInterpreterEx::Evaluator::arithmetic(const SyntaxNode* node, VariableList& frame,
                                            ScriptValue& out) {
    ScriptValue right;
    operands(node, frame, out, right);
    if (out.type != right.type)
        throwArithmeticError(node);
    if (out.type == ValueType::Int) {
        out.setInt(applyIntegerOperator(node->kind, out.number, right.number, node));
        return;
    }
    if (out.type == ValueType::String && node->kind == TkPlus) {
        out.isArray = false;
        out.text.append(right.text.view());
        return;
    }
    throwArithmeticError(node);
}

void TCInterpreterEx::Evaluator::comparison(const SyntaxNode* node, VariableList& frame,
                                            ScriptValue& out) {
    ScriptValue right;
    operands(node, frame, out, right);
    if (out.type != right.type)
        throwComparisonError(node);
    bool result = false;
    const bool equality = node->kind == TkEqual || node->kind == TkNotEqual;
    if (equality) {
        const bool same =
            out.type == ValueType::String ? out.text == right.text : out.number == right.number;
        result = (node->kind == TkEqual) == same;
    } else {
        if (out.type != ValueType::Int)
            throwComparisonError(node);
        result = compareIntegers(node->kind, out.number, right.number);
    }
    out.setBoolByte(result ? 1 : 0);
}

void TCInterpreterEx::Evaluator::logical(const SyntaxNode* node, VariableList& frame,
                                         ScriptValue& out) {
    // Both operands always run, left first.
    const bool left = condition(node->firstChild, frame);
    const bool right = condition(node->firstChild->next, frame);
    out.setBoolByte((node->kind == TkAnd ? left && right : left || right) ? 1 : 0);
}

void TCInterpreterEx::Evaluator::assign(const SyntaxNode* node, VariableList& frame) {
    const SyntaxNode* target = node->firstChild;
    if (!target->firstChild && target->next->binding.pureInteger) {
        ScriptValue* variable = lookup(target, frame);
        int32_t number = 0;
        if (variable && variable->type == ValueType::Int &&
            pureInteger(target->next, frame, number)) {
            variable->number = number;
            return;
        }
    }
    ScriptValue assigned;
    value(target->next, frame, assigned);
    const int32_t at = target->firstChild ? index(target->firstChild, frame) : 0;
    ScriptValue* variable = lookup(target, frame);
    if (!variable) {
        notFound("Konnte Var " + target->text + " nicht setzen!");
        return;
    }
    if (variable->type != assigned.type)
        throwInterpreterError("Parameter in Zuweisung nicht kompatibel", node);
    if (assigned.isArray) {
        // Element 0 stays: an array's elements count from 1.
        checkArrayCount(assigned.count);
        variable->resizeArray(assigned.count);
        const int64_t last = std::min(
            {int64_t(assigned.count), assigned.storageSize() - 1, variable->storageSize() - 1});
        for (int32_t i = 1; i <= last; ++i)
            variable->storeElementFrom(i, assigned);
        return;
    }
    checkElement(*variable, at, target);
    variable->storeElement(at, assigned);
}

void TCInterpreterEx::Evaluator::compoundAssign(const SyntaxNode* node, VariableList& frame) {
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
    int32_t at = 0;
    ScriptValue current;
    element(target, frame, at).copyElementTo(at, current);
    ScriptValue operand;
    value(target->next, frame, operand);
    if (current.type != operand.type)
        throwArithmeticError(node);
    if (current.type == ValueType::Int) {
        current.number = applyIntegerOperator(node->kind, current.number, operand.number, node);
    } else if (current.type == ValueType::String && node->kind == TkPlusAssign) {
        current.text.append(operand.text.view());
    } else {
        return;
    }
    // The operand may have run script code: find the element again before storing.
    element(target, frame, at).storeElement(at, current);
}

void TCInterpreterEx::Evaluator::step(const SyntaxNode* node, VariableList& frame) {
    const SyntaxNode* target = node->firstChild;
    const int32_t delta = node->kind == TkIncrement ? 1 : -1;
    if (!target->firstChild) {
        ScriptValue* variable = lookup(target, frame);
        if (variable && variable->type == ValueType::Int) {
            variable->number = wrapInteger(int64_t(variable->number) + delta);
            return;
        }
    }
    int32_t at = 0;
    ScriptValue& variable = element(target, frame, at);
    if (variable.type != ValueType::Int)
        throwArithmeticError(node);
    int32_t& number = variable.numberAt(at);
    number = wrapInteger(int64_t(number) + delta);
}

void TCInterpreterEx::Evaluator::declare(const SyntaxNode* node, VariableList& frame) {
    const SyntaxNode* type = node->firstChild;
    for (const SyntaxNode* name = type->next; name; name = name->next) {
        const int slot = name->binding.localSlot;
        // Declaring again keeps the first variable: it is the one every lookup finds.
        if (slot < 0 || frame.isDeclared(slot))
            continue;
        frame.slot(slot).reset(ValueType(type->kind), type->firstChild != nullptr);
        frame.declare(slot);
    }
}

bool TCInterpreterEx::Evaluator::block(const SyntaxNode* node, VariableList& frame,
                                       ScriptValue& out) {
    bool hasValue = false;
    for (const SyntaxNode* statement = node->firstChild; statement; statement = statement->next) {
        hasValue = evaluate(statement, frame, out);
        // A return ends only the block that holds it.
        if (statement->kind == TkReturn)
            break;
    }
    return hasValue;
}

bool TCInterpreterEx::Evaluator::loop(const SyntaxNode* node, VariableList& frame,
                                      ScriptValue& out) {
    const SyntaxNode* first = node->firstChild;
    if (node->kind == TkFor) {
        ScriptValue ignored;
        evaluate(first, frame, ignored);
    }
    if (const IntegerLoop* integerLoop = node->binding.integerLoop) {
        int32_t* numbers[IntegerLoop::MaxVariables];
        const auto singleInteger = [&](const SyntaxNode* name) -> int32_t* {
            ScriptValue* variable = lookup(name, frame);
            if (!variable || variable->type != ValueType::Int || variable->isArray)
                return nullptr;
            return &variable->number;
        };
        // Its statements yield no values, so neither does the loop.
        if (integerLoop->bind(singleInteger, numbers)) {
            integerLoop->run(numbers, m_owner.m_steps);
            return false;
        }
    }
    StepBudget& steps = m_owner.m_steps;
    bool hasValue = false;
    switch (node->kind) {
    case TkWhile:
        while (condition(first, frame)) {
            steps.take(node);
            hasValue = evaluate(first->next, frame, out);
        }
        return hasValue;
    case TkDo:
        do {
            steps.take(node);
            hasValue = evaluate(first, frame, out);
        } while (condition(first->next, frame));
        return hasValue;
    default: {
        const SyntaxNode* test = first->next;
        const SyntaxNode* advance = test->next;
        const SyntaxNode* body = advance->next;
        ScriptValue ignored;
        while (condition(test, frame)) {
            steps.take(node);
            evaluate(body, frame, ignored);
            evaluate(advance, frame, ignored);
        }
        return false;
    }
    }
}

} // namespace installer
