#include "installer/app/WidgetMessageBoxes.h"

#include "installer/app/ScriptWidgets.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptText.h"

#include <QMessageBox>
#include <QPushButton>

namespace installer {
namespace {

QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

bool showMessageDialog(const Message& message) {
    QMessageBox box(iconOf(message.icon), scriptBytesToQString(message.caption),
                    displayText(scriptBytesToQString(message.text)));
    box.setTextFormat(Qt::PlainText);
    if (message.buttons == MessageButtons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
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
    showMessage({errorText(error), kApplicationTitle, MessageIcon::Error});
}

} // namespace installer
