/*
 * Takes an uninstallation from a list file to its effects on the disk and in the registry.
 * readUninstallPlan turns the file into a plan or gives a reason for refusing it, and
 * carryOutUninstall deletes and reports what was removed, kept and refused. The fixture places the
 * list in the program folder prog_, which marks the extent of the installation, with a foreign
 * folder other_ beside it. The tests write lists with permitted and forbidden entries and compare
 * the outcome with what is really left.
 */
#include "installer/functions/Uninstaller.h"

#include "installer/functions/StandardFolders.h"
#include "platform/Registry.h"
#include "platform/ScriptPath.h"
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace installer;

namespace {

// Creates missing parent folders too. The ASSERT leaves only this helper: the test is marked as
// failed, but its caller goes on.
void writeFile(const QString& path, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Lists hold paths in the script's form. The result has no trailing backslash, so callers append
// one for a folder entry.
QString script(const QString& nativePath) {
    return platform::scriptPathFromNative(nativePath);
}

// An installation in a temporary folder: the program folder "prog" with its uninstall list, and
// beside it a folder of the user's own that no list may reach.
class UninstallerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        prog_ = root_.filePath("prog");
        other_ = root_.filePath("other");
        // This also creates other_ itself.
        writeFile(other_ + "/secret.txt", "keep me");
        QDir().mkpath(prog_);
    }

    // Writes the list into the program folder: each section with its lines, CR LF ended.
    QString writeList(const std::vector<std::pair<QString, QStringList>>& sections) {
        // The header is the one UninstallList writes. Sections and lines follow in the order
        // given, so a test can choose an order the installer would not produce.
        QByteArray text = "// Informationen zur Deinstallation\r\n"
                          "// Automatisch erzeugt von Ostrak-Setup 2.0\r\n\r\n";
        for (const auto& [name, lines] : sections) {
            text += "[" + name.toUtf8() + "]\r\n";
            for (const QString& line : lines)
                text += line.toUtf8() + "\r\n";
        }
        // The list lies inside the installation it describes, so a test can name it among the
        // files to be deleted.
        const QString path = prog_ + "/deinstallation.txt";
        writeFile(path, text);
        return path;
    }

    // Reads the list and carries out its plan in one go. ASSERT cannot be used in a function that
    // returns a value, so a refused list is recorded by EXPECT and gives an empty outcome.
    installer::functions::UninstallOutcome uninstall(const QString& listPath) {
        QString reason;
        const std::optional<installer::functions::UninstallPlan> plan =
            installer::functions::readUninstallPlan(listPath, reason);
        EXPECT_TRUE(plan) << reason.toStdString();
        return plan ? carryOutUninstall(*plan) : installer::functions::UninstallOutcome{};
    }

    QTemporaryDir root_;
    QString prog_;
    QString other_;
};

TEST_F(UninstallerTest, RemovesWhatTheListNamesAndKeepsEverythingElse) {
    writeFile(prog_ + "/plimp");
    writeFile(prog_ + "/sounds/a.wav");
    writeFile(prog_ + "/help/inhalt.html");
    writeFile(prog_ + "/help/notiz-des-nutzers.txt");
    // Two neighbouring keys, of which the list names only Installation; Daten must survive.
    platform::writeRegistryString(platform::RootKey::CurrentUser, "Software\\Test\\Installation",
                                  "Ordner", "x");
    platform::writeRegistryString(platform::RootKey::CurrentUser, "Software\\Test\\Daten", "a",
                                  "1");
    // The folder section precedes the files, and prog_ precedes its subfolders. Worked through in
    // this order, sounds would still hold a.wav when its turn came, so files have to go before
    // folders and inner folders before outer ones.
    const QString list = writeList({
        // Inner folders come first, as the installer writes them; the order must not matter.
        {"ordner",
         {script(prog_) + "\\", script(prog_) + "\\help\\", script(prog_) + "\\sounds\\"}},
        {"dateien",
         {script(prog_) + "\\deinstallation.txt", script(prog_) + "\\plimp",
          script(prog_) + "\\sounds\\a.wav", script(prog_) + "\\help\\inhalt.html",
          script(prog_) + "\\schon-weg.txt"}},
        {"registry", {"HKEY_CURRENT_USER\\\\Software\\Test\\Installation"}},
        {"programm", {"Test 1.0"}},
    });

    QString reason;
    const std::optional<installer::functions::UninstallPlan> plan =
        installer::functions::readUninstallPlan(list, reason);
    ASSERT_TRUE(plan);
    // The "programm" section supplies the name and is not an entry to remove.
    EXPECT_EQ(plan->programName, "Test 1.0");
    EXPECT_TRUE(plan->refused.isEmpty()) << plan->refused.join(' ').toStdString();
    const installer::functions::UninstallOutcome outcome = carryOutUninstall(*plan);

    // Five files are listed, but schon-weg.txt does not exist: it is neither counted nor refused.
    // That leaves 4 files, 1 folder and 1 key, which makes 6.
    EXPECT_EQ(outcome.removed, 4 + 1 + 1); // files, the sounds folder, the registry key
    // help still holds the user's note and is kept, and prog_ is kept because help is in it. The
    // inner folder is reported first.
    EXPECT_EQ(outcome.kept, QStringList({prog_ + "/help", prog_}));
    EXPECT_TRUE(outcome.refused.isEmpty());
    // The list can delete itself because the plan was read from it beforehand.
    EXPECT_FALSE(QFile::exists(list));
    EXPECT_FALSE(QFile::exists(prog_ + "/sounds"));
    EXPECT_TRUE(QFile::exists(prog_ + "/help/notiz-des-nutzers.txt"));
    EXPECT_FALSE(QFile::exists(prog_ + "/help/inhalt.html"));
    EXPECT_FALSE(
        platform::keyExists(platform::RootKey::CurrentUser, "Software\\Test\\Installation"));
    EXPECT_EQ(
        platform::readRegistryString(platform::RootKey::CurrentUser, "Software\\Test\\Daten", "a"),
        "1");
}

TEST_F(UninstallerTest, CraftedEntriesReachNothingOutsideTheInstallation) {
    // A link inside the program folder that leads out of it, to a folder and to a file.
    ASSERT_TRUE(QFile::link(other_, prog_ + "/umweg"));
    // Unlike umweg, which entries use as a path to somewhere else, this link is itself named as an
    // entry.
    ASSERT_TRUE(QFile::link(other_ + "/secret.txt", prog_ + "/verweis.txt"));
    // A launcher without the installer's "Link by Ostrak" comment, so it counts as a foreign file.
    writeFile(other_ + "/fremd.desktop", "[Desktop Entry]\nName=Fremd\nExec=fremd\n");
    const QString home = QDir::homePath();
    // The desktop folder must exist, or the check that it is still there afterwards would say
    // nothing.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // The forbidden files are reached by a full path, by "..", by a relative path and through a
    // link; the others are a foreign launcher and a name with a tab in it. The folders are two
    // roots, the home, the desktop, the link and other_ disguised by a trailing ".".
    const QString list = writeList({
        {"dateien",
         {script(other_) + "\\secret.txt", script(prog_) + "\\..\\other\\secret.txt",
          "other\\secret.txt", script(prog_) + "\\umweg\\secret.txt",
          script(prog_) + "\\verweis.txt", script(other_) + "\\fremd.desktop",
          script(prog_) + "\\mit\tsteuerzeichen"}},
        {"ordner",
         {"\\", "C:\\", script(home) + "\\",
          script(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)) + "\\",
          script(prog_) + "\\umweg\\", script(other_) + "\\.\\"}},
    });
    const installer::functions::UninstallOutcome outcome = uninstall(list);

    // Reading the content shows that the file was neither deleted nor emptied.
    QFile secret(other_ + "/secret.txt");
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
    EXPECT_EQ(secret.readAll(), "keep me");
    EXPECT_TRUE(QFile::exists(other_ + "/fremd.desktop"));
    // isSymLink looks at the link itself, whereas exists would follow it to its target.
    EXPECT_TRUE(QFileInfo(prog_ + "/umweg").isSymLink());
    EXPECT_TRUE(
        QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)).isDir());
    EXPECT_TRUE(QFileInfo(home).isDir());
    // The link to a file inside the installation goes; what it points to stays.
    EXPECT_FALSE(QFileInfo(prog_ + "/verweis.txt").isSymLink());
    // The one removal is verweis.txt. The other 6 of the 7 file entries and all 6 folder entries
    // are refused.
    EXPECT_EQ(outcome.removed, 1);
    EXPECT_EQ(outcome.refused.size(), 6 + 6);
}

// A standard folder goes only with the list its installation noted it for: naming it in a list
// is not enough.
TEST_F(UninstallerTest, AStandardFolderGoesOnlyWithTheListOfTheInstallationThatMadeIt) {
    // Must come before the standard locations are asked for, since these depend on the home.
    const TemporaryHome home;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString programs = home.path() + "/.local/opt";
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The four folders exist and are empty, so what happens to each depends on the notes alone.
    for (const QString& folder : {desktop, programs, music, pictures})
        ASSERT_TRUE(QDir().mkpath(folder));
    const QString list = writeList({{"ordner",
                                     {script(desktop) + "\\", script(programs) + "\\",
                                      script(music) + "\\", script(pictures) + "\\"}}});
    // Notes are kept per list path, here with links resolved, because the temporary folder may
    // itself be reached through one.
    const QString listFile = QFileInfo(list).canonicalFilePath();
    // This list is never written; a note needs its path only.
    const QString otherList = other_ + "/deinstallation.txt";
    ASSERT_TRUE(installer::functions::noteMadeFolders({desktop, programs}, listFile));
    ASSERT_TRUE(installer::functions::noteMadeFolders({music}, otherList));

    const installer::functions::UninstallOutcome outcome = uninstall(list);
    EXPECT_FALSE(QFileInfo::exists(desktop));
    EXPECT_FALSE(QFileInfo::exists(programs));
    EXPECT_TRUE(QFileInfo(music).isDir()) << "made by another installation";
    EXPECT_TRUE(QFileInfo(pictures).isDir()) << "made by none";
    // music is noted, but for the other list, and pictures for none. Both are reported as refused
    // and not as kept.
    EXPECT_EQ(outcome.refused, QStringList({music, pictures}));
    // Carrying out the list uses up its notes, while the note of the other installation stays.
    EXPECT_TRUE(installer::functions::notedFolders(listFile).isEmpty());
    EXPECT_EQ(installer::functions::notedFolders(otherList), QStringList{music});
}

// The launcher lies outside prog_ and goes all the same, because its content shows the installer's
// mark. Its folder is empty afterwards and goes too, which gives 2 removals; other_ itself is not
// listed and stays.
TEST_F(UninstallerTest, LaunchersTheInstallerMadeGoWhereverTheyLie) {
    const QString launcher = other_ + "/menu/Test.desktop";
    writeFile(launcher, "[Desktop Entry]\nName=Test\nComment=Link by Ostrak\nType=Application\n"
                        "Exec=\"/x/plimp\"\n");
    const QString list =
        writeList({{"dateien", {script(launcher)}}, {"ordner", {script(other_) + "\\menu\\"}}});
    const installer::functions::UninstallOutcome outcome = uninstall(list);
    EXPECT_EQ(outcome.removed, 2);
    EXPECT_FALSE(QFile::exists(other_ + "/menu"));
    EXPECT_TRUE(QFile::exists(other_ + "/secret.txt"));
}

// A refused list gives no plan at all, not a shortened one, and reason says why. The cases are a
// missing file, a folder in place of a file, too many bytes and too many entries.
TEST_F(UninstallerTest, AnUnreadableOrHugeListIsRefusedAsAWhole) {
    QString reason;
    EXPECT_FALSE(installer::functions::readUninstallPlan(prog_ + "/fehlt.txt", reason));
    EXPECT_TRUE(reason.contains("konnte nicht gelesen werden")) << reason.toStdString();
    EXPECT_FALSE(installer::functions::readUninstallPlan(prog_, reason));

    const QString huge = prog_ + "/riesig.txt";
    // One byte above the limit. The file consists of line breaks only, so its size and not its
    // entries must cause the refusal.
    writeFile(huge, QByteArray(installer::functions::kMaxUninstallListBytes + 1, '\n'));
    EXPECT_FALSE(installer::functions::readUninstallPlan(huge, reason));
    EXPECT_TRUE(reason.contains("zu groß")) << reason.toStdString();

    QByteArray many = "[dateien]\r\n";
    // The loop includes the limit itself and so writes one entry too many. The text must stay
    // within the byte limit, or the size would be reported instead of the number.
    for (int i = 0; i <= installer::functions::kMaxUninstallEntries; ++i)
        many += "\\x\\" + QByteArray::number(i) + "\r\n";
    // Opening for writing empties the file first, so nothing of the oversized list remains.
    writeFile(huge, many);
    EXPECT_FALSE(installer::functions::readUninstallPlan(huge, reason));
    EXPECT_TRUE(reason.contains("zu viele")) << reason.toStdString();
}

} // namespace
