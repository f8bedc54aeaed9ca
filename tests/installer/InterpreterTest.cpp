/*
 * Pins down how scripts behave when they run: results, the boxes they show and the exact wording
 * and position of runtime errors. Most tests hand a source text to runScript and compare the
 * returned ScriptRun, whose started flag tells a script refused by the check from one that failed
 * while running. A table covers the rules of the language; the tests after it build large sources
 * to reach the limits on nesting, calls, memory and steps. Several expected results differ from C
 * on purpose of the language, so they must not be adjusted to C habits.
 */
#include "installer/script/Interpreter.h"

#include "installer/script/Lexer.h"
#include "installer/script/Parser.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptMemory.h"
#include "tests/installer/ScriptHarness.h"

#include <gtest/gtest.h>

using namespace installer;

namespace {

// One script and what it must show. The output lists the texts of its message boxes in order,
// joined by a vertical bar, so two boxes 1 and 2 read 1|2.
struct RunCase {
    const char* name;
    std::string source;
    std::string output;
    std::string error = {}; // expected start of the runtime error, empty for none
};

class InterpreterRuns : public testing::TestWithParam<RunCase> {};

// Output is compared even when an error is expected, because boxes shown before the failure must
// remain. Only the start of an error is compared, so a case may leave out the position. An empty
// expectation would match any error that way and therefore demands an empty one.
TEST_P(InterpreterRuns, PrintsAndFailsAsExpected) {
    const ScriptRun run = runScript(GetParam().source);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.output(), GetParam().output);
    if (GetParam().error.empty())
        EXPECT_EQ(run.error, "");
    else
        EXPECT_EQ(run.error.substr(0, GetParam().error.size()), GetParam().error) << run.error;
}

// Runtime errors raised by the interpreter itself start with this. A few, such as the one for a
// number out of range, come without it.
const std::string kPrefix = "Laufzeitfehler im C-Interpreter:\r";

// Some results need explaining. A return ends only its own block, so f in the first case goes on
// to return 2. Truth is taken from the lowest byte: 256 counts as false, 257 as true. In a[nxt()]
// += wert() the old value 10 is read before wert sets a[1] to 100, so 10 + 5 = 15 is stored. The
// integer loop adds up 385 - 10 = 375, and 375 % 100 leaves 75; its p is 59049 + 2147483647, which
// wraps to -2147424600. Case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Interpreter, InterpreterRuns,
    testing::Values(
        RunCase{"ReturnLeavesOnlyItsBlock",
                "int x; int f() { if (x) { return 1; } return 2; }\n"
                "void main() { x = 1; messageBox(inttostr(f())); }",
                "2"},
        RunCase{"ReturnInBothBranches",
                "int x; int f() { if (x) { return 1; } else { return 2; } }\n"
                "void main() { x = 1; messageBox(inttostr(f())); x = 0; "
                "messageBox(inttostr(f())); }",
                "1|2"},
        RunCase{"ReturnInLoopEndsOnlyTheLoopBody",
                "int f() { int i; while (i < 3) { i++; return 7; } return i; }\n"
                "void main() { messageBox(inttostr(f())); }",
                "3"},
        RunCase{"TruthFromTheFirstByte",
                "void main() { int i; i = 256; while (i) { messageBox(\"256\"); i = 0; }\n"
                "if (257) messageBox(\"257\"); if (\"\") messageBox(\"leer\");\n"
                "if (\"a\") messageBox(\"a\"); if (!5) messageBox(\"!5\"); if (!TRUE) "
                "messageBox(\"!TRUE\"); }",
                "257|a|!5"},
        RunCase{"DivisionTruncates",
                "void main() { messageBox(inttostr(7 / 2) + \" \" + inttostr((0 - 7) / 2) + \" \" "
                "+ inttostr(5 / 2) + \" \" + inttostr((0 - 7) % 2) + \" \" + inttostr(7 % (0 - "
                "2))); }",
                "3 -3 2 -1 1"},
        RunCase{"DivisionByZero", "void main() {\n int a; a = 5 / a; }", "",
                kPrefix + "Division durch Null (Zeile 2, Spalte 14)."},
        RunCase{"RemainderByZero", "void main() { int a; a = 5; a %= 0; }", "",
                kPrefix + "Division durch Null"},
        RunCase{"WrapsAt32Bits",
                "void main() { int m; m = 0 - 2147483647 - 1;\n"
                "messageBox(inttostr(2147483647 + 1)); messageBox(inttostr(65536 * 65536));\n"
                "messageBox(inttostr(m / (0 - 1))); messageBox(inttostr(m % (0 - 1)));\n"
                "messageBox(inttostr(m - 1)); m--; messageBox(inttostr(m)); }",
                "-2147483648|0|-2147483648|0|2147483647|2147483647"},
        RunCase{"NumberOutOfRange", "void main() { int a; a = 2147483648; }", "",
                "'2147483648' ist kein gültiger Integerwert"},
        RunCase{"StringsCompareExactly",
                "void main() { if (\"abc\" == \"ABC\") messageBox(\"gleich\"); "
                "if (\"abc\" != \"ABC\") messageBox(\"verschieden\"); }",
                "verschieden"},
        RunCase{"AddingNumberToTextIsAnError", "void main() { string s;\n  s = \"a\" + 1; }", "",
                kPrefix + "Parameter in arithmetischer Anweisung nicht kompatibel (Zeile 2, "
                          "Spalte 9)."},
        RunCase{"ComparingDifferentTypesIsAnError", "void main() { if (1 == \"a\") x = 1; }", "",
                kPrefix + "Parameter in Vergleich nicht kompatibel (Zeile 1, Spalte 21)."},
        RunCase{"OrderingTextsIsAnError", "void main() { if (\"a\" < \"b\") x = 1; }", "",
                kPrefix + "Parameter in Vergleich nicht kompatibel"},
        RunCase{"BothOperandsOfAndRun",
                "bool f() { messageBox(\"f\"); return TRUE; }\n"
                "void main() { bool b; if (b && f()) messageBox(\"beide\"); "
                "if (TRUE || f()) messageBox(\"oder\"); }",
                "f|f|oder"},
        RunCase{"DeclarationInLoopKeepsItsValue",
                "void main() { int i; for (i = 0; i < 3; i++) { int k; k += 2; "
                "messageBox(inttostr(k)); } }",
                "2|4|6"},
        RunCase{"LocalHidesGlobal",
                "int x; void show() { messageBox(inttostr(x)); }\n"
                "void main() { x = 1; int x; x = 2; show(); messageBox(inttostr(x)); }",
                "1|2"},
        RunCase{"CalleeDoesNotSeeCallerLocals",
                "void show() { messageBox(inttostr(y)); }\n"
                "void main() { int y; y = 5; show(); }",
                "", kPrefix + "Ausdruck ohne Wert"},
        RunCase{"ScriptFunctionHidesBuiltIn",
                "void messageBox(string s) { print(\"x\", s); }\n"
                "void print(string a, string b) { addToUninstallData(\"s\", b); }\n"
                "void main() { messageBox(\"hallo\"); }",
                ""},
        RunCase{"StringArrayElements",
                "void main() { string a[]; a[3] = \"x\"; messageBox(a[3]); a[3] += \"y\"; "
                "messageBox(a[3]); messageBox(a[2] + \"|\"); }",
                "x|xy||"},
        RunCase{"SurplusArgumentsAreNotEvaluated",
                "void f(int a) { messageBox(inttostr(a)); }\n"
                "int g() { messageBox(\"g\"); return 1; }\n"
                "void main() { f(1, g()); }",
                "1"},
        RunCase{"TooFewArgumentsAreAnError", "void f(int a, int b) { }\nvoid main() { f(1); }", "",
                kPrefix + "Zu wenige Argumente für f (Zeile 2, Spalte 16)."},
        RunCase{"ConcatenationKeeps255Characters",
                "void main() { string s; int i; for (i = 0; i < 30; i++) s += \"0123456789\";\n"
                "messageBox(inttostr(i)); s += \"x\"; if (s == replace(s, \"x\", \"\")) "
                "messageBox(\"ohne x\"); }",
                "30|ohne x"},
        RunCase{"CompoundAssignmentEvaluatesItsTargetOnce",
                "int a[]; int k; string t[];\n"
                "int nxt() { k++; messageBox(\"ziel\"); return k; }\n"
                "int wert() { messageBox(\"wert\"); a[1] = 100; return 5; }\n"
                "void main() { a[1] = 10; a[2] = 20; a[nxt()] += wert(); t[1] = \"x\";\n"
                "t[nxt()] += \"y\"; a[nxt()] -= 1; messageBox(inttostr(a[1]) + \" \" +\n"
                "inttostr(a[2]) + \" \" + inttostr(a[3]) + \" \" + inttostr(k) + t[1] + t[2]); }",
                "ziel|wert|ziel|ziel|15 20 -1 3xy"},
        RunCase{"CompoundAssignmentIntoAnArrayTheValueShrank",
                "string s[]; string f() { setArraySize(\"s\", 0); return \"b\"; }\n"
                "void main() { s[50] = \"a\"; s[50] += f(); }",
                "", kPrefix + "Index 50 außerhalb des Arrays s (Zeile 2, Spalte 29)."},
        RunCase{"ArgumentsKeepTheirOwnType",
                "void f(int a) { messageBox(a); }\nvoid main() { f(\"text\"); }", "text"},
        RunCase{"ArraysAreCopiedFromElementOne",
                "void main() { int a[], b; a[0] = 9; a[1] = 5; a[100] = 6; b = a;\n"
                "messageBox(inttostr(b[0]) + \" \" + inttostr(b[1]) + \" \" + inttostr(b[100])); "
                "}",
                "0 5 6"},
        RunCase{"ArrayArgumentIsACopy",
                "int g[]; void f(int a) { a[1] = 7; messageBox(inttostr(a[1])); }\n"
                "void main() { g[1] = 1; f(g); messageBox(inttostr(g[1])); }",
                "7|1"},
        RunCase{"IndexOutsideTheStorage", "void main() { int a[]; a[100] = 1; a[101] = 2; }", "",
                kPrefix + "Index 101 außerhalb des Arrays a (Zeile 1, Spalte 37)."},
        RunCase{"NegativeIndex", "void main() { int a[]; messageBox(inttostr(a[0 - 1])); }", "",
                kPrefix + "Index -1 außerhalb des Arrays a"},
        RunCase{"IndexOnSingleValue", "void main() { int b; b[1]++; }", "",
                kPrefix + "Index 1 außerhalb des Arrays b"},
        RunCase{"SetArraySizeGrowsGlobals",
                "int a[]; string s[];\n"
                "void main() { setArraySize(\"a\", 200); a[200] = 3; setArraySize(\"s\", 5); "
                "s[14] = \"z\"; messageBox(inttostr(a[200]) + s[14]); s[15] = \"\"; }",
                "3z", kPrefix + "Index 15 außerhalb des Arrays s"},
        RunCase{"HugeArrayIsRefused", "int a[]; void main() { setArraySize(\"a\", 2000000000); }",
                "", kPrefix + "Arraygröße 2000000000 nicht erlaubt (0 bis 100000)."},
        RunCase{"VoidValueUsedIsAnError", "void f() { }\nvoid main() { int x; x = f(); }", "",
                kPrefix + "Ausdruck ohne Wert (Zeile 2, Spalte 27)."},
        RunCase{"AssigningAnotherTypeIsAnError", "void main() { int x; x = \"a\"; }", "",
                kPrefix + "Parameter in Zuweisung nicht kompatibel"},
        RunCase{"RecursionWorks",
                "int fak(int n) { if (n < 2) { return 1; } else { return n * fak(n - 1); } }\n"
                "void main() { messageBox(inttostr(fak(10))); }",
                "3628800"},
        RunCase{"EndlessRecursionEndsInAnError",
                "int f(int n) { return f(n + 1); }\nvoid main() { f(0); }", "",
                kPrefix + "Zu tief verschachtelt"},
        RunCase{"DoRunsTheBodyFirst",
                "void main() { int i; do { i++; messageBox(inttostr(i)); } while (i < 0) }", "1"},
        RunCase{"ConstantsAreGlobals",
                "void main() { messageBox(inttostr(alAll + vk_tab)); alAll = 1; "
                "messageBox(inttostr(alAll)); }",
                "13|1"},
        RunCase{"IntegerLoopsComputeLikeTheTree",
                "int g; void main() { int i; int s; int p; p = 1;\n"
                "for (i = 1; i < 11; i++) { s += i * i - 1; p *= 3; g -= i / 2; }\n"
                "while (i > 0) i -= 3; do { s %= 100; p = p + 2147483647; } while (0)\n"
                "messageBox(inttostr(s) + \" \" + inttostr(p) + \" \" + inttostr(g) + \" \" + "
                "inttostr(i)); }",
                "75 -2147424600 -25 -1"},
        RunCase{"DivisionByZeroInsideAnIntegerLoop",
                "void main() { int i; int d; d = 3;\nwhile (i < 100) { i += 12 / d; d--; } }", "",
                kPrefix + "Division durch Null (Zeile 2, Spalte 27)."},
        RunCase{"LoopOverATextVariableRunsOnTheTree",
                "void main() { string s; string t; int i; t = \"x\";\n"
                "while (i < 3) { i++; s = t; } messageBox(s + inttostr(i)); }",
                "x3"},
        RunCase{"LoopOverAGlobalHiddenLaterRunsOnTheTree",
                "int i; void main() { while (i < 2) { i++; } int i; i = 7; while (i < 9) i++;\n"
                "messageBox(inttostr(i)); show(); } void show() { messageBox(inttostr(i)); }",
                "9|2"},
        RunCase{"BoolComparison",
                "void main() { bool a, b; a = TRUE; if (a == TRUE) messageBox(\"wahr\"); "
                "if (a != b) messageBox(\"ungleich\"); b = !a; if (b) messageBox(\"b\"); }",
                "wahr|ungleich"}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Operators lean left, and their chains are walked without recursion: however long, a chain
// computes like a short one, operand by operand from the left.
TEST(Interpreter, LongOperatorChainsDoNotExhaustTheStack) {
    // 100,000 additions to 1 give 100001. Multiplication and division bind tighter, so 1 * 2 / 2 =
    // 1 is subtracted last and 100000 remains.
    std::string sum = "1";
    for (int i = 0; i < 100000; ++i)
        sum += " + 1";
    const ScriptRun run = runScript("void main() { int x; x = " + sum +
                                    " - 1 * 2 / 2;\n"
                                    "messageBox(inttostr(x)); }");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output(), "100000");

    // The same kind of chain as an argument of nested calls: 1 plus 500 ones.
    std::string shortSum = "1";
    for (int i = 0; i < 500; ++i)
        shortSum += " + 1";
    EXPECT_EQ(runScript("void main() { messageBox(inttostr(" + shortSum + ")); }").output(), "501");

    // The boxes 0, 1 and 2 prove that the calls run from left to right. Each call adds two
    // characters, so after 127 calls the text has 254 and the next one fills it to the limit of
    // 255. Another x is then cut off, the comparison finds equal texts and voll is shown.
    std::string texts = "f(0)";
    for (int i = 1; i < 1000; ++i)
        texts += " + f(" + std::to_string(i) + ")";
    const ScriptRun calls = runScript("string f(int i) { if (i < 3) messageBox(inttostr(i));\n"
                                      "return \"ab\"; }\n"
                                      "void main() { string s; s = " +
                                      texts +
                                      ";\n"
                                      "if ((s + \"x\") == s) messageBox(\"voll\"); }");
    EXPECT_EQ(calls.output(), "0|1|2|voll");

    // The innermost operator runs first: 1 == 1 is TRUE, which the second == cannot compare
    // with 1.
    std::string comparisons = "1";
    // The position shows which operator failed: the first == stands in column 29, the second in
    // column 34. An evaluation from the right would report the last one instead.
    for (int i = 0; i < 100000; ++i)
        comparisons += " == 1";
    EXPECT_EQ(runScript("void main() { bool x; x = " + comparisons + "; }").error,
              kPrefix + "Parameter in Vergleich nicht kompatibel (Zeile 1, Spalte 34).");
}

TEST(Interpreter, NestingWithinTheLimitsRuns) {
    // Calls half as deep as allowed, each with locals, an array and a few levels of nesting.
    const int last = installer::script::Interpreter::kMaxCallDepth / 2;
    // Each call adds its own n to the result of the next, so the sum is 1 + 2 + ... + last; with
    // last = 4 it would be 10. A local a shared between calls would spoil it. The return stands in
    // both branches because a return inside an if does not end the function.
    const ScriptRun deep = runScript("int f(int n) { int a[]; string s; a[1] = n; s = \"x\";\n"
                                     "if (n < " +
                                     std::to_string(last) +
                                     ") { return a[1] + f(n + 1); } else { return n; } }\n"
                                     "void main() { messageBox(inttostr(f(1))); }");
    EXPECT_EQ(deep.error, "");
    EXPECT_EQ(deep.output(), std::to_string(last * (last + 1) / 2));

    // Parentheses as deep as the parser allows inside main's block and two calls.
    std::string nested = "1";
    // Each layer computes 2 * 1 - 1 = 1, so the value stays 1 at every depth and cannot overflow,
    // whatever the limit is.
    for (int i = 0; i < installer::script::kMaxParseNesting - 4; ++i)
        nested = "2 * (" + nested + ") - 1";
    const ScriptRun expression = runScript("void main() { messageBox(inttostr(" + nested + ")); }");
    EXPECT_EQ(expression.error, "");
    EXPECT_EQ(expression.output(), "1");
}

// Host functions may run script functions again, as control events do inside a modal dialog;
// those calls count like any other.
TEST(Interpreter, CallsBackFromTheHostAreCounted) {
    // f and the host function again call each other without end, so only a limit can stop them.
    const auto tree = parseTokens(installer::script::tokenize({"void f() { again(); }"})).tree;
    ASSERT_TRUE(tree);
    installer::script::Interpreter interpreter;
    interpreter.onInitialize = [](installer::script::Interpreter& sender) {
        sender.registerFunction("again", installer::script::kVoidType, {});
    };
    int calls = 0;
    interpreter.onExecuteCustomFunction =
        [&](installer::script::Interpreter& sender, const installer::script::FunctionEntry&,
            installer::script::VariableList&) -> std::optional<installer::script::ScriptValue> {
        // Counted before the nested call, so the total includes the run in which the error arises.
        // The exception then passes through all the handlers entered so far up to the catch below.
        ++calls;
        sender.callFunction("f");
        return std::nullopt;
    };
    interpreter.prepare(tree->root());
    try {
        interpreter.callFunction("f");
        ADD_FAILURE() << "no error";
    } catch (const installer::script::ScriptRuntimeError& error) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(std::string(error.what()).rfind(kPrefix + "Zu tief verschachtelt", 0), 0u)
            << error.what();
    }
    // The handler must be entered exactly as often as allowed; the error has to come before one
    // more entry.
    EXPECT_EQ(calls, installer::script::Interpreter::kMaxHostRuns);
}

// The check binds every call by name; with names hashed, many functions that call each other
// check in linear time (the benchmark checkManyFunctions measures it).
TEST(Interpreter, ManyFunctionsAreBoundByName) {
    // Each function passes k - 1 to the one before it until k is 0 and then returns its own
    // number. So f79999(3) goes through f79998(2) and f79997(1) to f79996(0) and yields 79996.
    // f6(1) yields 5 from the first f5, and f0(0) yields 0, together 80001. Binding to the second
    // f5 would give 80051.
    std::string source = "int f0(int k) { return 0; }\n";
    for (int i = 1; i < 80000; ++i)
        source += "int f" + std::to_string(i) + "(int k) { if (k) { return f" +
                  std::to_string(i - 1) + "(k - 1); } else { return " + std::to_string(i) +
                  "; } }\n";
    // The first of two functions of the same name is the one called.
    source += "int f5(int k) { return 55; }\n"
              "void main() { messageBox(inttostr(f79999(3) + f6(1) + f0(0))); }";
    const ScriptRun run = runScript(source);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.output(), "80001");

    // The number is one past the last function. The call stands in g, which main never uses, yet
    // the check refuses the whole script. A single box also shows that main did not run.
    const ScriptRun unknown = runScript(source + " int g() { return f80000(0); }");
    EXPECT_FALSE(unknown.started);
    ASSERT_EQ(unknown.boxes.size(), 1u);
    EXPECT_EQ(unknown.boxes[0].text, "Funktion f80000 nicht gefunden!");
}

// Built from kPrefix during static initialization, which follows the order of definition within a
// file, so it must stay below kPrefix.
const std::string kOverBudget = kPrefix + "Speichergrenze für Skriptdaten überschritten (256 MB).";

TEST(InterpreterMemory, DeclarationsBeyondTheBudgetStopTheCheck) {
    // The tests compare with this reading instead of 0, so memory counted before the run does not
    // matter.
    const size_t before = installer::script::ScriptMemory::used();
    // 60,001 arrays of 101 texts each: about 1.5 GB if nothing stopped them.
    std::string names = "a0[]";
    // The brackets after a0 make the whole list arrays, so the names that follow need none.
    for (int i = 1; i <= 60000; ++i)
        names += ",a" + std::to_string(i);
    // Globals are created before main can run, so going over the budget here keeps the script from
    // starting.
    const ScriptRun global = runScript("string " + names + "; void main() { }");
    EXPECT_FALSE(global.started);
    EXPECT_EQ(global.error, kOverBudget);
    // A run that was stopped has to give back what it had already taken.
    EXPECT_EQ(installer::script::ScriptMemory::used(), before);

    // The same declarations as locals are carried out only when main runs, so the script starts
    // and then fails.
    const ScriptRun local = runScript("void main() { string " + names + "; }");
    EXPECT_TRUE(local.started);
    EXPECT_EQ(local.error, kOverBudget);
    EXPECT_EQ(installer::script::ScriptMemory::used(), before);
}

TEST(InterpreterMemory, CopiesOfALargeArrayEndAtTheBudget) {
    const size_t before = installer::script::ScriptMemory::used();
    // Passing an array copies it, and each copy lives until its call returns. As f calls itself
    // without end, the copies pile up. 100000 is the largest size setArraySize accepts, which
    // makes the budget run out before the call depth does.
    const ScriptRun strings = runScript("string big[]; int depth;\n"
                                        "void f(string a) { depth++; f(a); }\n"
                                        "void main() { setArraySize(\"big\", 100000); f(big); }");
    EXPECT_EQ(strings.error, kOverBudget);
    EXPECT_EQ(installer::script::ScriptMemory::used(), before);

    // Smaller copies run into the call depth first.
    const ScriptRun numbers = runScript("int big[];\n"
                                        "void f(int a) { f(a); }\n"
                                        "void main() { setArraySize(\"big\", 100000); f(big); }");
    // The budget error would fail here: an array of numbers takes less room than one of texts, so
    // the depth limit has to come first.
    EXPECT_EQ(numbers.error.rfind(kPrefix + "Zu tief verschachtelt", 0), 0u) << numbers.error;
    EXPECT_EQ(installer::script::ScriptMemory::used(), before);
}

// Each loop pass and each call, of a script function or a built-in one, takes one step.
TEST(Interpreter, StepLimitEndsLoopsAndRecursion) {
    // Each row gives a script, its step limit and the boxes expected up to the end or the stop.
    struct Case {
        const char* source;
        std::uint64_t steps;
        std::string output;
        bool ended; // by the limit
    };
    // A pass takes three steps: the pass itself, inttostr and messageBox. Three passes fit into 9
    // steps exactly. With 7, two passes use 6, the third takes the last one and its inttostr has
    // none left, so only 0 and 1 appear. The rows below point into this string, so it must outlive
    // them.
    const std::string counting =
        "void main() { int i; for (i = 0; i < 3; i++) { messageBox(inttostr(i)); } }";
    const Case cases[] = {
        {counting.c_str(), 9, "0|1|2", false},
        {counting.c_str(), 7, "0|1", true},
        {"void main() { do { messageBox(\"x\"); } while (TRUE) }", 5, "x|x", true},
        {"void main() { int i; while (i == 0) { i = i * 2; } }", 1000, "", true},
        {"int f(int n) { return f(n + 1); } void main() { f(0); }", 50, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const ScriptRun run = runScript(c.source, nullptr, c.steps);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.output(), c.output);
        // Compared in both directions: a script with enough steps must not report the limit, and
        // one without must. The recursion with 50 steps has to end by this message and not by the
        // one for nesting too deep.
        EXPECT_EQ(run.error.rfind("Laufzeitfehler im C-Interpreter:\rZu viele Schritte", 0) == 0,
                  c.ended)
            << run.error;
    }
}

TEST(Interpreter, MissingVariablesShowTheirBoxesAndGoOn) {
    // Assigning to an undeclared name shows a box but is no runtime error, so the next statement
    // still runs.
    const ScriptRun run = runScript("void main() { y = 1; messageBox(\"weiter\"); }");
    EXPECT_EQ(run.output(), "weiter");
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].text, "Konnte Var y nicht setzen!");
    EXPECT_EQ(run.boxes[0].caption, "");

    // Reading an undeclared name in a plain assignment has its own wording, and no second box may
    // follow for the failed copy.
    const ScriptRun read = runScript("void main() { int x; x = y; }");
    ASSERT_EQ(read.boxes.size(), 1u);
    EXPECT_EQ(read.boxes[0].text, "Konnte Var y nicht kopieren!");
}

TEST(Interpreter, PreCheckNamesTheFirstUnknownFunction) {
    // None of a, b and c exists. The check stops at the first in source order, so there is one box
    // and not three, and nothing of main runs.
    const ScriptRun run = runScript("void main() { a(); if (b(1)) c(); }");
    EXPECT_FALSE(run.started);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].text, "Funktion a nicht gefunden!");
    EXPECT_EQ(run.boxes[0].caption, "Vorprüfung");
}

TEST(Interpreter, SetArraySizeOfAnUnknownNameDumpsTheVariables) {
    // The failed call shows its message first and then two dumps: the variables of the call
    // itself, here the arguments q and 5, and after them the globals.
    const ScriptRun run = runScript("int n; string t[]; void main() { n = 3; t[1] = \"eins\"; "
                                    "setArraySize(\"q\", 5); }");
    ASSERT_GE(run.boxes.size(), 3u);
    EXPECT_EQ(run.boxes[0].text, "Variable q nicht gefunden!");
    EXPECT_EQ(run.boxes[0].caption, "setarraysize");
    EXPECT_EQ(run.boxes[1].caption, "Dump");
    EXPECT_EQ(run.boxes[1].text, "varStack-Dump\r\rname (Wert: q)\rarraysize (Wert: 5)\r");
    // An array is dumped from element 1 on, each element followed by \r, so eins comes first and
    // empty elements follow. Only the start is compared because the dump goes on after this.
    const std::string globals = "varStack-Dump\r\rn (Wert: 3)\rt (Wert: eins\r\r\r";
    EXPECT_EQ(run.boxes[2].text.substr(0, globals.size()), globals);
}

} // namespace
