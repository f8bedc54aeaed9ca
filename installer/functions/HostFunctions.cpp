#include "installer/functions/HostFunctions.h"

namespace installer {

void HostFunctions::define(Builtin id, HostFunction function) {
    functions_[size_t(id)] = std::move(function);
}

void HostFunctions::attach(Interpreter& interpreter) {
    interpreter.onInitialize = [](Interpreter& sender) {
        registerBuiltins(sender);
    };
    interpreter.onExecuteCustomFunction =
        [this](Interpreter& sender, const FunctionEntry& function, VariableList& arguments) {
            return execute(sender, function, arguments);
        };
}

void HostFunctions::registerBuiltins(Interpreter& interpreter) {
    for (const BuiltinConstant& constant : builtinConstants())
        interpreter.registerConstant(std::string(constant.name), constant.value);
    for (const BuiltinSignature& signature : builtinSignatures()) {
        std::vector<FunctionParameter> parameters;
        for (const BuiltinParameter& parameter : signature.parameters)
            parameters.push_back(
                Interpreter::makeParameter(std::string(parameter.name), parameter.type));
        interpreter.registerFunction(std::string(signature.name), signature.returnType, parameters,
                                     int(signature.id));
    }
}

std::optional<ScriptValue> HostFunctions::execute(Interpreter& interpreter,
                                                  const FunctionEntry& function,
                                                  VariableList& arguments) {
    if (function.hostId < 0 || function.hostId >= kBuiltinCount)
        return std::nullopt;
    HostCall call(interpreter, function, arguments);
    if (const HostFunction& implementation = functions_[size_t(function.hostId)])
        return implementation(call);
    if (fallback_)
        return fallback_(call);
    return std::nullopt;
}

} // namespace installer
