/*
 * Runs a modal picture chooser and returns the chosen path, where an empty string means that
 * nothing was chosen.
 */
#include "ui/dialogs/TOpenPicDialog.h"

#include "ui/dialogs/THilfsForm2.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// Tries the wanted folder, then the user's pictures folder, and takes the home folder when neither
// exists.
QString startFolder(const QString& wanted) {
    if (!wanted.isEmpty() && QDir(wanted).exists())
        return wanted;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures;
    return QDir::homePath();
}

} // namespace

TOpenPicDialog::TOpenPicDialog(QObject* parent)
    : QObject(parent) {}

bool TOpenPicDialog::Execute(QWidget* parent) {
    THilfsForm2 window(m_title, startFolder(m_initialDir), parent);
    dialogs::centreOnScreen(window);
    window.exec();
    // The path and not the result of exec decides on success; each run replaces the previous path.
    m_fileName = window.chosenPath();
    return !m_fileName.isEmpty();
}

QString choosePictureFile(QWidget* parent, const QString& title) {
    TOpenPicDialog chooser;
    chooser.setTitle(title);
    return chooser.Execute(parent) ? chooser.fileName() : QString();
}
