/*
 * Exercises the interpreter and the built-in functions from the side of the program that embeds
 * them. The fixture parses a script and keeps its message boxes in a list, so that tests can call
 * script functions, serve host functions and reach variables by name. The catalog tests check the
 * table of built-in signatures and then let HostFunctions route calls from a script to handlers.
 */
#include "installer/functions/BuiltinCatalog.h"
#include "installer/functions/HostFunctions.h"
#include "installer/script/Lexer.h"
#include "installer/script/MessageBox.h"
#include "installer/script/Parser.h"
#include "installer/script/RuntimeError.h"

#include <gtest/gtest.h>
#include <set>

using namespace installer;

namespace {

// An interpreter over a parsed script with boxes recorded.
class InterpreterHost : public testing::Test {
protected:
    // The box function is kept outside the fixture and captures it, so TearDown must put an empty
    // one back before the fixture is gone.
    void SetUp() override {
        installer::script::setMessageBoxFunction([this](const installer::script::Message& message) {
            boxes_.push_back(message);
            return true;
        });
    }
    void TearDown() override { installer::script::setMessageBoxFunction({}); }

    // ASSERT_TRUE leaves only this helper, not the test that called it. The interpreter is given
    // just the root node, so the tree itself has to be kept in tree_.
    void prepare(const std::string& source) {
        tree_ = parseTokens(installer::script::tokenize({source})).tree;
        ASSERT_TRUE(tree_);
        interpreter_.prepare(tree_->root());
    }

    // Declared before interpreter_ and therefore destroyed after it, so the nodes given to prepare
    // outlive the interpreter.
    std::unique_ptr<installer::script::SyntaxTree> tree_;
    installer::script::Interpreter interpreter_;
    std::vector<installer::script::Message> boxes_;
};

TEST_F(InterpreterHost, InitializeEventRegistersAfterTheScriptFunctions) {
    std::vector<std::string> seen;
    // The callback has to be set before preCheck, which rejects calls of unknown functions and so
    // must already know twice.
    interpreter_.onInitialize = [](installer::script::Interpreter& sender) {
        sender.registerConstant("answer", 42);
        sender.registerFunction(
            "twice", int(installer::script::ValueType::Int),
            {installer::script::Interpreter::makeParameter("n", installer::script::ValueType::Int)},
            7);
    };
    interpreter_.onExecuteCustomFunction = [&](installer::script::Interpreter& sender,
                                               const installer::script::FunctionEntry& function,
                                               installer::script::VariableList& locals) {
        // The 7 given at registration comes back as hostId, which lets one handler tell its
        // functions apart by number.
        seen.push_back(function.name + "#" + std::to_string(function.hostId));
        return std::optional(
            installer::script::ScriptValue::ofInt(2 * sender.readInteger(&locals, "n")));
    };
    prepare("int r; int main(int k) { r = twice(answer + k); return r; }");
    ASSERT_TRUE(interpreter_.preCheck());
    EXPECT_EQ(interpreter_.functionTable().at(0).name, "main");
    EXPECT_EQ(interpreter_.functionTable().at(1).name, "twice");

    // With k = 8 the argument is 42 + 8 = 50, so twice yields 100. The value must arrive both as
    // the result of main and in the global r.
    const std::optional<installer::script::ScriptValue> result =
        interpreter_.callFunction("main", {installer::script::ScriptValue::ofInt(8)});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->number, 100);
    EXPECT_EQ(seen, std::vector<std::string>{"twice#7"});
    EXPECT_EQ(interpreter_.readInteger(nullptr, "r"), 100);
}

TEST_F(InterpreterHost, HostFunctionWithoutHandlerYieldsNoValue) {
    interpreter_.onInitialize = [](installer::script::Interpreter& sender) {
        sender.registerFunction("nothing", installer::script::kVoidType, {});
    };
    // No onExecuteCustomFunction is set here. The call must then end quietly without a value
    // instead of throwing.
    prepare("void main() { nothing(); }");
    EXPECT_FALSE(interpreter_.callFunction("main"));
}

TEST_F(InterpreterHost, ReadingAndWritingHelpers) {
    prepare("int n; bool b; string s; string a[]; void main() { }");
    // Index -1 addresses the variable itself rather than an array element. Texts are cut to 255
    // characters, so 45 of the 300 written below are lost.
    interpreter_.writeInteger(nullptr, "n", -1, 5);
    interpreter_.writeFlag(nullptr, "b", -1, true);
    interpreter_.writeText(nullptr, "s", -1, std::string(300, 'x'));
    interpreter_.writeText(nullptr, "a", 4, "vier");
    EXPECT_EQ(interpreter_.readInteger(nullptr, "n"), 5);
    EXPECT_TRUE(interpreter_.readFlag(nullptr, "b"));
    EXPECT_EQ(interpreter_.readText(nullptr, "s").size(), 255u);
    EXPECT_EQ(interpreter_.readText(nullptr, "a", 4), "vier");
    EXPECT_EQ(interpreter_.getarraysize(nullptr, "a"), 100);
    EXPECT_TRUE(boxes_.empty());

    // An unknown name is no exception: each of these four calls shows one box and goes on, the
    // readers with an empty text or 0. Boxes 0 to 3 follow the order of the calls.
    EXPECT_EQ(interpreter_.readText(nullptr, "fehlt"), "");
    EXPECT_EQ(interpreter_.readInteger(nullptr, "fehlt"), 0);
    interpreter_.writeInteger(nullptr, "fehlt", -1, 1);
    EXPECT_EQ(interpreter_.getarraysize(nullptr, "fehlt"), 0);
    ASSERT_EQ(boxes_.size(), 4u);
    EXPECT_EQ(boxes_[0].text, "FEHLER: Konnte variable fehlt nicht finden!");
    EXPECT_EQ(boxes_[0].caption, "");
    EXPECT_EQ(boxes_[2].text, "Konnte Var fehlt nicht setzen!");
    EXPECT_EQ(boxes_[3].text, "variable fehlt nicht gefunden");
    EXPECT_EQ(boxes_[3].caption, "getarraysize");

    // A variable that exists but is used wrongly throws instead. A fresh array reports size 100
    // and has the elements 0 to 100, so 101 is the first index outside.
    EXPECT_THROW(interpreter_.readText(nullptr, "a", 101), installer::script::ScriptRuntimeError);
    EXPECT_THROW(interpreter_.readInteger(nullptr, "s"), installer::script::ScriptRuntimeError);
}

TEST_F(InterpreterHost, SetArraySizeKeepsNumbersAndRenewsTexts) {
    prepare("int n[]; string t[]; void main() { }");
    interpreter_.writeInteger(nullptr, "n", 3, 33);
    interpreter_.writeText(nullptr, "t", 3, "drei");
    // Shrinking leaves numbers in place, so n[3] is still 33 at size 2. Texts are created anew
    // with some room to spare: size 2 allows the indices up to 11, and 12 throws.
    interpreter_.setarraysize(nullptr, "n", 2);
    interpreter_.setarraysize(nullptr, "t", 2);
    EXPECT_EQ(interpreter_.getarraysize(nullptr, "n"), 2);
    EXPECT_EQ(interpreter_.readInteger(nullptr, "n", 3), 33);
    EXPECT_EQ(interpreter_.readText(nullptr, "t", 3), "");
    EXPECT_EQ(interpreter_.readText(nullptr, "t", 11), "");
    EXPECT_THROW(interpreter_.readText(nullptr, "t", 12), installer::script::ScriptRuntimeError);
    // The size itself is a valid index, and elements added by growing start at 0.
    interpreter_.setarraysize(nullptr, "n", 500);
    EXPECT_EQ(interpreter_.readInteger(nullptr, "n", 500), 0);
}

TEST_F(InterpreterHost, FindDefinitionIsExact) {
    // Names that differ only in case are separate functions, so a lookup of MAIN must find neither
    // of them.
    prepare("void main() { } void Main() { }");
    ASSERT_TRUE(interpreter_.findDefinition("main"));
    EXPECT_EQ(interpreter_.findDefinition("main")->text, "main");
    EXPECT_FALSE(interpreter_.findDefinition("MAIN"));
}

TEST(BuiltinCatalog, HoldsAll63FunctionsAndThe12Constants) {
    const auto& signatures = installer::functions::builtinSignatures();
    std::set<std::string_view> names;
    for (size_t i = 0; i < signatures.size(); ++i) {
        // The enumerator doubles as the position in the table, so both must list the functions in
        // the same order.
        EXPECT_EQ(size_t(signatures[i].id), i);
        names.insert(signatures[i].name);
    }
    // The set drops duplicates, so this counts distinct names.
    EXPECT_EQ(names.size(), 63u);
    const installer::functions::BuiltinSignature& textedit =
        signatureOf(installer::functions::Builtin::CreateTextedit);
    EXPECT_EQ(textedit.name, "createTextedit");
    ASSERT_EQ(textedit.parameters.size(), 8u);
    EXPECT_EQ(textedit.parameters[1].name, "passwd");
    EXPECT_EQ(textedit.parameters[1].type, installer::script::ValueType::Bool);
    EXPECT_EQ(signatureOf(installer::functions::Builtin::MD5).name, "MD5");
    EXPECT_EQ(signatureOf(installer::functions::Builtin::ShowFolderDialog).returnType,
              int(installer::script::ValueType::String));
    EXPECT_EQ(signatureOf(installer::functions::Builtin::SetArraySize).parameters[1].name,
              "arraysize");
    EXPECT_EQ(installer::functions::builtinConstants().front().name, "alTop");
    EXPECT_EQ(installer::functions::builtinConstants().back().value, 9);
}

TEST(BuiltinCatalog, HostRegistersEveryNameAndRoutesByNumber) {
    installer::script::Interpreter interpreter;
    installer::functions::HostFunctions host;
    int called = -1;
    // Handlers fetch arguments by parameter name: rgb(1, 2, 3) has r = 1 and b = 3, which gives 4.
    // A function without a handler of its own, such as createForm, goes to the fallback.
    host.define(installer::functions::Builtin::Rgb, [&](installer::functions::HostCall& call) {
        called = call.function().hostId;
        return std::optional(
            installer::script::ScriptValue::ofInt(call.integer("r") + call.integer("b")));
    });
    host.setFallback(
        [](installer::functions::HostCall& call) -> std::optional<installer::script::ScriptValue> {
            throw installer::script::ScriptRuntimeError(call.function().name + ": nicht verfügbar");
        });
    host.attach(interpreter);
    const auto tree =
        parseTokens(installer::script::tokenize({"int main() { return rgb(1, 2, 3); } void f() { "
                                                 "createForm(\"a\", 1, 2, 3, 4, \"c\"); }"}))
            .tree;
    interpreter.prepare(tree->root());
    EXPECT_TRUE(interpreter.preCheck());
    // The two script functions, main and f, share the table with the built-in ones.
    EXPECT_EQ(interpreter.functionTable().size(), 2 + 63);
    EXPECT_EQ(interpreter.callFunction("main")->number, 4);
    EXPECT_EQ(called, int(installer::functions::Builtin::Rgb));
    try {
        interpreter.callFunction("f");
        // Reached only if the call returns without throwing.
        ADD_FAILURE();
    } catch (const installer::script::ScriptRuntimeError& error) {
        EXPECT_STREQ(error.what(), "createForm: nicht verfügbar");
    }
}

} // namespace
