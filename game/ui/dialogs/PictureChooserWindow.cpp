/*
 * Lets the user walk through folders and pick a picture file that can be loaded. Each change of
 * folder goes through setFolder, which updates the place box, the folder list and the file list
 * together. A click loads the file through showPicture, which sets the selected path and the state
 * of "OK" as a pair; activating a file does the same and then closes the window. The selected path
 * becomes the chosen path only in choose, so cancelling leaves that one empty.
 */
#include "game/ui/dialogs/PictureChooserWindow.h"

#include "game/display/pictures/PictureFile.h"
#include "widgets/Button.h"
#include "widgets/FolderList.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>
#include <cmath>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kMargin = 10;
constexpr int kListGap = 6;
// 205 is the preview width of 201 plus 2 pixels of frame on either side, which gives 558 - 10 -
// 205 = 343.
constexpr int kPreviewLeft = PictureChooserWindow::kClientSize.width() - kMargin - 205;
constexpr QSize kButtonSize{98, 24};
// Must stay Qt::UserRole, because addItem stores the path under that role in addPlace.
constexpr int kPlaceRole = Qt::UserRole;

// In the default rounding mode halves go to the even neighbour: 94.5 gives 94 and 95.5 gives 96.
int roundEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Skips empty and missing folders and paths already listed. The first caption for a path therefore
// wins, and the order of calls in fillPlaces matters.
void addPlace(QComboBox* places, const QString& caption, const QString& path) {
    if (path.isEmpty() || !QDir(path).exists() || places->findData(path, kPlaceRole) >= 0)
        return;
    places->addItem(places->style()->standardIcon(QStyle::SP_DriveHDIcon), caption, path);
}

} // namespace

const QStringList& PictureChooserWindow::pictureFilters() {
    static const QStringList kFilters{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                      QStringLiteral("*.jpe"), QStringLiteral("*.bmp"),
                                      QStringLiteral("*.gif")};
    return kFilters;
}

PictureChooserWindow::PictureChooserWindow(const QString& title, const QString& folder,
                                           QWidget* parent)
    : FramedDialog(title, QStringLiteral(" ") + title, kClientSize, parent)
    , places_(new QComboBox(this))
    , folders_(new widgets::FolderList(widgets::FolderList::Layout::Indented, this))
    , files_(new QListWidget(this))
    , previewLabel_(new QLabel(this))
    , information_(new QLabel(this))
    , ok_(nullptr) {
    const int left = contentLeft();
    const int listWidth = kPreviewLeft - kListGap - kMargin - left;
    places_->setObjectName(QStringLiteral("places"));
    places_->setGeometry(left, kMargin, listWidth, 24);
    folders_->setObjectName(QStringLiteral("folders"));
    folders_->setIcons(style()->standardIcon(QStyle::SP_DirOpenIcon),
                       style()->standardIcon(QStyle::SP_DirClosedIcon));
    folders_->setGeometry(left, kMargin + 30, listWidth, 150);
    files_->setObjectName(QStringLiteral("files"));
    files_->setGeometry(left, kMargin + 186, listWidth, height() - kMargin - 186 - kMargin);
    fillPlaces();
    // The activated signal comes only from the user's choice, so setCurrentIndex in selectPlace
    // does not lead back into setFolder.
    connect(places_, &QComboBox::activated, this,
            [this](int index) { setFolder(places_->itemData(index, kPlaceRole).toString()); });
    connect(folders_, &widgets::FolderList::folderActivated, this,
            &PictureChooserWindow::setFolder);
    connect(files_, &QListWidget::itemClicked, this, &PictureChooserWindow::showPicture);
    connect(files_, &QListWidget::itemActivated, this, &PictureChooserWindow::chooseFile);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setGeometry(kPreviewLeft, kMargin, kPreviewSize.width() + 4, kPreviewSize.height() + 4);
    previewLabel_->setObjectName(QStringLiteral("preview"));
    previewLabel_->setGeometry(kPreviewLeft + 2, kMargin + 2, kPreviewSize.width(),
                               kPreviewSize.height());
    // Starts out as the same white area that makePreview returns for a null image, so preview()
    // matches the label before a file is picked.
    preview_ = QImage(kPreviewSize, QImage::Format_RGB32);
    preview_.fill(Qt::white);
    previewLabel_->setPixmap(QPixmap::fromImage(preview_));
    auto* caption = new QLabel(QStringLiteral("Vorschau"), this);
    caption->setFont(arial(9, true));
    caption->setAlignment(Qt::AlignHCenter);
    caption->setGeometry(kPreviewLeft, kMargin + kPreviewSize.height() + 8,
                         kPreviewSize.width() + 4, 18);
    information_->setObjectName(QStringLiteral("pictureInformation"));
    information_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    information_->setGeometry(kPreviewLeft, kMargin + kPreviewSize.height() + 28,
                              kPreviewSize.width() + 4, 40);

    const int buttonTop = height() - kMargin - kButtonSize.height();
    ok_ =
        addButton({QStringLiteral("OK"), kGreen,
                   QRect(QPoint(kPreviewLeft, buttonTop), kButtonSize), "okButton", DefaultButton},
                  &PictureChooserWindow::choose);
    // Stays disabled until showPicture has loaded a file.
    ok_->setEnabled(false);
    addButton({QStringLiteral("Abbruch"), kRed,
               QRect(QPoint(width() - kMargin - kButtonSize.width(), buttonTop), kButtonSize),
               "cancelButton", CancelButton},
              &PictureChooserWindow::reject);

    // Has to come last: fillFiles uses the "OK" button, which is null until addButton has run
    // above.
    setFolder(folder);
}

void PictureChooserWindow::fillPlaces() {
    addPlace(places_, QStringLiteral("Persönlicher Ordner"), QDir::homePath());
    addPlace(places_, QStringLiteral("Bilder"),
             QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    addPlace(places_, QStringLiteral("Dokumente"),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    addPlace(places_, QStringLiteral("Dateisystem"), QDir::rootPath());
    // Of the mounted volumes only those below the usual mount folders are offered, which leaves
    // out system mounts. The root itself is already listed above.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() &&
            (root.startsWith(QStringLiteral("/media/")) ||
             root.startsWith(QStringLiteral("/run/media/")) ||
             root.startsWith(QStringLiteral("/mnt/"))))
            addPlace(places_, volume.displayName(), root);
    }
}

// Anything that is not an existing directory is ignored, and the current folder and lists stay as
// they are.
void PictureChooserWindow::setFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    // The absolute, cleaned form has no trailing slash (except for the root) and no "..", which
    // the text comparison in selectPlace depends on. It is stored first because selectPlace and
    // fillFiles read it.
    folder_ = QDir::cleanPath(info.absoluteFilePath());
    selectPlace();
    folders_->setFolder(folder_);
    fillFiles();
}

// The place the folder lies in: the one with the longest path leading to it.
void PictureChooserWindow::selectPlace() {
    int best = -1;
    qsizetype bestLength = -1;
    for (int index = 0; index < places_->count(); ++index) {
        const QString place = places_->itemData(index, kPlaceRole).toString();
        // The added slash keeps "/home/ab" from counting as part of "/home/a". The root needs its
        // own test, since "/" plus a slash would match no cleaned path.
        const bool contains = folder_ == place || folder_.startsWith(place + QLatin1Char('/')) ||
                              place == QDir::rootPath();
        // For "/home/a/Bilder/x" the root (length 1), "/home/a" (7) and "/home/a/Bilder" (14) all
        // match, and the last one wins. Without a match the index stays -1 and the box shows no
        // place.
        if (contains && place.size() > bestLength) {
            best = index;
            bestLength = place.size();
        }
    }
    places_->setCurrentIndex(best);
}

void PictureChooserWindow::fillFiles() {
    files_->clear();
    // A selection belongs to the folder it was made in, so path and button are reset together
    // before the new list is filled.
    selectedPath_.clear();
    ok_->setEnabled(false);
    QDir dir(folder_);
    dir.setNameFilters(pictureFilters());
    // QDir matches name filters without regard to case unless told otherwise, so "*.jpg" also
    // finds "A.JPG".
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    files_->addItems(dir.entryList());
}

QStringList PictureChooserWindow::fileNames() const {
    QStringList names;
    for (int row = 0; row < files_->count(); ++row)
        names << files_->item(row)->text();
    return names;
}

// Returns null for a name that is not listed, in which case selectFile and activateFile do
// nothing.
QListWidgetItem* PictureChooserWindow::fileItem(const QString& fileName) const {
    const QList<QListWidgetItem*> found = files_->findItems(fileName, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void PictureChooserWindow::selectFile(const QString& fileName) {
    if (QListWidgetItem* item = fileItem(fileName)) {
        // Setting the current item does not emit itemClicked, so the picture has to be shown by a
        // call of its own.
        files_->setCurrentItem(item);
        showPicture(item);
    }
}

void PictureChooserWindow::activateFile(const QString& fileName) {
    if (QListWidgetItem* item = fileItem(fileName)) {
        files_->setCurrentItem(item);
        chooseFile(item);
    }
}

bool PictureChooserWindow::isOkEnabled() const {
    return ok_->isEnabled();
}

QString PictureChooserWindow::information() const {
    return information_->text();
}

QImage PictureChooserWindow::makePreview(const QImage& image, QSize area) {
    QImage preview(area, QImage::Format_RGB32);
    preview.fill(Qt::white);
    // Also keeps a width or height of zero out of the divisions below.
    if (image.isNull())
        return preview;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // The 10 leaves a border of about 5 pixels. For 400 x 300 in 201 x 201, s = min(191 / 400, 191
    // / 300) = 0.4775, giving 191 x 143 placed at (5, 29). Pictures smaller than the area are
    // enlarged: 50 x 50 becomes 191 x 191.
    const double s =
        std::min((area.width() - 10.0) / rgb.width(), (area.height() - 10.0) / rgb.height());
    const int width = roundEven(rgb.width() * s);
    const int height = roundEven(rgb.height() * s);
    QPainter painter(&preview);
    painter.drawImage(
        QRect((area.width() - width) / 2, (area.height() - height) / 2, width, height), rgb);
    return preview;
}

void PictureChooserWindow::showPicture(QListWidgetItem* item) {
    const QString path = QDir(folder_).filePath(item->text());
    const std::optional<QImage> image = display::pictures::loadPictureFile(path);
    // A file that cannot be loaded also drops the previous selection, so "OK" cannot return a file
    // other than the one just clicked.
    if (!image || image->isNull()) {
        selectedPath_.clear();
        ok_->setEnabled(false);
        return;
    }
    selectedPath_ = path;
    preview_ = makePreview(*image);
    previewLabel_->setPixmap(QPixmap::fromImage(preview_));
    information_->setText(
        QStringLiteral("%1\n%2 x %3").arg(item->text()).arg(image->width()).arg(image->height()));
    ok_->setEnabled(true);
}

// Loads the file first, so that the button's state tells about this file. If loading failed, the
// window stays open.
void PictureChooserWindow::chooseFile(QListWidgetItem* item) {
    showPicture(item);
    if (ok_->isEnabled())
        choose();
}

void PictureChooserWindow::choose() {
    // The path must be recorded before accept ends the modal loop, as PictureChooser reads it
    // right after exec returns.
    chosenPath_ = selectedPath_;
    accept();
}

} // namespace zorbel::ui::dialogs
