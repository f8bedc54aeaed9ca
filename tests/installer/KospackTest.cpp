/*
 * Runs the kospack program as a child process and compares its exit code, standard output and
 * standard error with literal texts. A test first writes scripts and data into the fixture's
 * temporary folder and then hands the returned paths to kospack(), which feeds the input, waits
 * for the end and collects both streams. The tests expect exit code 0 for success, 1 for a script,
 * package or file that fails and 2 for a wrong command line. The parser header is needed only for
 * its nesting limit, so that the deep scripts grow and shrink with it.
 */
#include "installer/script/Parser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Result {
    // Stays -1 when the process did not exit normally, which matches none of the codes expected
    // here, so a crash cannot pass as an ordinary error.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// kospack lies beside the tests in the program folder, the working directory of every test. With
// a stack limit, kospack runs with that much stack (RLIM_INFINITY: as much as it takes).
Result kospack(const QStringList& arguments, const QByteArray& input = {},
               std::optional<rlim_t> stackLimit = std::nullopt) {
    QProcess process;
    if (stackLimit) {
        // The modifier runs in the child between fork and exec, so the limit applies to kospack
        // alone and the test process keeps its own. The limit is captured by value. On failure
        // _exit ends the child without running the exit handlers inherited from the test, and 99
        // matches no expected code.
        process.setChildProcessModifier([limit = *stackLimit] {
            rlimit stack{};
            getrlimit(RLIMIT_STACK, &stack);
            // Only the soft limit changes. The hard limit read above is handed back as it was, so
            // the new value may not exceed it.
            stack.rlim_cur = limit;
            if (setrlimit(RLIMIT_STACK, &stack) != 0)
                _exit(99);
        });
    }
    process.start(QDir::current().filePath("kospack"), arguments);
    process.write(input);
    // Signals the end of input, so that a script asking a question without a prepared answer reads
    // end of file instead of waiting until the timeout.
    process.closeWriteChannel();
    // ASSERT_TRUE would not compile in a function that returns a value, so a timeout after 60
    // seconds records a failure and the function goes on.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

class Kospack : public testing::Test {
protected:
    // Writing a name again replaces the old content, which the loops below use by reusing one file
    // name. The QFile goes out of scope on return and thereby flushes and closes, so kospack sees
    // the whole content.
    QString write(const QString& name, const QByteArray& content) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Deleted with its content when the fixture is destroyed. Since gtest builds a new fixture for
    // each test, no test sees another's files.
    QTemporaryDir folder_;
};

TEST_F(Kospack, BadArgumentsExitWithTwo) {
    const QString script = write("s.kos", "void main() { }");
    // Each list breaks the command line in one way: no command, a missing or surplus path, no
    // script, an option without its value, a --file value without the equals sign, an unknown
    // option.
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"pack"}, QStringList{"run"}, QStringList{"run", "a", "b"},
          QStringList{"build", "out.kosp"}, QStringList{"build", "out.kosp", "--script"},
          QStringList{"build", "out.kosp", "--script", script, "--file", "ohneGleich"},
          QStringList{"build", "out.kosp", "--script", script, "--unbekannt", "x"}}) {
        const Result result = kospack(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.startsWith("Aufruf:"));
    }
}

TEST_F(Kospack, BuildsAndListsAPackage) {
    const QString script = write("s.kos", "void main() { }");
    const QString data = write("daten.bin", QByteArray(1234, 'x'));
    const QString package = folder_.filePath("setup.kosp");
    // A --file value has the form id=path: the part before the equals sign becomes the id
    // attribute, the content of the file becomes bin.
    EXPECT_EQ(kospack({"build", package, "--script", script, "--file", "daten=" + data}).exitCode,
              0);
    const Result list = kospack({"list", package});
    EXPECT_EQ(list.exitCode, 0);
    // The listing shows sizes, not contents: the script text has 15 characters, the id "daten" 5,
    // and the data file was written with 1234 bytes.
    EXPECT_EQ(list.out, "xml\n"
                        "  program\n"
                        "    @text: 15 Bytes\n"
                        "  binfiles\n"
                        "    file\n"
                        "      @id: 5 Bytes\n"
                        "      @bin: 1234 Bytes\n");
    EXPECT_EQ(kospack({"check", package}).exitCode, 0);
    EXPECT_EQ(kospack({"run", package}).exitCode, 0);
    // A missing script file is exit code 1, not 2, because the command line itself is well formed.
    EXPECT_EQ(kospack({"build", package, "--script", folder_.filePath("fehlt")}).exitCode, 1);
    // With each byte 1 the name flag is set, and the 42-byte record plus the 8-byte block header
    // use up all 50 bytes. The header then announces 0x01010101 bytes of name, of which none are
    // left.
    EXPECT_EQ(kospack({"list", write("kaputt.kosp", QByteArray(50, '\1'))}).exitCode, 1);
}

TEST_F(Kospack, CheckReportsTheFirstProblem) {
    struct Case {
        QByteArray script;
        int exitCode;
        QByteArray err;
    };
    // The script is examined without being run: createForm passes here. Column 7 in the second
    // case is the equals sign of "int a = 1;". An empty script passes too, although run insists on
    // a main function.
    const std::vector<Case> cases = {
        {"void main() { messageBox(\"x\"); createForm(\"f\", 1, 2, 3, 4, \"c\"); }", 0, ""},
        {"int a = 1;", 1,
         "Es ist ein Fehler aufgetreten:\n\nSemikolon erwartet\nZeile: 1, Spalte: 7\n"},
        {"void main() { foo(); }", 1, "Funktion foo nicht gefunden!\n"},
        {"void main() { string s; s = #x; }", 1, "'x' ist kein gültiger Integerwert\n"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        const Result result = kospack({"check", write("c.kos", c.script)});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.script.constData();
        // Compared in full, so a script that passes must also leave standard error empty.
        EXPECT_EQ(result.err, c.err) << c.script.constData();
    }
}

TEST_F(Kospack, RunsMainWithTheConsoleHost) {
    // The character code 13 comes out as a line break, and print shows its second argument but not
    // the field name. Assigning to the undeclared y only leaves a message on standard error; the
    // script still ends with 0.
    const Result result = kospack(
        {"run", write("r.kos", "void main() { messageBox(\"a\" + #13 + \"b\"); print(\"feld\", "
                               "\"gedruckt\"); if (askYesNo(\"Weiter?\")) messageBox(\"ja\"); "
                               "y = 1; }")},
        "j\n");
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_EQ(result.out, "a\nb\ngedruckt\nWeiter? (j/n)\nja\n");
    EXPECT_EQ(result.err, "Konnte Var y nicht setzen!\n");

    // No input is given here, so the question meets the end of input, which counts as no.
    const Result no = kospack(
        {"run", write("n.kos", "void main() { if (!askYesNo(\"?\")) messageBox(\"nein\"); }")});
    EXPECT_EQ(no.out, "? (j/n)\nnein\n");
}

TEST_F(Kospack, RuntimeErrorsExitWithOne) {
    // An int without an assigned value is zero, hence the division error. Column 14 is the slash,
    // counted after the lexer has dropped the leading blank: "int a; a = 1 /".
    const Result division = kospack({"run", write("d.kos", "void main() {\n int a; a = 1 / a; }")});
    EXPECT_EQ(division.exitCode, 1);
    EXPECT_EQ(division.err,
              "Laufzeitfehler im C-Interpreter:\nDivision durch Null (Zeile 2, Spalte 14).\n");

    const Result dialog = kospack({"run", write("f.kos", "void main() { showModal(\"f\"); }")});
    EXPECT_EQ(dialog.exitCode, 1);
    EXPECT_EQ(dialog.err, "showModal: nicht verfügbar im Konsolenmodus\n");

    const Result noMain = kospack({"run", write("m.kos", "void start() { }")});
    EXPECT_EQ(noMain.exitCode, 1);

    // One byte less than a 42-byte node record, so reading ends inside the first node.
    const Result damaged = kospack({"run", write("x.kosp", QByteArray(41, '\0'))});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_EQ(damaged.err,
              "Das Installationspaket ist beschädigt: es endet mitten in einem Knoten.\n");

    const Result missing = kospack({"run", folder_.filePath("fehlt.kos")});
    EXPECT_EQ(missing.exitCode, 1);
}

TEST_F(Kospack, RunsTheExampleScriptFromItsPackage) {
    // Must name the folder that holds paketinfo.kos. If it is unset, the path becomes
    // "/paketinfo.kos" and the build below is what fails.
    const QString examples = qEnvironmentVariable("KOSPACK_EXAMPLES");
    const QString package = folder_.filePath("beispiel.kosp");
    ASSERT_EQ(kospack({"build", package, "--script", examples + "/paketinfo.kos", "--file",
                       "liesmich=" + write("liesmich.txt", "Hallo!"), "--file",
                       "bild=" + write("bild.bmp", QByteArray(2048, 'b'))})
                  .exitCode,
              0);
    const Result result = kospack({"run", package});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 0);
    // The sizes are those of the two files written above. The sum is 1 + 1 + 2 + 6 + 24 = 34.
    EXPECT_EQ(QString::fromUtf8(result.out),
              "Das Paket enthält 2 Dateien: liesmich (6 Bytes), bild (2048 Bytes)\n"
              "Summe von 0! bis 4!: 34\n"
              "Rückwärts: EDCBA\n"
              "MD5 von \"Zorbel\": 9E06ED65DB9A5213A5C8B80F60379AD3\n"
              "Pfad: C:/Programme/Zorbel/plimp.exe\n"
              "Laufwerk: C:\n");
    EXPECT_EQ(kospack({"check", examples + "/paketinfo.kos"}).exitCode, 0);
}

// Nesting and recursion end in a clear error whatever stack the system gives: with one megabyte,
// where guessing from the stack size used to crash, and with no limit, where it never stopped.
TEST_F(Kospack, DeepScriptsEndInAnErrorWhateverTheStack) {
    const auto repeated = [](const char* text, int times) {
        QByteArray result;
        for (int i = 0; i < times; ++i)
            result += text;
        return result;
    };
    struct Case {
        const char* name;
        QByteArray script;
        const char* command;
        int exitCode;
        QByteArray err; // the start of the expected message
    };
    // Ends at the bracket because the position behind it differs from script to script.
    const QByteArray tooDeep = "Laufzeitfehler im C-Interpreter:\nZu tief verschachtelt (";
    const QByteArray parsedTooDeep = "Es ist ein Fehler aufgetreten:\n\nZu tief verschachtelt\n";
    const int parsable =
        installer::script::kMaxParseNesting - 4; // main's block and a call around them
    // The recursions parse but must stop while running. Calls nested up to the parser's limit have
    // to succeed, and so does the chain of 100000 additions, which is long but not nested. The
    // last three exceed the limit while parsing, so check is enough to show it.
    const std::vector<Case> cases = {
        {"recursion", "int f(int n) { return f(n + 1); }\nvoid main() { f(0); }", "run", 1,
         tooDeep},
        {"recursion with locals",
         "int f(int n) { string s[]; int a[]; s[1] = \"x\"; a[1] = n;\n"
         "if ((n + 1) > 0) { while (TRUE) { return (a[1] * 2) + f(n + 1); } } return 0; }\n"
         "void main() { messageBox(inttostr(f(0))); }",
         "run", 1, tooDeep},
        {"recursion in arguments",
         "int f(int n) { return g(n, f(n + 1) + 1); }\nint g(int a, int b) { return a; }\n"
         "void main() { f(0); }",
         "run", 1, tooDeep},
        {"calls in arguments",
         "int f(int n) { return n + 1; }\nvoid main() { messageBox(inttostr(" +
             repeated("f(", parsable) + "0" + repeated(")", parsable) + ")); }",
         "run", 0, ""},
        {"long chain", "void main() { messageBox(inttostr(1" + repeated(" + 1", 100000) + ")); }",
         "run", 0, ""},
        // Five operators inside each other per parenthesis; BOOL times INT fails once all ran.
        {"nesting as deep as it parses",
         "void main() { int x; x = " + repeated("1 + 1 * 1 || 1 && 1 == (", parsable) + "1" +
             repeated(")", parsable) + "; }",
         "run", 1, "Laufzeitfehler im C-Interpreter:\nParameter in arithmetischer Anweisung"},
        {"parentheses", "void main() { int x; x = " + repeated("(", 100000) + "1; }", "check", 1,
         parsedTooDeep},
        {"blocks", "void main() { " + repeated("if (1) ", 100000) + "x = 1; }", "check", 1,
         parsedTooDeep},
        {"negations", "void main() { bool x; x = " + repeated("!", 100000) + "TRUE; }", "check", 1,
         parsedTooDeep},
    };
    rlimit stack{};
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &stack), 0);
    std::vector<rlim_t> limits = {1024 * 1024};
    // A soft limit cannot be raised above the hard one, so the unlimited run is added only where
    // the hard limit allows it. Otherwise setrlimit would fail and the child would exit with 99.
    if (stack.rlim_max == RLIM_INFINITY)
        limits.push_back(RLIM_INFINITY);
    for (const rlim_t limit : limits) {
        for (const Case& c : cases) {
            const QString script = write("tief.kos", c.script);
            const Result result = kospack({c.command, script}, {}, limit);
            EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ", stack " << limit;
            // An empty expected text is a prefix of anything, so the successful cases are judged
            // by their exit code alone.
            EXPECT_TRUE(result.err.startsWith(c.err))
                << c.name << ", stack " << limit << ": " << result.err.constData();
        }
    }
}

// Script data beyond the memory budget ends the script with a message instead of an abort.
TEST_F(Kospack, ScriptDataBeyondTheBudgetIsAnError) {
    const QByteArray overBudget = "Laufzeitfehler im C-Interpreter:\nSpeichergrenze für "
                                  "Skriptdaten überschritten (256 MB).\n";
    // Builds one declaration with 60001 names, a0 to a60000. The script has no main, so the
    // declaration alone has to exceed the budget.
    QByteArray names = "a0[]";
    for (int i = 1; i <= 60000; ++i)
        names += ",a" + QByteArray::number(i);
    const Result check = kospack({"check", write("arrays.kos", "string " + names + ";")});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.err, overBudget);

    // f calls itself with the array it was given, and the data of each open call adds up. The
    // budget must run out before the nesting limit does, as the expected message shows.
    const Result run = kospack(
        {"run", write("kopien.kos", "string big[]; void f(string a) { f(a); }\n"
                                    "void main() { setArraySize(\"big\", 100000); f(big); }")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, overBudget);
}

} // namespace
