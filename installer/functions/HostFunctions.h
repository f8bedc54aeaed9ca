#pragma once

#include "installer/functions/BuiltinCatalog.h"
#include "installer/script/Interpreter.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace installer {

// One running call of a built-in function: its arguments, read by parameter name.
class HostCall {
public:
    HostCall(Interpreter& interpreter, const FunctionEntry& function, VariableList& arguments)
        : m_interpreter(interpreter)
        , m_function(function)
        , m_arguments(arguments) {}

    std::string text(const std::string& name) { return m_interpreter.readText(&m_arguments, name); }
    int32_t integer(const std::string& name) {
        return m_interpreter.readInteger(&m_arguments, name);
    }
    bool flag(const std::string& name) { return m_interpreter.readFlag(&m_arguments, name); }

    Interpreter& interpreter() { return m_interpreter; }
    const FunctionEntry& function() const { return m_function; }
    VariableList& arguments() { return m_arguments; }

private:
    Interpreter& m_interpreter;
    const FunctionEntry& m_function;
    VariableList& m_arguments;
};

using HostFunction = std::function<std::optional<ScriptValue>(HostCall& call)>;

// The host side of the interpreter: registers the constants and all 63 built-in functions and
// runs each call by its number. The console tool and the installer program define the
// implementations they offer; a built-in without one goes to the fallback.
class HostFunctions {
public:
    void define(Builtin id, HostFunction function);
    void setFallback(HostFunction fallback) { m_fallback = std::move(fallback); }

    // Sets the interpreter's two events.
    void attach(Interpreter& interpreter);
    static void registerBuiltins(Interpreter& interpreter);

    std::optional<ScriptValue> execute(Interpreter& interpreter, const FunctionEntry& function,
                                       VariableList& arguments);

private:
    std::array<HostFunction, BuiltinCount> m_functions;
    HostFunction m_fallback;
};

} // namespace installer
