/*
 * Connects the script interpreter to the C++ implementations of its built-in functions through a
 * table indexed by function number. Registration hands the interpreter each function's number as
 * its host id; when a script calls the function, that id comes back and picks the table slot.
 * Slots and fallback are looked up at call time, so they may still be defined after attaching.
 */
#include "installer/functions/HostFunctions.h"

namespace installer::functions {

void HostFunctions::define(Builtin id, HostFunction function) {
    functions_[size_t(id)] = std::move(function);
}

void HostFunctions::attach(script::Interpreter& interpreter) {
    interpreter.onInitialize = [](script::Interpreter& sender) {
        registerBuiltins(sender);
    };
    // The handler keeps a plain pointer to this object, which must therefore stay alive and in
    // place as long as the interpreter can run scripts.
    interpreter.onExecuteCustomFunction = [this](script::Interpreter& sender,
                                                 const script::FunctionEntry& function,
                                                 script::VariableList& arguments) {
        return execute(sender, function, arguments);
    };
}

void HostFunctions::registerBuiltins(script::Interpreter& interpreter) {
    for (const BuiltinConstant& constant : builtinConstants())
        interpreter.registerConstant(std::string(constant.name), constant.value);
    for (const BuiltinSignature& signature : builtinSignatures()) {
        std::vector<script::FunctionParameter> parameters;
        for (const BuiltinParameter& parameter : signature.parameters)
            parameters.push_back(
                script::Interpreter::makeParameter(std::string(parameter.name), parameter.type));
        interpreter.registerFunction(std::string(signature.name), signature.returnType, parameters,
                                     int(signature.id));
    }
}

std::optional<script::ScriptValue> HostFunctions::execute(script::Interpreter& interpreter,
                                                          const script::FunctionEntry& function,
                                                          script::VariableList& arguments) {
    // Tested before the cast to size_t, which would turn a negative id into a huge index.
    if (function.hostId < 0 || function.hostId >= kBuiltinCount)
        return std::nullopt;
    HostCall call(interpreter, function, arguments);
    // Only an empty slot goes on to the fallback; an implementation that returns nothing has still
    // handled the call.
    if (const HostFunction& implementation = functions_[size_t(function.hostId)])
        return implementation(call);
    if (fallback_)
        return fallback_(call);
    return std::nullopt;
}

} // namespace installer::functions
