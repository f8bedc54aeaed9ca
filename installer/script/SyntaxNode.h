#pragma once

#include "installer/script/Token.h"

#include <cstdint>
#include <deque>
#include <string>

namespace installer::script {

// Node kinds of their own; all others are the token kinds they were built from.
enum NodeKind : int {
    NkCall = 4,
    NkProgram = 38,
    NkParameterList = 43,
    NkDeclaration = 44,
    NkFunctionDefinition = 45,
    NkBlock = 47,
    NkIf = 49,
    NkArrayMark = 58,
};

// What the interpreter works out once before running, so that evaluation finds variables,
// functions and literal values without searching.
class IntegerLoop;

struct NodeBinding {
    int localSlot = -1;     // name: slot in its function's variables
    int globalIndex = -1;   // name: first global of that name
    int functionIndex = -1; // call: entry in the function table
    int32_t number = 0;     // number literal: its value
    bool numberValid = false;
    // Expressions without side effects over INT values: literals, names without an index and
    // arithmetic on them. The interpreter computes these on plain integers.
    bool pureInteger = false;
    int pureHeight = 0;                       // levels of a pure integer expression, bounded
    const IntegerLoop* integerLoop = nullptr; // loops that run on plain integers
};

struct SyntaxNode {
    int kind = 0;
    int line = 0;
    int column = 0;
    std::string text;
    SyntaxNode* firstChild = nullptr;
    SyntaxNode* lastChild = nullptr;
    SyntaxNode* next = nullptr;
    NodeBinding binding;

    void append(SyntaxNode* child) {
        if (!child)
            return;
        if (lastChild)
            lastChild->next = child;
        else
            firstChild = child;
        lastChild = child;
    }
    SyntaxNode* child(int index) const {
        SyntaxNode* node = firstChild;
        while (node && index-- > 0)
            node = node->next;
        return node;
    }
};

// Owns every node of one parse; links between nodes are plain pointers.
class SyntaxTree {
public:
    SyntaxNode* makeNode(int kind, const Token& at, std::string text = {}) {
        SyntaxNode& node = nodes_.emplace_back();
        node.kind = kind;
        node.line = at.line;
        node.column = at.column;
        node.text = std::move(text);
        return &node;
    }
    SyntaxNode* root() const { return root_; }
    void setRoot(SyntaxNode* root) { root_ = root; }

private:
    std::deque<SyntaxNode> nodes_;
    SyntaxNode* root_ = nullptr;
};

} // namespace installer::script
