#pragma once

#include "activities/shop/levelgen/GridArea.h"
#include "activities/shop/levelgen/GridPiece.h"
#include "activities/shop/levelgen/LevelGenerationResources.h"

#include "engine/core/Clock.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace Client::Activities::OrvaneMart::Testing {

/// Item positions on the front (+z local) of a piece along its run (+x local), one a cell.
inline std::vector<glm::vec3> FrontItems(glm::ivec2 dimensions) {
    std::vector<glm::vec3> items;
    for (int i = 0; i < dimensions.x; ++i)
        items.emplace_back(static_cast<float>(i), 1.0f, dimensions.y - 1 + 0.45f);
    return items;
}

/// A template with a `GridPiece` of the given footprint, an item position and a point of
/// interest at each of `items` (local positions).
inline Engine::Ref<Engine::SceneObject> PieceTemplate(const std::string& name, glm::ivec2 dimensions,
                                                      const std::vector<glm::vec3>& items) {
    nlohmann::json children = nlohmann::json::array();
    nlohmann::json positions = nlohmann::json::array(), points = nlohmann::json::array();
    for (size_t i = 0; i < items.size(); ++i) {
        std::string item = "Item" + std::to_string(i), point = "Point" + std::to_string(i);
        children.push_back({{"name", item}, {"position", {items[i].x, items[i].y, items[i].z}}});
        children.push_back({{"name", point}, {"position", {items[i].x, 0, items[i].z + 0.5f}}});
        positions.push_back(item);
        points.push_back(point);
    }
    nlohmann::json document = {{"name", name},
                               {"components",
                                {{{"type", "GridPiece"},
                                  {"dimensions", {dimensions.x, dimensions.y}},
                                  {"item-positions", positions},
                                  {"points-of-interest", points}}}},
                               {"children", children}};
    return Engine::TemplateReader::ReadTemplate(document, name + ".mould");
}

inline Engine::Ref<Engine::SceneObject> PlainTemplate(const std::string& name) {
    return Engine::TemplateReader::ReadTemplate(nlohmann::json{{"name", name}}, name + ".mould");
}

/// A static piece holding the key points it is given, by their document names.
inline Engine::Ref<Engine::SceneObject> KeyPointTemplate(const std::string& name,
                                                         const std::vector<std::string>& points) {
    nlohmann::json children = nlohmann::json::array();
    for (const auto& point : points)
        children.push_back(
            {{"name", point}, {"components", {{{"type", "KeyLevelPoint"}, {"point", point}}}}});
    return Engine::TemplateReader::ReadTemplate(nlohmann::json{{"name", name}, {"children", children}},
                                                name + ".mould");
}

/// The templates by address, as the asset store would hand them out.
class TemplateShelf {
public:
    void Add(const std::string& address, Engine::Ref<Engine::SceneObject> root) {
        _templates[address] = root;
    }
    TemplateLoader Loader() {
        return [this](const SceneNodeAssetReference& address) -> Engine::Ref<Engine::SceneObject> {
            auto it = _templates.find(address);
            return it == _templates.end() ? Engine::Ref<Engine::SceneObject>() : it->second;
        };
    }

private:
    std::map<std::string, Engine::Ref<Engine::SceneObject>> _templates;
};

/// A store as the shipped resources make it, on templates made here: edges of one to three
/// cells, corners of one and two, a set piece a cell wide and one two wide, and a counter in
/// the bottom-right corner that the walkways keep clear of.
class LevelGenTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterLevelGenComponentKinds();
        // Ends and edges show their front (+z); an outer corner is open to +z and +x, one of
        // two cells runs back along -z; an inner corner looks out over its open diagonal.
        Shelf.Add("End", PieceTemplate("End", {1, 1}, FrontItems({1, 1})));
        Shelf.Add("Corner1", PieceTemplate("Corner1", {1, 1}, {{0.3f, 1, 0.3f}}));
        Shelf.Add("Corner2", PieceTemplate("Corner2", {2, 1}, {{0.45f, 1, 0}, {0.45f, 1, -1}}));
        Shelf.Add("Inverted", PieceTemplate("Inverted", {1, 1}, {{0.45f, 1, 0.45f}}));
        for (int length = 1; length <= 3; ++length)
            Shelf.Add("Edge" + std::to_string(length),
                      PieceTemplate("Edge" + std::to_string(length), {length, 1}, FrontItems({length, 1})));
        Shelf.Add("Standalone", PieceTemplate("Standalone", {1, 1}, {}));
        Shelf.Add("Middle", PieceTemplate("Middle", {1, 1}, {}));
        Shelf.Add("Stand", PieceTemplate("Stand", {1, 1}, FrontItems({1, 1})));
        Shelf.Add("Fridge", PieceTemplate("Fridge", {2, 1}, FrontItems({2, 1})));
        Shelf.Add("CornerStand", PieceTemplate("CornerStand", {2, 2}, FrontItems({2, 2})));
        Shelf.Add("Wall", PlainTemplate("Wall"));
        Shelf.Add("WallCorner", PlainTemplate("WallCorner"));
        Shelf.Add("Floor", PlainTemplate("Floor"));
        Shelf.Add("WallShadow", PlainTemplate("WallShadow"));
        Shelf.Add("FloorShadow", PlainTemplate("FloorShadow"));
        Shelf.Add("Door", KeyPointTemplate("Door", {"entrance", "exit", "walk-inside", "player-spawn"}));
        Shelf.Add("Till", KeyPointTemplate("Till", {"register"}));

        // Doors at the front (row 0, which has no wall) on the left, the counter in the
        // front right corner; free floor is kept before both, and a fixed node beside each
        // joins them to the aisles.
        Resources = LevelGenerationResources::FromJson(nlohmann::json::parse(R"({
            "grid-columns": [24, 28], "grid-rows": [22, 26], "walkway-node-spacing": 2,
            "walkway-nodes": [5, 8], "punch-out-check-spacings": [2],
            "static-walkway-nodes": [{"cell": [5, 3]}, {"anchor": "bottom-right", "cell": [-7, 3]}],
            "static-reservations": [
                {"anchor": "bottom-right", "start": [-3, 0], "extent": [4, 3]},
                {"start": [2, 0], "extent": [8, 2], "type": "walkable", "after-walkways": true},
                {"anchor": "bottom-right", "start": [-6, 0], "extent": [7, 5], "type": "walkable", "after-walkways": true},
                {"anchor": "bottom-right", "start": [-3, 0], "extent": [4, 3], "after-walkways": true}],
            "static-placements": [{"cell": [5, 0], "template": "Door"},
                                  {"anchor": "bottom-right", "cell": [-2, 1], "template": "Till"}],
            "wall-shadow": "WallShadow", "floor-shadow": "FloorShadow",
            "tilesets": ["Wooden"]
        })"));
        Tileset = OrvaneMartTileset::FromJson(nlohmann::json::parse(R"({
            "end-pieces": ["End"], "corner-pieces": ["Corner1", "Corner2"], "inverted-corner-pieces": ["Inverted"],
            "edge-pieces": ["Edge1", "Edge2", "Edge3"], "standalone-pieces": ["Standalone"],
            "middle-pieces": ["Middle"], "side-set-pieces": ["Stand", "Fridge"],
            "corner-set-pieces": ["CornerStand"], "wall-pieces": ["Wall"], "wall-corner-pieces": ["WallCorner"],
            "floor-pieces": ["Floor"]
        })"));
        Resources->LoadAllPieces(Tileset, Shelf.Loader());
        Origin = Engine::SceneObject::CreateDetached("GridOrigin");
    }

    /// Replays the shared random source from `seed`.
    static void Seed(uint64_t seed) {
        Engine::RandomSeed::Set(seed);
        Engine::StaticReset::ResetAll();
        RegisterLevelGenComponentKinds();
    }

    /// A grid drawn as text, top row first: '#' shelving, '-' walkway, 'X' blocked, 'S' set
    /// piece, '.' none.
    Engine::Ref<GridArea> GridFrom(const std::vector<std::string>& rows) {
        auto grid = Engine::New<GridArea>(Origin.Get(), static_cast<int32_t>(rows.front().size()),
                                          static_cast<int32_t>(rows.size()), 0);
        for (size_t line = 0; line < rows.size(); ++line) {
            int32_t row = static_cast<int32_t>(rows.size() - 1 - line);
            for (size_t column = 0; column < rows[line].size(); ++column) {
                CellType type = CellType::None;
                switch (rows[line][column]) {
                case '#': type = CellType::GeneratedObstacle; break;
                case '-': type = CellType::Walkway; break;
                case '=': type = CellType::WalkwayCore; break;
                case 'X': type = CellType::Blocked; break;
                case 'S': type = CellType::SetPiece; break;
                default: break;
                }
                grid->SetCellType(row, static_cast<int32_t>(column), type);
            }
        }
        return grid;
    }

    TemplateShelf Shelf;
    Engine::Ref<LevelGenerationResources> Resources;
    Engine::Ref<OrvaneMartTileset> Tileset;
    Engine::Ref<Engine::SceneObject> Origin;
};

} // namespace Client::Activities::OrvaneMart::Testing
