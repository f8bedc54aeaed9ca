/*
 * Runs short scripts through runScript and checks what their file and registry functions leave
 * behind: files and registry values, the runtime error or the recorded boxes, and the lines of the
 * uninstall list. The fixture supplies a temporary folder and a package to install from, while the
 * registry tests work on the registry files of the current home. Scripts name paths with
 * backslashes, and the checks read the same places back through native paths. Within a section of
 * the uninstall list the newest line comes first, so the expected lists run backwards compared
 * with the script.
 */
#include "installer/functions/StandardFolders.h"
#include "platform/Registry.h"
#include "platform/ScriptPath.h"
#include "tests/installer/PackageBytes.h"
#include "tests/installer/ScriptHarness.h"
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace installer;

namespace {

// Skips the two comment lines and the blank line that open an uninstall list. The list must hold
// at least these three lines, or the iterator would pass the end.
std::vector<std::string> linesAfterHeader(const std::vector<std::string>& lines) {
    return {lines.begin() + 3, lines.end()};
}

class FileFunctions : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        // Scripts count the files from 1: file[1] holds "Inhalt" and file[2] is empty.
        package_.loadFromBytes(
            packagebytes::installerPackage("", {{"text", "Inhalt"}, {"leer", ""}}));
    }
    // The temporary folder as the script writes it, with a trailing backslash.
    std::string base() const { return folder_.path().toStdString() + "\\"; }
    // A file that cannot be opened gives "(fehlt)" and not an empty result, so an installed empty
    // file such as A/d.txt can be told from a missing one.
    QByteArray contentOf(const QString& relative) const {
        QFile file(folder_.filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
    }

    // Every test has its own folder, which is deleted with its contents when the fixture goes.
    QTemporaryDir folder_;
    installer::package::PackageTree package_;
};

// The first call has to create A and A\B, the second finds A in place and adds no folder line. The
// package has no file[9]: that call raises no error, and not even its folder X is created.
TEST_F(FileFunctions, InstallFileCreatesFoldersAndRecordsThem) {
    const ScriptRun run =
        runScript("void main() { installFile(\"xml.binfiles.file[1].bin\", \"" + base() +
                      "A\\B\\c.txt\");\n"
                      "installFile(\"xml.binfiles.file[2].bin\", \"" +
                      base() +
                      "A\\d.txt\");\n"
                      "installFile(\"xml.binfiles.file[9].bin\", \"" +
                      base() + "X\\e.txt\"); }",
                  &package_);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(contentOf("A/B/c.txt"), "Inhalt");
    EXPECT_EQ(contentOf("A/d.txt"), "");
    EXPECT_FALSE(QDir(folder_.filePath("X")).exists());
    // A was recorded before A\B, so the inner folder stands above the outer one. The folder
    // section comes first because the folders were recorded before the file that needed them.
    EXPECT_EQ(linesAfterHeader(run.uninstallLines),
              (std::vector<std::string>{"[ordner]", base() + "A\\B\\", base() + "A\\", "[dateien]",
                                        base() + "A\\d.txt", base() + "A\\B\\c.txt"}));
}

TEST_F(FileFunctions, InstallFileThatCannotBeWrittenIsARuntimeError) {
    // A plain file stands where the target needs a folder. This blocks the installation for every
    // user, whereas missing write permission would not stop root.
    QFile blocker(folder_.filePath("block"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::string target = base() + "block\\c.txt";
    const ScriptRun run =
        runScript("void main() { installFile(\"xml.binfiles.file[1].bin\", \"" + target + "\"); }",
                  &package_);
    EXPECT_EQ(run.error, "Die Datei " + target + " kann nicht erstellt werden.");
    // A section heading appears with its first entry, so no heading means that the failed file was
    // not listed.
    EXPECT_EQ(std::count(run.uninstallLines.begin(), run.uninstallLines.end(), "[dateien]"), 0);
}

// The first save succeeds; the second fails because saveUninstallData does not create the missing
// folder "fehlt". That error ends the run but leaves the file already saved untouched. "zwei" was
// added last and therefore comes before "eins".
TEST_F(FileFunctions, UninstallDataIsSavedWithCrLf) {
    const std::string target = base() + "deinstall.txt";
    const ScriptRun run = runScript("void main() { addToUninstallData(\"eigene\", \"eins\");\n"
                                    "addToUninstallData(\"eigene\", \"zwei\");\n"
                                    "saveUninstallData(\"" +
                                    target +
                                    "\");\n"
                                    "saveUninstallData(\"" +
                                    base() + "fehlt\\x.txt\"); }");
    EXPECT_EQ(contentOf("deinstall.txt"),
              "// Informationen zur Deinstallation\r\n// Automatisch erzeugt von Ostrak-Setup "
              "2.0\r\n\r\n[eigene]\r\nzwei\r\neins\r\n");
    EXPECT_EQ(run.error, "Die Datei " + base() + "fehlt\\x.txt kann nicht erstellt werden.");
}

// The first path is passed in its native form without a trailing separator and is still found. An
// empty path counts as not existing.
TEST_F(FileFunctions, DirectoryExists) {
    const ScriptRun run =
        runScript("void main() { if (directoryExists(\"" + folder_.path().toStdString() +
                  "\")) "
                  "messageBox(\"ja\"); if (!directoryExists(\"" +
                  base() +
                  "nichts\")) messageBox(\"nein\");"
                  " if (!directoryExists(\"\")) messageBox(\"leer\"); }");
    EXPECT_EQ(run.output(), "ja|nein|leer");
}

// Each key the script writes is listed once, however many of its values it writes.
TEST(RegistryFunctions, WritesValuesAndRecordsTheirKeys) {
    // The registry's folder is there already: the folders made for it are another case's.
    QDir().mkpath(QFileInfo(platform::registryFilePath(platform::RootKey::CurrentUser)).path());
    // The part after the last backslash is the value's name and what precedes it is the key, so
    // "HKEY_CURRENT_USER\Wurzel" writes the value "Wurzel" directly into the root. Backslashes in
    // script strings stand for themselves, which is why the script text holds single ones.
    const ScriptRun run =
        runScript("void main() { writeRegistryString(\"HKEY_CURRENT_USER\\Software\\X\\Y\\Name\", "
                  "\"Wert\");\n"
                  "writeRegistryString(\"HKEY_CURRENT_USER\\Software\\X\\Y\\Zweiter\", \"2\");\n"
                  "writeRegistryString(\"HKEY_LOCAL_MACHINE\\Software\\Z\\Pfad\", \"C:\\z\");\n"
                  "writeRegistryString(\"hkey_local_machine\\Software\\Klein\\V\", \"k\");\n"
                  "writeRegistryString(\"HKEY_CURRENT_USER\\Wurzel\", \"w\"); }");
    EXPECT_EQ(run.error, "");
    using platform::RootKey;
    EXPECT_EQ(platform::readRegistryString(RootKey::CurrentUser, "\\Software\\X\\Y", "Name"),
              QString("Wert"));
    EXPECT_EQ(platform::readRegistryString(RootKey::CurrentUser, "\\Software\\X\\Y", "Zweiter"),
              QString("2"));
    EXPECT_EQ(platform::readRegistryString(RootKey::LocalMachine, "\\Software\\Z", "Pfad"),
              QString("C:\\z"));
    // The root's name is case-sensitive: the lower-case hkey_local_machine is stored under
    // CurrentUser, and LocalMachine does not receive the value. The uninstall list below keeps the
    // spelling the script used.
    EXPECT_EQ(platform::readRegistryString(RootKey::CurrentUser, "\\Software\\Klein", "V"),
              QString("k"));
    EXPECT_FALSE(platform::readRegistryString(RootKey::LocalMachine, "\\Software\\Klein", "V"));
    EXPECT_EQ(platform::readRegistryString(RootKey::CurrentUser, "\\", "Wurzel"), QString("w"));
    // Five writes give four lines, because Name and Zweiter share a key. Two backslashes follow
    // the root's name, and for a value in the root itself nothing comes after them.
    EXPECT_EQ(linesAfterHeader(run.uninstallLines),
              (std::vector<std::string>{
                  "[registry]", "HKEY_CURRENT_USER\\\\", "hkey_local_machine\\\\Software\\Klein",
                  "HKEY_LOCAL_MACHINE\\\\Software\\Z", "HKEY_CURRENT_USER\\\\Software\\X\\Y"}));
}

TEST(RegistryFunctions, FailureShowsTheBoxAndGoesOn) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // /dev/null is not a folder, so no settings folder can be created beneath it and the write
    // must fail.
    qputenv("XDG_CONFIG_HOME", "/dev/null/kein-ordner");
    const ScriptRun run = runScript("void main() { writeRegistryString(\"HKEY_CURRENT_USER\\A\\B\","
                                    " \"w\"); messageBox(\"weiter\"); }");
    // Restored before the checks: a failing ASSERT leaves the test at once, and later tests would
    // then run with the broken setting.
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_EQ(run.output(), "weiter");
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].caption, "Unkritischer Fehler");
    EXPECT_EQ(run.boxes[0].icon, installer::script::MessageIcon::Error);
    EXPECT_EQ(run.boxes[0].text,
              "Setup konnte keine Daten in die Windows-Registrierdatenbank schreiben.\r"
              "Wahrscheinlich haben Sie nicht die nötigen Rechte.\r"
              "Melden Sie sich als Administrator an, oder fragen Sie Ihren Systemadministrator");
    // Just the three header lines: a key that could not be written is not listed.
    EXPECT_EQ(run.uninstallLines.size(), 3u);
}

// In a home without settings yet, the folders the registry's files need are made for the
// installation and listed with it; saving the list notes the standard ones among them (here the
// settings folder) for that list.
TEST(RegistryFunctions, TheRegistrysFoldersMadeForTheInstallationAreListed) {
    // Has to come before the script runs, so that the registry files are looked for in this empty
    // home, and has to last until the noted folders have been read.
    const TemporaryHome home;
    const std::string base = platform::scriptPathFromNative(home.path()).toStdString();
    const std::string config = base + "\\.config\\";
    const std::string list = base + "\\liste.txt";
    const ScriptRun run =
        runScript("void main() { writeRegistryString(\"HKEY_CURRENT_USER\\Software\\X\\Name\", "
                  "\"Wert\"); saveUninstallData(\"" +
                  list + "\"); }");
    EXPECT_EQ(run.error, "");
    // Three folders were made for one value. They are listed from the innermost outwards, so that
    // each can be empty by the time its turn comes.
    EXPECT_EQ(
        linesAfterHeader(run.uninstallLines),
        (std::vector<std::string>{"[ordner]", config + "zorbel\\registry\\", config + "zorbel\\",
                                  config, "[registry]", "HKEY_CURRENT_USER\\\\Software\\X"}));
    // The script named the list with backslashes; the note is found under the native path of the
    // same file. The two zorbel folders are not standard folders and so are not noted.
    EXPECT_EQ(installer::functions::notedFolders(home.path() + "/liste.txt"),
              QStringList{home.path() + "/.config"});
}

} // namespace
