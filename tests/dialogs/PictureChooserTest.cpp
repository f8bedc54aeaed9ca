/*
 * Tests choosing a picture file on two levels: PictureChooserWindow directly, for its file list,
 * preview and folder navigation, and PictureChooser, whose execute() runs that window modally and
 * keeps the chosen path. Expected results rest on the folder that SetUp fills before each test.
 * The window tests call selectFile without opening the window, while the execute tests act on it
 * from a whenModal callback registered beforehand.
 */
#include "game/ui/dialogs/PictureChooser.h"

#include "game/ui/dialogs/PictureChooserWindow.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "widgets/FolderList.h"
#include "widgets/VerticalTitle.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>

namespace {

class PictureChooserTest : public FreshDialogTest {
protected:
    void SetUp() override {
        FreshDialogTest::SetUp();
        // The full path is kept because a finished choice is compared with it.
        wide_ = writePicture(QStringLiteral("breit.bmp"), {40, 20}, Qt::green);
        // The upper-case ending checks that the file filter ignores case.
        writePicture(QStringLiteral("Anna.BMP"), {30, 30}, Qt::red);
        QFile broken(folder_.filePath(QStringLiteral("kaputt.jpg")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The name ends like a picture, but the content cannot be decoded. It must appear in the
        // list and fail only when selected.
        broken.write("kein Bild");
        broken.close();
        QFile text(folder_.filePath(QStringLiteral("notiz.txt")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Urlaub")));
    }

    QString wide_;
};

TEST_F(PictureChooserTest, ListsOnlyPictureFilesAndPreviewsTheClickedOne) {
    zorbel::ui::dialogs::PictureChooserWindow window(QStringLiteral("Spielerbild aussuchen"),
                                                     folder_.path());
    // The list goes by file ending: the text file and the subfolder are missing, the broken
    // picture is there.
    EXPECT_EQ(window.fileNames(), (QStringList{"Anna.BMP", "breit.bmp", "kaputt.jpg"}));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Spielerbild aussuchen"));
    EXPECT_EQ(window.titleStrip()->caption(), QStringLiteral(" Spielerbild aussuchen"));
    EXPECT_EQ(window.size(), zorbel::ui::dialogs::PictureChooserWindow::kClientSize);
    EXPECT_FALSE(window.isOkEnabled());

    window.selectFile(QStringLiteral("breit.bmp"));
    EXPECT_TRUE(window.isOkEnabled());
    EXPECT_EQ(window.information(), QStringLiteral("breit.bmp\n40 x 20"));
    // s = min(191 / 40, 191 / 20) = 4.775: 191 x 96 (95.5 rounds to even), centred at (5, 52).
    const QImage preview = window.preview();
    ASSERT_EQ(preview.size(), QSize(201, 201));
    EXPECT_EQ(preview.pixelColor(4, 100), QColor(Qt::white));
    EXPECT_EQ(preview.pixelColor(190, 140), QColor(Qt::green));
    EXPECT_EQ(preview.pixelColor(100, 51), QColor(Qt::white));
    EXPECT_EQ(preview.pixelColor(50, 52), QColor(Qt::white)); // the white top left quarter
    // The picture covers columns 5 to 195 and rows 52 to 147, so these two points lie on either
    // side of its lower edge.
    EXPECT_EQ(preview.pixelColor(195, 147), QColor(Qt::green));
    EXPECT_EQ(preview.pixelColor(195, 148), QColor(Qt::white));

    // A file that cannot be decoded disables "OK" and leaves preview and label alone.
    window.selectFile(QStringLiteral("kaputt.jpg"));
    EXPECT_FALSE(window.isOkEnabled());
    EXPECT_EQ(window.preview(), preview);
    EXPECT_EQ(window.information(), QStringLiteral("breit.bmp\n40 x 20"));
}

TEST_F(PictureChooserTest, PreviewFitsTallPicturesToo) {
    QImage tall(10, 50, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    // makePreview is static and needs neither a window nor a file.
    const QImage preview = zorbel::ui::dialogs::PictureChooserWindow::makePreview(tall);
    // s = min(191 / 10, 191 / 50) = 3.82: 38 x 191 at (81, 5).
    EXPECT_EQ(preview.pixelColor(81, 5), QColor(Qt::blue));
    // The last painted pixel: 81 + 38 - 1 = 118 and 5 + 191 - 1 = 195. The white points around it
    // lie one pixel outside the picture.
    EXPECT_EQ(preview.pixelColor(118, 195), QColor(Qt::blue));
    EXPECT_EQ(preview.pixelColor(80, 100), QColor(Qt::white));
    EXPECT_EQ(preview.pixelColor(119, 100), QColor(Qt::white));
    EXPECT_EQ(preview.pixelColor(100, 4), QColor(Qt::white));
}

TEST_F(PictureChooserTest, FolderListLeadsIntoSubfolders) {
    zorbel::ui::dialogs::PictureChooserWindow window(QStringLiteral("Bild laden..."),
                                                     folder_.path());
    auto* folders = window.findChild<widgets::FolderList*>(QStringLiteral("folders"));
    ASSERT_NE(folders, nullptr);
    QAbstractItemView* view = folders->view();
    // Looks through all rows from the first (-1 sets no limit) and compares only the end of the
    // text, so anything shown before the folder name does not matter.
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Urlaub"),
                             -1, Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    // Sends the view's own signal in place of a user's activation, so the folder list reacts
    // through its normal connection.
    emit view->activated(found.first());
    EXPECT_EQ(window.folder(), QDir(folder_.path()).filePath(QStringLiteral("Urlaub")));
    EXPECT_TRUE(window.fileNames().isEmpty());
}

TEST_F(PictureChooserTest, ExecuteReportsTheFileChosenWithOk) {
    zorbel::ui::dialogs::PictureChooser chooser;
    EXPECT_EQ(chooser.title(), QStringLiteral("Bild laden..."));
    chooser.setTitle(QStringLiteral("Eigenes Bild aussuchen"));
    chooser.setInitialDir(folder_.path());
    QString caption;
    whenModal([&](QWidget& window) {
        caption = window.windowTitle();
        // Casting to a reference throws if some other window is the modal one, so the test cannot
        // go on with the wrong window.
        auto& form = dynamic_cast<zorbel::ui::dialogs::PictureChooserWindow&>(window);
        form.selectFile(QStringLiteral("breit.bmp"));
        clickButton(form, "okButton");
    });
    EXPECT_TRUE(chooser.execute());
    EXPECT_EQ(chooser.fileName(), wide_);
    EXPECT_EQ(caption, QStringLiteral("Eigenes Bild aussuchen"));
}

TEST_F(PictureChooserTest, DoubleClickChoosesAndAbbruchChoosesNothing) {
    zorbel::ui::dialogs::PictureChooser chooser;
    chooser.setInitialDir(folder_.path());
    whenModal([](QWidget& window) {
        // activateFile selects and accepts in one step, without the OK button.
        dynamic_cast<zorbel::ui::dialogs::PictureChooserWindow&>(window).activateFile(
            QStringLiteral("Anna.BMP"));
    });
    EXPECT_TRUE(chooser.execute());
    EXPECT_EQ(chooser.fileName(), folder_.filePath(QStringLiteral("Anna.BMP")));

    // Uses the same chooser again. Cancelling must also drop the path of the first run, and the
    // file selected before the cancel does not count.
    whenModal([](QWidget& window) {
        auto& form = dynamic_cast<zorbel::ui::dialogs::PictureChooserWindow&>(window);
        form.selectFile(QStringLiteral("breit.bmp"));
        clickButton(form, "cancelButton");
    });
    EXPECT_FALSE(chooser.execute());
    EXPECT_TRUE(chooser.fileName().isEmpty());
}

} // namespace
