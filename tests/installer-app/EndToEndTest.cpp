/*
 * Runs the built installer as a separate process and then compares the disk, the registry and the
 * uninstall list with what its script ordered. The script text carries the target folder and
 * travels in a package written beside the program. The uninstall then runs inside the test process
 * on the list the child left behind, so the installed state has to be checked before it.
 * Installer, registry reads and uninstall all work on the same temporary home.
 */
#include "installer/app/Uninstall.h"
#include "platform/Registry.h"
#include "platform/ScriptPath.h"
#include "tests/installer-app/InstallerTestSupport.h"
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// The real installer program, copied beside a package as setup programs are shipped, run by a
// user whose home is still empty; removing the installation empties it again.
TEST(InstallerProgram, InstallsFilesRegistryShortcutAndUninstallList) {
    const TemporaryHome home;
    // Script form with a closing backslash, as the uninstall list writes folders.
    const std::string config =
        platform::scriptPathFromNative(home.path() + "/.config").toStdString() + "\\";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath("e2e.run");
    ASSERT_TRUE(QFile::copy(INSTALLER_PROGRAM, program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const std::string target =
        platform::scriptPathFromNative(dir.filePath("ziel")).toStdString() + "\\";
    // The raw string is closed and reopened around target to splice the path in. Backslashes in it
    // reach the script undoubled.
    const std::string script = R"(
void main() {
    string ziel;
    ziel = ")" + target + R"(";
    installFile("xml.binfiles.file[1].bin", ziel + "daten\eins.txt");
    installFile("xml.binfiles.file[2].bin", ziel + "zwei.bin");
    writeRegistryString("HKEY_CURRENT_USER\Software\Ostrak-Software\Test\Ordner", ziel);
    createLink(ziel + "links\Test.desktop", ziel + "zwei.bin");
    addToUninstallData("eigenes", "Zeile A");
    addToUninstallData("eigenes", "Zeile B");
    saveUninstallData(ziel + "deinstall.txt");
}
)";
    const QByteArray first = "Erste Datei\r\nmit zwei Zeilen";
    // The length is given because the first byte is zero and would end the text at once: four
    // escaped bytes, a space, "bin", two bytes for "ä" in UTF-8 and "r" make 11.
    const QByteArray second("\x00\x01\xFF\x7F binär", 11);
    writeFile(dir.filePath("e2e.kosp"),
              installerPackage(QByteArray::fromStdString(script),
                               {{"eins.txt", first}, {"zwei.bin", second}}));

    QProcess installer;
    installer.start(program, {});
    ASSERT_TRUE(installer.waitForStarted());
    // A message box would wait for a user forever, hence the two-minute limit. FAIL leaves the
    // test, so the process is killed first.
    if (!installer.waitForFinished(120000)) {
        installer.kill();
        FAIL() << "the installer did not end (a message box?)";
    }
    EXPECT_EQ(installer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(installer.exitCode(), 0) << installer.readAllStandardError().toStdString();

    EXPECT_EQ(readFile(dir.filePath("ziel/daten/eins.txt")), first);
    EXPECT_EQ(readFile(dir.filePath("ziel/zwei.bin")), second);
    EXPECT_EQ(platform::readRegistryString(platform::RootKey::CurrentUser,
                                           "\\Software\\Ostrak-Software\\Test", "Ordner"),
              QString::fromStdString(target));
    const QByteArray link = readFile(dir.filePath("ziel/links/Test.desktop"));
    EXPECT_TRUE(link.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(link.contains("\nComment=Link by Ostrak\n"));
    EXPECT_TRUE(link.contains(QUrl::fromLocalFile(dir.filePath("ziel/zwei.bin")).toEncoded()));

    const std::string z = target;
    // Each section lists the newest entry first: "Zeile B" stands before "Zeile A", and links\,
    // made last, before daten\. A folder therefore comes after those inside it and is empty when
    // its turn to be removed comes.
    const std::string expected = "// Informationen zur Deinstallation\r\n"
                                 "// Automatisch erzeugt von Ostrak-Setup 2.0\r\n"
                                 "\r\n"
                                 "[ordner]\r\n" +
                                 z + "links\\\r\n" + config + "zorbel\\registry\\\r\n" + config +
                                 "zorbel\\\r\n" + config + "\r\n" + z + "daten\\\r\n" + z + "\r\n" +
                                 "[dateien]\r\n" + z + "links\\Test.desktop\r\n" + z +
                                 "zwei.bin\r\n" + z + "daten\\eins.txt\r\n" +
                                 "[registry]\r\n"
                                 "HKEY_CURRENT_USER\\\\Software\\Ostrak-Software\\Test\r\n"
                                 "[eigenes]\r\n"
                                 "Zeile B\r\n"
                                 "Zeile A\r\n";
    EXPECT_EQ(readFile(dir.filePath("ziel/deinstall.txt")).toStdString(), expected);

    const MessageRecorder recorder;
    EXPECT_EQ(installer::app::runUninstall(dir.filePath("ziel/deinstall.txt")), 0);
    // Without QDir::Hidden a leftover .config would go unnoticed.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    // The list names everything but itself.
    EXPECT_EQ(QDir(dir.filePath("ziel")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"deinstall.txt"});
}
