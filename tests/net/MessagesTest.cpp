/*
 * Checks how messages between copies of the game are packed and unpacked, and which ones are
 * refused. Text, numbers and pictures are each tried with input that is accepted and with input
 * that breaks a rule. Pictures are covered in two layers: the framing around the raw bytes, then
 * the JPEG data inside, which is encoded and decoded again before damaged, oversized and many-scan
 * data is tried.
 */
#include "game/net/Messages.h"

#include "game/display/pictures/JpegCodec.h"
#include "game/net/PictureWire.h"
#include "tests/pictures/JpegCrafting.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace zorbel;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The braces pick the iterator-range constructor, so each char becomes one byte and zeros inside a
// JPEG are kept.
Bytes bytesOf(const QByteArray& data) {
    return {data.begin(), data.end()};
}

TEST(MessagesTest, TextIsTakenOnlyWithItsZeroInsideTheDeclaredLength) {
    struct Case {
        Bytes message;
        std::optional<std::string> text;
    };
    // Byte 0 is the code, bytes 1 to 4 the length with the low byte first, then the text. The
    // length counts the closing zero: "Anna" needs 5, and the last zero of the first row lies
    // beyond it. Length 1 is a valid empty text, which differs from no text at all.
    const Case cases[] = {
        {{3, 5, 0, 0, 0, 'A', 'n', 'n', 'a', 0, 0}, "Anna"},
        {{56, 2, 0, 0, 0, '3', 0, 0}, "3"},
        {{3, 1, 0, 0, 0, 0, 0}, ""},
        {{3, 4, 0, 0, 0, 'A', 'n', 'n', 'a', 0, 0}, std::nullopt}, // zero outside
        {{3, 0xFF, 0xFF, 0xFF, 0xFF, 'A', 0}, std::nullopt},       // length too long
        {{3, 0, 0, 0, 0, 'A', 0}, std::nullopt},                   // no length
        {{3, 9, 0, 0, 0, 'A', 'n', 'n', 'a', 0}, std::nullopt},    // beyond the end
        {{21}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zorbel::net::messageText(c.message), c.text) << testing::PrintToString(c.message);
}

TEST(MessagesTest, PictureDataMustFitTheMessage) {
    const Bytes data = {1, 2, 3};
    const Bytes message = zorbel::net::pictureMessage(69, data);
    // Six bytes precede the data: the code, four length bytes and a zero. The length counts the
    // data alone, so 4 with three data bytes is refused below.
    EXPECT_EQ(message, (Bytes{69, 3, 0, 0, 0, 0, 1, 2, 3}));
    const auto picture = zorbel::net::messagePicture(message);
    ASSERT_TRUE(picture);
    EXPECT_EQ(Bytes(picture->begin(), picture->end()), data);
    EXPECT_FALSE(zorbel::net::messagePicture({69, 4, 0, 0, 0, 0, 1, 2, 3}));
    EXPECT_FALSE(zorbel::net::messagePicture({69, 0, 0, 0}));
    // A picture message without data still yields a value, an empty one, while a refused message
    // yields none.
    EXPECT_TRUE(zorbel::net::messagePicture(zorbel::net::pictureMessage(13, {}))->empty());
}

TEST(MessagesTest, NumbersAreDecimalDigitsInRange) {
    EXPECT_EQ(zorbel::net::parseNumber("4", 1, 6), 4);
    EXPECT_EQ(zorbel::net::parseNumber("0", 0, 3), 0);
    // "7" fails only by the range and the ten nines do not fit a 32-bit int; the others are not
    // plain digits.
    for (const char* bad : {"", "7", "-1", "+2", " 2", "2 ", "1x", "0x1", "9999999999"})
        EXPECT_FALSE(zorbel::net::parseNumber(bad, 0, 6)) << bad;
}

TEST(MessagesTest, PicturesCrossAsJpegAndBadOnesAreRefused) {
    zorbel::core::PlayerPicture picture;
    picture.width = 100;
    picture.height = 100;
    // Red is twice x and green twice y, at most 198, so the pixel at (50, 50) has red 100. JPEG is
    // lossy, hence the tolerance of 8 below.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            picture.pixels.push_back(0xFF000000u | (x * 2u) << 16 | (y * 2u) << 8);
    const Bytes jpeg = zorbel::net::encodePicture(&picture);
    ASSERT_GT(jpeg.size(), 100u);
    const auto decoded = zorbel::net::decodePicture(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 100);
    EXPECT_EQ(decoded->height, 100);
    EXPECT_NEAR(int(decoded->pixels[50 * 100 + 50] >> 16 & 0xFF), 100, 8);

    EXPECT_TRUE(zorbel::net::encodePicture(nullptr).empty());
    EXPECT_FALSE(zorbel::net::decodePicture({}));
    EXPECT_FALSE(zorbel::net::decodePicture(Bytes(500, 0x42)));
    Bytes truncated(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2));
    EXPECT_FALSE(zorbel::net::decodePicture(truncated));
    // A frame header announcing 32767 x 32767 pixels is refused before any decoding.
    EXPECT_FALSE(zorbel::net::decodePicture(
        Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0x7F, 0xFF, 0x7F, 0xFF, 3}));
    Bytes large = jpeg;
    // The search starts behind the two-byte start marker. From the frame marker FF C0, two length
    // bytes and one precision byte lead to the height at offset 5; 100 is 0x0064, so 0x7F in its
    // high byte makes 0x7F64.
    for (std::size_t i = 2; i + 9 < large.size(); ++i) {
        if (large[i] == 0xFF && large[i + 1] == 0xC0) {
            large[i + 5] = 0x7F; // height 32612
            break;
        }
    }
    EXPECT_FALSE(zorbel::net::decodePicture(large));
}

// Messages 69 and 13-16 carry a picture from a peer. A marker without a length field once hid the
// real frame size from the pre-check, and a 600-byte message made the copy decode 10000 x 10000
// pixels; libjpeg now reads the size itself and refuses before decompressing.
TEST(MessagesTest, PicturesBeyondTheWireLimitsAreRefused) {
    EXPECT_FALSE(zorbel::net::decodePicture(bytesOf(jpegWithHiddenFrameSize(10000, 10000))));
    // One pixel too many on either side is enough for a refusal, while the full 1024 x 1024 square
    // below passes.
    EXPECT_FALSE(zorbel::net::decodePicture(bytesOf(jpegWithHiddenFrameSize(1025, 1024))));
    EXPECT_FALSE(zorbel::net::decodePicture(bytesOf(jpegWithHiddenFrameSize(1024, 1025))));
    QImage square(1024, 1024, QImage::Format_RGB32);
    square.fill(Qt::magenta);
    const auto largest =
        zorbel::net::decodePicture(bytesOf(zorbel::display::pictures::encodeJpeg(square, 80)));
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->width, 1024);

    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QPainter(&image).fillRect(20, 20, 50, 50, Qt::yellow);
    // Both files hold the same small image, so only the number of scans can decide between them.
    EXPECT_TRUE(zorbel::net::decodePicture(bytesOf(progressiveJpeg(image, 3))));  // 10 scans
    EXPECT_FALSE(zorbel::net::decodePicture(bytesOf(progressiveJpeg(image, 6)))); // 19 scans
}

} // namespace
