#pragma once

#include "game/core/Message.h"
#include "game/core/MoveRules.h"
#include "game/ui/MainWindow.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace widgets {
class Button;
} // namespace widgets

namespace zorbel::ui::dialogs {
class PlacingDialog;
} // namespace zorbel::ui::dialogs

namespace uitest {

struct ShownMessage {
    QString text;
    QString caption;
    zorbel::core::MessageIcon icon;
    zorbel::core::MessageButtons buttons;
};

// Answers every message box and file dialog of the program instead of a person, and closes
// the game's modal dialogs as soon as they show.
class Robot {
public:
    Robot();
    ~Robot();

    std::vector<ShownMessage> messages;
    zorbel::core::MessageAnswer answer = zorbel::core::MessageAnswer::Yes;
    // The path the next file dialogs return; empty means "cancelled".
    QString filePath;
    QStringList fileTitles;
    // Placing dialogs seen: first and second line.
    std::vector<std::pair<QString, QString>> placings;
    // Called with every modal dialog that shows, before the robot closes it; returning true
    // means the handler dealt with the dialog itself.
    std::function<bool(QWidget* dialog)> onModal;

    bool sawMessage(const QString& text) const;

private:
    void closeModals();
    void handleModal();
    class Timer;
    bool handling_ = false;
    std::unique_ptr<Timer> timer_;
};

// A main window with a fixed seed, shown and ready; the test gives it its action ticks. Unpaced,
// every pause and animation is over at once (the events still come one after the other).
std::unique_ptr<zorbel::ui::MainWindow> makeWindow(std::uint64_t seed = 7, bool paced = false);

// Runs action ticks (with the events between them) until the condition holds or the ticks run
// out; returns whether it held.
bool tickUntil(zorbel::ui::MainWindow& window, const std::function<bool()>& condition,
               int maxTicks = 20000);

// Plays the running game to its end, the person at the window acting before every tick; false
// when it does not end (or a check of the person's failed).
bool playToTheEnd(zorbel::ui::MainWindow& window, const std::function<void()>& personActs);

// Makes the window the active one again, as the desktop does once a dialog of it has closed, so
// that its keyboard shortcuts apply; false if it does not become active.
bool activate(zorbel::ui::MainWindow& window);

// Runs the window's events until its session shows nothing any more; false if it stays busy.
bool settle(zorbel::ui::MainWindow& window);

using zorbel::core::choosableFigures;

// The dialog's button with this caption.
widgets::Button* findButton(QWidget* dialog, const QString& caption);

// Starts a game through the new-game dialog: the named seats 1..4 ticked (an empty name leaves
// the seat unticked), computer ticks as given, the variant index.
void startGame(zorbel::ui::MainWindow& window, Robot& robot, const std::vector<QString>& names,
               const std::vector<bool>& computer, int variant = 0);

// Where screenshots go; empty when not asked for.
QString screenshotFolder();

} // namespace uitest
