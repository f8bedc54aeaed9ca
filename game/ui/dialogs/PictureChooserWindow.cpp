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

namespace {

constexpr int margin = 10;
constexpr int listGap = 6;
constexpr int previewLeft = PictureChooserWindow::clientSize.width() - margin - 205;
constexpr QSize buttonSize{98, 24};
constexpr int placeRole = Qt::UserRole;

int roundEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

void addPlace(QComboBox* places, const QString& caption, const QString& path) {
    if (path.isEmpty() || !QDir(path).exists() || places->findData(path, placeRole) >= 0)
        return;
    places->addItem(places->style()->standardIcon(QStyle::SP_DriveHDIcon), caption, path);
}

} // namespace

const QStringList& PictureChooserWindow::pictureFilters() {
    static const QStringList filters{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                     QStringLiteral("*.jpe"), QStringLiteral("*.bmp"),
                                     QStringLiteral("*.gif")};
    return filters;
}

PictureChooserWindow::PictureChooserWindow(const QString& title, const QString& folder, QWidget* parent)
    : FramedDialog(title, QStringLiteral(" ") + title, clientSize, parent)
    , m_places(new QComboBox(this))
    , m_folders(new QListWidget(this))
    , m_files(new QListWidget(this))
    , m_previewLabel(new QLabel(this))
    , m_information(new QLabel(this))
    , m_ok(nullptr) {
    const int left = contentLeft();
    const int listWidth = previewLeft - listGap - margin - left;
    m_places->setObjectName(QStringLiteral("DriveComboBox1"));
    m_places->setGeometry(left, margin, listWidth, 24);
    m_folders->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_folders->setGeometry(left, margin + 30, listWidth, 150);
    m_files->setObjectName(QStringLiteral("FileListBox1"));
    m_files->setGeometry(left, margin + 186, listWidth, height() - margin - 186 - margin);
    fillPlaces();
    connect(m_places, &QComboBox::activated, this,
            [this](int index) { setFolder(m_places->itemData(index, placeRole).toString()); });
    connect(m_folders, &QListWidget::itemActivated, this, &PictureChooserWindow::DirectoryListBox1Change);
    connect(m_files, &QListWidget::itemClicked, this, &PictureChooserWindow::FileListBox1Click);
    connect(m_files, &QListWidget::itemActivated, this, &PictureChooserWindow::FileListBox1DblClick);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setGeometry(previewLeft, margin, previewSize.width() + 4, previewSize.height() + 4);
    m_previewLabel->setObjectName(QStringLiteral("Image1"));
    m_previewLabel->setGeometry(previewLeft + 2, margin + 2, previewSize.width(),
                                previewSize.height());
    m_preview = QImage(previewSize, QImage::Format_RGB32);
    m_preview.fill(Qt::white);
    m_previewLabel->setPixmap(QPixmap::fromImage(m_preview));
    auto* caption = new QLabel(QStringLiteral("Vorschau"), this);
    caption->setFont(dialogs::arial(9, true));
    caption->setAlignment(Qt::AlignHCenter);
    caption->setGeometry(previewLeft, margin + previewSize.height() + 8, previewSize.width() + 4,
                         18);
    m_information->setObjectName(QStringLiteral("Label2"));
    m_information->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_information->setGeometry(previewLeft, margin + previewSize.height() + 28,
                               previewSize.width() + 4, 40);

    const int buttonTop = height() - margin - buttonSize.height();
    m_ok = addButton({QStringLiteral("OK"), dialogs::kGreen,
                      QRect(QPoint(previewLeft, buttonTop), buttonSize), "KoButton1",
                      dialogs::DefaultButton},
                     &PictureChooserWindow::KoButton1Click);
    m_ok->setEnabled(false);
    addButton({QStringLiteral("Abbruch"), dialogs::kRed,
               QRect(QPoint(width() - margin - buttonSize.width(), buttonTop), buttonSize),
               "KoButton2", dialogs::CancelButton},
              &PictureChooserWindow::KoButton2Click);

    setFolder(folder);
}

void PictureChooserWindow::fillPlaces() {
    addPlace(m_places, QStringLiteral("Persönlicher Ordner"), QDir::homePath());
    addPlace(m_places, QStringLiteral("Bilder"),
             QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    addPlace(m_places, QStringLiteral("Dokumente"),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    addPlace(m_places, QStringLiteral("Dateisystem"), QDir::rootPath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() &&
            (root.startsWith(QStringLiteral("/media/")) ||
             root.startsWith(QStringLiteral("/run/media/")) ||
             root.startsWith(QStringLiteral("/mnt/"))))
            addPlace(m_places, volume.displayName(), root);
    }
}

void PictureChooserWindow::setFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    selectPlace();
    fillFolders();
    fillFiles();
}

// The place the folder lies in: the one with the longest path leading to it.
void PictureChooserWindow::selectPlace() {
    int best = -1;
    qsizetype bestLength = -1;
    for (int index = 0; index < m_places->count(); ++index) {
        const QString place = m_places->itemData(index, placeRole).toString();
        const bool contains = m_folder == place || m_folder.startsWith(place + QLatin1Char('/')) ||
                              place == QDir::rootPath();
        if (contains && place.size() > bestLength) {
            best = index;
            bestLength = place.size();
        }
    }
    m_places->setCurrentIndex(best);
}

// The folder's ancestors down to the folder itself (open), then its subfolders (closed), each
// indented by its depth, the way a folder tree reads.
void PictureChooserWindow::fillFolders() {
    m_folders->clear();
    QStringList chain;
    for (QDir dir(m_folder);;) {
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
        item->setData(placeRole, path);
        m_folders->addItem(item);
        return item;
    };
    for (int depth = 0; depth < chain.size(); ++depth)
        add(open, chain[depth], depth);
    m_folders->setCurrentRow(m_folders->count() - 1);
    const QDir current(m_folder);
    const QStringList children =
        current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children)
        add(closed, current.filePath(child), static_cast<int>(chain.size()));
}

void PictureChooserWindow::fillFiles() {
    m_files->clear();
    m_selectedPath.clear();
    m_ok->setEnabled(false);
    QDir dir(m_folder);
    dir.setNameFilters(pictureFilters());
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    m_files->addItems(dir.entryList());
}

QStringList PictureChooserWindow::fileNames() const {
    QStringList names;
    for (int row = 0; row < m_files->count(); ++row)
        names << m_files->item(row)->text();
    return names;
}

QListWidgetItem* PictureChooserWindow::fileItem(const QString& fileName) const {
    const QList<QListWidgetItem*> found = m_files->findItems(fileName, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void PictureChooserWindow::selectFile(const QString& fileName) {
    if (QListWidgetItem* item = fileItem(fileName)) {
        m_files->setCurrentItem(item);
        FileListBox1Click(item);
    }
}

void PictureChooserWindow::activateFile(const QString& fileName) {
    if (QListWidgetItem* item = fileItem(fileName)) {
        m_files->setCurrentItem(item);
        FileListBox1DblClick(item);
    }
}

bool PictureChooserWindow::isOkEnabled() const {
    return m_ok->isEnabled();
}

QString PictureChooserWindow::information() const {
    return m_information->text();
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

void PictureChooserWindow::DirectoryListBox1Change(QListWidgetItem* item) {
    setFolder(item->data(placeRole).toString());
}

void PictureChooserWindow::FileListBox1Click(QListWidgetItem* item) {
    const QString path = QDir(m_folder).filePath(item->text());
    const std::optional<QImage> image = LoadPictureFile(path);
    if (!image || image->isNull()) {
        m_selectedPath.clear();
        m_ok->setEnabled(false);
        return;
    }
    m_selectedPath = path;
    m_preview = makePreview(*image);
    m_previewLabel->setPixmap(QPixmap::fromImage(m_preview));
    m_information->setText(
        QStringLiteral("%1\n%2 x %3").arg(item->text()).arg(image->width()).arg(image->height()));
    m_ok->setEnabled(true);
}

void PictureChooserWindow::FileListBox1DblClick(QListWidgetItem* item) {
    FileListBox1Click(item);
    if (m_ok->isEnabled())
        KoButton1Click();
}

void PictureChooserWindow::KoButton1Click() {
    m_chosenPath = m_selectedPath;
    accept();
}

void PictureChooserWindow::KoButton2Click() {
    reject();
}
