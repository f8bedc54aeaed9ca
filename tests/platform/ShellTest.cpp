/*
 * Checks the translation between script paths in Windows style and native ones, the user's
 * folders, the launcher files written for programs and documents, and the starting of a program.
 * The launcher tests first create a target in a temporary folder, then call writeShellLink and
 * compare the text read back, because the target decides the kind of entry: an executable file
 * gives an application, a plain document a link. The temporary folders go at the end of their
 * scope, so paths into them must not be used later.
 */
#include "platform/ScriptPath.h"
#include "platform/ShellFolders.h"
#include "platform/ShellLink.h"
#include "platform/ShellOpen.h"
#include "tests/support/TemporaryHome.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace platform;

// A drive letter is dropped whichever it is, and what follows counts from the root even without a
// backslash: "D:Programme" gives "/Programme". A closing separator is kept, and a path with
// neither drive nor leading backslash stays relative.
TEST(ScriptPath, WindowsPathsMapToNativeOnes) {
    const struct {
        const char* script;
        const char* native;
    } cases[] = {
        {"C:\\A\\B\\c.txt", "/A/B/c.txt"},
        {"c:\\", "/"},
        {"D:Programme", "/Programme"},
        {"\\home\\anna\\.local\\opt\\Zorbel\\", "/home/anna/.local/opt/Zorbel/"},
        {"relativ\\datei.txt", "relativ/datei.txt"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nativePathFromScript(c.script), c.native) << c.script;
    // The way back adds no drive letter, so a native path survives the round trip, spaces
    // included.
    EXPECT_EQ(scriptPathFromNative("/home/anna/.local/opt"), "\\home\\anna\\.local\\opt");
    EXPECT_EQ(nativePathFromScript(scriptPathFromNative("/tmp/x y/z")), "/tmp/x y/z");
}

// Asking for a folder makes nothing; a folder is made when something goes into it, with the
// missing ones above it, and whoever made it learns which.
TEST(ShellFolders, LiveUnderTheUsersHomeAndAreMadeOnlyWhenAskedTo) {
    // Has to live until the end of the test, since the folder functions are expected to answer
    // with paths below it.
    const TemporaryHome home;
    for (const QString& folder :
         {documentsFolder(), desktopFolder(), applicationsMenuFolder(), userProgramsFolder()}) {
        EXPECT_FALSE(folder.endsWith(u'/')) << folder.toStdString();
        EXPECT_TRUE(folder.startsWith(home.path() + u'/')) << folder.toStdString();
    }
    EXPECT_EQ(userProgramsFolder(), home.path() + "/.local/opt");
    // Hidden entries have to be asked for, because a stray ".local" would otherwise go unseen.
    EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // The folders made are listed from the outermost inwards, so going through the list backwards
    // would remove them in a workable order.
    EXPECT_EQ(makeFolder(applicationsMenuFolder()),
              QStringList({home.path() + "/.local", home.path() + "/.local/share",
                           home.path() + "/.local/share/applications"}));
    EXPECT_TRUE(QFileInfo(applicationsMenuFolder()).isDir());
    // ".local" exists by now, so only "opt" is reported; the second call finds everything there
    // and reports nothing.
    EXPECT_EQ(makeFolder(userProgramsFolder()), QStringList({home.path() + "/.local/opt"}));
    EXPECT_EQ(makeFolder(userProgramsFolder()), QStringList());
}

namespace {

// Gives an empty string when the file cannot be opened. A check that a line is absent would then
// pass too, so it needs a check for a present line beside it.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(ShellLink, ProgramTargetBecomesAnApplicationLauncher) {
    QTemporaryDir dir;
    // The space, the dollar and the quotes all need care in an Exec line. Quoting turns $ into \$,
    // and escaping the value doubles that backslash, so \\$ stands in the file; the inner quotes
    // go the same way.
    const QString program = dir.filePath("my $prog \"1\"");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty file is enough: with the execute right it is taken for a program.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString link = dir.filePath("Zorbel.desktop");
    ASSERT_TRUE(writeShellLink(link, program));
    const QString text = readText(link);
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    // The name comes from the link's file name without ".desktop", not from the program's.
    EXPECT_TRUE(text.contains("\nName=Zorbel\n"));
    EXPECT_TRUE(text.contains("\nComment=Link by Ostrak\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    // Quote, dollar and the quoting backslash escaped as launchers require.
    EXPECT_TRUE(text.contains("Exec=\"" + dir.path() + "/my \\\\$prog \\\\\"1\\\\\"\"\n"))
        << text.toStdString();
    EXPECT_TRUE(QFileInfo(link).isExecutable());
    // Without a desktop entry of its own the program lends the launcher nothing.
    EXPECT_FALSE(text.contains("\nIcon=")) << text.toStdString();
    EXPECT_FALSE(text.contains("\nCategories=")) << text.toStdString();
}

namespace {

// Closes the file on return, so the text is on disk before writeShellLink looks for it. A failed
// ASSERT leaves only this helper.
void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// The program's own entry beside it gives icon and categories; everything else in the launcher
// stays the installer's own (name from the link, "Link by Ostrak", Exec the program).
TEST(ShellLink, ProgramsOwnEntryLendsIconAndCategories) {
    // In the first case the picture lies beside the program, so the icon name becomes its full
    // path. Without the picture the bare name is passed on. In the last case the picture is there,
    // but Icon and Categories stand under another group, so neither line may appear.
    const struct {
        const char* name;
        bool iconFileBeside;
        QByteArray entry;
        QString icon;       // expected value, "%1" the program folder; empty: no Icon line
        QString categories; // empty: no Categories line
    } cases[] = {
        {"icon file beside the program", true,
         "[Desktop Entry]\nName=Zorbel\nExec=plimp\nIcon=org.example.zorbel\n"
         "Categories=Game;BoardGame;\n",
         "%1/org.example.zorbel.png", "Game;BoardGame;"},
        {"icon left to the theme", false,
         "[Desktop Entry]\nIcon=org.example.zorbel\nCategories=Game;\n", "org.example.zorbel",
         "Game;"},
        {"keys of other groups ignored", true,
         "[Desktop Action Neu]\nIcon=anders\nCategories=Office;\n[Desktop Entry]\nName=X\n", "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString program = dir.filePath("plimp");
        writeText(program, "#!/bin/sh\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The program's own entry is found by its name, the program's path with ".desktop" added.
        // The link therefore needs another name, or it would overwrite the entry it borrows from.
        writeText(program + ".desktop", c.entry);
        if (c.iconFileBeside)
            writeText(dir.filePath("org.example.zorbel.png"), "png");

        const QString link = dir.filePath("Zorbel.desktop");
        ASSERT_TRUE(writeShellLink(link, program));
        const QString text = readText(link);
        EXPECT_TRUE(text.contains("\nName=Zorbel\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\nComment=Link by Ostrak\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\nExec=\"" + program + "\"\n")) << text.toStdString();
        // The arg call below puts the folder in place of "%1"; a name without that marker comes
        // back unchanged.
        if (c.icon.isEmpty())
            EXPECT_FALSE(text.contains("\nIcon=")) << text.toStdString();
        else
            EXPECT_TRUE(text.contains("\nIcon=" + c.icon.arg(dir.path()) + "\n"))
                << text.toStdString();
        if (c.categories.isEmpty())
            EXPECT_FALSE(text.contains("\nCategories=")) << text.toStdString();
        else
            EXPECT_TRUE(text.contains("\nCategories=" + c.categories + "\n")) << text.toStdString();
    }
}

TEST(ShellLink, DocumentTargetBecomesALink) {
    QTemporaryDir dir;
    const QString document = dir.filePath("liesmich.txt");
    // Created without the execute right, which makes it a document. The unnamed QFile closes at
    // the end of the statement.
    QFile(document).open(QIODevice::WriteOnly);
    const QString link = dir.filePath("Liesmich.desktop");
    ASSERT_TRUE(writeShellLink(link, document));
    const QString text = readText(link);
    EXPECT_TRUE(text.contains("\nType=Link\n"));
    // The path starts with a slash of its own, so the address has three after "file:".
    EXPECT_TRUE(text.contains("\nURL=file://" + document + "\n")) << text.toStdString();
}

TEST(ShellLink, UnwritablePlaceIsAnError) {
    QString error;
    // The folder is missing, not just read-only, so this fails for every user, root included, as
    // long as writeShellLink does not make folders.
    EXPECT_FALSE(writeShellLink("/nonexistent-folder/x.desktop", "/bin/true", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ShellOpen, StartsAProgramWithSplitParametersAndNoShell) {
    QTemporaryDir dir;
    const QString target = dir.filePath("made by touch");
    // The quoted part has to arrive as one argument and ";rm" as a second. Both are relative
    // names, so the files land in the working folder passed last.
    ASSERT_TRUE(shellOpen("/usr/bin/touch", "\"made by touch\" ;rm", dir.path()));
    // The program runs as a process of its own and may not be done when shellOpen returns, so the
    // test looks every 10 ms for up to 5 seconds.
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(target) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_TRUE(QFile::exists(dir.filePath(";rm"))); // a plain argument, not a command
}
