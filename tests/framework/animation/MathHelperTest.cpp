/*
 * Pins down number conversions and angle helpers by worked values. Floats go to hexadecimal text
 * and back, and the same text form feeds the quaternion reader. Modulo, deviation, angle and
 * projection results are checked at their edge inputs.
 */
#include "framework/animation/MathHelper.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Tech::General::MathUtility;
using Tech::Vexel::MathHelper;

TEST(MathUtility, HexFloatsRoundTripExactly) {
    EXPECT_EQ(MathUtility::Float2Hex(1.0f), "3FF0000000000000");
    EXPECT_EQ(MathUtility::Hex2Float("3FF0000000000000"), 1.0f);
    EXPECT_EQ(MathUtility::Float2Hex(0.0f), "0");
    EXPECT_EQ(MathUtility::Hex2Float("0"), 0.0f);
    try {
        MathUtility::Hex2Float("3FF");
        FAIL();
    } catch (const Engine::InvalidArgumentError& e) {
        EXPECT_TRUE(std::string(e.what()).ends_with("3FF"));
    }
    EXPECT_THROW(MathUtility::Hex2Float("ZZZZZZZZZZZZZZZZ"), Engine::InvalidArgumentError);
    // Bits are compared because -0.0f == 0.0f would hide a lost sign.
    for (float f : {-0.0f, 0.1f, -123.456f, 1e-38f, 3.4e38f, std::numeric_limits<float>::denorm_min()})
        EXPECT_EQ(std::bit_cast<uint32_t>(MathUtility::Hex2Float(MathUtility::Float2Hex(f))),
                  std::bit_cast<uint32_t>(f));
}

TEST(MathUtility, ModuloAndDeviation) {
    EXPECT_EQ(MathUtility::Modulo(-1, 3), 2);
    EXPECT_EQ(MathUtility::Modulo(7, 3), 1);
    EXPECT_EQ(MathUtility::Modulo(5, 0), 5);
    EXPECT_FLOAT_EQ(MathUtility::Modulo(-0.5f, 2.0f), 1.5f);
    // The mean is 5 and the squared differences sum to 32; dividing by all 8 values gives 4, whose
    // root is 2.
    double values[] = {2, 4, 4, 4, 5, 5, 7, 9};
    EXPECT_DOUBLE_EQ(MathUtility::StandardDeviation(values), 2.0);
    EXPECT_EQ(MathUtility::StandardDeviation({}), 0.0);
}

TEST(MathHelper, AnglesAndProjections) {
    EXPECT_FLOAT_EQ(MathHelper::UnwrapAngle(-90), 270);
    EXPECT_FLOAT_EQ(MathHelper::UnwrapAngle(720), 0);
    EXPECT_FLOAT_EQ(MathHelper::UnwrapAngle(-360), 360);
    EXPECT_FLOAT_EQ(MathHelper::FindAngleInRadianCustomly({0, 0}, {0, -1}), 4.712389f);
    EXPECT_FLOAT_EQ(MathHelper::FindAngleInRadianCustomly({0, 0}, {-1, 0}), 3.1415927f);
    EXPECT_FLOAT_EQ(MathHelper::FindAngleInRadianCustomly({0, 0}, {1, 1}), 0.7853982f);
    // The result is a fraction of the segment and is not clamped: x 3 over length 2 gives 1.5.
    EXPECT_FLOAT_EQ(MathHelper::GetClosestPositionOnLineSegmentToPoint({0, 0, 0}, {2, 0, 0}, {3, 1, 0}),
                    1.5f);
    // Parts go in as x, y, z, w, whereas glm::quat takes w first.
    auto q = MathHelper::QuaternionFromHexString("0", "0", "0", "3FF0000000000000");
    EXPECT_EQ(q, glm::quat(1, 0, 0, 0));
}
