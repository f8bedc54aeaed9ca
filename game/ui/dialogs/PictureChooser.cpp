/*
 * Runs the chooser window from a usable start folder and hands back the chosen path, with an empty
 * path standing for no choice.
 */
#include "game/ui/dialogs/PictureChooser.h"

#include "game/ui/dialogs/PictureChooserWindow.h"

#include <QDir>
#include <QStandardPaths>

namespace zorbel::ui::dialogs {

namespace {

// Tries the wanted folder, then the pictures folder, and falls back to the home folder.
QString startFolder(const QString& wanted) {
    if (!wanted.isEmpty() && QDir(wanted).exists())
        return wanted;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures;
    return QDir::homePath();
}

} // namespace

PictureChooser::PictureChooser(QObject* parent)
    : QObject(parent) {}

bool PictureChooser::execute(QWidget* parent) {
    PictureChooserWindow window(title_, startFolder(initialDir_), parent);
    centreOnScreen(window);
    window.exec();
    // Assigned after a cancelled run too, so an earlier choice does not linger.
    fileName_ = window.chosenPath();
    return !fileName_.isEmpty();
}

QString choosePictureFile(QWidget* parent, const QString& title) {
    PictureChooser chooser;
    chooser.setTitle(title);
    return chooser.execute(parent) ? chooser.fileName() : QString();
}

} // namespace zorbel::ui::dialogs
