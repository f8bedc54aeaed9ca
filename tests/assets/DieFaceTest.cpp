#include "tests/assets/ImageChecks.h"
#include "game/assets/artwork/Artwork.h"

#include <gtest/gtest.h>

using namespace zorbel::artwork;

class DieFaceTest : public testing::TestWithParam<int> {};

TEST_P(DieFaceTest, ShowsItsNumberOfPipsOnAnOpaqueDieWithTransparentCorners) {
    const int pips = GetParam();
    const QImage face = dieFace(pips);
    ASSERT_EQ(face.size(), QSize(kDieFaceSize, kDieFaceSize));
    EXPECT_TRUE(face.hasAlphaChannel());
    EXPECT_EQ(imagechecks::darkBlobs(face), pips);
    EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(face.pixel(kDieFaceSize - 1, 0)), 0);
    EXPECT_EQ(qAlpha(face.pixel(0, kDieFaceSize - 1)), 0);
    // The die itself covers most of the picture.
    EXPECT_GT(imagechecks::opaqueShare(face), 0.7);
}

INSTANTIATE_TEST_SUITE_P(AllFaces, DieFaceTest, testing::Range(1, 7));

TEST(DieFace, EveryFaceLooksDifferent) {
    for (int a = 1; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b)
            EXPECT_NE(dieFace(a), dieFace(b)) << a << " and " << b;
}

TEST(DieFace, NumbersOutsideOneToSixGiveNoPicture) {
    for (int pips : {-1, 0, 7, 100})
        EXPECT_TRUE(dieFace(pips).isNull()) << pips;
}
