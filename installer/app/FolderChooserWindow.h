#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace widgets {
class FolderList;
} // namespace widgets

namespace installer::app {

// The window of FolderChooser: 400 x 300 pixels with the title strip at the left edge.
class FolderChooserWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize kWindowSize{400, 300};
    static constexpr int kFolderListHeight = 180;

    FolderChooserWindow(const QString& title, const QString& initialDir, bool allowNewDir,
                        QWidget* parent = nullptr);

    // The folder the list shows, without a trailing separator except for the root.
    QString folder() const { return folder_; }
    // What the label below the list shows: the folder with a trailing separator.
    QString chosenFolder() const;
    void setFolder(const QString& folder);
    // Opens the new-folder window.
    void createNewFolder();

private:
    void fillDrives();
    void selectDrive();

    QString folder_;
    QComboBox* drives_ = nullptr;
    QToolButton* newFolder_ = nullptr;
    widgets::FolderList* folders_ = nullptr;
    QLabel* current_ = nullptr;
};

// Makes the folder name inside parent; false for names that are no single folder name or when
// the folder cannot be made.
bool makeFolder(const QString& parent, const QString& name, QString& created);

} // namespace installer::app
