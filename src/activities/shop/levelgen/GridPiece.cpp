/*
 * Reads the shop's piece and key-point components from template JSON and turns shelf kinds and key
 * points into text. Both Read methods follow one pattern: an absent key leaves the member's
 * default, and a malformed value goes to reader.Fail. GridPiece keeps its footprint as a plain
 * pair but its items, browsing points and junk as references, so a list added to Read needs its
 * line in RemapReferences as well.
 */
#include "activities/shop/levelgen/GridPiece.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Client::Activities::OrvaneMart {

std::string_view ToString(ShelfType type) {
    switch (type) {
    case ShelfType::None: return "None";
    case ShelfType::End: return "End";
    case ShelfType::Corner: return "Corner";
    case ShelfType::Edge: return "Edge";
    case ShelfType::Standalone: return "Standalone";
    case ShelfType::InvertedCorner: return "InvertedCorner";
    case ShelfType::SetPiece: return "SetPiece";
    }
    return "Unknown";
}

std::string_view ToString(KeyPoint point) {
    switch (point) {
    case KeyPoint::Entrance: return "Entrance";
    case KeyPoint::Exit: return "Exit";
    case KeyPoint::Register: return "Register";
    case KeyPoint::PlayerSpawn: return "PlayerSpawn";
    case KeyPoint::WalkInsidePoint: return "WalkInsidePoint";
    }
    return "Unknown";
}

Engine::Ref<ShelfData> ShelfData::CopyOf(const ShelfData& other) {
    auto copy = Engine::New<ShelfData>(other.Row, other.Column);
    copy->Type = other.Type;
    copy->FacingDirection = other.FacingDirection;
    return copy;
}

std::string ShelfData::ToString() const {
    // Column comes before Row, as x before y. An edge shelf at row 2, column 5 with no span starts
    // "GridPosition: 5, 2, Type: Edge, Span , ".
    std::string text = "GridPosition: " + std::to_string(Column) + ", " + std::to_string(Row) +
                       ", Type: " + std::string(OrvaneMart::ToString(Type)) + ", Span ";
    if (Span)
        text += std::to_string(*Span);
    text += ", FacingDirection: " + std::string(OrvaneMart::ToString(FacingDirection));
    return text;
}

void GridPiece::Read(Engine::TemplateReader& reader) {
    const auto& json = reader.Json();
    if (auto it = json.find("dimensions"); it != json.end()) {
        // Compares the number with its truncated self, so 2 and 2.0 pass while 2.5, cut to 2,
        // fails.
        auto whole = [](const nlohmann::json& value) {
            return value.is_number() &&
                   value.get<double>() == static_cast<double>(static_cast<int32_t>(value.get<double>()));
        };
        // The array and size tests come first, so the two elements are indexed only once they are
        // known to exist.
        if (!it->is_array() || it->size() != 2 || !whole((*it)[0]) || !whole((*it)[1]))
            reader.Fail("\"dimensions\" is two whole numbers: cells along the run, then cells deep");
        _dimensions = {static_cast<int32_t>((*it)[0].get<double>()),
                       static_cast<int32_t>((*it)[1].get<double>())};
        if (_dimensions.x < 1 || _dimensions.y < 1)
            reader.Fail("\"dimensions\" must cover at least one cell");
    }
    // Checks the shape before reader.References sees the lists. An absent key passes, and so does
    // an empty list, since all_of holds for no elements.
    for (const char* key : {"item-positions", "points-of-interest", "shelf-junk"})
        if (auto it = json.find(key);
            it != json.end() &&
            (!it->is_array() ||
             !std::all_of(it->begin(), it->end(), [](const auto& path) { return path.is_string(); })))
            reader.Fail(std::string("\"") + key + "\" is a list of paths below the piece");
    reader.References("item-positions", ItemPositions);
    reader.References("points-of-interest", PointsOfInterest);
    reader.References("shelf-junk", ShelfJunk);
}

void GridPiece::RemapReferences(Engine::ReferenceRemap& remap) {
    remap(ItemPositions);
    remap(PointsOfInterest);
    remap(ShelfJunk);
}

void KeyLevelPoint::Read(Engine::TemplateReader& reader) {
    // Templates use these spellings, not ToString's: "player-spawn" here, "PlayerSpawn" there. The
    // match is exact, so ToString's text is not accepted back.
    static constexpr std::pair<std::string_view, KeyPoint> Names[] = {
        {"entrance", KeyPoint::Entrance},           {"exit", KeyPoint::Exit},
        {"register", KeyPoint::Register},           {"player-spawn", KeyPoint::PlayerSpawn},
        {"walk-inside", KeyPoint::WalkInsidePoint},
    };
    const auto& json = reader.Json();
    auto it = json.find("point");
    if (it == json.end())
        return;
    // A value that is not a string skips the search and ends at the same Fail as an unknown name.
    if (it->is_string())
        for (const auto& [name, point] : Names)
            if (it->get<std::string>() == name) {
                _pointType = point;
                return;
            }
    reader.Fail("\"point\" is one of entrance, exit, register, player-spawn or walk-inside");
}

void RegisterLevelGenComponentKinds() {
    Engine::ComponentTypes::Register<GridPiece>("GridPiece");
    Engine::ComponentTypes::Register<KeyLevelPoint>("KeyLevelPoint");
}

} // namespace Client::Activities::OrvaneMart
