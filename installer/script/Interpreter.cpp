/*
 * Connects the host, the script and the Evaluator. prepare() collects globals and functions from
 * the tree, lets the host add its own and binds the names; callFunction() then hands a function's
 * index to the Evaluator, which shares globals_ with the host. The tree is kept only as a pointer,
 * so it must outlive its use here. When the host reads or writes a variable, a missing name shows
 * a box and the call goes on, while a wrong type or index throws.
 */
#include "installer/script/Interpreter.h"

#include "installer/script/Evaluator.h"
#include "installer/script/MessageBox.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptBinder.h"

#include <vector>

namespace installer::script {

namespace {

[[noreturn]] void throwWrongType(const std::string& name) {
    throw ScriptRuntimeError("Laufzeitfehler im C-Interpreter:\rParameter " + name +
                             " hat den falschen Typ.");
}

} // namespace

// steps_ is declared after evaluator_ and not yet constructed here, so the Evaluator's constructor
// must not use it.
Interpreter::Interpreter()
    : evaluator_(std::make_unique<Evaluator>(*this)) {}

// Defined here, where Evaluator is a complete type, as unique_ptr needs to delete it.
Interpreter::~Interpreter() = default;

void Interpreter::prepare(const SyntaxNode* program) {
    program_ = program;
    // While this is false, registrations from onInitialize do not bind names themselves; the one
    // bindNames at the end covers them all. It stays false if onInitialize throws.
    prepared_ = false;
    globals_.clear();
    declareGlobals(program, globals_);
    functions_.clear();
    // Entered before the host's functions: the table returns the first match, so a script function
    // hides a host function of the same name.
    enterScriptFunctions(program, functions_);
    if (onInitialize)
        onInitialize(*this);
    prepared_ = true;
    bindNames(functions_, globals_, integerLoops_);
}

bool Interpreter::preCheck() {
    if (!program_)
        return true;
    std::vector<const SyntaxNode*> pending{program_};
    while (!pending.empty()) {
        const SyntaxNode* node = pending.back();
        pending.pop_back();
        if (node->kind == NkCall && node->binding.functionIndex < 0) {
            showMessage({"Funktion " + node->text + " nicht gefunden!", "Vorprüfung"});
            return false;
        }
        // Siblings of the root are left out. The child is pushed last and so visited first, which
        // gives source order: with f(g()) and both unknown, the box names f.
        if (node != program_ && node->next)
            pending.push_back(node->next);
        if (node->firstChild)
            pending.push_back(node->firstChild);
    }
    return true;
}

std::optional<ScriptValue> Interpreter::callFunction(const std::string& name,
                                                     const std::vector<ScriptValue>& arguments) {
    const int index = functions_.find(name);
    if (index < 0)
        throw ScriptRuntimeError("Funktion " + name + " nicht gefunden!");
    ScriptValue result;
    // False means the call ended without a value, which the caller sees as nullopt.
    if (!evaluator_->callByIndex(index, arguments, result))
        return std::nullopt;
    return result;
}

const SyntaxNode* Interpreter::findDefinition(const std::string& name) const {
    if (!program_)
        return nullptr;
    // Only script functions are found here; a host function gives null although callFunction() can
    // find it.
    for (const SyntaxNode* item = program_->firstChild; item; item = item->next) {
        if (item->kind == NkFunctionDefinition && item->text == name)
            return item;
    }
    return nullptr;
}

void Interpreter::registerConstant(const std::string& name, int32_t value) {
    globals_.append(name).setInt(value);
    // Names were bound without the new global, so a registration after prepare() has to bind
    // again; a name that meant nothing before can now mean this one.
    if (prepared_)
        bindNames(functions_, globals_, integerLoops_);
}

FunctionParameter Interpreter::makeParameter(const std::string& name, ValueType type) {
    return {name, type};
}

void Interpreter::registerFunction(const std::string& name, int returnType,
                                   const std::vector<FunctionParameter>& parameters, int hostId) {
    FunctionEntry entry;
    entry.name = name;
    entry.returnType = returnType;
    entry.parameters = parameters;
    entry.hostId = hostId;
    for (const FunctionParameter& parameter : parameters)
        entry.slotNames.push_back(parameter.name);
    functions_.add(std::move(entry));
    // Calls of this name that had no function before can resolve now.
    if (prepared_)
        bindNames(functions_, globals_, integerLoops_);
}

ScriptValue* Interpreter::findVariable(VariableList* list, const std::string& name) {
    // A local hides a global of the same name even if its type does not fit; findForHost() then
    // throws instead of trying the global.
    if (list) {
        if (ScriptValue* local = list->find(name))
            return local;
    }
    return globals_.find(name);
}

ScriptValue* Interpreter::findForHost(VariableList* list, const std::string& name, ValueType type,
                                      int32_t index, const char* notFoundFormat) {
    ScriptValue* variable = findVariable(list, name);
    if (!variable) {
        const std::string format = notFoundFormat;
        // Only the first %s is replaced, and the format must contain one. For a variable x, at is
        // 11 in kWriteFailure and the box reads "Konnte Var x nicht setzen!".
        const size_t at = format.find("%s");
        showMessage({format.substr(0, at) + name + format.substr(at + 2), std::string()});
        return nullptr;
    }
    if (variable->type != type)
        throwWrongType(name);
    // Every negative index means element 0, not just -1, and the callers repeat this mapping for
    // the access. The message shows the index as given.
    if (!variable->hasElement(index < 0 ? 0 : index))
        throw ScriptRuntimeError("Laufzeitfehler im C-Interpreter:\rIndex " +
                                 std::to_string(index) + " außerhalb des Arrays " + name + ".");
    return variable;
}

namespace {
constexpr const char* kReadFailure = "FEHLER: Konnte variable %s nicht finden!";
constexpr const char* kWriteFailure = "Konnte Var %s nicht setzen!";
} // namespace

std::string Interpreter::readText(VariableList* list, const std::string& name, int32_t index) {
    ScriptValue* variable = findForHost(list, name, ValueType::String, index, kReadFailure);
    return variable ? std::string(variable->textAt(index < 0 ? 0 : index).view()) : std::string();
}

int32_t Interpreter::readInteger(VariableList* list, const std::string& name, int32_t index) {
    ScriptValue* variable = findForHost(list, name, ValueType::Int, index, kReadFailure);
    return variable ? variable->numberAt(index < 0 ? 0 : index) : 0;
}

bool Interpreter::readFlag(VariableList* list, const std::string& name, int32_t index) {
    ScriptValue* variable = findForHost(list, name, ValueType::Bool, index, kReadFailure);
    // Only the low byte counts: a stored 256 reads as false.
    return variable && (variable->numberAt(index < 0 ? 0 : index) & 0xFF) != 0;
}

void Interpreter::writeText(VariableList* list, const std::string& name, int32_t index,
                            std::string_view value) {
    if (ScriptValue* variable = findForHost(list, name, ValueType::String, index, kWriteFailure))
        variable->textAt(index < 0 ? 0 : index).assign(value);
}

void Interpreter::writeInteger(VariableList* list, const std::string& name, int32_t index,
                               int32_t value) {
    if (ScriptValue* variable = findForHost(list, name, ValueType::Int, index, kWriteFailure))
        variable->numberAt(index < 0 ? 0 : index) = value;
}

void Interpreter::writeFlag(VariableList* list, const std::string& name, int32_t index,
                            bool value) {
    if (ScriptValue* variable = findForHost(list, name, ValueType::Bool, index, kWriteFailure))
        variable->numberAt(index < 0 ? 0 : index) = value ? 1 : 0;
}

void Interpreter::setarraysize(VariableList* list, const std::string& name, int32_t count) {
    ScriptValue* variable = findVariable(list, name);
    if (!variable) {
        showMessage({"Variable " + name + " nicht gefunden!", "setarraysize"});
        if (list)
            dumpVariables(*list);
        dumpVariables(globals_);
        return;
    }
    // The count is checked before the variable is touched.
    checkArrayCount(count);
    variable->resizeArray(count);
}

int32_t Interpreter::getarraysize(VariableList* list, const std::string& name) {
    ScriptValue* variable = findVariable(list, name);
    if (!variable) {
        showMessage({"variable " + name + " nicht gefunden", "getarraysize"});
        return 0;
    }
    return variable->count;
}

void Interpreter::dumpVariables(VariableList& list) {
    std::string text = "varStack-Dump\r\r";
    list.forEach([&](const ScriptValue& variable) {
        text += variable.name + " (Wert: ";
        if (variable.type == ValueType::String && !variable.isArray) {
            text += variable.text.view();
        } else if (variable.type == ValueType::String) {
            // Lists at most elements 1 to 10 and stops at the first one the array lacks; element 0
            // does not appear.
            for (int32_t i = 1; i <= 10 && variable.hasElement(i); ++i) {
                text += variable.textAt(i).view();
                text += '\r';
            }
        } else if (variable.type == ValueType::Int) {
            // BOOL variables match no branch and appear with an empty value; an INT array shows
            // only its number field.
            text += std::to_string(variable.number);
        }
        text += ")\r";
    });
    showMessage({text, "Dump"});
}

} // namespace installer::script
