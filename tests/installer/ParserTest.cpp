/*
 * Script source is split into lines, tokenized and parsed here, and the outcome is compared as
 * text. Accepted sources yield a tree, which is flattened into a string of numeric node kinds so
 * that a whole structure fits into one expectation. Rejected sources yield no tree but an error
 * with its line and column. Further tests cover the nesting limit and the message box through
 * which parseScript reports a failure.
 */
#include "installer/script/Parser.h"

#include "installer/script/Lexer.h"
#include "installer/script/MessageBox.h"
#include "installer/script/ScriptText.h"

#include <gtest/gtest.h>

using namespace installer;

namespace {

installer::script::ParseOutcome parse(const std::string& source) {
    return parseTokens(installer::script::tokenize(
        installer::script::splitScriptLines(QByteArray::fromStdString(source))));
}

// The tree in a compact prefix form: kind(children...) with texts where nodes have them.
std::string shape(const installer::script::SyntaxNode* node) {
    // The kind is printed as its number, so a - b gives 17(51:a 51:b). Renumbering the node kinds
    // breaks the expected strings even when the trees keep their form.
    std::string text = std::to_string(node->kind);
    if (!node->text.empty())
        text += ":" + node->text;
    // A leaf gets no parentheses, which keeps 47 for an empty block apart from 47(...) for a
    // filled one.
    if (node->firstChild) {
        text += "(";
        for (const installer::script::SyntaxNode* child = node->firstChild; child;
             child = child->next)
            text += shape(child) + (child->next ? " " : "");
        text += ")";
    }
    return text;
}

std::string expressionShape(const std::string& expression) {
    const installer::script::ParseOutcome outcome =
        parse("void main() { x = " + expression + "; }");
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded
    // and the empty string returned below keeps the null tree from being followed.
    EXPECT_TRUE(outcome.tree) << outcome.error;
    if (!outcome.tree)
        return {};
    // Program > function > body block > assignment > value
    const installer::script::SyntaxNode* assignment =
        outcome.tree->root()->firstChild->lastChild->firstChild;
    // The first child of the assignment is its target x and the next one is the value. shape
    // follows the children of the node it is given, not its siblings, so the value alone is
    // printed.
    return shape(assignment->firstChild->next);
}

TEST(Parser, AcceptsTheLanguage) {
    // Some accepted forms are easy to break: the comma after the last argument in f(a, b,), the do
    // loop without a semicolon after its condition, the declaration that mixes an array with a
    // plain variable, and the empty source.
    for (const char* source : {
             "int x; void main() { x = 1; }",
             "void main() { if (a) x = 1; else x = 2; }",
             "void main() { if (a) { } }",
             "void main() { do { x++; } while (x < 3) }",
             "void main() { f(a, b,); }",
             "int f(int a, string b, bool c) { return a; }",
             "string a[], b; bool c;",
             "void main() { for (i = 0; i < 3; i++) x += i; }",
             "void main() { while (i < 3) { i++; } a[i] = 1; a[1] -= 2; x %= 2; y--; }",
             "void main() { int q; string s[]; s[1] = \"a\" + #65; }",
             "",
         }) {
        const installer::script::ParseOutcome outcome = parse(source);
        EXPECT_TRUE(outcome.tree) << source << ": " << outcome.error;
    }
}

TEST(Parser, BuildsTheNodesOfEachConstruct) {
    const installer::script::ParseOutcome outcome = parse("int g[]; int f(int a) { return a; }");
    ASSERT_TRUE(outcome.tree);
    // The array mark 58 hangs below the type node 40, not below the name. A function carries its
    // name as its own text and has the return type, the parameter list 43 and the body 47 as
    // children, in that order.
    EXPECT_EQ(shape(outcome.tree->root()),
              "38(44(40(58) 51:g) 45:f(40 43(44(40 51:a)) 47(8(51:a))))");
    const installer::script::ParseOutcome loops =
        parse("void m() { for (i = 0; i < 2; i++) { } do x--; while (TRUE) if (!b) f(); }");
    ASSERT_TRUE(loops.tree);
    // The while (TRUE) closes the do loop, so the if after it is a statement of its own. A body
    // without braces is still wrapped in a block node: x-- becomes 47(34(51:x)). The do node holds
    // its body before its condition, while the if node holds the condition first.
    EXPECT_EQ(shape(loops.tree->root()->firstChild->lastChild),
              "47(7(23(51:i 1:0) 20(51:i 1:2) 32(51:i) 47) 59(47(34(51:x)) 60) "
              "49(27(51:b) 47(4:f)))");
}

// The grouping is not that of C. In these cases a comparison or || binds tighter than arithmetic:
// a + b == c is a + (b == c), i < n - 1 is (i < n) - 1, and a * b || c is a * (b || c). A leading
// ! takes in the operator after its operand, so !a && b is !(a && b). Repeated operators group
// from the left, and parentheses override all this.
TEST(Parser, PrecedenceAndAssociativity) {
    EXPECT_EQ(expressionShape("a + b == c"), "16(51:a 24(51:b 51:c))");
    EXPECT_EQ(expressionShape("i < n - 1"), "17(20(51:i 51:n) 1:1)");
    EXPECT_EQ(expressionShape("a - b - c"), "17(17(51:a 51:b) 51:c)");
    EXPECT_EQ(expressionShape("a * b || c"), "18(51:a 26(51:b 51:c))");
    EXPECT_EQ(expressionShape("a && b || c"), "26(25(51:a 51:b) 51:c)");
    EXPECT_EQ(expressionShape("!a && b"), "27(25(51:a 51:b))");
    EXPECT_EQ(expressionShape("!a == b"), "27(24(51:a 51:b))");
    EXPECT_EQ(expressionShape("a == b == c"), "24(24(51:a 51:b) 51:c)");
    EXPECT_EQ(expressionShape("(a + b) * c[i]"), "18(16(51:a 51:b) 51:c(51:i))");
}

struct ErrorCase {
    const char* source;
    // The complete text, compared letter for letter: the message, a carriage return, then line and
    // column, both counted from 1.
    const char* error;
};

class ParserErrors : public testing::TestWithParam<ErrorCase> {};

// Several alternatives may fail on the same source, and the error that got furthest is the one
// reported. Reordering alternatives in the parser can therefore change the expected text even
// where the accepted language stays the same.
TEST_P(ParserErrors, ReportsTheFurthestError) {
    const installer::script::ParseOutcome outcome = parse(GetParam().source);
    EXPECT_FALSE(outcome.tree);
    EXPECT_EQ(outcome.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Parser, ParserErrors,
    testing::Values(
        ErrorCase{"int a = 1;", "Semikolon erwartet\rZeile: 1, Spalte: 7"},
        ErrorCase{"void main() { x = -1; }", "Ausdruck erwartet\rZeile: 1, Spalte: 17"},
        // The ";" after a do statement starts no statement: the declaration alternative is the
        // last to record there.
        ErrorCase{"void main() { do { x++; } while (x < 3); }",
                  "Datentyp erwartet\rZeile: 1, Spalte: 40"},
        ErrorCase{"x;", "Rückgabetyp erwartet\rZeile: 1, Spalte: 2"},
        ErrorCase{"int 5", "Funktionsbezeichner erwartet\rZeile: 1, Spalte: 6"},
        ErrorCase{"void f(int a b) { }", "Klammer zu erwartet nach parameter-def-list\rZeile: 1, "
                                         "Spalte: 15"},
        ErrorCase{"void f(x) { }", "Datentyp erwartet\rZeile: 1, Spalte: 9"},
        ErrorCase{"void f(int) { }", "Bezeichner erwaret\rZeile: 1, Spalte: 11"},
        ErrorCase{"void main() { x 1; }", "Zuweisungsoperator erwartet\rZeile: 1, Spalte: 18"},
        ErrorCase{"void main() { x[ = 1; }", "Ausdruck erwartet\rZeile: 1, Spalte: 16"},
        ErrorCase{"void main() { x[1 = 1; }", "Eckige Klammer zu erwartet\rZeile: 1, Spalte: 19"},
        ErrorCase{"void main() { if (a x = 1; }",
                  "Klammer zu erwartet nach if-cond\rZeile: 1, Spalte: 22"},
        ErrorCase{"void main() { f(a; }",
                  "Klammer zu erwartet nach funktionsaufruf\rZeile: 1, Spalte: 18"},
        ErrorCase{"void main() { return; }", "Ausdruck erwartet\rZeile: 1, Spalte: 15"},
        ErrorCase{"void main() { while a) x = 1; }", "Klammer Auf erwartet\rZeile: 1, Spalte: 22"},
        ErrorCase{"void main() { while (a x = 1; }",
                  "Klammer zu erwartet nach prewhile\rZeile: 1, Spalte: 25"},
        ErrorCase{"void main() { do x++; until (a) }", "\"while\" erwartet\rZeile: 1, Spalte: 28"},
        ErrorCase{"void main() { do x++; while () }", "Bedingung erwartet\rZeile: 1, Spalte: 29"},
        ErrorCase{"void main() { do x++; while (a; }",
                  "Klammer zu erwartet nach postwhile cond\rZeile: 1, Spalte: 31"},
        ErrorCase{"void main() { for (; a; i++) x = 1; }",
                  "Startbedingung erwartet\rZeile: 1, Spalte: 19"},
        ErrorCase{"void main() { for (i = 0; ; i++) x = 1; }",
                  "Abbruchbedinung erwartet\rZeile: 1, Spalte: 25"},
        ErrorCase{"void main() { for (i = 0; i < 1; ) x = 1; }",
                  "Schleifenzähl-Anweisung erwartet\rZeile: 1, Spalte: 32"},
        ErrorCase{"void main() { for (i = 0; i < 1; i++ x = 1; }",
                  "Klammer zu erwartet nach for-dekl\rZeile: 1, Spalte: 39"},
        // A missing body is recorded at the ")", but the failed statement inside the block got
        // further.
        ErrorCase{"void main() { for (i = 0; i < 1; i++) }",
                  "Datentyp erwartet\rZeile: 1, Spalte: 39"},
        ErrorCase{"void main() { x = (a + b; }",
                  "Klammer zu erwartet bei t5\rZeile: 1, Spalte: 25"},
        ErrorCase{"void main() { x = a + ; }", "T1 erwartet\rZeile: 1, Spalte: 21"},
        ErrorCase{"void main() { int a, ; }", "Bezeichner erwartet\rZeile: 1, Spalte: 22"},
        ErrorCase{"void main() {\n  x = 1\n}", "Semikolon erwartet\rZeile: 3, Spalte: 1"}),
    [](const testing::TestParamInfo<ErrorCase>& info) {
        // The name comes from the position in the list, starting at Case0, so inserting a case
        // renumbers those after it. Test names must be unique and free of punctuation, which rules
        // out using the source text.
        return "Case" + std::to_string(info.index);
    });

TEST(Parser, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
    // The parentheses are never closed, so the depth has to be refused on the way in, before the
    // parser could miss a closing one.
    const std::string deepExpression = "void main() { x = " + std::string(100000, '(') + "1; }";
    const installer::script::ParseOutcome outcome = parse(deepExpression);
    EXPECT_FALSE(outcome.tree);
    // Finding the text at position 0 means that the error starts with it; the line and column
    // after it are left open.
    EXPECT_EQ(outcome.error.rfind("Zu tief verschachtelt\r", 0), 0u) << outcome.error;

    std::string deepBlocks = "void main() ";
    // Blocks nest through statements rather than expressions, so this path needs its own check.
    for (int i = 0; i < 50000; ++i)
        deepBlocks += "{ ";
    EXPECT_FALSE(parse(deepBlocks).tree);
}

TEST(Parser, NestingWithinTheLimitParses) {
    // Together with the 100000 levels refused above, this brackets the limit without fixing its
    // exact value: 50 balanced levels have to pass.
    const std::string source =
        "void main() { x = " + std::string(50, '(') + "1" + std::string(50, ')') + "; }";
    EXPECT_TRUE(parse(source).tree);
}

TEST(Parser, FailureShowsOneBoxWithTheKeptText) {
    std::vector<installer::script::Message> shown;
    installer::script::setMessageBoxFunction([&](const installer::script::Message& message) {
        shown.push_back(message);
        return true;
    });
    EXPECT_FALSE(parseScript(installer::script::tokenize({"int a = 1;"})));
    // The recording function refers to the local vector, so it is removed before the first ASSERT,
    // which could leave the test early and keep a dangling reference installed.
    installer::script::setMessageBoxFunction({});
    ASSERT_EQ(shown.size(), 1u);
    // The box puts a heading and an empty line before the same error text that parse returns for
    // this source.
    EXPECT_EQ(shown[0].text, "Es ist ein Fehler aufgetreten:\r\rSemikolon erwartet\rZeile: 1, "
                             "Spalte: 7");
    EXPECT_EQ(shown[0].caption, "Fehler");
    EXPECT_EQ(shown[0].icon, installer::script::MessageIcon::None);
}

} // namespace
