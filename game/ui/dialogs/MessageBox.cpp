/*
 * Shows message boxes for the dialogs, either as real Qt boxes or through an installed function
 * that answers in their place. The waiting and the non-waiting calls alike tell the listener
 * first, then ask the installed function, and build a real box only if there is none. The
 * non-waiting calls hand over their result through a callback that runs after they have returned,
 * whichever way the answer came. systemMessageBox() called directly passes by both listener and
 * function.
 */
#include "game/ui/dialogs/MessageBox.h"

#include "game/ui/dialogs/DialogKit.h"
#include "widgets/MessageBoxIcon.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace zorbel::ui::dialogs {

namespace {

MessageBoxFunction& installedFunction() {
    // A static inside the function is built at its first use, so a function can be installed even
    // while other files' statics are being set up. It starts empty, which means the real box.
    static MessageBoxFunction function;
    return function;
}

MessageBoxListener& installedListener() {
    static MessageBoxListener listener;
    return listener;
}

void tellListener(const QString& text, const QString& caption) {
    // An empty std::function tests as false; calling it would throw.
    if (const MessageBoxListener& listener = installedListener())
        listener(text, caption);
}

QMessageBox::Icon toQtIcon(core::MessageIcon icon) {
    switch (icon) {
    case core::MessageIcon::Information:
        return QMessageBox::Information;
    case core::MessageIcon::Question:
        return QMessageBox::Question;
    case core::MessageIcon::Warning:
        return QMessageBox::Warning;
    case core::MessageIcon::Error:
        return QMessageBox::Critical;
    case core::MessageIcon::None:
        // None leaves the switch and gets NoIcon, as would a value not listed here.
        break;
    }
    return QMessageBox::NoIcon;
}

// "Ja" answers on Enter, "Nein" on Escape.
QPushButton* addYesNoButtons(QMessageBox& box) {
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    box.setDefaultButton(yes);
    // With buttons of its own the box needs to be told which one Escape stands for; closing the
    // window counts as that button too.
    box.setEscapeButton(box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole));
    return yes;
}

} // namespace

void setMessageBoxFunction(MessageBoxFunction function) {
    installedFunction() = std::move(function);
}

void setMessageBoxListener(MessageBoxListener listener) {
    installedListener() = std::move(listener);
}

core::MessageAnswer messageBox(QWidget* parent, const QString& text, const QString& caption,
                               core::MessageIcon icon, core::MessageButtons buttons) {
    // Told before the box opens, since the call below may block until the user answers.
    tellListener(text, caption);
    if (const MessageBoxFunction& function = installedFunction())
        return function(parent, text, caption, icon, buttons);
    return systemMessageBox(parent, text, caption, icon, buttons);
}

void openMessageBox(QWidget* parent, const QString& text, const QString& caption,
                    core::MessageIcon icon, std::function<void()> closed) {
    tellListener(text, caption);
    if (const MessageBoxFunction& function = installedFunction()) {
        function(parent, text, caption, icon, core::MessageButtons::Ok);
        // The zero timer delays the callback until control is back in the event loop, as with a
        // real box, so callers meet one order of events only. The parent is the context: if it is
        // destroyed first, the callback is dropped.
        QTimer::singleShot(0, parent, std::move(closed));
        return;
    }
    auto* box =
        new QMessageBox(toQtIcon(icon), caption, displayText(text), QMessageBox::NoButton, parent);
    // open() returns at once and nobody keeps the pointer, so the box deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    QObject::connect(box, &QDialog::finished, parent, std::move(closed));
    box->open();
}

void openQuestionBox(QWidget* parent, const QString& text, const QString& caption,
                     std::function<void(core::MessageAnswer)> answered) {
    tellListener(text, caption);
    if (const MessageBoxFunction& function = installedFunction()) {
        const core::MessageAnswer answer = function(
            parent, text, caption, core::MessageIcon::Question, core::MessageButtons::YesNo);
        // The answer is already known here, but it is delivered from the event loop for the same
        // reason as in openMessageBox().
        QTimer::singleShot(0, parent,
                           [answered = std::move(answered), answer] { answered(answer); });
        return;
    }
    auto* box = new QMessageBox(QMessageBox::NoIcon, caption, displayText(text),
                                QMessageBox::NoButton, parent);
    widgets::setMessageBoxIcon(*box, QMessageBox::Question);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* yes = addYesNoButtons(*box);
    // The lambda may still use box: deletion on close is deferred to the event loop, after
    // finished() has been sent.
    QObject::connect(box, &QDialog::finished, parent, [box, yes, answered = std::move(answered)] {
        // The clicked button is compared because the result code of a box with custom buttons is
        // no reliable answer. Whatever is not "Ja" counts as No.
        answered(box->clickedButton() == yes ? core::MessageAnswer::Yes : core::MessageAnswer::No);
    });
    box->open();
}

core::MessageAnswer systemMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                     core::MessageIcon icon, core::MessageButtons buttons) {
    // The box can live on the stack because exec() returns only after it is closed.
    QMessageBox box(QMessageBox::NoIcon, caption, displayText(text), QMessageBox::NoButton, parent);
    widgets::setMessageBoxIcon(box, toQtIcon(icon));
    if (buttons == core::MessageButtons::YesNo) {
        QPushButton* yes = addYesNoButtons(box);
        box.exec();
        return box.clickedButton() == yes ? core::MessageAnswer::Yes : core::MessageAnswer::No;
    }
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
    // With a single button, closing the box by Escape also counts as Ok.
    return core::MessageAnswer::Ok;
}

} // namespace zorbel::ui::dialogs
