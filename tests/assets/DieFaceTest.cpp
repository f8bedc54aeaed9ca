/*
 * Checks the six die faces by counting the dark spots in the painted picture, and checks that
 * other numbers give a null image. The parameterised test runs once for each face, while the plain
 * tests compare the faces with each other.
 */
#include "game/assets/artwork/Artwork.h"
#include "tests/assets/ImageChecks.h"

#include <gtest/gtest.h>

using namespace zorbel::assets::artwork;

class DieFaceTest : public testing::TestWithParam<int> {};

TEST_P(DieFaceTest, ShowsItsNumberOfPipsOnAnOpaqueDieWithTransparentCorners) {
    const int pips = GetParam();
    const QImage face = zorbel::assets::artwork::dieFace(pips);
    ASSERT_EQ(face.size(),
              QSize(zorbel::assets::artwork::kDieFaceSize, zorbel::assets::artwork::kDieFaceSize));
    EXPECT_TRUE(face.hasAlphaChannel());
    // The helper counts connected dark areas of at least 20 pixels, so pips that touched would
    // count as one and fail here.
    EXPECT_EQ(imagechecks::darkBlobs(face), pips);
    EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(face.pixel(zorbel::assets::artwork::kDieFaceSize - 1, 0)), 0);
    EXPECT_EQ(qAlpha(face.pixel(0, zorbel::assets::artwork::kDieFaceSize - 1)), 0);
    // The die itself covers most of the picture.
    EXPECT_GT(imagechecks::opaqueShare(face), 0.7);
}

// Range leaves out its end, so this runs 1 to 6.
INSTANTIATE_TEST_SUITE_P(AllFaces, DieFaceTest, testing::Range(1, 7));

TEST(DieFace, EveryFaceLooksDifferent) {
    // Starting b above a visits each of the 15 pairs once.
    for (int a = 1; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b)
            EXPECT_NE(zorbel::assets::artwork::dieFace(a), zorbel::assets::artwork::dieFace(b))
                << a << " and " << b;
}

TEST(DieFace, NumbersOutsideOneToSixGiveNoPicture) {
    for (int pips : {-1, 0, 7, 100})
        EXPECT_TRUE(zorbel::assets::artwork::dieFace(pips).isNull()) << pips;
}
