/*
 * Fills one item model with a folder's ancestors and subfolders and shows it in either a list or a
 * tree view. setFolder() rebuilds the whole model each time, and addEntry() decides by layout
 * whether a row is nested or just indented with spaces. Each item carries its full path in a data
 * role, which is what activation reports, so the displayed text never has to be parsed back.
 */
#include "widgets/FolderList.h"

#include <QDir>
#include <QListView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace widgets {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kTreeIndentation = 12;
constexpr int kIndentSpaces = 3;

// The parent owns the returned view. Both kinds work on the same model, so the rest of the class
// needs the exact type only for expanding the tree.
QAbstractItemView* makeView(FolderList::Layout layout, QWidget* parent) {
    if (layout == FolderList::Layout::Indented)
        return new QListView(parent);
    auto* tree = new QTreeView(parent);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setIndentation(kTreeIndentation);
    return tree;
}

} // namespace

FolderList::FolderList(Layout layout, QWidget* parent)
    : QWidget(parent)
    , layout_(layout)
    , model_(new QStandardItemModel(this))
    , view_(makeView(layout, this)) {
    view_->setModel(model_);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(view_);
    setFocusProxy(view_);
    connect(view_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        emit folderActivated(index.data(kPathRole).toString());
    });
}

// Entries copy the icon when they are added, so new icons show from the next setFolder() on.
void FolderList::setIcons(const QIcon& way, const QIcon& subfolder) {
    wayIcon_ = way;
    subfolderIcon_ = subfolder;
}

// Returns the new item so that the caller can pass it as the parent of the next level; the
// indented layout ignores that parent and appends to the top level.
QStandardItem* FolderList::addEntry(QStandardItem* parent, const QIcon& icon, const QString& path,
                                    int depth) {
    // dirName() is empty for a root, so its path serves as the name.
    const QString name = QDir(path).isRoot() ? path : QDir(path).dirName();
    const bool indented = layout_ == Layout::Indented;
    auto* item = new QStandardItem(
        icon, indented ? QString(depth * kIndentSpaces, QLatin1Char(' ')) + name : name);
    item->setData(path, kPathRole);
    // Leaving out the editable flag keeps a double click from opening an editor on the name.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    (indented ? model_->invisibleRootItem() : parent)->appendRow(item);
    return item;
}

void FolderList::setFolder(const QString& folder) {
    model_->clear();
    QStringList way;
    // Climbs to the root, prepending as it goes: /home/user gives "/", "/home", "/home/user" at
    // depths 0, 1 and 2, and its subfolders get depth 3, nine spaces when indented. The path
    // itself is added before the first climb, so the list always has an entry.
    for (QDir dir(folder);;) {
        way.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    QStandardItem* current = model_->invisibleRootItem();
    for (qsizetype depth = 0; depth < way.size(); ++depth)
        current = addEntry(current, wayIcon_, way[depth], static_cast<int>(depth));

    const QDir dir(folder);
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders)
        addEntry(current, subfolderIcon_, dir.filePath(name), static_cast<int>(way.size()));

    // New tree rows start collapsed, so this has to follow the filling.
    if (auto* tree = qobject_cast<QTreeView*>(view_))
        tree->expandAll();
    view_->setCurrentIndex(current->index());
}

} // namespace widgets
