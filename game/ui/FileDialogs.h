#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zorbel::ui {

// A request for the system's file-open or file-save dialog.
struct FileRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    QString folder;
    QString filter;        // "Zorbel-Spiele (*.grs)"
    QString defaultSuffix; // added to a saved name without one
};

// Every file dialog of the main window goes through one function, so that tests can answer it.
// The result is the chosen path, or empty when the user cancelled.
using FileDialogFunction = std::function<QString(QWidget* parent, const FileRequest& request)>;

// An empty function restores the system's dialog.
void setFileDialogFunction(FileDialogFunction function);
QString askForFile(QWidget* parent, const FileRequest& request);

} // namespace zorbel::ui
