/*
 * Builds the folder dialog at fixed positions and keeps its parts in step. The drive box, the
 * folder list and the new-folder button all lead to setFolder, which updates the stored path, the
 * list, the label and the selected drive together. The label's text is what the caller gets as the
 * chosen folder. The drives must be filled before the first setFolder, which searches them.
 */
#include "installer/app/FolderChooserWindow.h"

#include "installer/app/FolderPicture.h"
#include "installer/app/NewFolderWindow.h"
#include "installer/app/WindowPlacement.h"
#include "installer/script/MessageBox.h"
#include "widgets/FolderList.h"
#include "widgets/VerticalTitle.h"

#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QToolButton>

namespace installer::app {

namespace {

constexpr int kMargin = 8;
constexpr int kRowHeight = 24;

// "/home" becomes "/home/", while the root "/" stays as it is.
QString withSeparator(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The "drives" of this system: the root, the home folder and the mounted volumes.
QStringList driveRoots() {
    QStringList roots{QDir::rootPath(), QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // The root file system is usually a mounted volume as well; the contains check keeps it
        // from being listed twice.
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    }
    return roots;
}

} // namespace

// Separators are refused because the name would then be a path, and "." and ".." because they name
// folders that already exist. The trimmed name is also the one created, so " Neu " makes "Neu".
bool makeFolder(const QString& parent, const QString& name, QString& created) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == u'.' || trimmed == QLatin1String("..") ||
        trimmed.contains(u'/') || trimmed.contains(u'\\'))
        return false;
    QDir folder(parent);
    // mkdir also returns false when the folder already exists.
    if (!folder.mkdir(trimmed))
        return false;
    // Set only on success; after a failure the caller's string is unchanged.
    created = QDir::cleanPath(folder.filePath(trimmed));
    return true;
}

FolderChooserWindow::FolderChooserWindow(const QString& title, const QString& initialDir,
                                         bool allowNewDir, QWidget* parent)
    // Only the close button (it cancels): a title bar without any button leaves window managers
    // free to add their own minimise and maximise buttons.
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(title);
    setFixedSize(kWindowSize);

    auto* strip = new widgets::VerticalTitle(this);
    strip->setCaption(QStringLiteral(" ") + title);
    const int left = strip->sizeHint().width() + kMargin;
    // What remains between the title strip and the right margin; the controls below share this
    // column.
    const int width = kWindowSize.width() - left - kMargin;

    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("drives"));
    // The box gives up 28 pixels when the button is allowed: 24 for the button and 4 for the gap.
    // Without permission newFolder_ stays null.
    drives_->setGeometry(left, kMargin, allowNewDir ? width - kRowHeight - 4 : width, kRowHeight);
    if (allowNewDir) {
        newFolder_ = new QToolButton(this);
        newFolder_->setObjectName(QStringLiteral("newFolder"));
        newFolder_->setIcon(folderPicture());
        newFolder_->setToolTip(QStringLiteral("Neuen Ordner erstellen"));
        newFolder_->setGeometry(left + width - kRowHeight, kMargin, kRowHeight, kRowHeight);
        connect(newFolder_, &QToolButton::clicked, this, &FolderChooserWindow::createNewFolder);
    }

    folders_ = new widgets::FolderList(widgets::FolderList::Layout::Tree, this);
    folders_->setObjectName(QStringLiteral("folders"));
    const QIcon folderIcon = QFileIconProvider().icon(QFileIconProvider::Folder);
    folders_->setIcons(folderIcon, folderIcon);
    // The list starts at 8 + 24 + 4 = 36 and is 180 high, so its last row is 215 and the label
    // below starts at 219.
    folders_->setGeometry(left, kMargin + kRowHeight + 4, width, kFolderListHeight);
    connect(folders_, &widgets::FolderList::folderActivated, this, &FolderChooserWindow::setFolder);

    current_ = new QLabel(this);
    current_->setObjectName(QStringLiteral("currentFolder"));
    current_->setTextFormat(Qt::PlainText);
    current_->setGeometry(left, folders_->geometry().bottom() + 4, width, 18);

    const int buttonsTop = kWindowSize.height() - kMargin - 26;
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(left, buttonsTop - 8, width, 2);

    auto* okay = new QPushButton(QStringLiteral("Okay"), this);
    okay->setObjectName(QStringLiteral("okay"));
    okay->setDefault(true);
    // 190 is two buttons of 90 and a gap of 10, so Abbruch ends at the right edge of the column.
    okay->setGeometry(left + width - 190, buttonsTop, 90, 26);
    connect(okay, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(left + width - 90, buttonsTop, 90, 26);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    fillDrives();
    // activated fires for the user's choice only, so setCurrentIndex in setFolder does not call
    // selectDrive again.
    connect(drives_, &QComboBox::activated, this, &FolderChooserWindow::selectDrive);
    const QDir start(initialDir);
    // An empty, missing or unreadable start folder falls back to the current directory of the
    // process.
    setFolder(!initialDir.isEmpty() && start.exists() && start.isReadable() ? start.absolutePath()
                                                                            : QDir::currentPath());
    centerOnScreen(this);
}

QString FolderChooserWindow::chosenFolder() const {
    // Read from the label, so the result is exactly what the user sees, trailing separator
    // included.
    return current_->text();
}

void FolderChooserWindow::setFolder(const QString& folder) {
    // Made absolute and cleaned of ".." and doubled separators, since the drive search below
    // compares plain text.
    folder_ = QDir::cleanPath(QDir(folder).absolutePath());
    folders_->setFolder(folder_);
    current_->setText(withSeparator(folder_));

    // The drive whose root is the longest start of the folder.
    int best = 0;
    for (int i = 0; i < drives_->count(); ++i) {
        const QString root = withSeparator(drives_->itemData(i).toString());
        // Separators on both sides stop "/home/user" from matching "/home/user2". For
        // "/home/user/docs" the root "/" matches with length 1, then "/home/user/" with length 11
        // wins. If nothing matches, the first entry stays selected.
        if (withSeparator(folder_).startsWith(root) &&
            root.size() > withSeparator(drives_->itemData(best).toString()).size())
            best = i;
    }
    drives_->setCurrentIndex(best);
}

void FolderChooserWindow::fillDrives() {
    const QFileIconProvider icons;
    // The path is added twice, as the visible text and as the item data that setFolder and
    // selectDrive read.
    for (const QString& root : driveRoots())
        drives_->addItem(icons.icon(QFileIconProvider::Drive), root, root);
}

void FolderChooserWindow::selectDrive() {
    setFolder(drives_->currentData().toString());
}

void FolderChooserWindow::createNewFolder() {
    NewFolderWindow window(this);
    if (window.exec() != QDialog::Accepted)
        return;
    QString created;
    // The new folder goes inside the folder shown at the moment. On failure the chooser stays open
    // there, after the message.
    if (!makeFolder(folder_, window.folderName(), created)) {
        script::showMessage(
            {"Ordner konnte nicht angelegt werden!", "Fehler", script::MessageIcon::Error});
        return;
    }
    // Moves into the new folder, so pressing Okay next chooses it.
    setFolder(created);
}

} // namespace installer::app
