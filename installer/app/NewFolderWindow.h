#pragma once

#include <QDialog>

class QLineEdit;

namespace installer::app {

// Asks for the name of a new folder: "Einen neuen Ordner erstellen...".
class NewFolderWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWindowHeight = 110;

    explicit NewFolderWindow(QWidget* parent = nullptr);

    QString folderName() const;

private:
    QLineEdit* name_ = nullptr;
};

} // namespace installer::app
