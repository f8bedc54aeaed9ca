/*
 * Checks the translation between the backslash paths that scripts use and the native paths shown
 * to the user. Folders are first given to remember; shown then rewrites paths below them inside a
 * longer text, and scriptForm turns such paths back. Text outside the remembered folders must pass
 * through unchanged.
 */
#include "installer/functions/HostFolders.h"

#include <gtest/gtest.h>

using installer::functions::HostFolders;

TEST(HostFolders, PathsInHandedOutFoldersAreShownNatively) {
    installer::functions::HostFolders folders;
    // A folder may be remembered with or without a closing backslash. Its drive letter is dropped
    // on showing, so C:\Spiele\Zorbel becomes /Spiele/Zorbel.
    folders.remember(QStringLiteral("\\home\\anna\\.local\\opt"));
    folders.remember(QStringLiteral("\\home\\anna\\Desktop\\"));
    folders.remember(QStringLiteral("C:\\Spiele\\"));
    // A path continues across spaces but ends at a line break, so \sounds\x after the \r keeps its
    // backslashes.
    const struct {
        const char* script;
        const char* shown;
    } cases[] = {
        {"\\home\\anna\\.local\\opt\\Zorbel\\", "/home/anna/.local/opt/Zorbel/"},
        {"Zielordner:\n\\home\\anna\\.local\\opt\\Zorbel\\",
         "Zielordner:\n/home/anna/.local/opt/Zorbel/"},
        {"Ordner \\home\\anna\\Desktop\\Zorbel entfernen.desktop\r\\sounds\\x",
         "Ordner /home/anna/Desktop/Zorbel entfernen.desktop\r\\sounds\\x"},
        {"C:\\Spiele\\Zorbel\\plimp", "/Spiele/Zorbel/plimp"},
        // Other paths and look-alikes stay as the script wrote them.
        {"Kopiere sounds\\wuerfeln.wav", "Kopiere sounds\\wuerfeln.wav"},
        {"\\home\\anna\\Desktop2\\x", "\\home\\anna\\Desktop2\\x"},
        {"X\\home\\anna\\Desktop\\x", "X\\home\\anna\\Desktop\\x"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folders.shown(QString::fromUtf8(c.script)), QString::fromUtf8(c.shown))
            << c.script;
}

TEST(HostFolders, TextsReadBackFromControlsAreInScriptFormAgain) {
    installer::functions::HostFolders folders;
    folders.remember(QStringLiteral("\\tmp\\x y\\opt"));
    EXPECT_EQ(folders.scriptForm(QStringLiteral("/tmp/x y/opt/Zorbel/")),
              QStringLiteral("\\tmp\\x y\\opt\\Zorbel\\"));
    EXPECT_EQ(folders.scriptForm(QStringLiteral("/anderswo/Zorbel/")),
              QStringLiteral("/anderswo/Zorbel/"));
    EXPECT_EQ(folders.scriptForm(folders.shown(QStringLiteral("\\tmp\\x y\\opt\\a\\b"))),
              QStringLiteral("\\tmp\\x y\\opt\\a\\b"));
}

TEST(HostFolders, TheRootIsNoFolderToLookFor) {
    installer::functions::HostFolders folders;
    // Remembering a root must have no effect, or the lone \c in the text below would count as a
    // path and become /c.
    for (const char* root : {"\\", "C:\\", "C:", ""})
        folders.remember(QString::fromLatin1(root));
    EXPECT_EQ(folders.shown(QStringLiteral("a\\b \\c")), QStringLiteral("a\\b \\c"));
}
