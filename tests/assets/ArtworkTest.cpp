/*
 * Checks painted pictures by measuring them, not by comparing them with stored reference images.
 * The tests ask the artwork functions for a picture in memory and then look at its size, its
 * alpha, its grey values or its equality with another picture, partly through the helpers in
 * imagechecks. Where pixels are read at fixed places, the size is asserted first, so that a wrong
 * size ends the test before a read can fall outside the picture. The tests share no state and can
 * run in any order.
 */
#include "game/assets/artwork/Artwork.h"

#include "tests/assets/ImageChecks.h"

#include <gtest/gtest.h>
#include <set>

using namespace zorbel::assets::artwork;

namespace {

// Cuts out a strip one pixel wide that is an image of its own, so two columns can be compared with
// the == of QImage, which looks at size and pixels.
QImage column(const QImage& image, int x) {
    return image.copy(x, 0, 1, image.height());
}
QImage row(const QImage& image, int y) {
    return image.copy(0, y, image.width(), 1);
}

} // namespace

TEST(ToolButtonImages, FitTheStripAndShowAShapeOnATransparentGround) {
    for (zorbel::assets::artwork::ToolButton button : zorbel::assets::artwork::kAllToolButtons)
        for (zorbel::assets::artwork::ToolButtonLook look :
             {zorbel::assets::artwork::ToolButtonLook::Hover,
              zorbel::assets::artwork::ToolButtonLook::Idle}) {
            // The trace gives the number of the button only, so a failure that depends on the look
            // has to be told apart by the picture itself.
            SCOPED_TRACE(static_cast<int>(button));
            const QImage image = toolButtonImage(button, look);
            ASSERT_EQ(image.size(), QSize(zorbel::assets::artwork::kToolButtonImageSize,
                                          zorbel::assets::artwork::kToolButtonImageSize));
            EXPECT_TRUE(image.hasAlphaChannel());
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            // Only pixels with an alpha of at least 200, the helper's default, count here, so a
            // faint glow or soft edge does not help a picture past the 30 percent.
            EXPECT_GT(imagechecks::opaqueShare(image), 0.3);
            // ToolStripButton keys opaque white out of its pictures.
            EXPECT_FALSE(imagechecks::hasOpaqueWhite(image));
        }
}

TEST(ToolButtonImages, AreAllDifferent) {
    // Equal pictures collapse into one entry, so a single repeated picture makes the set one
    // smaller than the list of buttons. QByteArray copies the bytes, which lets them outlive the
    // image of each round.
    std::set<QByteArray> seen;
    for (zorbel::assets::artwork::ToolButton button : zorbel::assets::artwork::kAllToolButtons) {
        const QImage image = toolButtonImage(button);
        seen.insert(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), std::size(zorbel::assets::artwork::kAllToolButtons));
}

TEST(ToolButtonImages, IdleLookKeepsTheShapeButIsCalmer) {
    for (zorbel::assets::artwork::ToolButton button : zorbel::assets::artwork::kAllToolButtons) {
        const QImage hover =
            toolButtonImage(button, zorbel::assets::artwork::ToolButtonLook::Hover);
        const QImage idle = toolButtonImage(button, zorbel::assets::artwork::ToolButtonLook::Idle);
        // Alpha8 keeps the alpha and drops the colours, so this compares the outlines alone.
        // Together with the inequality below it means that the two looks may differ in colour but
        // not in shape.
        EXPECT_EQ(hover.convertToFormat(QImage::Format_Alpha8),
                  idle.convertToFormat(QImage::Format_Alpha8));
        EXPECT_NE(hover, idle);
    }
}

TEST(ToolButtonImages, CanBePaintedLarger) {
    EXPECT_EQ(toolButtonImage(zorbel::assets::artwork::ToolButton::Help,
                              zorbel::assets::artwork::ToolButtonLook::Hover, 64)
                  .size(),
              QSize(64, 64));
}

TEST(SeatIcons, AreSquareDistinctAndSolidInTheMiddle) {
    const QImage remote = seatIcon(zorbel::assets::artwork::SeatIcon::Remote);
    const QImage computer = seatIcon(zorbel::assets::artwork::SeatIcon::Computer);
    for (const QImage& icon : {remote, computer}) {
        ASSERT_EQ(icon.size(), QSize(zorbel::assets::artwork::kSeatIconSize,
                                     zorbel::assets::artwork::kSeatIconSize));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        // The centre must be fully opaque, 255 and not merely above a threshold, while the corner
        // must be fully clear.
        EXPECT_EQ(qAlpha(icon.pixel(zorbel::assets::artwork::kSeatIconSize / 2,
                                    zorbel::assets::artwork::kSeatIconSize / 2)),
                  255);
        EXPECT_GT(imagechecks::opaqueShare(icon), 0.4);
    }
    EXPECT_NE(remote, computer);
    EXPECT_EQ(seatIcon(zorbel::assets::artwork::SeatIcon::Computer, 44).size(), QSize(44, 44));
}

TEST(StripGradient, IsOpaqueRunsFromLightToDarkAndTilesSideways) {
    const QImage strip = zorbel::assets::artwork::stripGradient();
    ASSERT_EQ(strip.size(), QSize(256, zorbel::assets::artwork::kStripHeight));
    EXPECT_FALSE(strip.hasAlphaChannel());
    // Comparing every column with the first one proves that the strip varies only from top to
    // bottom, so copies laid side by side show no seam. The assertion stops at the first column
    // that differs and prints its number.
    for (int x = 1; x < strip.width(); ++x)
        ASSERT_EQ(column(strip, x), column(strip, 0)) << x;
    // Both bands are five rows high and keep two rows away from the edge: the upper one covers
    // rows 2 to 6, the lower one ends at kStripHeight - 3. Border lines in the outermost two rows
    // therefore do not disturb the comparison.
    EXPECT_GT(
        imagechecks::meanGrey(strip, QRect(0, 2, 256, 5)),
        imagechecks::meanGrey(strip, QRect(0, zorbel::assets::artwork::kStripHeight - 7, 256, 5)));
    EXPECT_EQ(zorbel::assets::artwork::stripGradient(QSize(300, 77)).size(), QSize(300, 77));
}

TEST(Textures, AreOpaqueTexturedAndRepeatTheirFirstRowAndColumn) {
    for (zorbel::assets::artwork::Texture kind :
         {zorbel::assets::artwork::Texture::Parchment, zorbel::assets::artwork::Texture::Wood,
          zorbel::assets::artwork::Texture::Felt}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const QImage tile = texture(kind);
        ASSERT_EQ(tile.size(), QSize(zorbel::assets::artwork::kTextureTileSize,
                                     zorbel::assets::artwork::kTextureTileSize));
        EXPECT_FALSE(tile.hasAlphaChannel());
        // The last column and row must equal the first ones, so that the picture carries on
        // without a jump where two tiles meet.
        EXPECT_EQ(column(tile, zorbel::assets::artwork::kTextureTileSize - 1), column(tile, 0));
        EXPECT_EQ(row(tile, zorbel::assets::artwork::kTextureTileSize - 1), row(tile, 0));
        // A flat tile would have a spread of 0, so this demands visible grain.
        EXPECT_GT(imagechecks::greySpread(tile), 3.0);
    }
    EXPECT_NE(texture(zorbel::assets::artwork::Texture::Parchment),
              texture(zorbel::assets::artwork::Texture::Wood));
    EXPECT_NE(texture(zorbel::assets::artwork::Texture::Wood),
              texture(zorbel::assets::artwork::Texture::Felt));
}

TEST(DiceDialogBackground, IsOpaqueWithALightPromptAreaAndADarkerTray) {
    const QImage background = zorbel::assets::artwork::diceDialogBackground();
    ASSERT_EQ(background.size(), zorbel::assets::artwork::kDiceDialogSize);
    EXPECT_FALSE(background.hasAlphaChannel());
    // The black bold prompt starts at 144, 16 and must stay readable.
    const double prompt = imagechecks::meanGrey(background, QRect(144, 14, 220, 26));
    // The tray is judged relative to the prompt area: with a prompt mean of 200 the tray must stay
    // below 140. Changing the brightness of one area can thus break the check on the other.
    EXPECT_GT(prompt, 190);
    EXPECT_LT(imagechecks::meanGrey(background, QRect(390, 32, 100, 100)), prompt - 60);
}

TEST(ProgramIcon, ComesInEveryCommonSize) {
    for (int size : {16, 32, 48, 256}) {
        const QImage icon = zorbel::assets::artwork::programIconImage(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_GT(imagechecks::opaqueShare(icon), 0.7);
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    }
    // The icon object is checked apart from the single images, since it could leave out a size
    // that programIconImage can paint.
    const QList<QSize> sizes = zorbel::assets::artwork::programIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
}

// Pictures may end up in a ToolStripButton, which keys opaque white out.
TEST(Artwork, NoPictureUsesPureWhite) {
    const QImage pictures[] = {seatIcon(zorbel::assets::artwork::SeatIcon::Remote),
                               seatIcon(zorbel::assets::artwork::SeatIcon::Computer),
                               zorbel::assets::artwork::dieFace(5),
                               zorbel::assets::artwork::programIconImage(64),
                               zorbel::assets::artwork::stripGradient(),
                               texture(zorbel::assets::artwork::Texture::Parchment),
                               zorbel::assets::artwork::diceDialogBackground()};
    for (const QImage& picture : pictures)
        EXPECT_FALSE(imagechecks::hasOpaqueWhite(picture));
}

TEST(Artwork, PaintsTheSamePictureEveryTime) {
    // Each line paints twice and compares, so any random grain in a picture must start from the
    // same state on every call.
    EXPECT_EQ(zorbel::assets::artwork::dieFace(4), zorbel::assets::artwork::dieFace(4));
    EXPECT_EQ(texture(zorbel::assets::artwork::Texture::Wood),
              texture(zorbel::assets::artwork::Texture::Wood));
    EXPECT_EQ(zorbel::assets::artwork::diceDialogBackground(),
              zorbel::assets::artwork::diceDialogBackground());
    EXPECT_EQ(toolButtonImage(zorbel::assets::artwork::ToolButton::NewGame),
              toolButtonImage(zorbel::assets::artwork::ToolButton::NewGame));
}
