#include "installer/app/SystemFunctions.h"

#include "InstallerTestSupport.h"
#include "platform/ProgramFilesDir.h"
#include "platform/Registry.h"
#include "platform/ScriptPath.h"
#include "platform/ShellFolders.h"
#include "ui/widgets/THyperLink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kScript = R"(
string eintraege[];
int anzahl;

void menue() {
    eintraege = getStartmenuItems();
    anzahl = getarraysizeVon();
}

// Scripts have no count function: the names end at the first empty element.
int getarraysizeVon() {
    int n;
    n = 1;
    while (eintraege[n] != "") n++;
    return n - 1;
}

string ordner(string welcher) {
    string ergebnis;
    if (welcher == "programme") ergebnis = getProgramFilesDir();
    if (welcher == "menue") ergebnis = getStartmenuDir();
    if (welcher == "desktop") ergebnis = getDesktopDir();
    return ergebnis;
}

void starten(string datei) {
    shellExecute(datei, "-a " + #34 + "b c" + #34, "C:\tmp");
}

void link() {
    createForm("f", 0, 0, 100, 100, "");
    createHyperLink("ohne", 0, 0, 50, 20, "f", "Link", "");
}
)";

class SystemFunctionsTest : public testing::Test {
protected:
    void SetUp() override {
        m_form = startInstaller(m_dir.path(), kScript);
        m_form->startTimer().stop();
    }
    std::string folder(const std::string& which) {
        return std::string(m_form->interpreter()
                               .callFunction("ordner", {installer::ScriptValue::ofText(which)})
                               ->text.view());
    }

    QTemporaryDir m_dir;
    MessageRecorder m_recorder;
    std::unique_ptr<installer::TForm1> m_form;
};

} // namespace

TEST_F(SystemFunctionsTest, SystemFoldersInScriptFormWithoutTrailingBackslash) {
    EXPECT_EQ(folder("menue"),
              platform::scriptPathFromNative(platform::applicationsMenuFolder()).toStdString());
    EXPECT_EQ(folder("desktop"),
              platform::scriptPathFromNative(platform::desktopFolder()).toStdString());
    EXPECT_EQ(folder("programme"),
              platform::scriptPathFromNative(platform::userProgramsFolder()).toStdString());
    for (const char* which : {"menue", "desktop", "programme"})
        EXPECT_NE(folder(which).back(), '\\') << which;
    EXPECT_TRUE(m_recorder.boxes().empty());
}

TEST_F(SystemFunctionsTest, StartMenuItemsAreItsSubfolders) {
    const QDir menu(platform::applicationsMenuFolder());
    menu.mkpath("Spiele");
    menu.mkpath("Werkzeuge");
    QFile file(menu.filePath("kein-ordner.desktop"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    m_form->interpreter().callFunction("menue");
    EXPECT_EQ(m_form->interpreter().readInteger(nullptr, "anzahl"),
              int(menu.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size()));
    std::vector<std::string> names;
    for (int i = 1; i <= m_form->interpreter().readInteger(nullptr, "anzahl"); ++i)
        names.push_back(m_form->interpreter().readText(nullptr, "eintraege", i));
    EXPECT_NE(std::find(names.begin(), names.end(), "Spiele"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Werkzeuge"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "kein-ordner.desktop"), names.end());
}

TEST_F(SystemFunctionsTest, ShellExecuteHandsOverNativePaths) {
    QStringList calls;
    installer::setShellLauncher(
        [&](const QString& file, const QString& parameters, const QString& folder) {
            calls << file << parameters << folder;
            return false;
        });
    m_form->interpreter().callFunction("starten",
                                       {installer::ScriptValue::ofText("\\opt\\zorbel\\plimp")});
    installer::setShellLauncher({});
    EXPECT_EQ(calls, QStringList({"/opt/zorbel/plimp", "-a \"b c\"", "/tmp"}));
    EXPECT_TRUE(m_recorder.boxes().empty());
}

TEST_F(SystemFunctionsTest, HyperLinkWithoutAddressSaysSo) {
    m_form->interpreter().callFunction("link");
    auto* link = qobject_cast<THyperLink*>(m_form->scriptUi().objects().find("ohne")->object);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->font().bold());
    EXPECT_TRUE(link->font().underline());
    link->open();
    ASSERT_EQ(m_recorder.boxes().size(), 1u);
    EXPECT_EQ(m_recorder.boxes()[0].text, "Keine URL angegeben!");
    EXPECT_EQ(m_recorder.boxes()[0].caption, "Fehler");
}
