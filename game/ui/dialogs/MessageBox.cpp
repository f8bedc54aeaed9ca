#include "game/ui/dialogs/MessageBox.h"

#include "game/ui/dialogs/DialogKit.h"

#include <QMessageBox>
#include <QPushButton>

namespace dialogs {

namespace {

MessageBoxFunction& installedFunction() {
    static MessageBoxFunction function;
    return function;
}

QMessageBox::Icon toQtIcon(zorbel::MessageIcon icon) {
    switch (icon) {
    case zorbel::MessageIcon::Information:
        return QMessageBox::Information;
    case zorbel::MessageIcon::Question:
        return QMessageBox::Question;
    case zorbel::MessageIcon::Warning:
        return QMessageBox::Warning;
    case zorbel::MessageIcon::Error:
        return QMessageBox::Critical;
    case zorbel::MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void setMessageBoxFunction(MessageBoxFunction function) {
    installedFunction() = std::move(function);
}

zorbel::MessageAnswer messageBox(QWidget* parent, const QString& text, const QString& caption,
                                 zorbel::MessageIcon icon, zorbel::MessageButtons buttons) {
    if (const MessageBoxFunction& function = installedFunction())
        return function(parent, text, caption, icon, buttons);
    return systemMessageBox(parent, text, caption, icon, buttons);
}

zorbel::MessageAnswer systemMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                       zorbel::MessageIcon icon, zorbel::MessageButtons buttons) {
    QMessageBox box(toQtIcon(icon), caption, displayText(text), QMessageBox::NoButton, parent);
    if (buttons == zorbel::MessageButtons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? zorbel::MessageAnswer::Yes : zorbel::MessageAnswer::No;
    }
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
    return zorbel::MessageAnswer::Ok;
}

} // namespace dialogs
