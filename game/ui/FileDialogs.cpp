/*
 * Answers a request for a file path through the installed function, or through Qt's own
 * QFileDialog when none is installed.
 */
#include "game/ui/FileDialogs.h"

#include <QFileDialog>

namespace zorbel::ui {

namespace {

// The static is created at the first call, so it is ready whoever calls first. Returning a
// reference lets the setter replace it.
FileDialogFunction& installedFunction() {
    static FileDialogFunction function;
    return function;
}

QString systemFileDialog(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, request.title, request.folder, request.filter);
    if (request.kind == FileRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling gives an empty path, the same answer an installed function gives.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void setFileDialogFunction(FileDialogFunction function) {
    installedFunction() = std::move(function);
}

QString askForFile(QWidget* parent, const FileRequest& request) {
    if (const FileDialogFunction& function = installedFunction())
        return function(parent, request);
    return systemFileDialog(parent, request);
}

} // namespace zorbel::ui
