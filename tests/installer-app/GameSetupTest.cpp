#include "InstallerTestSupport.h"
#include "installer/app/SystemFunctions.h"
#include "platform/Registry.h"
#include "platform/ScriptPath.h"
#include "platform/ShellFolders.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Plays the user: on each page of the setup, identified by its title, does what a user does and
// clicks through the script's own buttons, found in the object table.
class SetupDriver : public QObject {
public:
    SetupDriver(installer::TForm1& form, const QString& targetFolder)
        : m_form(form)
        , m_target(targetFolder) {
        connect(&m_timer, &QTimer::timeout, this, &SetupDriver::step);
        m_timer.start(20);
    }

    QStringList pages;

private:
    template <typename Widget> Widget* find(const char* name) {
        installer::ObjectEntry* entry = m_form.scriptUi().objects().find(name);
        return entry ? qobject_cast<Widget*>(entry->object.data()) : nullptr;
    }

    void step() {
        auto* title = find<QLabel>("titel");
        auto* page = find<QWidget>("seite");
        if (!title || !page || !page->isVisible() || page == m_done)
            return;
        const QString name = title->text();
        if (name == "Zielordner")
            find<QLineEdit>("ziel")->setText(m_target);
        if (name == "Installation" && !find<QAbstractButton>("weiter")->isEnabled())
            return;
        m_done = page;
        pages << name;
        find<QAbstractButton>(name == "Fertig" ? "starten" : "weiter")->click();
    }

    installer::TForm1& m_form;
    QString m_target;
    QTimer m_timer;
    QPointer<QWidget> m_done;
};

QStringList filesBelow(const QString& folder) {
    QStringList files;
    const QDir dir(folder);
    for (const QString& name : {QStringLiteral("sounds"), QStringLiteral("help")}) {
        for (const QString& file : QDir(dir.filePath(name)).entryList(QDir::Files))
            files << name + "/" + file;
    }
    return files;
}

} // namespace

TEST(GameSetup, InstallsPlimpThroughTheScriptsButtonsAndTheInstalledPlimpStarts) {
    QTemporaryDir dir;
    MessageRecorder recorder;
    QStringList launched;
    installer::setShellLauncher([&](const QString& file, const QString&, const QString& folder) {
        launched << file << folder;
        return true;
    });
    installer::TForm1 form(QStringLiteral(ZORBEL_SETUP_DIR "/zorbel-setup.run"));
    ASSERT_EQ(form.state(), installer::TForm1::State::Ready);
    const QString target = dir.filePath("Spiele/Zorbel");
    SetupDriver driver(form, target);
    runMainToEnd(form);
    installer::setShellLauncher({});
    EXPECT_EQ(form.exitCode(), 0);
    for (const installer::Message& box : recorder.boxes())
        ADD_FAILURE() << box.caption << ": " << box.text;
    EXPECT_EQ(driver.pages, QStringList({"Willkommen", "Liesmich", "Zielordner", "Verknüpfungen",
                                         "Installation", "Fertig"}));

    const QString programDir = QStringLiteral(ZORBEL_PROGRAM_DIR);
    const QString plimp = target + "/plimp";
    EXPECT_EQ(readFile(plimp), readFile(programDir + "/plimp"));
    EXPECT_TRUE(QFileInfo(plimp).isExecutable());
    const QStringList packed = filesBelow(programDir);
    EXPECT_EQ(filesBelow(target), packed);
    EXPECT_TRUE(packed.contains("help/inhalt.html"));
    for (const char* texture : {"texturmondstein.jpg", "textur_simpel.jpg", "textureinfarbig.jpg",
                                "fliese1.jpg", "fliese2.jpg"})
        EXPECT_EQ(readFile(target + "/" + texture), readFile(programDir + "/" + texture))
            << texture;

    const QString scriptTarget = platform::scriptPathFromNative(target) + "\\";
    EXPECT_EQ(platform::readRegistryString(platform::RootKey::CurrentUser,
                                           "Software\\Ostrak-Software\\Wimbo98\\Installation",
                                           "Ordner"),
              scriptTarget);
    // Both launchers show the game's icon, installed beside it, and sit in the games menu.
    for (const QString& launcher :
         {platform::desktopFolder() + "/Zorbel.desktop",
          platform::applicationsMenuFolder() + "/Zorbel/Zorbel.desktop"}) {
        SCOPED_TRACE(launcher.toStdString());
        const QByteArray text = readFile(launcher);
        const QString icon = target + "/" ZORBEL_DESKTOP_ID ".png";
        EXPECT_TRUE(text.contains("\nIcon=" + icon.toUtf8() + "\n")) << text.toStdString();
        EXPECT_EQ(readFile(icon), readFile(programDir + "/" ZORBEL_DESKTOP_ID ".png"));
        EXPECT_TRUE(text.contains("\nCategories=Game;BoardGame;\n")) << text.toStdString();
        QProcess validate;
        validate.start("desktop-file-validate", {launcher});
        ASSERT_TRUE(validate.waitForFinished());
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    }
    const QByteArray uninstall = readFile(target + "/deinstallation.txt");
    EXPECT_TRUE(uninstall.contains("[dateien]\r\n"));
    EXPECT_TRUE(uninstall.contains(scriptTarget.toUtf8() + "plimp\r\n"));
    EXPECT_EQ(launched, QStringList({plimp, target + "/"}));

    // The installed game starts from its folder and shows its main window.
    QProcess game;
    game.setWorkingDirectory(target);
    game.start(plimp, {});
    ASSERT_TRUE(game.waitForStarted());
    bool shown = false;
    for (QDeadlineTimer deadline(120000); !shown && !deadline.hasExpired();) {
        ASSERT_FALSE(game.waitForFinished(500)) << game.readAllStandardError().toStdString();
        QProcess windows;
        windows.start("xwininfo", {"-root", "-tree"});
        windows.waitForFinished();
        shown = windows.readAllStandardOutput().contains("\"Zorbel ");
    }
    EXPECT_TRUE(shown);
    game.kill();
    game.waitForFinished();
}
