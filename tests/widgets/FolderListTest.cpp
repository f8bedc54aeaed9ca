/*
 * Checks that a folder list shows the way to a folder and its subfolders, either as indented rows
 * or as a tree. The fixture builds a small folder structure on disk, and each test sets its Start
 * folder and reads the result back through the view's model. The root is expected to be "/", so
 * the tests rely on Unix-style paths.
 */
#include "widgets/FolderList.h"

#include <QAbstractItemView>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every entry's text, depth first.
QStringList texts(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    QStringList shown;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        shown << index.data().toString() << texts(model, index);
    }
    return shown;
}

class FolderListTest : public testing::Test {
protected:
    void SetUp() override {
        // "beta" is made before "Alpha", so the expected order can come neither from creation nor
        // from a case-sensitive sort, which would agree on neither count with both layouts' rows.
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Start/beta")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Start/Alpha")));
        start_ = QDir::cleanPath(dir_.filePath(QStringLiteral("Start")));
    }

    // Each test gets its own directory, which is deleted with the fixture.
    QTemporaryDir dir_;
    QString start_;
};

TEST_F(FolderListTest, IndentedListsTheWayDownThenTheSubfolders) {
    widgets::FolderList list(widgets::FolderList::Layout::Indented);
    list.setFolder(start_);
    const QAbstractItemModel& model = *list.view()->model();
    // The number of slashes is also the row of Start: "/tmp/x/Start" has three, giving "/", "tmp",
    // "x" and Start in rows 0 to 3. The two subfolders bring the total to depth + 3.
    const int depth = static_cast<int>(start_.count(QLatin1Char('/')));
    ASSERT_EQ(model.rowCount(), depth + 3);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("/"));
    EXPECT_EQ(model.index(depth, 0).data().toString(),
              QString(depth * 3, QLatin1Char(' ')) + QStringLiteral("Start"));
    EXPECT_EQ(model.index(depth + 1, 0).data().toString(),
              QString((depth + 1) * 3, QLatin1Char(' ')) + QStringLiteral("Alpha"));
    EXPECT_EQ(model.index(depth + 2, 0).data().toString(),
              QString((depth + 1) * 3, QLatin1Char(' ')) + QStringLiteral("beta"));
    EXPECT_EQ(list.view()->currentIndex().row(), depth);
}

TEST_F(FolderListTest, TreeNestsTheSameFoldersAndActivationReportsTheFolder) {
    widgets::FolderList tree(widgets::FolderList::Layout::Tree);
    tree.setFolder(start_);
    const QAbstractItemModel& model = *tree.view()->model();
    const QStringList shown = texts(model);
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.first(), QStringLiteral("/"));
    // The walk is depth first, so Start and its two children come last, provided that no other
    // folder follows them.
    EXPECT_EQ(
        shown.mid(shown.size() - 3),
        (QStringList{QStringLiteral("Start"), QStringLiteral("Alpha"), QStringLiteral("beta")}));
    const QModelIndex current = tree.view()->currentIndex();
    EXPECT_EQ(current.data().toString(), QStringLiteral("Start"));
    EXPECT_EQ(model.rowCount(current), 2);

    QSignalSpy activated(&tree, &widgets::FolderList::folderActivated);
    // Emitting the view's own signal stands for a double click or Enter. Row 1 below Start is
    // "beta", since "Alpha" sorts first.
    emit tree.view()->activated(model.index(1, 0, current));
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.first().first().toString(), start_ + QStringLiteral("/beta"));
}

} // namespace
