#include "installer/app/FolderChooserWindow.h"
#include "installer/app/InstallerApplication.h"
#include "installer/app/SystemFunctions.h"
#include "installer/app/Uninstall.h"
#include "platform/ProgramFilesDir.h"
#include "platform/Registry.h"
#include "platform/ScriptPath.h"
#include "platform/ShellFolders.h"
#include "tests/installer-app/InstallerTestSupport.h"
#include "tests/support/TemporaryHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// Plays the user: on each page of the setup, identified by its title, does what a user does and
// clicks through the script's own buttons, found in the object table, or presses Enter. An empty
// target folder keeps the one the setup offers.
class SetupDriver : public QObject {
public:
    // Polls every 20 ms instead of waiting for a signal from the script. The ticks need a running
    // event loop, so nothing happens until the test enters one.
    SetupDriver(installer::app::InstallerWindow& form, const QString& targetFolder)
        : form_(form)
        , target_(targetFolder) {
        connect(&timer_, &QTimer::timeout, this, &SetupDriver::step);
        timer_.start(20);
    }

    QStringList pages;
    // The button that leaves the last page.
    const char* finishButton = "starten";
    // Enter on every page instead of a click, as far as ten pages; then "Abbrechen".
    bool pressEnter = false;
    // Called on every page before the driver goes on, with the page's title.
    std::function<void(const QString& page)> onPage;

    // Goes by the name the script gave the object, not by Qt's object name. A missing entry, a
    // widget already deleted and a widget of another type all give null.
    template <typename Widget> Widget* find(const char* name) {
        installer::app::ObjectEntry* entry = form_.scriptUi().objects().find(name);
        return entry ? qobject_cast<Widget*>(entry->object.data()) : nullptr;
    }

private:
    void step() {
        auto* title = find<QLabel>("titel");
        auto* page = find<QWidget>("seite");
        if (!title || !page || !page->isVisible() || page == done_)
            return;
        const QString name = title->text();
        if (name == "Zielordner" && !target_.isEmpty())
            find<QLineEdit>("ziel")->setText(target_);
        if (name == "Installation" && !find<QAbstractButton>("weiter")->isEnabled())
            return;
        if (pressEnter && !page->isActiveWindow()) {
            page->activateWindow();
            return;
        }
        done_ = page;
        pages << name;
        if (onPage)
            onPage(name);
        if (pressEnter && pages.size() > 10)
            find<QAbstractButton>("abbruch")->click();
        else if (pressEnter)
            QTest::keyClick(page->windowHandle(), Qt::Key_Return);
        else
            find<QAbstractButton>(name == "Fertig" ? finishButton : "weiter")->click();
    }

    installer::app::InstallerWindow& form_;
    QString target_;
    QTimer timer_;
    // Becomes null when the page is deleted, so a later page that happens to get the same address
    // is not taken for the old one.
    QPointer<QWidget> done_;
};

// The names of the windows on the X display.
QString windowNames() {
    // Needs the xwininfo program and a display. If it cannot start, the result is empty and the
    // checks made on it fail.
    QProcess windows;
    windows.start("xwininfo", {"-root", "-tree"});
    windows.waitForFinished();
    return QString::fromUtf8(windows.readAllStandardOutput());
}

// Every folder and file below the folder, files with a digest of their bytes.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    // Keys are relative to the folder. A folder gets a trailing slash and an empty value, so a
    // leftover empty folder also shows as a difference: "Desktop/" maps to nothing,
    // "Desktop/notiz.txt" to a 16-byte digest.
    std::map<QString, QByteArray> entries;
    // Hidden entries are included because the settings and the installed program lie below names
    // that begin with a dot.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            entries[name + "/"] = {};
            continue;
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        entries[name] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
    }
    return entries;
}

// Looks one level deep and returns names such as "help/inhalt.html", relative to the given folder,
// so the lists of the build folder and the installed folder can be compared directly. A missing
// subfolder adds nothing.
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
    installer::app::setUpInstallerApplication(*qApp);
    QTemporaryDir dir;
    MessageRecorder recorder;
    QStringList launched;
    installer::app::setShellLauncher(
        [&](const QString& file, const QString&, const QString& folder) {
            launched << file << folder;
            return true;
        });
    installer::app::InstallerWindow form(QStringLiteral(ZORBEL_SETUP_DIR "/zorbel-setup.run"));
    ASSERT_EQ(form.state(), installer::app::InstallerWindow::State::Ready);
    const QString target = dir.filePath("Spiele/Zorbel");
    SetupDriver driver(form, target);
    runMainToEnd(form);
    installer::app::setShellLauncher({});
    EXPECT_EQ(form.exitCode(), 0);
    for (const installer::script::Message& box : recorder.boxes())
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
    // Every launcher shows the game's icon, installed beside it, and sits in the games menu.
    for (const QString& launcher :
         {platform::desktopFolder() + "/Zorbel.desktop",
          platform::applicationsMenuFolder() + "/Zorbel/Zorbel.desktop",
          platform::applicationsMenuFolder() + "/Zorbel/Zorbel entfernen.desktop"}) {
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

// Installs the game through the setup's pages into a home of its own and removes it again.
void uninstallAfterTheSetup(bool livedIn) {
    TemporaryHome home;
    // What a desktop user's home holds before: standard folders, files of their own, the game's
    // settings, and the programs folder the system names.
    if (livedIn) {
        for (const char* file : {"Desktop/notiz.txt", "Documents/brief.txt",
                                 ".local/share/applications/anderes.desktop"}) {
            QDir().mkpath(QFileInfo(home.path() + "/" + file).absolutePath());
            writeFile(home.path() + "/" + file, file);
        }
        platform::writeRegistryString(platform::RootKey::CurrentUser,
                                      "Software\\Ostrak-Software\\Wimbo98\\Daten", "spieler1",
                                      "Anna");
        ASSERT_TRUE(platform::programFilesDir());
    }
    const std::map<QString, QByteArray> before = snapshot(home.path());
    ASSERT_EQ(before.empty(), !livedIn);

    MessageRecorder recorder;
    installer::app::InstallerWindow form(QStringLiteral(ZORBEL_SETUP_DIR "/zorbel-setup.run"));
    SetupDriver driver(form, {});
    driver.finishButton = "weiter";
    std::map<QString, QString> shown;
    QString windows;
    driver.onPage = [&](const QString& page) {
        if (page == "Willkommen")
            windows = windowNames();
        if (page == "Zielordner")
            shown[page] = driver.find<QLineEdit>("ziel")->text();
        if (page == "Verknüpfungen")
            shown[page] = driver.find<QLabel>("ort")->text();
        if (page == "Installation")
            shown[page] = driver.find<QLabel>("untertitel")->text() + "\n" +
                          driver.find<QWidget>("protokoll")->property("plainText").toString();
        if (page == "Fertig")
            shown[page] = driver.find<QLabel>("text")->text();
    };
    runMainToEnd(form);
    EXPECT_EQ(form.exitCode(), 0);
    ASSERT_EQ(driver.pages.size(), 6);

    // Window titles are the script's own; paths read natively; the finished page says so.
    EXPECT_TRUE(windows.contains("\"Zorbel - Installation\"")) << windows.toStdString();
    const QString target = home.path() + "/.local/opt/Zorbel/";
    EXPECT_EQ(shown["Zielordner"], target);
    EXPECT_EQ(shown["Verknüpfungen"], "Zielordner:\n" + target);
    EXPECT_TRUE(shown["Installation"].startsWith(
        "Zorbel ist installiert. Klicken Sie auf Weiter.\n" + target))
        << shown["Installation"].toStdString();
    EXPECT_FALSE(shown["Installation"].contains(u'\\')) << shown["Installation"].toStdString();
    EXPECT_TRUE(shown["Fertig"].endsWith("\n" + target)) << shown["Fertig"].toStdString();

    // The menu offers the removal; its script runs the installed installer on the list.
    const QString remover =
        home.path() + "/.local/share/applications/Zorbel/Zorbel entfernen.desktop";
    EXPECT_TRUE(readFile(remover).contains("Exec=\"" + target.toUtf8() + "zorbel-entfernen\""));
    QTemporaryDir fake;
    QFile::copy(target + "zorbel-entfernen", fake.filePath("zorbel-entfernen"));
    writeFile(fake.filePath("installer"), "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args\"\n");
    QFile::setPermissions(fake.filePath("installer"), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(QProcess::execute(fake.filePath("zorbel-entfernen")), 0);
    EXPECT_EQ(readFile(fake.filePath("args")),
              "--uninstall " + fake.path().toUtf8() + "/deinstallation.txt\n");

    // The setup writes two values into its key; the list names the key once.
    EXPECT_EQ(
        readFile(target + "deinstallation.txt")
            .count("HKEY_CURRENT_USER\\\\Software\\Ostrak-Software\\Wimbo98\\Installation\r\n"),
        1);
    EXPECT_NE(snapshot(home.path()), before);
    EXPECT_EQ(installer::app::runUninstall(target + "deinstallation.txt"), 0);
    ASSERT_GE(recorder.boxes().size(), 2u);
    const installer::script::Message& question = recorder.boxes()[recorder.boxes().size() - 2];
    EXPECT_EQ(question.caption, "Frage");
    EXPECT_TRUE(QString::fromStdString(question.text)
                    .startsWith("Wollen Sie Zorbel 1.0 wirklich entfernen?"));
    EXPECT_EQ(recorder.boxes().back().text, "Zorbel 1.0 wurde entfernt.");
    EXPECT_EQ(snapshot(home.path()), before);
}

// Run, installed and removed, the setup leaves a home as it was: a desktop user's and one that
// is still empty.
TEST(GameSetup, UninstallingAfterTheSetupLeavesTheHomeAsItWas) {
    installer::app::setUpInstallerApplication(*qApp);
    for (const bool livedIn : {true, false}) {
        SCOPED_TRACE(livedIn ? "a desktop user's home" : "an empty home");
        uninstallAfterTheSetup(livedIn);
    }
}

// Enter on every page goes forward, to the end of the setup.
TEST(GameSetup, EnterOnEveryPageGoesForward) {
    installer::app::setUpInstallerApplication(*qApp);
    TemporaryHome home;
    MessageRecorder recorder;
    installer::app::InstallerWindow form(QStringLiteral(ZORBEL_SETUP_DIR "/zorbel-setup.run"));
    SetupDriver driver(form, {});
    driver.pressEnter = true;
    runMainToEnd(form);
    EXPECT_EQ(form.exitCode(), 0);
    EXPECT_EQ(driver.pages.join(" > ").toStdString(),
              "Willkommen > Liesmich > Zielordner > Verknüpfungen > Installation > Fertig");
    EXPECT_TRUE(QFileInfo(home.path() + "/.local/opt/Zorbel/plimp").isExecutable());
}

// "Durchsuchen..." opens the folder chooser where the target folder goes, not in the setup's
// folder; while the programs folder is not there yet, at the nearest folder above it.
TEST(GameSetup, BrowsingOpensTheChooserWhereTheTargetFolderGoes) {
    installer::app::setUpInstallerApplication(*qApp);
    for (const bool programsFolderExists : {true, false}) {
        SCOPED_TRACE(programsFolderExists ? "with a programs folder" : "in an empty home");
        TemporaryHome home;
        const QString programs = home.path() + "/.local/opt";
        if (programsFolderExists) {
            ASSERT_TRUE(QDir().mkpath(programs));
        }
        MessageRecorder recorder;
        installer::app::InstallerWindow form(QStringLiteral(ZORBEL_SETUP_DIR "/zorbel-setup.run"));
        SetupDriver driver(form, {});
        driver.finishButton = "weiter";
        QStringList opened;
        QString target;
        driver.onPage = [&](const QString& page) {
            if (page != "Zielordner")
                return;
            QTimer::singleShot(0, [&] {
                auto* chooser = qobject_cast<installer::app::FolderChooserWindow*>(
                    QApplication::activeModalWidget());
                ASSERT_NE(chooser, nullptr);
                opened << chooser->folder();
                chooser->findChild<QPushButton*>("okay")->click();
            });
            driver.find<QAbstractButton>("suchen")->click();
            target = driver.find<QLineEdit>("ziel")->text();
        };
        runMainToEnd(form);
        const QString expected = programsFolderExists ? programs : home.path();
        EXPECT_EQ(opened, QStringList{expected});
        EXPECT_EQ(target, expected + "/Zorbel/");
    }
}
