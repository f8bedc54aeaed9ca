/*
 * Checks a label that acts as a web link: what a click does with and without an address, and how
 * the label looks. The fixture replaces the label's error box with a recorder, so that messages
 * can be compared without a dialog blocking the test. Opened addresses are caught by a handler
 * registered with Qt's desktop services for a scheme used by this test.
 */
#include "widgets/LinkLabel.h"

#include "tests/widgets/WidgetTestSupport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

struct Box {
    QString caption;
    QString text;
};

// Qt calls the URL handler by the name of its slot, so this has to be a QObject with moc data. As
// the class lives in a source file, the .moc file is included at the end.
class UrlReceiver : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class HyperLinkClicks : public testing::Test {
protected:
    void SetUp() override {
        // The replacement is shared by every label and captures this fixture, so TearDown has to
        // remove it before the fixture is destroyed.
        widgets::LinkLabel::setErrorBox(
            [this](QWidget*, const QString& caption, const QString& text) {
                boxes_.push_back({caption, text});
            });
    }
    void TearDown() override { widgets::LinkLabel::setErrorBox(nullptr); }

    std::vector<Box> boxes_;
};

} // namespace

TEST_F(HyperLinkClicks, EmptyAddressWithoutHandlerReportsIt) {
    widgets::LinkLabel link(QStringLiteral("Homepage"), QString());
    QTest::mouseClick(&link, Qt::LeftButton);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, QStringLiteral("Fehler"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Keine URL angegeben!"));
}

TEST_F(HyperLinkClicks, EmptyAddressRunsTheLabelsOwnHandler) {
    widgets::LinkLabel link(QStringLiteral("Bild"), QString());
    // The spy is connected to clicked and thereby counts as the label's own handler, which is why
    // no error box appears this time.
    QSignalSpy clicks(&link, &widgets::LinkLabel::clicked);
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(HyperLinkClicks, AddressThatCannotBeOpenedReportsMissingBrowser) {
    // The offscreen platform has no way to open addresses.
    widgets::LinkLabel link(QStringLiteral("Homepage"), QStringLiteral("https://zorbel.example"));
    QTest::mouseClick(&link, Qt::LeftButton);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, QStringLiteral("Fehler!"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Konnte keinen Internet-Browser finden!"));
}

TEST_F(HyperLinkClicks, AddressIsHandedToTheSystemsOpenAction) {
    UrlReceiver receiver;
    QDesktopServices::setUrlHandler(QStringLiteral("zorbeltest"), &receiver, "open");
    widgets::LinkLabel link(QStringLiteral("Test"), QStringLiteral("zorbeltest://seite"));
    QTest::mouseClick(&link, Qt::LeftButton);
    // The registration is global and points to a local object, so it is taken back before the
    // receiver goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("zorbeltest"));
    ASSERT_EQ(receiver.opened.size(), 1);
    EXPECT_EQ(receiver.opened[0], QUrl(QStringLiteral("zorbeltest://seite")));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(HyperLinkClicks, ReleaseOutsideOrOtherButtonsDoNotOpen) {
    widgets::LinkLabel link(QStringLiteral("Homepage"), QString());
    link.resize(80, 20);
    QTest::mousePress(&link, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // x = 200 lies outside the label, which is 80 pixels wide, so press and release do not make a
    // click.
    QTest::mouseRelease(&link, Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
    QTest::mouseClick(&link, Qt::RightButton);
    // With an empty address and no handler, a click that counted would have raised the error box.
    // No box therefore means no click.
    EXPECT_TRUE(boxes_.empty());
}

TEST(LinkLabelTest, LooksLikeALinkAndTurnsItalicUnderThePointer) {
    widgets::LinkLabel link(QStringLiteral("Homepage"), QStringLiteral("https://zorbel.example"));
    EXPECT_TRUE(link.font().bold());
    EXPECT_TRUE(link.font().underline());
    EXPECT_FALSE(link.font().italic());
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    // The italic font is tied to the pointer alone: entering sets it, leaving takes it back.
    sendEnter(&link);
    EXPECT_TRUE(link.font().italic());
    sendLeave(&link);
    EXPECT_FALSE(link.font().italic());
}

#include "LinkLabelTest.moc"
