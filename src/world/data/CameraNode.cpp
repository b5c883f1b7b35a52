/*
 * Reads and writes a camera node in two forms: four "Key : value" text lines, which LoadFromText
 * can read back, and a C++ initialiser for generated code. Reading is strict: keys must come in
 * the written order, and a missing line or bad number throws.
 */
#include "world/data/CameraNode.h"

#include "framework/animation/BezierSpline.h"
#include "framework/general/CodeFileWriter.h"

#include "engine/core/Errors.h"
#include "engine/core/TrimBlanks.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

namespace Client::EditorWorldData {

namespace {

using Tech::Vexel::Splines::FloatText;

/// The value of a "Key : value" line, which must name `key`.
std::string ValueOf(const std::vector<std::string>& lines, size_t at, std::string_view key) {
    if (at >= lines.size())
        throw Engine::InvalidArgumentError(fmt::format("a camera node ends before its {} line", key));
    const auto& line = lines[at];
    // Splits at the first colon, so a value may contain more of them: "Name : Door: left" gives
    // "Door: left".
    auto colon = line.find(':');
    if (colon == std::string::npos || Engine::TrimBlanks(std::string_view(line).substr(0, colon)) != key)
        throw Engine::InvalidArgumentError(fmt::format("a camera node needs {} here, found '{}'", key, line));
    return std::string(Engine::TrimBlanks(std::string_view(line).substr(colon + 1)));
}

// The whole text must be used up: "1.5" passes, while "1.5x" and an empty text throw.
float Number(std::string_view text) {
    float out = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw Engine::InvalidArgumentError(fmt::format("'{}' is not a number", text));
    return out;
}

// Makes a valid C++ float literal. 2 formats as "2" and needs the ".0" to become "2.0f"; 0.5 just
// becomes "0.5f".
std::string Literal(float value) {
    auto text = fmt::format("{}", value);
    if (text.find_first_of(".en") == std::string::npos)
        text += ".0";
    return text + "f";
}

} // namespace

std::string CameraNode::GenerateText() const {
    return fmt::format("Name : {}\nSplineTime : {}\nFieldOfView : {}\nRotation : {} {} {} {}", Name,
                       FloatText(SplineTime), FloatText(FieldOfView), FloatText(Rotation.x),
                       FloatText(Rotation.y), FloatText(Rotation.z), FloatText(Rotation.w));
}

CameraNode CameraNode::LoadFromText(const std::vector<std::string>& lines, size_t startIndex,
                                    int& numLinesSkipped) {
    CameraNode node;
    node.Name = ValueOf(lines, startIndex, "Name");
    node.SplineTime = Number(ValueOf(lines, startIndex + 1, "SplineTime"));
    node.FieldOfView = Number(ValueOf(lines, startIndex + 2, "FieldOfView"));
    std::istringstream rotation(ValueOf(lines, startIndex + 3, "Rotation"));
    float q[4];
    for (float& component : q) {
        std::string item;
        if (!(rotation >> item))
            throw Engine::InvalidArgumentError("a camera node's rotation needs four numbers");
        component = Number(item);
    }
    // The text holds x, y, z, w but this constructor takes w first: "0 0 0 1" becomes quat(1, 0,
    // 0, 0), no rotation.
    node.Rotation = glm::quat(q[3], q[0], q[1], q[2]);
    numLinesSkipped = 4;
    return node;
}

void CameraNode::GenerateCode(Tech::General::CodeFileWriter& writer, const std::string& suffix) const {
    writer.WriteLine("Client::EditorWorldData::CameraNode");
    writer.WriteOpeningBrace();
    // Designated initialisers must follow the order in which CameraNode declares its members, so
    // these lines cannot be swapped freely.
    writer.WriteLine(fmt::format(".SplineTime = {},", Literal(SplineTime)));
    writer.WriteLine(fmt::format(".FieldOfView = {},", Literal(FieldOfView)));
    writer.WriteLine(fmt::format(".Rotation = glm::quat({}, {}, {}, {}),", Literal(Rotation.w),
                                 Literal(Rotation.x), Literal(Rotation.y), Literal(Rotation.z)));
    writer.WriteClosingBrace(suffix);
}

} // namespace Client::EditorWorldData
