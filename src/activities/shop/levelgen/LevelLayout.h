#pragma once

#include "activities/shop/levelgen/GridPiece.h"
#include "activities/shop/levelgen/HazardSpots.h"
#include "activities/shop/levelgen/ObstacleGenerator.h"
#include "activities/shop/levelgen/WalkwayGenerator.h"

#include "engine/core/Ref.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Client::Activities::OrvaneMart {

class LevelGenerationResources;

/// One generated store: its grid, the generators that made it (the walkways are read again by
/// the hazards), every piece placed, the shelving that holds items, where customers browse,
/// the five key points and the spots chosen for hazards.
struct LevelLayout {
    Engine::Ref<GridArea> Grid;
    std::unique_ptr<WalkwayGenerator> Walkways;
    std::unique_ptr<ObstacleGenerator> Obstacles;
    std::vector<Engine::Weak<GridPiece>> AllPieces;
    std::vector<Engine::Weak<GridPiece>> ItemShelving;
    std::vector<Engine::Weak<Engine::SceneObject>> PointsOfInterest;
    /// By `KeyPoint`; empty where no static piece held one.
    std::array<Engine::Weak<Engine::SceneObject>, 5> KeyPoints;
    std::vector<HazardSpot> Hazards;

    Engine::SceneObject* KeyPointOf(KeyPoint point) const {
        return KeyPoints[static_cast<size_t>(point)].Get();
    }
    /// The names of the key points that no static piece held.
    std::vector<std::string> MissingKeyPoints() const;
};

/// What the store essentials give the generation: every piece, and the piece of each kind.
struct StoreEssentialPieces {
    std::vector<Engine::SceneObject*> AllPieces;
    std::function<Engine::SceneObject*(EssentialPiece)> GetEssentialPiece;
};

namespace LevelGeneration {

/// Builds a store of `columns` x `rows` on the origin (already at the world's zero, and
/// cleared): reservations, static pieces, the essentials moved into place, key points,
/// walkways, set pieces, walls and floor, shelving, shelves and the hazards' spots, in that
/// order. Every piece it places is a child of the origin.
LevelLayout Generate(Engine::SceneObject& origin, int32_t columns, int32_t rows,
                     const LevelGenerationResources& resources, const StoreEssentialPieces& essentials);

/// The grid's size drawn from the resources' bounds, both ends included: columns, then rows.
std::pair<int32_t, int32_t> DrawGridSize(const LevelGenerationResources& resources);

/// The size of the box the walkable mesh is built over: the grid's bounds and 10 more on
/// every side.
glm::vec3 NavigationBoxSize(const GridArea& grid);

/// Finds the key points in the static pieces and their children (inactive ones too); a later
/// point of a kind replaces an earlier one, and each kind left missing is logged as an error.
void ProcessKeyPoints(LevelLayout& layout, const std::vector<Engine::SceneObject*>& staticPieces);

} // namespace LevelGeneration

/// A text picture of the grid, top row first, one character a cell: '.' None, 'o' Walkable,
/// '#' shelving, 'X' Blocked, '-' Walkway, '=' WalkwayCore, 'S' SetPiece, and 'H' where a
/// hazard stands when spots are given.
std::string DumpGrid(const GridArea& grid, const std::vector<HazardSpot>& hazards = {});

} // namespace Client::Activities::OrvaneMart
