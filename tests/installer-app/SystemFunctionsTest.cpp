/*
 * Checks the builtins that touch the desktop system (folders, start menu, launching programs,
 * links) and how paths change between script form and native form. One script holds a small
 * function for each purpose; the fixture loads it into a real installer window, and the tests call
 * those functions through the interpreter instead of running main. Results come back as return
 * values, as script globals, as texts of the created widgets or as recorded boxes. The start timer
 * is stopped in SetUp, so nothing but these calls runs the script.
 */
#include "installer/app/SystemFunctions.h"

#include "platform/ProgramFilesDir.h"
#include "platform/Registry.h"
#include "platform/ScriptPath.h"
#include "platform/ShellFolders.h"
#include "tests/installer-app/InstallerTestSupport.h"
#include "widgets/LinkLabel.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A raw literal, so backslashes reach the interpreter as written. In the script a backslash does
// not escape a quote: "\Zorbel\" is a complete text ending in a backslash, and a quote inside a
// text is written as #34. The literal ends at the first closing bracket directly followed by a
// double quote, so no script line may contain that pair.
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

// The setup's pages: what the user reads of the folders the installer named.
void seite() {
    string ziel;
    ziel = getProgramFilesDir() + "\Zorbel\";
    createForm("s", 0, 0, 400, 300, "Seite");
    createTextedit("ziel", false, 0, 0, 300, 20, "s", "");
    setCaption("ziel", ziel);
    createLabel("ort", 0, 30, 300, 40, "s", "Zielordner:\n" + ziel);
    createLabel("fremd", 0, 80, 300, 20, "s", "C:\Fremd\Zorbel\");
    createTextfield("protokoll", 0, 110, 300, 80, "s");
    print("protokoll", ziel + "sounds\wuerfeln.wav");
    print("protokoll", getDesktopDir() + "\Zorbel.desktop");
    messageBox("Installiert nach " + ziel);
}

string gelesen() {
    return getCaption("ziel");
}
)";

// Gives each test a fresh window with the script loaded and a recorder that was in place before
// the window started.
class SystemFunctionsTest : public testing::Test {
protected:
    void SetUp() override {
        form_ = startInstaller(dir_.path(), kScript);
        // The script has no main. If the timer fired, the window would show the fatal box for that
        // and end, which would spoil the checks on recorded boxes.
        form_->startTimer().stop();
    }
    // Asks the script's ordner function for "programme", "menue" or "desktop". The view refers to
    // the returned value, so it is copied into a std::string within the same expression.
    std::string folder(const std::string& which) {
        return std::string(
            form_->interpreter()
                .callFunction("ordner", {installer::script::ScriptValue::ofText(which)})
                ->text.view());
    }

    // Members are destroyed in reverse order, so the window goes first, while its recorder and
    // folder still exist.
    QTemporaryDir dir_;
    MessageRecorder recorder_;
    std::unique_ptr<installer::app::InstallerWindow> form_;
};

} // namespace

TEST_F(SystemFunctionsTest, SystemFoldersInScriptFormWithoutTrailingBackslash) {
    EXPECT_EQ(folder("menue"),
              platform::scriptPathFromNative(platform::applicationsMenuFolder()).toStdString());
    EXPECT_EQ(folder("desktop"),
              platform::scriptPathFromNative(platform::desktopFolder()).toStdString());
    EXPECT_EQ(folder("programme"),
              platform::scriptPathFromNative(platform::userProgramsFolder()).toStdString());
    // Scripts append "\Zorbel\" to these folders themselves, so a trailing backslash would be
    // doubled.
    for (const char* which : {"menue", "desktop", "programme"})
        EXPECT_NE(folder(which).back(), '\\') << which;
    EXPECT_TRUE(recorder_.boxes().empty());
}

TEST_F(SystemFunctionsTest, StartMenuItemsAreItsSubfolders) {
    const QDir menu(platform::applicationsMenuFolder());
    menu.mkpath("Spiele");
    menu.mkpath("Werkzeuge");
    // A plain file beside the folders, to show that only folders are listed.
    QFile file(menu.filePath("kein-ordner.desktop"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    form_->interpreter().callFunction("menue");
    // The expected count is read from the folder itself, because it may hold more than the two
    // entries made here. Hidden folders count as well.
    EXPECT_EQ(form_->interpreter().readInteger(nullptr, "anzahl"),
              int(menu.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size()));
    std::vector<std::string> names;
    // Script arrays are read from 1 here, matching the loop in getarraysizeVon.
    for (int i = 1; i <= form_->interpreter().readInteger(nullptr, "anzahl"); ++i)
        names.push_back(form_->interpreter().readText(nullptr, "eintraege", i));
    EXPECT_NE(std::find(names.begin(), names.end(), "Spiele"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Werkzeuge"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "kein-ordner.desktop"), names.end());
}

TEST_F(SystemFunctionsTest, ShellExecuteHandsOverNativePaths) {
    QStringList calls;
    // Replaces the real launch with a recorder, so no program starts. It reports false, and the
    // empty box list below shows that this raises no message.
    installer::app::setShellLauncher(
        [&](const QString& file, const QString& parameters, const QString& folder) {
            calls << file << parameters << folder;
            return false;
        });
    form_->interpreter().callFunction(
        "starten", {installer::script::ScriptValue::ofText("\\opt\\zorbel\\plimp")});
    // The lambda refers to the local list calls, so it must be removed before the test returns.
    installer::app::setShellLauncher({});
    // File and folder arrive in native form: "\opt\zorbel\plimp" becomes "/opt/zorbel/plimp", and
    // "C:\tmp" loses its drive and becomes "/tmp". The quotes made with #34 stay in the
    // parameters.
    EXPECT_EQ(calls, QStringList({"/opt/zorbel/plimp", "-a \"b c\"", "/tmp"}));
    EXPECT_TRUE(recorder_.boxes().empty());
}

TEST_F(SystemFunctionsTest, HyperLinkWithoutAddressSaysSo) {
    form_->interpreter().callFunction("link");
    auto* link =
        qobject_cast<widgets::LinkLabel*>(form_->scriptUi().objects().find("ohne")->object);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->font().bold());
    EXPECT_TRUE(link->font().underline());
    // Opens the link directly instead of simulating a click. Its address was given as an empty
    // text, so a box appears.
    link->open();
    ASSERT_EQ(recorder_.boxes().size(), 1u);
    EXPECT_EQ(recorder_.boxes()[0].text, "Keine URL angegeben!");
    EXPECT_EQ(recorder_.boxes()[0].caption, "Fehler");
}

// Scripts speak Windows paths; the user reads the folders the installer named natively, and the
// script reads back what the user saw in its own form.
TEST_F(SystemFunctionsTest, FoldersTheScriptGotAreShownNatively) {
    form_->interpreter().callFunction("seite");
    const QString target = platform::userProgramsFolder() + "/Zorbel/";
    installer::app::ObjectTable& objects = form_->scriptUi().objects();
    EXPECT_EQ(qobject_cast<QLineEdit*>(objects.find("ziel")->object)->text(), target);
    EXPECT_EQ(qobject_cast<QLabel*>(objects.find("ort")->object)->text(), "Zielordner:\n" + target);
    // This path was typed into the script and came from no folder function, so it stays as
    // written.
    EXPECT_EQ(qobject_cast<QLabel*>(objects.find("fremd")->object)->text(), "C:\\Fremd\\Zorbel\\");
    // What the script appends to a known folder is converted along with it: ziel +
    // "sounds\wuerfeln.wav" ends in "sounds/wuerfeln.wav". Each print adds a line of its own.
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(objects.find("protokoll")->object)->toPlainText(),
              target + "sounds/wuerfeln.wav\n" + platform::desktopFolder() + "/Zorbel.desktop");
    ASSERT_EQ(recorder_.boxes().size(), 1u);
    EXPECT_EQ(QString::fromStdString(recorder_.boxes()[0].text), "Installiert nach " + target);
    // Reads the same text field that showed the native path above; getCaption turns it back into
    // script form, closing backslash included.
    EXPECT_EQ(form_->interpreter().callFunction("gelesen")->text.view(),
              platform::scriptPathFromNative(target).toStdString());
}
