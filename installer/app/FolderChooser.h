#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace installer {

// The folder chooser of the installer: a drive selector, a folder list and, when allowed, a
// button that makes a new folder. Directory is the chosen folder with a trailing separator.
class FolderChooser : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString InitialDir MEMBER InitialDir)
    Q_PROPERTY(QString Directory MEMBER Directory)
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(bool AllowNewDir MEMBER AllowNewDir)

public:
    using QObject::QObject;

    QString InitialDir;
    QString Directory;
    QString Title;
    bool AllowNewDir = true;

    // Shows the chooser modally; true when the user chose a folder with "Okay".
    bool Execute(QWidget* parent = nullptr);
};

} // namespace installer
