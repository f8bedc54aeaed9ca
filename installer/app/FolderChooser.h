#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace installer::app {

// The folder chooser of the installer: a drive selector, a folder list and, when allowed, a
// button that makes a new folder. Directory is the chosen folder with a trailing separator. It
// opens at initialDir, or at the nearest folder above it that exists (a target folder is often
// not made yet), and after a choice at the folder chosen.
class FolderChooser : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    QString initialDir;
    QString directory;
    QString title;
    bool allowNewDir = true;

    // Shows the chooser modally; true when the user chose a folder with "Okay".
    bool execute(QWidget* parent = nullptr);
};

} // namespace installer::app
