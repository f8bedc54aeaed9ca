/*
 * Drives the script function showFolderDialog through the real modal windows, with timers playing
 * the user. A call into the script blocks until the chooser closes, so the user's actions are
 * queued beforehand and run inside the dialog's own event loop. What the script gets back is then
 * compared with the folder the form remembers and with the disk. The form keeps its chooser
 * settings from one call to the next, so within a test a choice affects where the following dialog
 * opens.
 */
#include "installer/app/FolderChooserWindow.h"
#include "installer/app/NewFolderWindow.h"
#include "platform/ScriptPath.h"
#include "tests/installer-app/InstallerTestSupport.h"
#include "widgets/FolderList.h"
#include "widgets/VerticalTitle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using installer::app::FolderChooserWindow;

namespace {

// Gives null when no modal window is open or the topmost one is of another type; callers check for
// that before using it.
template <typename Window> Window* activeWindow() {
    return qobject_cast<Window*>(QApplication::activeModalWidget());
}

// Finds the button by its object name, not its caption. A failed ASSERT_NE returns from this
// helper only, and the caller goes on.
template <typename Button> void click(QWidget* window, const char* name) {
    auto* button = window->findChild<Button*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

class FolderChooserTest : public testing::Test {
protected:
    // The script has no main; the tests call wahl directly. The start timer is stopped so that it
    // can't fire in the event loop a dialog runs.
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath("Start/Unterordner"));
        form_ = startInstaller(dir_.path(), "string wahl() { return showFolderDialog(); }");
        form_->startTimer().stop();
        form_->folderChooser().initialDir = dir_.filePath("Start");
    }

    // Runs the script's showFolderDialog while user acts on the chooser.
    std::string choose(std::function<void(installer::app::FolderChooserWindow*)> user) {
        // Must be queued before callFunction, which returns only after the dialog has closed. The
        // zero timer fires once the dialog's event loop runs, when the chooser is the active modal
        // window.
        QTimer::singleShot(0, [user] {
            installer::app::FolderChooserWindow* window =
                activeWindow<installer::app::FolderChooserWindow>();
            ASSERT_NE(window, nullptr);
            user(window);
        });
        // The text is copied into a std::string while the temporary result of the call still
        // exists.
        return std::string(form_->interpreter().callFunction("wahl")->text.view());
    }

    // Members are destroyed in reverse order, so the form goes first, while the folder and the
    // recorder still exist.
    QTemporaryDir dir_;
    MessageRecorder recorder_;
    std::unique_ptr<installer::app::InstallerWindow> form_;
};

} // namespace

TEST_F(FolderChooserTest, OkayGivesTheFolderInScriptFormWithATrailingBackslash) {
    const std::string chosen = choose([](installer::app::FolderChooserWindow* window) {
        EXPECT_EQ(window->windowTitle(), "Zielordner wählen");
        EXPECT_EQ(window->size(), installer::app::FolderChooserWindow::kWindowSize);
        EXPECT_EQ(window->findChild<widgets::VerticalTitle*>()->caption(), " Zielordner wählen");
        EXPECT_NE(window->findChild<QToolButton*>("newFolder"), nullptr);
        // Opening a subfolder moves the list and the label there.
        QAbstractItemView* folders = window->findChild<widgets::FolderList*>("folders")->view();
        // Searches below the top-level entries too, and -1 lifts the limit on hits, so a second
        // entry of the same name would fail the size check.
        const QModelIndexList found =
            folders->model()->match(folders->model()->index(0, 0), Qt::DisplayRole, "Unterordner",
                                    -1, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        // Emits the view's signal directly, which spares the test from aiming a mouse at the
        // entry.
        emit folders->activated(found.front());
        click<QPushButton>(window, "okay");
    });
    // The remembered directory ends with a slash, which becomes the trailing backslash of the
    // script form.
    const QString native = dir_.filePath("Start/Unterordner") + "/";
    EXPECT_EQ(form_->folderChooser().directory, native);
    EXPECT_EQ(chosen, platform::scriptPathFromNative(native).toStdString());
    EXPECT_EQ(chosen.back(), '\\');
    // The next time it opens where the user chose.
    choose([&](installer::app::FolderChooserWindow* window) {
        // folder() has no trailing slash, unlike the remembered directory.
        EXPECT_EQ(window->folder(), dir_.filePath("Start/Unterordner"));
        click<QPushButton>(window, "cancel");
    });
}

TEST_F(FolderChooserTest, CancelGivesTheEmptyText) {
    EXPECT_EQ(choose([](installer::app::FolderChooserWindow* window) {
                  click<QPushButton>(window, "cancel");
              }),
              "");
    // Closing the window by its title bar counts as cancelling.
    EXPECT_EQ(choose([](installer::app::FolderChooserWindow* window) { window->close(); }), "");
}

// A folder that is not there yet (a target still to be made) opens the chooser at the nearest
// folder above it; without any the chooser opens at the current folder.
TEST_F(FolderChooserTest, OpensAtTheNearestFolderThatExists) {
    // In the second case two levels are missing: neither "tiefer" nor "neu" exists, so the search
    // climbs to Start.
    const struct {
        QString initial;
        QString shown;
    } cases[] = {{dir_.filePath("gibt-es-nicht"), dir_.path()},
                 {dir_.filePath("Start/neu/tiefer"), dir_.filePath("Start")},
                 {QString(), QDir::currentPath()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initial.toStdString());
        form_->folderChooser().initialDir = c.initial;
        choose([&](installer::app::FolderChooserWindow* window) {
            EXPECT_EQ(window->folder(), c.shown);
            EXPECT_EQ(window->findChild<QLabel*>("currentFolder")->text(), c.shown + "/");
            click<QPushButton>(window, "cancel");
        });
    }
}

TEST_F(FolderChooserTest, NewFolderWindowMakesTheFolderAndMovesThere) {
    // The refused names would reach two levels down, lead to the parent, or repeat the folder made
    // in SetUp. The accepted name has to stay first, because the recorder is not emptied between
    // cases and that case expects no box at all.
    const struct {
        const char* name;
        bool made;
    } cases[] = {{"Neuer Ordner", true}, {"a/b", false}, {"..", false}, {"Unterordner", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        const std::string chosen = choose([name](installer::app::FolderChooserWindow* window) {
            // The second dialog blocks inside the click on "newFolder", so its user is queued
            // first, from within the chooser's user. The click on "okay" comes after that dialog
            // has closed, which it does for refused names as well.
            QTimer::singleShot(0, [name] {
                auto* ask = activeWindow<installer::app::NewFolderWindow>();
                ASSERT_NE(ask, nullptr);
                EXPECT_EQ(ask->windowTitle(), "Einen neuen Ordner erstellen...");
                EXPECT_EQ(ask->height(), installer::app::NewFolderWindow::kWindowHeight);
                auto* edit = ask->findChild<QLineEdit*>("name");
                EXPECT_EQ(edit->text(), "Neuer Ordner");
                edit->setText(QString::fromStdString(name));
                click<QPushButton>(ask, "create");
            });
            click<QToolButton>(window, "newFolder");
            click<QPushButton>(window, "okay");
        });
        // A made folder becomes the chooser's current one, so "okay" returns it; after a refusal
        // the chooser is still at Start.
        const QString expected = c.made ? dir_.filePath("Start/" + QString::fromStdString(name))
                                        : dir_.filePath("Start");
        EXPECT_EQ(chosen, platform::scriptPathFromNative(expected + "/").toStdString());
        if (c.made) {
            EXPECT_TRUE(QDir(expected).exists());
            EXPECT_TRUE(recorder_.boxes().empty());
        } else {
            ASSERT_FALSE(recorder_.boxes().empty());
            EXPECT_EQ(recorder_.boxes().back().text, "Ordner konnte nicht angelegt werden!");
            EXPECT_EQ(recorder_.boxes().back().caption, "Fehler");
        }
        // The chooser reopens at the last choice. With "Neuer Ordner" gone, the next case falls
        // back to Start, the nearest folder left; otherwise it would begin inside the new folder
        // and its expected path would be wrong.
        QDir(dir_.filePath("Start/Neuer Ordner")).removeRecursively();
    }
}

// Both windows are fixed-size tool windows whose only title-bar button is the close button.
TEST(FolderChooserWindows, HaveADialogsTitleBar) {
    installer::app::FolderChooserWindow chooser(QStringLiteral("Zielordner wählen"),
                                                QDir::homePath(), true);
    installer::app::NewFolderWindow newFolder;
    // The casts give the braced list one common element type.
    for (QDialog* window : {static_cast<QDialog*>(&chooser), static_cast<QDialog*>(&newFolder)}) {
        EXPECT_EQ(window->windowType(), Qt::Tool);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // The mask is non-zero if either button is present, so one check rules out both.
        EXPECT_FALSE(window->windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes are what keeps a user from resizing the window.
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
    }
}
