#include "tests/installer-app/InstallerTestSupport.h"
#include "installer/app/FolderChooserWindow.h"
#include "installer/app/NewFolderWindow.h"
#include "platform/ScriptPath.h"
#include "widgets/VerticalTitle.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using installer::FolderChooserWindow;

namespace {

template <typename Window> Window* activeWindow() {
    return qobject_cast<Window*>(QApplication::activeModalWidget());
}

template <typename Button> void click(QWidget* window, const char* name) {
    auto* button = window->findChild<Button*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

class FolderChooserTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("Start/Unterordner"));
        m_form = startInstaller(m_dir.path(), "string wahl() { return showFolderDialog(); }");
        m_form->startTimer().stop();
        m_form->folderDialog().InitialDir = m_dir.filePath("Start");
    }

    // Runs the script's showFolderDialog while user acts on the chooser.
    std::string choose(std::function<void(FolderChooserWindow*)> user) {
        QTimer::singleShot(0, [user] {
            FolderChooserWindow* window = activeWindow<FolderChooserWindow>();
            ASSERT_NE(window, nullptr);
            user(window);
        });
        return std::string(m_form->interpreter().callFunction("wahl")->text.view());
    }

    QTemporaryDir m_dir;
    MessageRecorder m_recorder;
    std::unique_ptr<installer::InstallerWindow> m_form;
};

} // namespace

TEST_F(FolderChooserTest, OkayGivesTheFolderInScriptFormWithATrailingBackslash) {
    const std::string chosen = choose([](FolderChooserWindow* window) {
        EXPECT_EQ(window->windowTitle(), "Zielordner wählen");
        EXPECT_EQ(window->size(), FolderChooserWindow::WindowSize);
        EXPECT_EQ(window->findChild<VerticalTitle*>()->caption(), " Zielordner wählen");
        EXPECT_NE(window->findChild<QToolButton*>("newFolder"), nullptr);
        // Opening a subfolder moves the list and the label there.
        auto* folders = window->findChild<QTreeWidget*>("folders");
        const auto found = folders->findItems("Unterordner", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        emit folders->itemActivated(found.front(), 0);
        click<QPushButton>(window, "okay");
    });
    const QString native = m_dir.filePath("Start/Unterordner") + "/";
    EXPECT_EQ(m_form->folderDialog().Directory, native);
    EXPECT_EQ(chosen, platform::scriptPathFromNative(native).toStdString());
    EXPECT_EQ(chosen.back(), '\\');
}

TEST_F(FolderChooserTest, CancelGivesTheEmptyText) {
    EXPECT_EQ(choose([](FolderChooserWindow* window) { click<QPushButton>(window, "cancel"); }),
              "");
    EXPECT_EQ(choose([](FolderChooserWindow* window) { window->close(); }), "");
}

TEST_F(FolderChooserTest, UnopenableInitialFolderStartsAtTheCurrentFolder) {
    m_form->folderDialog().InitialDir = m_dir.filePath("gibt-es-nicht");
    choose([](FolderChooserWindow* window) {
        EXPECT_EQ(window->folder(), QDir::currentPath());
        EXPECT_EQ(window->findChild<QLabel*>("currentFolder")->text(), QDir::currentPath() + "/");
        click<QPushButton>(window, "cancel");
    });
}

TEST_F(FolderChooserTest, NewFolderWindowMakesTheFolderAndMovesThere) {
    const struct {
        const char* name;
        bool made;
    } cases[] = {{"Neuer Ordner", true}, {"a/b", false}, {"..", false}, {"Unterordner", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        const std::string chosen = choose([name](FolderChooserWindow* window) {
            QTimer::singleShot(0, [name] {
                auto* ask = activeWindow<installer::NewFolderWindow>();
                ASSERT_NE(ask, nullptr);
                EXPECT_EQ(ask->windowTitle(), "Einen neuen Ordner erstellen...");
                EXPECT_EQ(ask->height(), installer::NewFolderWindow::WindowHeight);
                auto* edit = ask->findChild<QLineEdit*>("name");
                EXPECT_EQ(edit->text(), "Neuer Ordner");
                edit->setText(QString::fromStdString(name));
                click<QPushButton>(ask, "create");
            });
            click<QToolButton>(window, "newFolder");
            click<QPushButton>(window, "okay");
        });
        const QString expected = c.made ? m_dir.filePath("Start/" + QString::fromStdString(name))
                                        : m_dir.filePath("Start");
        EXPECT_EQ(chosen, platform::scriptPathFromNative(expected + "/").toStdString());
        if (c.made) {
            EXPECT_TRUE(QDir(expected).exists());
            EXPECT_TRUE(m_recorder.boxes().empty());
        } else {
            ASSERT_FALSE(m_recorder.boxes().empty());
            EXPECT_EQ(m_recorder.boxes().back().text, "Ordner konnte nicht angelegt werden!");
            EXPECT_EQ(m_recorder.boxes().back().caption, "Fehler");
        }
        QDir(m_dir.filePath("Start/Neuer Ordner")).removeRecursively();
    }
}

// Both windows are fixed-size tool windows whose only title-bar button is the close button.
TEST(FolderChooserWindows, HaveADialogsTitleBar) {
    FolderChooserWindow chooser(QStringLiteral("Zielordner wählen"), QDir::homePath(), true);
    installer::NewFolderWindow newFolder;
    for (QDialog* window : {static_cast<QDialog*>(&chooser), static_cast<QDialog*>(&newFolder)}) {
        EXPECT_EQ(window->windowType(), Qt::Tool);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(window->windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
    }
}
