#pragma once

#include "game/ui/dialogs/DialogKit.h"

#include <QImage>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace widgets {
class Button;
class FolderList;
} // namespace widgets

namespace zorbel::ui::dialogs {

// The picture chooser's window: places, folders and picture files on the left, a preview with
// the picture's name and size on the right. "OK" is enabled once a picture could be loaded.
class PictureChooserWindow : public FramedDialog {
    Q_OBJECT

public:
    static constexpr QSize kClientSize{558, 380};
    static constexpr QSize kPreviewSize{201, 201};
    // Picture files the list offers, letter case ignored.
    static const QStringList& pictureFilters();

    PictureChooserWindow(const QString& title, const QString& folder, QWidget* parent = nullptr);

    QString folder() const { return folder_; }
    void setFolder(const QString& folder);
    // The picture files of the current folder, as listed.
    QStringList fileNames() const;

    // A click on a file of the list, and a double click.
    void selectFile(const QString& fileName);
    void activateFile(const QString& fileName);

    // The full path recorded by "OK"; empty otherwise.
    QString chosenPath() const { return chosenPath_; }
    bool isOkEnabled() const;
    // The preview area as painted: white, the picture fitted and centred.
    QImage preview() const { return preview_; }
    QString information() const;

    // The preview of an image: s = min((W − 10) / w, (H − 10) / h), size rounded, centred.
    static QImage makePreview(const QImage& image, QSize area = kPreviewSize);

private:
    void fillPlaces();
    void selectPlace();
    void fillFiles();
    void showPicture(QListWidgetItem* item);
    void chooseFile(QListWidgetItem* item);
    void choose();
    QListWidgetItem* fileItem(const QString& fileName) const;

    QString folder_;
    QString selectedPath_;
    QString chosenPath_;
    QImage preview_;
    QComboBox* places_;
    widgets::FolderList* folders_;
    QListWidget* files_;
    QLabel* previewLabel_;
    QLabel* information_;
    widgets::Button* ok_;
};

} // namespace zorbel::ui::dialogs
