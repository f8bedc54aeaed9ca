#pragma once

#include "installer/script/FunctionTable.h"
#include "installer/script/IntegerLoop.h"
#include "installer/script/SyntaxNode.h"
#include "installer/script/VariableList.h"

#include <memory>
#include <vector>

namespace installer::script {

// The steps of preparing a parsed program for the interpreter.

// Appends the names of the program's global declarations, in source order, with initial values.
void declareGlobals(const SyntaxNode* program, VariableList& globals);

// Enters the program's function definitions into the table, with their variable slots.
void enterScriptFunctions(const SyntaxNode* program, FunctionTable& functions);

// Resolves every name, call and number literal inside the functions: the slot of the name in its
// function, the first global of that name, the table entry of the call, the literal's value; and
// compiles the loops that can run on plain integers into loops.
void bindNames(FunctionTable& functions, VariableList& globals,
               std::vector<std::unique_ptr<IntegerLoop>>& loops);

} // namespace installer::script
