#include "game/ui/Autoplay.h"

#include "game/ui/MainWindow.h"
#include "game/ui/dialogs/PlacingDialog.h"
#include "widgets/Button.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace zorbel::ui {

namespace {

// Only the dialogs of the game itself; the new-game dialog is someone else's to fill in.
QWidget* gameDialog() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog && dialog->isVisible() &&
        (qobject_cast<QMessageBox*>(dialog) || qobject_cast<dialogs::PlacingDialog*>(dialog)))
        return dialog;
    return nullptr;
}

QAbstractButton* defaultButton(QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        if (QPushButton* button = box->defaultButton())
            return button;
        return box->escapeButton();
    }
    for (widgets::Button* button : dialog->findChildren<widgets::Button*>()) {
        if (button->isDefault())
            return button;
    }
    return nullptr;
}

} // namespace

Autoplay::Autoplay(MainWindow& window, int pauseMilliseconds)
    : QObject(&window)
    , pause_(pauseMilliseconds) {
    window.letComputerPlayHumanSeats(true);
    timer_.setInterval(kLookInterval);
    connect(&timer_, &QTimer::timeout, this, &Autoplay::look);
    timer_.start();
    waiting_.start();
}

void Autoplay::look() {
    QWidget* dialog = gameDialog();
    if (dialog != dialog_) {
        dialog_ = dialog;
        waiting_.restart();
        return;
    }
    if (!dialog || waiting_.elapsed() < pause_)
        return;
    waiting_.restart();
    if (QAbstractButton* button = defaultButton(dialog))
        button->click();
}

} // namespace zorbel::ui
