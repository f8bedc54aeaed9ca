#pragma once

#include <QIcon>
#include <QWidget>

class QAbstractItemView;
class QStandardItem;
class QStandardItemModel;

namespace widgets {

// The folders on the way from the root down to the current folder, then the current folder's
// subfolders by name, letter case ignored; the current folder is selected. Activating an entry
// (double click, Enter) reports its folder. Indented: one flat list, each name indented by three
// spaces per level. Tree: the same folders nested as a tree.
class FolderList : public QWidget {
    Q_OBJECT

public:
    enum class Layout { Indented, Tree };
    Q_ENUM(Layout)

    explicit FolderList(Layout layout, QWidget* parent = nullptr);

    // The icons of the folders on the way down and of the subfolders.
    void setIcons(const QIcon& way, const QIcon& subfolder);
    // Lists an absolute, clean folder path.
    void setFolder(const QString& folder);

    QAbstractItemView* view() const { return view_; }

signals:
    void folderActivated(const QString& folder);

private:
    QStandardItem* addEntry(QStandardItem* parent, const QIcon& icon, const QString& path,
                            int depth);

    Layout layout_;
    QIcon wayIcon_;
    QIcon subfolderIcon_;
    QStandardItemModel* model_;
    QAbstractItemView* view_;
};

} // namespace widgets
