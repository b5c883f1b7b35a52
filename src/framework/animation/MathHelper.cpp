/*
 * Provides number helpers: an exact text form for floats as hexadecimal bits, standard deviation,
 * wrapping remainders and some plane and angle geometry. The quaternion and vector readers build
 * on Hex2Float and pass on its exception for malformed text. Nothing here keeps state.
 */
#include "framework/animation/MathHelper.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdlib>

namespace Tech::General {

// Writes the bits of the value widened to double, so 1.0f gives 3FF0000000000000. There is no
// padding, and positive zero comes out as the single digit 0.
std::string MathUtility::Float2Hex(float fNum) {
    return fmt::format("{:X}", std::bit_cast<uint64_t>(static_cast<double>(fNum)));
}

float MathUtility::Hex2Float(std::string_view hexString) {
    // The one short form accepted, matching what Float2Hex writes for zero.
    if (hexString == "0")
        return 0.0f;
    if (hexString.size() != 16)
        throw Engine::InvalidArgumentError("input was not a valid hexstring: " + std::string(hexString));
    uint64_t bits = 0;
    for (char c : hexString) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                           : -1;
        if (digit < 0)
            throw Engine::InvalidArgumentError("input was not a valid hexstring: " + std::string(hexString));
        // Each digit adds four bits from the top down; sixteen digits fill the 64 bits exactly, so
        // nothing is shifted out.
        bits = (bits << 4) | static_cast<uint64_t>(digit);
    }
    return static_cast<float>(std::bit_cast<double>(bits));
}

double MathUtility::StandardDeviation(std::span<const double> values) {
    if (values.empty())
        return 0;
    double mean = 0;
    for (double v : values)
        mean += v;
    mean /= static_cast<double>(values.size());
    double sum = 0;
    for (double v : values)
        sum += (v - mean) * (v - mean);
    // Divides by the full count, not by one less: 2 and 4 have mean 3 and give 1.
    return std::sqrt(sum / static_cast<double>(values.size()));
}

int32_t MathUtility::Modulo(int32_t x, int32_t modulus) {
    // An integer remainder by zero is undefined, so x is returned unchanged.
    if (modulus == 0)
        return x;
    int32_t r = x % modulus;
    // C++ remainders take the sign of x; for a positive modulus this moves them into range, so -1
    // with modulus 5 gives 4.
    return r < 0 ? r + modulus : r;
}

// Unlike the integer form, a zero modulus gives NaN.
float MathUtility::Modulo(float x, float modulus) {
    float r = std::fmod(x, modulus);
    return r < 0 ? r + modulus : r;
}

} // namespace Tech::General

namespace Tech::Vexel {

using General::MathUtility;

// Returns the fraction along a to b, not a position, and does not limit it to the segment. For a =
// (0,0,0), b = (4,0,0) and target (1,2,0) it is 4 / 16 = 0.25. The points a and b must differ,
// since the divisor is their squared distance.
float MathHelper::GetClosestPositionOnLineSegmentToPoint(const glm::vec3& a, const glm::vec3& b,
                                                         const glm::vec3& target) {
    glm::vec3 ab = b - a;
    return glm::dot(ab, target - a) / glm::dot(ab, ab);
}

float MathHelper::FindAngleInRadianCustomly(const glm::vec2& p1, const glm::vec2& p2) {
    constexpr float HalfPi = 1.5707964f, Pi = 3.1415927f, ThreeHalvesPi = 4.712389f;
    glm::vec2 d = p2 - p1;
    // The asin gives only the acute angle to the x axis; the signs of d then choose the quadrant.
    // For d = (1, -1) that is a quarter of pi, turned into seven quarters. The points must differ.
    float a = std::asin(std::fabs(d.y) / glm::length(d));
    if (d.x >= 0 && d.y >= 0)
        return a;
    if (d.x >= 0)
        return (HalfPi - a) + ThreeHalvesPi;
    if (d.y >= 0)
        return (HalfPi - a) + HalfPi;
    return Pi + a;
}

float MathHelper::UnwrapAngle(float angle) {
    if (angle >= 0)
        return std::fmod(angle, 360.0f);
    // Turns -90 into 270; this branch yields values above 0 and up to 360.
    return 360.0f - std::fmod(-angle, 360.0f);
}

glm::quat MathHelper::QuaternionFromHexString(std::string_view x, std::string_view y, std::string_view z,
                                              std::string_view w) {
    // The glm constructor takes w first, unlike the parameter order here.
    return glm::quat(MathUtility::Hex2Float(w), MathUtility::Hex2Float(x), MathUtility::Hex2Float(y),
                     MathUtility::Hex2Float(z));
}

glm::vec2 MathHelper::VectorFromHexStrings(std::string_view x, std::string_view y) {
    return {MathUtility::Hex2Float(x), MathUtility::Hex2Float(y)};
}

glm::vec3 MathHelper::VectorFromHexStrings(std::string_view x, std::string_view y, std::string_view z) {
    return {MathUtility::Hex2Float(x), MathUtility::Hex2Float(y), MathUtility::Hex2Float(z)};
}

glm::vec4 MathHelper::VectorFromHexStrings(std::string_view x, std::string_view y, std::string_view z,
                                           std::string_view w) {
    return {MathUtility::Hex2Float(x), MathUtility::Hex2Float(y), MathUtility::Hex2Float(z),
            MathUtility::Hex2Float(w)};
}

} // namespace Tech::Vexel
