/*
 * Message boxes for the installer: useWidgetMessageBoxes registers showMessageDialog as the
 * message function, and showRuntimeError does not call it directly but goes through
 * script::showMessage, as the built-in functions do. The dialog turns the script's bytes into
 * text, blocks until the user answers and returns the answer as a bool.
 */
#include "installer/app/WidgetMessageBoxes.h"

#include "installer/app/ScriptWidgets.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptText.h"
#include "widgets/MessageBoxIcon.h"

#include <QMessageBox>
#include <QPushButton>

namespace installer::app {

namespace {

QMessageBox::Icon iconOf(script::MessageIcon icon) {
    switch (icon) {
    case script::MessageIcon::Information:
        return QMessageBox::Information;
    case script::MessageIcon::Question:
        return QMessageBox::Question;
    case script::MessageIcon::Error:
        return QMessageBox::Critical;
    case script::MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

bool showMessageDialog(const script::Message& message) {
    QMessageBox box(QMessageBox::NoIcon, script::scriptBytesToQString(message.caption),
                    displayText(script::scriptBytesToQString(message.text)));
    widgets::setMessageBoxIcon(box, iconOf(message.icon));
    // Characters such as "<" appear as written; by default Qt may take a text for markup.
    box.setTextFormat(Qt::PlainText);
    if (message.buttons == script::MessageButtons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        // Closing the box counts as "Nein", because the result is true for the yes button alone.
        return box.clickedButton() == yes;
    }
    box.addButton(QMessageBox::Ok);
    box.exec();
    return true;
}

void useWidgetMessageBoxes() {
    setMessageBoxFunction(showMessageDialog);
}

void showRuntimeError(const std::exception& error) {
    script::showMessage({script::errorText(error), kApplicationTitle, script::MessageIcon::Error});
}

} // namespace installer::app
