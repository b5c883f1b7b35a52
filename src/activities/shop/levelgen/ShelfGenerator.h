#pragma once

#include "activities/shop/levelgen/GridPiece.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Client::Activities::OrvaneMart {

class GridArea;
class LevelGenerationResources;

using ShelfList = std::vector<Engine::Ref<ShelfData>>;

/// Merges neighbouring shelf descriptions into longer pieces where the tileset has pieces that
/// long: pairs of outer corners, and runs of edges along a row or up a column.
class ShelfGrouper {
public:
    /// The kinds grouped along rows and columns.
    static constexpr ShelfType GroupableShelves[] = {ShelfType::Edge};

    explicit ShelfGrouper(const LevelGenerationResources& resources) : _resources(resources) {}

    /// Takes the descriptions in row-major order, as `GetShelves` gives them.
    ShelfList GroupShelves(const ShelfList& descriptions);
    ShelfList GroupCorners(const ShelfList& descriptions);
    ShelfList GroupHorizontally(const ShelfList& descriptions);
    ShelfList GroupVertically(const ShelfList& descriptions);
    void ClearCache() { _startOfGroupData = nullptr; }

private:
    bool PairHorizontally(ShelfList& shelves, int32_t& index);
    bool PairVertically(ShelfList& shelves, int32_t& index);
    bool HasPiece(ShelfType type, int32_t length) const;

    const LevelGenerationResources& _resources;
    Engine::Ref<ShelfData> _startOfGroupData;
};

/// Places the shelf pieces and picks out those that hold items and where customers browse.
namespace ShelfGenerator {

constexpr std::string_view LogCategory = "ShelfGenerator";

std::vector<GridPiece*> GenerateShelves(const LevelGenerationResources& resources, GridArea& grid,
                                        const ShelfList& descriptions);
GridPiece* CreateShelf(const LevelGenerationResources& resources, GridArea& grid,
                       const Engine::Ref<ShelfData>& description);
GridPiece* InstantiatePiece(GridArea& grid, const Engine::Ref<ShelfData>& description,
                            const Engine::SceneObject& piece);
bool IsViableShelving(const GridPiece& piece);
std::vector<GridPiece*> FilterForViableShelving(const std::vector<GridPiece*>& pieces);
bool IsViableForPointsOfInterest(const GridPiece& piece);
std::vector<Engine::SceneObject*> ExtractPointsOfInterest(const std::vector<GridPiece*>& pieces);

} // namespace ShelfGenerator

} // namespace Client::Activities::OrvaneMart
