#pragma once

#include "installer/functions/BuiltinCatalog.h"
#include "installer/script/Interpreter.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace installer::functions {

// One running call of a built-in function: its arguments, read by parameter name.
class HostCall {
public:
    HostCall(script::Interpreter& interpreter, const script::FunctionEntry& function,
             script::VariableList& arguments)
        : interpreter_(interpreter)
        , function_(function)
        , arguments_(arguments) {}

    std::string text(const std::string& name) { return interpreter_.readText(&arguments_, name); }
    int32_t integer(const std::string& name) { return interpreter_.readInteger(&arguments_, name); }
    bool flag(const std::string& name) { return interpreter_.readFlag(&arguments_, name); }

    script::Interpreter& interpreter() { return interpreter_; }
    const script::FunctionEntry& function() const { return function_; }
    script::VariableList& arguments() { return arguments_; }

private:
    script::Interpreter& interpreter_;
    const script::FunctionEntry& function_;
    script::VariableList& arguments_;
};

using HostFunction = std::function<std::optional<script::ScriptValue>(HostCall& call)>;

// The host side of the interpreter: registers the constants and all 63 built-in functions and
// runs each call by its number. The console tool and the installer program define the
// implementations they offer; a built-in without one goes to the fallback.
class HostFunctions {
public:
    void define(Builtin id, HostFunction function);
    void setFallback(HostFunction fallback) { fallback_ = std::move(fallback); }

    // Sets the interpreter's two events.
    void attach(script::Interpreter& interpreter);
    static void registerBuiltins(script::Interpreter& interpreter);

    std::optional<script::ScriptValue> execute(script::Interpreter& interpreter,
                                               const script::FunctionEntry& function,
                                               script::VariableList& arguments);

private:
    std::array<HostFunction, kBuiltinCount> functions_;
    HostFunction fallback_;
};

} // namespace installer::functions
