/*
 * Turns a parsed program into what the interpreter runs on: global variables, function entries
 * with numbered variable slots, and bindings written into the syntax nodes. declareGlobals and
 * enterScriptFunctions fill two tables from the program's top-level items; bindNames resolves the
 * names inside the functions against them, so both must be filled before it runs. For each script
 * function it makes three passes: names, calls and literals first, then the pure integer marks,
 * then the loops.
 */
#include "installer/script/ScriptBinder.h"

#include "installer/script/Lexer.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace installer::script {

namespace {

// Visits a subtree in source order (a node, its children, its following siblings below the
// start) without recursion, so deep trees cannot exhaust the stack.
template <typename Visit> void forEachNode(const SyntaxNode* start, Visit visit) {
    std::vector<const SyntaxNode*> pending{start};
    while (!pending.empty()) {
        const SyntaxNode* node = pending.back();
        pending.pop_back();
        visit(node);
        // The sibling goes on the stack before the child, so the child comes off first and its
        // whole subtree is visited before the sibling. Siblings of start lie outside the subtree
        // and are left out.
        if (node != start && node->next)
            pending.push_back(node->next);
        if (node->firstChild)
            pending.push_back(node->firstChild);
    }
}

} // namespace

void declareGlobals(const SyntaxNode* program, VariableList& globals) {
    for (const SyntaxNode* item = program->firstChild; item; item = item->next) {
        if (item->kind != NkDeclaration)
            continue;
        // A declaration's first child is its type, whose own child marks an array; the names
        // follow as siblings. The type's kind casts straight to ValueType because both number the
        // types 40, 41 and 42.
        const SyntaxNode* type = item->firstChild;
        for (const SyntaxNode* name = type->next; name; name = name->next)
            globals.append(name->text).reset(ValueType(type->kind), type->firstChild != nullptr);
    }
}

void enterScriptFunctions(const SyntaxNode* program, FunctionTable& functions) {
    for (const SyntaxNode* item = program->firstChild; item; item = item->next) {
        if (item->kind != NkFunctionDefinition)
            continue;
        FunctionEntry entry;
        entry.name = item->text;
        entry.definition = item;
        entry.returnType = item->firstChild->kind;
        // Names seen so far, as views into the tree.
        std::unordered_set<std::string_view> known;
        for (const SyntaxNode* part = item->firstChild->next; part; part = part->next) {
            if (part->kind == NkBlock && !entry.body)
                entry.body = part;
            if (part->kind != NkParameterList)
                continue;
            for (const SyntaxNode* declaration = part->firstChild; declaration;
                 declaration = declaration->next) {
                const SyntaxNode* type = declaration->firstChild;
                // Parameters take a slot without asking known, so parameter i keeps slot i even
                // when a name repeats.
                entry.parameters.push_back({type->next->text, ValueType(type->kind)});
                entry.slotNames.push_back(type->next->text);
                known.insert(type->next->text);
            }
        }
        // Each local once, after the parameters.
        forEachNode(entry.body, [&](const SyntaxNode* node) {
            if (node->kind != NkDeclaration)
                return;
            for (const SyntaxNode* name = node->firstChild->next; name; name = name->next) {
                // Blocks open no scope of their own: a name declared again shares the first slot.
                // Parameters a and b with a body declaring c and then a give the slots a, b, c.
                if (known.insert(name->text).second)
                    entry.slotNames.push_back(name->text);
            }
        });
        functions.add(std::move(entry));
    }
}

namespace {

// Marks the integer expressions the interpreter may compute without building values. Children
// come after their parents in source order, so a reverse walk sees them first. Only shallow
// expressions qualify, as the integer path does not watch the stack.
void markPureIntegers(const SyntaxNode* definition) {
    constexpr int kMaxPureHeight = 32;
    std::vector<const SyntaxNode*> nodes;
    forEachNode(definition, [&](const SyntaxNode* node) { nodes.push_back(node); });
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        NodeBinding& binding = const_cast<SyntaxNode*>(*it)->binding;
        const SyntaxNode* left = (*it)->firstChild;
        switch ((*it)->kind) {
        case TkNumber:
            binding.pureInteger = binding.numberValid;
            break;
        case TkName:
            // A child is an index, which rules the name out. The variable's type is not looked at
            // here.
            binding.pureInteger = left == nullptr;
            break;
        case TkPlus:
        case TkMinus:
        case TkStar:
        case TkSlash:
        case TkPercent: {
            const NodeBinding& a = left->binding;
            const NodeBinding& b = left->next->binding;
            // Leaves have height 0, so in a + b * 2 the product has height 1 and the sum 2. An
            // expression 33 levels high is not marked, while its parts of up to 32 levels can be.
            binding.pureHeight = std::max(a.pureHeight, b.pureHeight) + 1;
            binding.pureInteger =
                a.pureInteger && b.pureInteger && binding.pureHeight <= kMaxPureHeight;
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

void bindNames(FunctionTable& functions, VariableList& globals,
               std::vector<std::unique_ptr<IntegerLoop>>& loops) {
    // Frees the loops of an earlier call; bindings that pointed to them must not be followed until
    // they are set again.
    loops.clear();
    const std::unordered_map<std::string_view, int> globalIndices = globals.indexByName();
    const auto indexIn = [](const std::unordered_map<std::string_view, int>& indices,
                            std::string_view name) {
        const auto found = indices.find(name);
        return found == indices.end() ? -1 : found->second;
    };
    for (int i = 0; i < functions.size(); ++i) {
        const FunctionEntry& entry = functions.at(i);
        if (entry.isHostFunction())
            continue;
        std::unordered_map<std::string_view, int> slots;
        // For a repeated parameter name try_emplace keeps the first slot.
        for (size_t slot = 0; slot < entry.slotNames.size(); ++slot)
            slots.try_emplace(entry.slotNames[slot], int(slot));
        forEachNode(entry.definition, [&](const SyntaxNode* constNode) {
            // The tree is ours to annotate; the binding is its only mutable part.
            NodeBinding& binding = const_cast<SyntaxNode*>(constNode)->binding;
            switch (constNode->kind) {
            case TkName:
                // Both places are recorded, -1 meaning not found; the choice between them is not
                // made here.
                binding.localSlot = indexIn(slots, constNode->text);
                binding.globalIndex = indexIn(globalIndices, constNode->text);
                break;
            case NkCall:
                binding.functionIndex = functions.find(constNode->text);
                break;
            case TkNumber:
                try {
                    binding.number = parseScriptInteger(constNode->text);
                    binding.numberValid = true;
                } catch (const ConversionError&) {
                    // A literal that does not convert raises no error here; it only stays out of
                    // the pure integer expressions.
                    binding.numberValid = false;
                }
                break;
            default:
                break;
            }
        });
        // Reads numberValid, so it must follow the pass that binds the literals.
        markPureIntegers(entry.definition);
        forEachNode(entry.definition, [&](const SyntaxNode* node) {
            if (node->kind != TkWhile && node->kind != TkDo && node->kind != TkFor)
                return;
            std::unique_ptr<IntegerLoop> loop = IntegerLoop::compile(node);
            // The raw pointer stays good after the move below, as moving a unique_ptr leaves its
            // object in place. The loops must therefore live as long as the bindings are used.
            const_cast<SyntaxNode*>(node)->binding.integerLoop = loop.get();
            if (loop)
                loops.push_back(std::move(loop));
        });
    }
}

} // namespace installer::script
