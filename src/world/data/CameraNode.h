#pragma once

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace Tech::General {
class CodeFileWriter;
}

namespace Client::EditorWorldData {

/// A rotation and field-of-view key at one time along a spline camera's spline.
struct CameraNode {
    std::string Name = "New Node";
    float SplineTime = 0;
    float FieldOfView = 0;
    glm::quat Rotation{1, 0, 0, 0};
    /// Only the authoring tools read these two.
    bool IsPreviewing = false;
    bool IsDisplaying = false;

    /// The node's four text lines, without a line break after the last.
    std::string GenerateText() const;
    /// Reads the four lines from `startIndex`; throws on a missing or malformed line.
    static CameraNode LoadFromText(const std::vector<std::string>& lines, size_t startIndex,
                                   int& numLinesSkipped);
    /// The node's initialiser in generated code; `suffix` follows its closing brace.
    void GenerateCode(Tech::General::CodeFileWriter& writer, const std::string& suffix) const;

    /// What generated code keeps of a node: its time, field of view and rotation.
    bool operator==(const CameraNode& other) const noexcept {
        return Name == other.Name && SplineTime == other.SplineTime && FieldOfView == other.FieldOfView &&
               Rotation == other.Rotation;
    }
};

/// The view a spline camera takes at one spline time.
struct CameraData {
    glm::quat Rotation{1, 0, 0, 0};
    float FOV = 0;
    float NearPlane = 0;
    float FarPlane = 0;
};

} // namespace Client::EditorWorldData
