/*
 * Checks how several widgets paint by drawing them into an image with render() and comparing
 * single pixels. That image starts out transparent, so an alpha of 0 means that nothing was
 * painted there. Static helpers such as bandColour() and Button::outline() are also tested alone,
 * with numbers worked out by hand. Each test builds its own widgets, so no state passes from one
 * to the next.
 */
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/TexturedPanel.h"
#include "widgets/VerticalTitle.h"

#include <QLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(VerticalTitleTest, BandColoursRunFromTheBackgroundColourTowardsBlack) {
    const QColor background(0x80, 0x40, 0xFF);
    EXPECT_EQ(widgets::VerticalTitle::bandColour(background, 0, 64), background);
    // 0x80 * 32 / 64 = 64; 0x40 * 48 / 64 = 48; 255 * 63 / 64 = 251.02 -> 251 ... round to even
    EXPECT_EQ(widgets::VerticalTitle::bandColour(background, 32, 64), QColor(64, 32, 128));
    // The last of 64 bands keeps 1/64 of each channel, 0x80 / 64 = 2, so the gradient ends just
    // short of black.
    EXPECT_EQ(widgets::VerticalTitle::bandColour(QColor(0x80, 0x80, 0x80), 63, 64),
              QColor(2, 2, 2));
    // 5 * 1 / 2 = 2.5 rounds to the even 2; 7 * 1 / 2 = 3.5 rounds to 4
    EXPECT_EQ(widgets::VerticalTitle::bandColour(QColor(5, 7, 0), 1, 2), QColor(2, 4, 0));

    // Height 120 gives 120 / 3 = 40 bands, height 300 stops at 64 instead of reaching 100, and 2
    // rows hold no whole band.
    EXPECT_EQ(widgets::VerticalTitle::bandCount(300), 64);
    EXPECT_EQ(widgets::VerticalTitle::bandCount(120), 40);
    EXPECT_EQ(widgets::VerticalTitle::bandCount(2), 0);
}

TEST(VerticalTitleTest, PaintsTheGradientBandsRowByRow) {
    widgets::VerticalTitle strip;
    // A space leaves no glyph on the strip, so the sampled pixels show the bands alone.
    strip.setCaption(QStringLiteral(" "));
    strip.resize(strip.width(), 120); // 40 bands of 3 rows
    const QColor background(0x80, 0x80, 0x80);
    const QImage image = render(strip);
    for (const int band : {0, 1, 20, 39}) {
        // Samples the first and last row of the band, so a shift by one row fails; band 20 covers
        // rows 60 to 62.
        for (const int row : {band * 3, band * 3 + 2})
            EXPECT_EQ(pixel(image, 0, row),
                      widgets::VerticalTitle::bandColour(background, band, 40))
                << row;
    }
    // Row 110 would lie in band 36 and be almost black if the gradient were still drawn.
    strip.setGradient(false);
    EXPECT_EQ(pixel(render(strip), 0, 110), background);
}

TEST(VerticalTitleTest, WidthIsTheTextHeightAndCaptionFallsBackToTheName) {
    QWidget dialog;
    dialog.resize(400, 300);
    auto* strip = new widgets::VerticalTitle(&dialog);
    strip->setObjectName(QStringLiteral("dialogTitle"));
    EXPECT_EQ(strip->shownCaption(), QStringLiteral("dialogTitle"));
    EXPECT_EQ(strip->width(), QFontMetrics(strip->rotatedFont()).height());
    EXPECT_EQ(strip->rotatedFont().weight(), QFont::ExtraLight);
    // Docked to the parent's left edge at full height.
    dialog.show();
    EXPECT_EQ(strip->geometry(), QRect(0, 0, strip->width(), 300));
    dialog.resize(400, 350);
    EXPECT_EQ(strip->height(), 350);

    QFont bold(QStringLiteral("Arial"), 12);
    bold.setBold(true);
    strip->setFont(bold);
    EXPECT_EQ(strip->rotatedFont().weight(), QFont::ExtraBold);
    EXPECT_EQ(strip->width(), QFontMetrics(strip->rotatedFont()).height());
}

TEST(VerticalTitleTest, CaptionStartsAtTheBottomAndRunsUpwards) {
    widgets::VerticalTitle strip;
    strip.setGradient(false);
    strip.setBackgroundColour(Qt::black);
    strip.setFontColour(Qt::white);
    strip.setCaption(QStringLiteral("MMMMMM"));
    strip.resize(strip.width(), 400);
    const QImage image = render(strip);
    // Counts bright pixels, not rows, from row "from" up to but not including row "to". Red alone
    // is enough because the text is white on black.
    const auto litRows = [&](int from, int to) {
        int lit = 0;
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < image.width(); ++x)
                lit += pixel(image, x, y).red() > 128 ? 1 : 0;
        }
        return lit;
    };
    // The text is turned, so its advance is measured along the height. With an advance of 90, rows
    // 310 to 399 must hold text and rows 0 to 307 none; the two rows between are left unchecked.
    const int textWidth = QFontMetrics(strip.rotatedFont()).horizontalAdvance(strip.caption());
    EXPECT_GT(litRows(400 - textWidth, 400), 0);
    EXPECT_EQ(litRows(0, 400 - textWidth - 2), 0);
}

TEST(ButtonTest, CapsuleFitsInsideTheBounds) {
    widgets::Button button;
    button.setColour(QColor(0, 0xFF, 0));
    const QImage image = render(button);
    const int w = button.width();
    const int h = button.height();
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_EQ(pixel(image, corner.x(), corner.y()).alpha(), 0)
            << corner.x() << "," << corner.y();
    // The ends reach to within two pixels of the sides.
    EXPECT_EQ(pixel(image, 0, h / 2).alpha(), 0);
    EXPECT_EQ(pixel(image, w - 1, h / 2).alpha(), 0);
    EXPECT_EQ(pixel(image, 3, h / 2), QColor(Qt::black));
    EXPECT_EQ(pixel(image, w - 4, h / 2), QColor(Qt::black));
    // The outline runs along the top and bottom edges; the face fills the inside.
    EXPECT_EQ(pixel(image, w / 2, 0), QColor(Qt::black));
    EXPECT_EQ(pixel(image, w / 2, h - 1), QColor(Qt::black));
    const QColor face = pixel(image, w / 2, h - 6);
    // Red and blue are both 0 in the button colour, so shading that treats the channels alike
    // keeps them equal; the wide limits below leave room for it.
    EXPECT_EQ(face.red(), face.blue());
    EXPECT_GT(face.green(), 180);
    EXPECT_LT(face.red(), 40);
}

TEST(ButtonTest, DisabledFaceIsSilver) {
    widgets::Button button;
    button.setEnabled(false);
    const QColor face = pixel(render(button), button.width() / 2, button.height() - 6);
    // 0xC0 is 192, so the channel may lie between 167 and 217, while equal channels keep the face
    // grey.
    EXPECT_NEAR(face.red(), 0xC0, 25);
    EXPECT_EQ(face.red(), face.green());
    EXPECT_EQ(face.green(), face.blue());
}

TEST(ButtonTest, OutlineFollowsTheBezierCapsule) {
    const QPainterPath path = widgets::Button::outline(QSizeF(120, 22));
    EXPECT_EQ(path.boundingRect(), QRectF(2, 0, 116, 22));
    EXPECT_TRUE(path.contains(QPointF(60, 11)));
    EXPECT_TRUE(path.contains(QPointF(4, 11)));
    EXPECT_FALSE(path.contains(QPointF(1, 11)));
    // This point is within the bounding rectangle but outside the rounded end.
    EXPECT_FALSE(path.contains(QPointF(3, 1)));
}

TEST(CheckBoxTest, DrawsTheMarkBoxAndLeavesTheRestTransparent) {
    widgets::CheckBox box;
    const QImage unchecked = render(box);
    box.setChecked(true);
    const QImage checked = render(box);
    EXPECT_NE(unchecked.copy(2, 2, 14, 13), checked.copy(2, 2, 14, 13));
    EXPECT_EQ(unchecked.copy(2, 2, 14, 13).size(), QSize(14, 13));
    EXPECT_EQ(pixel(checked, 0, 0).alpha(), 0);
    EXPECT_EQ(pixel(checked, 19, 16).alpha(), 0);
}

TEST(TexturedPanelTest, TilesOverlapByOnePixelAndTheBorderIsDrawn) {
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::green);
    for (int i = 0; i < 4; ++i) {
        tile.setPixel(3, i, qRgb(255, 0, 0)); // last column: hidden under the next copy
        tile.setPixel(i, 3, qRgb(255, 0, 0));
    }
    widgets::TexturedPanel panel;
    panel.resize(30, 30);
    panel.setTexture(QPixmap::fromImage(tile));
    QImage image = render(panel);
    // Copies start every 3 pixels, so (3, 3) is the first pixel of the second copy in both
    // directions and hides the red corner of the first.
    EXPECT_EQ(pixel(image, 3, 3), QColor(Qt::green));
    EXPECT_EQ(pixel(image, 6, 10), QColor(Qt::green));

    panel.setBorder(true);
    panel.setBorderWidth(3);
    panel.setBorderColour(Qt::blue);
    image = render(panel);
    // A border of 3 takes pixels 0 to 2 and 27 to 29. The points include its innermost column and
    // row, and (3, 15) below is just inside it.
    for (const QPoint p : {QPoint(0, 0), QPoint(2, 15), QPoint(29, 29), QPoint(15, 27)})
        EXPECT_EQ(pixel(image, p.x(), p.y()), QColor(Qt::blue)) << p.x() << "," << p.y();
    EXPECT_EQ(pixel(image, 3, 15), QColor(Qt::green));
}
