/*
 * Builds a fixed-size dialog with one text field and two buttons. It only collects a name: the
 * caller runs it, reads folderName once it was accepted, and creates the folder itself.
 */
#include "installer/app/NewFolderWindow.h"

#include "installer/app/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace installer::app {

NewFolderWindow::NewFolderWindow(QWidget* parent)
    // Only the close button (it cancels): a title bar without any button leaves window managers
    // free to add their own minimise and maximise buttons.
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Einen neuen Ordner erstellen..."));
    setFixedSize(300, kWindowHeight);

    name_ = new QLineEdit(QStringLiteral("Neuer Ordner"), this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setGeometry(10, 10, 280, 22);
    // The suggested name is selected as a whole, so the first key typed replaces it.
    name_->selectAll();
    auto* caption = new QLabel(QStringLiteral("Name des neuen Ordners"), this);
    caption->setGeometry(10, 36, 280, 16);

    auto* create = new QPushButton(QStringLiteral("Ordner erstellen"), this);
    create->setObjectName(QStringLiteral("create"));
    create->setGeometry(70, 72, 120, 26);
    // Enter in the name field then works like a click on this button.
    create->setDefault(true);
    connect(create, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(200, 72, 90, 26);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Centred last, when the final size is known.
    centerOnScreen(this);
}

// The text exactly as typed, possibly empty or with spaces around it. It stays readable after the
// dialog has closed, for as long as the dialog object exists.
QString NewFolderWindow::folderName() const {
    return name_->text();
}

} // namespace installer::app
