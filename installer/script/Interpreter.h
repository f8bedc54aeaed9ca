#pragma once

#include "installer/script/FunctionTable.h"
#include "installer/script/IntegerLoop.h"
#include "installer/script/ScriptValue.h"
#include "installer/script/StepBudget.h"
#include "installer/script/SyntaxNode.h"
#include "installer/script/VariableList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace installer::script {

// Runs a parsed script by walking its tree. The host connects through two events: one to
// register its constants and functions once the script is prepared, one to run them.
//
// Names, calls and number literals are resolved once in prepare(), so evaluation finds a
// variable by its slot (current call first, then the globals, exactly as a search by name
// would) and values are reused from call to call: the hot path neither searches nor allocates.
class Interpreter {
public:
    // Deeper scripts end in the runtime error "Zu tief verschachtelt". The bounds are fixed, not
    // guessed from the stack size, and keep a script well within a stack of one megabyte: calls
    // running, evaluations inside each other (calls included), and functions the host runs inside
    // each other (main, and control events that a modal dialog runs inside a host function).
    static constexpr int kMaxCallDepth = 100;
    static constexpr int kMaxNesting = 500;
    static constexpr int kMaxHostRuns = 32;

    using InitializeEvent = std::function<void(Interpreter& sender)>;
    // Returns the function's value, or none for VOID functions.
    using ExecuteCustomFunctionEvent = std::function<std::optional<ScriptValue>(
        Interpreter& sender, const FunctionEntry& function, VariableList& locals)>;

    InitializeEvent onInitialize;
    ExecuteCustomFunctionEvent onExecuteCustomFunction;

    Interpreter();
    ~Interpreter();

    // Declares the globals, enters the script's functions, fires onInitialize.
    void prepare(const SyntaxNode* program);
    // Every call names a known function; shows the "Vorprüfung" box for the first that does not.
    bool preCheck();

    // Calls a function by name with the given arguments (the start-up's main, control events).
    // Throws ScriptRuntimeError (or the host's exceptions) when the script fails.
    std::optional<ScriptValue> callFunction(const std::string& name,
                                            const std::vector<ScriptValue>& arguments = {});
    // The definition named exactly like this among the script's top-level functions.
    const SyntaxNode* findDefinition(const std::string& name) const;
    void freeGlobals() { globals_.clear(); }
    // Loop passes and calls the script may make from now on; unlimited unless set.
    void setStepLimit(uint64_t steps) { steps_.setLimit(steps); }

    void registerConstant(const std::string& name, int32_t value);
    static FunctionParameter makeParameter(const std::string& name, ValueType type);
    void registerFunction(const std::string& name, int returnType,
                          const std::vector<FunctionParameter>& parameters, int hostId = -1);

    // Host access to variables: list (may be null) is searched first, then the globals. An
    // index of -1 means the single value (element 0 of an array).
    std::string readText(VariableList* list, const std::string& name, int32_t index = -1);
    int32_t readInteger(VariableList* list, const std::string& name, int32_t index = -1);
    bool readFlag(VariableList* list, const std::string& name, int32_t index = -1);
    void writeText(VariableList* list, const std::string& name, int32_t index,
                   std::string_view value);
    void writeInteger(VariableList* list, const std::string& name, int32_t index, int32_t value);
    void writeFlag(VariableList* list, const std::string& name, int32_t index, bool value);
    ScriptValue* findVariable(VariableList* list, const std::string& name);

    void setarraysize(VariableList* list, const std::string& name, int32_t count);
    int32_t getarraysize(VariableList* list, const std::string& name);
    void dumpVariables(VariableList& list);

    VariableList& globals() { return globals_; }
    const FunctionTable& functionTable() const { return functions_; }

private:
    class Evaluator;
    friend class Evaluator;

    ScriptValue* findForHost(VariableList* list, const std::string& name, ValueType type,
                             int32_t index, const char* notFoundFormat);

    const SyntaxNode* program_ = nullptr;
    VariableList globals_;
    FunctionTable functions_;
    std::vector<std::unique_ptr<IntegerLoop>> integerLoops_;
    std::unique_ptr<Evaluator> evaluator_;
    StepBudget steps_;
    bool prepared_ = false;
};

} // namespace installer::script
