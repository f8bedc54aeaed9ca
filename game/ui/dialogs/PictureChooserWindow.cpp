#include "game/ui/dialogs/PictureChooserWindow.h"

#include "game/display/pictures/PictureFile.h"
#include "widgets/Button.h"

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
constexpr int kPreviewLeft = PictureChooserWindow::kClientSize.width() - kMargin - 205;
constexpr QSize kButtonSize{98, 24};
constexpr int kPlaceRole = Qt::UserRole;

int roundEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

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
    , folders_(new QListWidget(this))
    , files_(new QListWidget(this))
    , previewLabel_(new QLabel(this))
    , information_(new QLabel(this))
    , ok_(nullptr) {
    const int left = contentLeft();
    const int listWidth = kPreviewLeft - kListGap - kMargin - left;
    places_->setObjectName(QStringLiteral("DriveComboBox1"));
    places_->setGeometry(left, kMargin, listWidth, 24);
    folders_->setObjectName(QStringLiteral("DirectoryListBox1"));
    folders_->setGeometry(left, kMargin + 30, listWidth, 150);
    files_->setObjectName(QStringLiteral("FileListBox1"));
    files_->setGeometry(left, kMargin + 186, listWidth, height() - kMargin - 186 - kMargin);
    fillPlaces();
    connect(places_, &QComboBox::activated, this,
            [this](int index) { setFolder(places_->itemData(index, kPlaceRole).toString()); });
    connect(folders_, &QListWidget::itemActivated, this,
            &PictureChooserWindow::directoryListBox1Change);
    connect(files_, &QListWidget::itemClicked, this, &PictureChooserWindow::fileListBox1Click);
    connect(files_, &QListWidget::itemActivated, this, &PictureChooserWindow::fileListBox1DblClick);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setGeometry(kPreviewLeft, kMargin, kPreviewSize.width() + 4, kPreviewSize.height() + 4);
    previewLabel_->setObjectName(QStringLiteral("Image1"));
    previewLabel_->setGeometry(kPreviewLeft + 2, kMargin + 2, kPreviewSize.width(),
                               kPreviewSize.height());
    preview_ = QImage(kPreviewSize, QImage::Format_RGB32);
    preview_.fill(Qt::white);
    previewLabel_->setPixmap(QPixmap::fromImage(preview_));
    auto* caption = new QLabel(QStringLiteral("Vorschau"), this);
    caption->setFont(arial(9, true));
    caption->setAlignment(Qt::AlignHCenter);
    caption->setGeometry(kPreviewLeft, kMargin + kPreviewSize.height() + 8,
                         kPreviewSize.width() + 4, 18);
    information_->setObjectName(QStringLiteral("Label2"));
    information_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    information_->setGeometry(kPreviewLeft, kMargin + kPreviewSize.height() + 28,
                              kPreviewSize.width() + 4, 40);

    const int buttonTop = height() - kMargin - kButtonSize.height();
    ok_ =
        addButton({QStringLiteral("OK"), kGreen,
                   QRect(QPoint(kPreviewLeft, buttonTop), kButtonSize), "KoButton1", DefaultButton},
                  &PictureChooserWindow::koButton1Click);
    ok_->setEnabled(false);
    addButton({QStringLiteral("Abbruch"), kRed,
               QRect(QPoint(width() - kMargin - kButtonSize.width(), buttonTop), kButtonSize),
               "KoButton2", CancelButton},
              &PictureChooserWindow::koButton2Click);

    setFolder(folder);
}

void PictureChooserWindow::fillPlaces() {
    addPlace(places_, QStringLiteral("Persönlicher Ordner"), QDir::homePath());
    addPlace(places_, QStringLiteral("Bilder"),
             QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    addPlace(places_, QStringLiteral("Dokumente"),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    addPlace(places_, QStringLiteral("Dateisystem"), QDir::rootPath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() &&
            (root.startsWith(QStringLiteral("/media/")) ||
             root.startsWith(QStringLiteral("/run/media/")) ||
             root.startsWith(QStringLiteral("/mnt/"))))
            addPlace(places_, volume.displayName(), root);
    }
}

void PictureChooserWindow::setFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    folder_ = QDir::cleanPath(info.absoluteFilePath());
    selectPlace();
    fillFolders();
    fillFiles();
}

// The place the folder lies in: the one with the longest path leading to it.
void PictureChooserWindow::selectPlace() {
    int best = -1;
    qsizetype bestLength = -1;
    for (int index = 0; index < places_->count(); ++index) {
        const QString place = places_->itemData(index, kPlaceRole).toString();
        const bool contains = folder_ == place || folder_.startsWith(place + QLatin1Char('/')) ||
                              place == QDir::rootPath();
        if (contains && place.size() > bestLength) {
            best = index;
            bestLength = place.size();
        }
    }
    places_->setCurrentIndex(best);
}

// The folder's ancestors down to the folder itself (open), then its subfolders (closed), each
// indented by its depth, the way a folder tree reads.
void PictureChooserWindow::fillFolders() {
    folders_->clear();
    QStringList chain;
    for (QDir dir(folder_);;) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto add = [this](const QIcon& icon, const QString& path, int depth) {
        const QString name = QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(icon, QString(depth * 3, QLatin1Char(' ')) +
                                                   (name.isEmpty() ? path : name));
        item->setData(kPlaceRole, path);
        folders_->addItem(item);
        return item;
    };
    for (int depth = 0; depth < chain.size(); ++depth)
        add(open, chain[depth], depth);
    folders_->setCurrentRow(folders_->count() - 1);
    const QDir current(folder_);
    const QStringList children =
        current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children)
        add(closed, current.filePath(child), static_cast<int>(chain.size()));
}

void PictureChooserWindow::fillFiles() {
    files_->clear();
    selectedPath_.clear();
    ok_->setEnabled(false);
    QDir dir(folder_);
    dir.setNameFilters(pictureFilters());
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

QListWidgetItem* PictureChooserWindow::fileItem(const QString& fileName) const {
    const QList<QListWidgetItem*> found = files_->findItems(fileName, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void PictureChooserWindow::selectFile(const QString& fileName) {
    if (QListWidgetItem* item = fileItem(fileName)) {
        files_->setCurrentItem(item);
        fileListBox1Click(item);
    }
}

void PictureChooserWindow::activateFile(const QString& fileName) {
    if (QListWidgetItem* item = fileItem(fileName)) {
        files_->setCurrentItem(item);
        fileListBox1DblClick(item);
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
    if (image.isNull())
        return preview;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const double s =
        std::min((area.width() - 10.0) / rgb.width(), (area.height() - 10.0) / rgb.height());
    const int width = roundEven(rgb.width() * s);
    const int height = roundEven(rgb.height() * s);
    QPainter painter(&preview);
    painter.drawImage(
        QRect((area.width() - width) / 2, (area.height() - height) / 2, width, height), rgb);
    return preview;
}

void PictureChooserWindow::directoryListBox1Change(QListWidgetItem* item) {
    setFolder(item->data(kPlaceRole).toString());
}

void PictureChooserWindow::fileListBox1Click(QListWidgetItem* item) {
    const QString path = QDir(folder_).filePath(item->text());
    const std::optional<QImage> image = display::pictures::loadPictureFile(path);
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

void PictureChooserWindow::fileListBox1DblClick(QListWidgetItem* item) {
    fileListBox1Click(item);
    if (ok_->isEnabled())
        koButton1Click();
}

void PictureChooserWindow::koButton1Click() {
    chosenPath_ = selectedPath_;
    accept();
}

void PictureChooserWindow::koButton2Click() {
    reject();
}

} // namespace zorbel::ui::dialogs
