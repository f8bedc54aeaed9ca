/*
 * Lets UI tests run without a person. The Robot replaces the program's message box and file dialog
 * functions and polls for modal dialogs with a timer, which also fires inside a dialog's own event
 * loop. The free functions build a window whose action timer is stopped, then advance it tick by
 * tick with event processing in between. startGame() joins both halves: it lends the robot a
 * handler that fills in the new-game dialog while newGame() runs.
 */
#include "tests/ui/UiTestSupport.h"

#include "game/core/MoveRules.h"
#include "game/ui/FileDialogs.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "game/ui/dialogs/PlacingDialog.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LineEdit.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace uitest {

// Defined here so that the header needs no QTimer; the constructor and destructor follow it
// because unique_ptr needs the complete type there.
class Robot::Timer : public QTimer {};

Robot::Robot()
    : timer_(std::make_unique<Timer>()) {
    zorbel::ui::dialogs::setMessageBoxFunction(
        [this](QWidget*, const QString& text, const QString& caption,
               zorbel::core::MessageIcon icon, zorbel::core::MessageButtons buttons) {
            messages.push_back({text, caption, icon, buttons});
            // A box with only an OK button gets Ok whatever answer is set to; the others get
            // answer as it stands at that moment.
            if (buttons == zorbel::core::MessageButtons::Ok)
                return zorbel::core::MessageAnswer::Ok;
            return answer;
        });
    zorbel::ui::setFileDialogFunction([this](QWidget*, const zorbel::ui::FileRequest& request) {
        fileTitles << request.title;
        return filePath;
    });
    timer_->setInterval(5);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { closeModals(); });
    timer_->start();
}

// Both functions capture this, so they are taken back before the object goes. The timer's
// connection ends when timer_ is destroyed.
Robot::~Robot() {
    zorbel::ui::dialogs::setMessageBoxFunction({});
    zorbel::ui::setFileDialogFunction({});
}

bool Robot::sawMessage(const QString& text) const {
    for (const ShownMessage& message : messages) {
        if (message.text == text)
            return true;
    }
    return false;
}

void Robot::closeModals() {
    // A handler may wait with events running; the timer must not enter it twice.
    if (handling_)
        return;
    handling_ = true;
    handleModal();
    handling_ = false;
}

// The order decides who deals with the dialog: first onModal, then the placing dialog's own button
// after its lines are recorded, and last a plain reject().
void Robot::handleModal() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    if (onModal && onModal(dialog))
        return;
    if (auto* placing = qobject_cast<zorbel::ui::dialogs::PlacingDialog*>(dialog)) {
        placings.emplace_back(placing->firstLine(), placing->secondLine());
        findButton(placing, QStringLiteral("Weiter..."))->click();
        return;
    }
    dialog->reject();
}

std::unique_ptr<zorbel::ui::MainWindow> makeWindow(std::uint64_t seed, bool paced) {
    zorbel::ui::MainWindowOptions options;
    options.seed = seed;
    options.paced = paced;
    auto window = std::make_unique<zorbel::ui::MainWindow>(options);
    // The test drives the turn engine itself, tick by tick.
    window->show();
    // Stopped before the events below run, so they cannot deliver a tick the test did not ask for.
    window->actionTimer().stop();
    QApplication::processEvents();
    return window;
}

// A condition that already holds costs no tick. With maxTicks 3 it is checked up to four times,
// the last after the final tick, so it may count or act but must expect that extra call.
bool tickUntil(zorbel::ui::MainWindow& window, const std::function<bool()>& condition,
               int maxTicks) {
    for (int tick = 0; tick < maxTicks; ++tick) {
        if (condition())
            return true;
        window.runActionTick();
        QApplication::processEvents();
    }
    return condition();
}

bool playToTheEnd(zorbel::ui::MainWindow& window, const std::function<void()>& personActs) {
    const zorbel::core::GameState& state = window.state();
    return tickUntil(
               window,
               [&] {
                   personActs();
                   // A failed ASSERT inside personActs leaves only that callback, so the failure
                   // is looked up here to stop the ticks, and again below to turn that stop into
                   // false.
                   return !state.running || ::testing::Test::HasFatalFailure();
               },
               400000) &&
           !::testing::Test::HasFatalFailure();
}

bool activate(zorbel::ui::MainWindow& window) {
    if (QApplication::activeWindow() == &window)
        return true;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

bool settle(zorbel::ui::MainWindow& window) {
    return QTest::qWaitFor([&] { return !window.session().busy(); }, 10000);
}

// Searches nested children too and returns the first match. Without one it records a nonfatal
// failure, so the test itself goes on, and returns null.
widgets::Button* findButton(QWidget* dialog, const QString& caption) {
    for (widgets::Button* button : dialog->findChildren<widgets::Button*>()) {
        if (button->caption() == caption)
            return button;
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

void startGame(zorbel::ui::MainWindow& window, Robot& robot, const std::vector<QString>& names,
               const std::vector<bool>& computer, int variant) {
    robot.onModal = [&](QWidget* dialog) {
        auto* newGame = qobject_cast<zorbel::ui::dialogs::NewGameDialog*>(dialog);
        if (!newGame)
            return false;
        for (int seat = 1; seat <= zorbel::ui::dialogs::NewGameDialog::kSeatCount; ++seat) {
            // Seats count from 1 and the vectors from 0. With two names, seats 3 and 4 get an
            // empty name and no tick; a short computer list likewise means false.
            const std::size_t index = static_cast<std::size_t>(seat - 1);
            const QString name = index < names.size() ? names[index] : QString();
            newGame->seat(seat)->tick()->setChecked(!name.isEmpty());
            newGame->seat(seat)->nameField()->setText(name);
            newGame->seat(seat)->computer()->setChecked(index < computer.size() && computer[index]);
        }
        newGame->shuffleSwitch()->setChecked(false);
        newGame->variantList()->setCurrentRow(variant);
        findButton(newGame, QStringLiteral("Starten!"))->click();
        return true;
    };
    window.newGame();
    // The handler refers to this function's parameters, so it must not outlive the call.
    robot.onModal = nullptr;
}

QString screenshotFolder() {
    return qEnvironmentVariable("ZORBEL_SCREENSHOTS");
}

} // namespace uitest
