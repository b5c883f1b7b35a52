#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <string>
#include <string_view>

namespace Tech::General {

/// Exact float text for stored world data, and small numeric helpers.
class MathUtility {
public:
    /// The float widened to double, its 64 bits as upper-case hex without leading zeros.
    static std::string Float2Hex(float fNum);
    /// Exactly 16 hex digits, or "0"; anything else is an InvalidArgumentError.
    static float Hex2Float(std::string_view hexString);
    /// The population standard deviation; 0 for no values.
    static double StandardDeviation(std::span<const double> values);
    /// In [0, modulus) for a positive modulus; a modulus of 0 returns x.
    static int32_t Modulo(int32_t x, int32_t modulus);
    static float Modulo(float x, float modulus);
};

} // namespace Tech::General

namespace Tech::Vexel {

class MathHelper {
public:
    /// Where the target's projection falls along A to B: 0 at A, 1 at B, not clamped.
    static float GetClosestPositionOnLineSegmentToPoint(const glm::vec3& pointA, const glm::vec3& pointB,
                                                        const glm::vec3& target);
    /// The direction angle of p2 - p1, in [0, 2 pi).
    static float FindAngleInRadianCustomly(const glm::vec2& p1, const glm::vec2& p2);
    /// Degrees wrapped to [0, 360], a negative multiple of 360 giving 360.
    static float UnwrapAngle(float angle);

    static glm::quat QuaternionFromHexString(std::string_view x, std::string_view y, std::string_view z,
                                             std::string_view w);
    static glm::vec2 VectorFromHexStrings(std::string_view x, std::string_view y);
    static glm::vec3 VectorFromHexStrings(std::string_view x, std::string_view y, std::string_view z);
    static glm::vec4 VectorFromHexStrings(std::string_view x, std::string_view y, std::string_view z,
                                          std::string_view w);
};

} // namespace Tech::Vexel
