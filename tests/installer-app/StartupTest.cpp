/*
 * Follows an installer start from its command line to its exit code. Two tests call plain
 * functions: one derives the package path from the program path, the other reads the arguments.
 * The rest build an InstallerWindow on a setup.kosp in a temporary folder and read its state, its
 * exit code and the recorded boxes. Some failures end the program while the window is being
 * constructed; otherwise the start timer runs main, which runMainToEnd drives. The MessageRecorder
 * has to exist before the window, because construction can already show a box.
 */
#include "installer/app/PackageLocation.h"
#include "installer/app/ProgramArguments.h"
#include "tests/installer-app/InstallerTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using installer::app::InstallerWindow;

// The name is cut at its first dot, not its last, so "my.setup.exe" gives "my.kosp". A name
// without a dot contributes nothing: "/opt/setup/installer" becomes "/opt/setup/kosp". The folder
// is kept as it is.
TEST(PackageLocation, NameUpToTheFirstDotThenKosp) {
    const struct {
        const char* program;
        const char* package;
    } cases[] = {
        {"/opt/setup/zorbel-setup.run", "/opt/setup/zorbel-setup.kosp"},
        {"/opt/setup/setup.exe", "/opt/setup/setup.kosp"},
        {"/opt/setup/my.setup.exe", "/opt/setup/my.kosp"},
        {"/opt/setup/installer", "/opt/setup/kosp"},
        {"/setup.run", "/setup.kosp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(installer::app::packagePathFor(c.program), c.package) << c.program;
}

// The help switches count only when they stand alone: with "x" behind it, "--help" itself is
// reported as unknown. "--uninstall" takes exactly one further argument, and a refused call leaves
// listPath empty while error holds the reason.
TEST(ProgramArguments, SetupRemovalOrUsageAndEverythingElseIsRefused) {
    using Action = installer::app::ProgramArguments::Action;
    const struct {
        QStringList arguments;
        Action action;
        const char* listPath;
        const char* error;
    } cases[] = {
        {{}, Action::Install, "", ""},
        {{"--help"}, Action::ShowUsage, "", ""},
        {{"-h"}, Action::ShowUsage, "", ""},
        {{"--uninstall", "/opt/z/deinstallation.txt"}, Action::Uninstall,
         "/opt/z/deinstallation.txt", ""},
        {{"--uninstall"}, Action::Refuse, "", "--uninstall braucht genau eine Deinstallationsliste"},
        {{"--uninstall", "a", "b"}, Action::Refuse, "",
         "--uninstall braucht genau eine Deinstallationsliste"},
        {{"--help", "x"}, Action::Refuse, "", "unbekanntes Argument: --help"},
        {{"--frobnicate"}, Action::Refuse, "", "unbekanntes Argument: --frobnicate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const installer::app::ProgramArguments read =
            installer::app::readProgramArguments(c.arguments);
        EXPECT_EQ(read.action, c.action);
        EXPECT_EQ(read.listPath, QString::fromUtf8(c.listPath));
        EXPECT_EQ(read.error, QString::fromUtf8(c.error));
    }
    // The usage text names the program without its folder, and the package name in it follows from
    // the program name in the same way as packagePathFor derives it.
    const QString usage = installer::app::programUsage("/opt/setup/zorbel-setup.run");
    EXPECT_TRUE(usage.startsWith("Aufruf: zorbel-setup.run [--uninstall LISTE]\n"))
        << usage.toStdString();
    EXPECT_TRUE(usage.contains("das Paket zorbel-setup.kosp neben ihm")) << usage.toStdString();
}

TEST(Startup, StartWindowWaitsSixHundredMillisecondsThenRunsMainAndEnds) {
    QTemporaryDir dir;
    MessageRecorder recorder;
    auto form = startInstaller(dir.path(), "void main() { messageBox(\"Hallo\"); }");
    EXPECT_EQ(form->state(), installer::app::InstallerWindow::State::Ready);
    EXPECT_EQ(form->size(), installer::app::InstallerWindow::kStartWindowSize);
    // Construction has only armed the timer: main has not run yet, which the empty recorder below
    // confirms.
    EXPECT_TRUE(form->startTimer().isActive());
    EXPECT_EQ(form->startTimer().interval(), 600);
    EXPECT_TRUE(recorder.boxes().empty());

    // Shown first, so that the later isVisible check proves that ending hid the window; a window
    // never shown would pass it too.
    form->show();
    // The spy must be connected before main runs, since it sees no signal emitted earlier.
    QSignalSpy ended(form.get(), &installer::app::InstallerWindow::ended);
    runMainToEnd(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->startTimer().isActive());
    // ASSERT rather than EXPECT, because front() on an empty spy would be invalid. The signal's
    // first argument is the exit code.
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.front().front().toInt(), 0);
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_EQ(recorder.boxes()[0].text, "Hallo");
    // The script passes a text only, so caption and icon are the defaults of messageBox.
    EXPECT_EQ(recorder.boxes()[0].caption, "Messagebox");
    EXPECT_EQ(recorder.boxes()[0].icon, installer::script::MessageIcon::None);
}

namespace {

// 60,001 STRING arrays, far beyond the memory budget for script data.
QByteArray manyArrays() {
    // The result reads "string a0[],a1,a2,...,a60000;": one name from this line and 60,000 from
    // the loop, with brackets after the first name only.
    QByteArray names = "a0[]";
    for (int i = 1; i <= 60000; ++i)
        names += ",a" + QByteArray::number(i);
    return "string " + names + ";";
}

// A carriage return alone separates the lines in the box text.
const std::string kOverBudget =
    "Laufzeitfehler im C-Interpreter:\rSpeichergrenze für Skriptdaten überschritten (256 MB).";

} // namespace

// Each of these cases ends inside the constructor: the state is Ended straight away, the exit code
// is 1 and the start timer is not running, so runMainToEnd is not needed.
TEST(Startup, FatalBoxesEndTheProgram) {
    const struct {
        const char* what;
        QByteArray package; // empty: no package file at all
        std::string text;
        std::string caption;
    } cases[] = {
        {"missing package", {}, "Install Script %1 nicht gefunden.", "Kritischer Fehler"},
        {"parse error", installerPackage("void main() { x = ; }"), "Parsing failed", "Fatal Error"},
        {"unknown function", installerPackage("void main() { gibtEsNicht(); }"), "PreCheck failed",
         "Fatal Error"},
        {"globals beyond the memory budget", installerPackage(manyArrays() + "void main() { }"),
         kOverBudget, "Installer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        MessageRecorder recorder;
        // The empty package of the first case writes no file, so the window finds nothing at the
        // path it derives from "setup.run".
        if (!c.package.isEmpty())
            writeFile(dir.filePath("setup.kosp"), c.package);
        // Built directly instead of through startInstaller, which would write a package first and
        // so rule out the missing one.
        installer::app::InstallerWindow form(dir.filePath("setup.run"));
        EXPECT_EQ(form.state(), installer::app::InstallerWindow::State::Ended);
        EXPECT_EQ(form.exitCode(), 1);
        EXPECT_FALSE(form.startTimer().isActive());
        ASSERT_FALSE(recorder.boxes().empty());
        // Only the last box is compared; a case may show others before it.
        const installer::script::Message& last = recorder.boxes().back();
        // The missing-package text has %1 where the path belongs. It is filled in here because the
        // temporary folder differs from case to case.
        EXPECT_EQ(QString::fromStdString(last.text),
                  QString::fromStdString(c.text).arg(dir.filePath("setup.kosp")));
        EXPECT_EQ(last.caption, c.caption);
        EXPECT_EQ(last.icon, installer::script::MessageIcon::Error);
        EXPECT_EQ(last.buttons, installer::script::MessageButtons::Ok);
    }
}

TEST(Startup, DamagedPackageIsReportedAndEndsTheProgram) {
    QTemporaryDir dir;
    MessageRecorder recorder;
    const QByteArray package = installerPackage("void main() { }", {{"a", "0123456789"}});
    // Without its last five bytes the file still begins like a whole package but stops short of
    // its end.
    writeFile(dir.filePath("setup.kosp"), package.left(package.size() - 5));
    installer::app::InstallerWindow form(dir.filePath("setup.run"));
    EXPECT_EQ(form.state(), installer::app::InstallerWindow::State::Ended);
    ASSERT_EQ(recorder.boxes().size(), 1u);
    // Only this part of the text is looked for, so the rest of the message can change without
    // breaking the test.
    EXPECT_NE(recorder.boxes()[0].text.find("ist beschädigt"), std::string::npos);
    EXPECT_EQ(recorder.boxes()[0].caption, "Kritischer Fehler");
}

// The empty script has no main and gets the "Fatal Error" caption. The division by zero and the
// arrays declared inside main fail while main runs and get "Installer", the caption that globals
// over the budget have as well. In each case exactly one box appears and the exit code is 1.
TEST(Startup, ScriptWithoutMainOrWithARuntimeErrorEndsAfterItsBox) {
    const struct {
        QByteArray script;
        std::string caption;
    } cases[] = {
        {"", "Fatal Error"},
        {"void main() { int a; a = 5 / 0; }", "Installer"},
        {"void main() { " + manyArrays() + " }", "Installer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        QTemporaryDir dir;
        MessageRecorder recorder;
        auto form = startInstaller(dir.path(), c.script);
        runMainToEnd(*form);
        EXPECT_EQ(form->exitCode(), 1);
        ASSERT_EQ(recorder.boxes().size(), 1u);
        EXPECT_EQ(recorder.boxes()[0].caption, c.caption);
        EXPECT_EQ(recorder.boxes()[0].icon, installer::script::MessageIcon::Error);
    }
}

// Nobody closes the form here. Main returns right after showUnmodal, and the open form must not
// hold the program back, or runMainToEnd would go on waiting.
TEST(Startup, UnmodalFormEndsWithTheProgram) {
    QTemporaryDir dir;
    MessageRecorder recorder;
    auto form = startInstaller(dir.path(), "void main() { createForm(\"f\", 10, 10, 200, 100, "
                                           "\"Titel\"); showUnmodal(\"f\"); }");
    runMainToEnd(*form);
    EXPECT_EQ(form->exitCode(), 0);
    EXPECT_TRUE(recorder.boxes().empty());
}

// The constants and functions are there once the window is constructed, so main is never run and
// an empty script will do.
TEST(Startup, RegistersTheConstantsAndAllBuiltinFunctions) {
    QTemporaryDir dir;
    MessageRecorder recorder;
    auto form = startInstaller(dir.path(), "");
    installer::script::Interpreter& interpreter = form->interpreter();
    const std::pair<const char*, int> constants[] = {
        {"alTop", 1},   {"alRight", 2},  {"alBottom", 5},   {"alLeft", 3},
        {"alAll", 4},   {"vk_lwin", 91}, {"vk_lmenu", 164}, {"vk_up", 38},
        {"vk_f4", 115}, {"vk_down", 40}, {"vk_return", 13}, {"vk_tab", 9},
    };
    for (const auto& [name, value] : constants)
        EXPECT_EQ(interpreter.readInteger(nullptr, name), value) << name;
    // The comparison works because the empty script adds no functions of its own to the table.
    EXPECT_EQ(interpreter.functionTable().size(), installer::functions::kBuiltinCount);
    const installer::script::FunctionEntry& textedit =
        interpreter.functionTable().at(interpreter.functionTable().find("createTextedit"));
    // Guards the accesses to parameters[1] and parameters[7] below.
    ASSERT_EQ(textedit.parameters.size(), 8u);
    EXPECT_EQ(textedit.parameters[1].name, "passwd");
    EXPECT_EQ(textedit.parameters[1].type, installer::script::ValueType::Bool);
    EXPECT_EQ(textedit.parameters[7].name, "e");
}
