#pragma once

#include "activities/shop/levelgen/GridArea.h"
#include "activities/shop/levelgen/GridPiece.h"

#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Client::Activities::OrvaneMart {

/// A template by its asset address, as a tileset or the resources name it.
using SceneNodeAssetReference = std::string;

/// Fetches a template by address; null when nothing loaded.
using TemplateLoader = std::function<Engine::Ref<Engine::SceneObject>(const SceneNodeAssetReference&)>;

/// A loaded piece template with its grid component.
struct LoadedGridPiece {
    Engine::Ref<Engine::SceneObject> SceneNode;
    Engine::Weak<GridPiece> Piece;
};

/// The templates of a reference list that loaded and carry a `GridPiece`, in reference order.
class LoadedGridPieceList {
public:
    LoadedGridPieceList() = default;
    LoadedGridPieceList(const std::vector<SceneNodeAssetReference>& references, const TemplateLoader& load);

    /// Appends the template when it is there and carries a `GridPiece`.
    void Add(const Engine::Ref<Engine::SceneObject>& loaded);
    const std::vector<LoadedGridPiece>& Pieces() const noexcept { return _pieces; }

private:
    std::vector<LoadedGridPiece> _pieces;
};

/// The templates of a reference list that loaded, in reference order.
class LoadedSceneNodeList {
public:
    LoadedSceneNodeList() = default;
    LoadedSceneNodeList(const std::vector<SceneNodeAssetReference>& references, const TemplateLoader& load);
    explicit LoadedSceneNodeList(std::vector<Engine::Ref<Engine::SceneObject>> templates);

    void Add(const Engine::Ref<Engine::SceneObject>& loaded);
    const std::vector<Engine::Ref<Engine::SceneObject>>& Templates() const noexcept { return _templates; }

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _templates;
};

/// The piece templates of one look of the store, sorted by the role a piece plays.
class OrvaneMartTileset : public Engine::Object {
public:
    std::vector<SceneNodeAssetReference> EndPieceReferences;
    std::vector<SceneNodeAssetReference> CornerPieceReferences;
    std::vector<SceneNodeAssetReference> InvertedCornerPieceReferences;
    std::vector<SceneNodeAssetReference> EdgePieceReferences;
    std::vector<SceneNodeAssetReference> StandalonePieceReferences;
    std::vector<SceneNodeAssetReference> MiddlePieceReferences;
    std::vector<SceneNodeAssetReference> SideSetPieces;
    std::vector<SceneNodeAssetReference> CornerSetPieces;
    std::vector<SceneNodeAssetReference> WallPieces;
    std::vector<SceneNodeAssetReference> WallCornerPieces;
    std::vector<SceneNodeAssetReference> FloorPieces;

    LoadedGridPieceList LoadedEndPieces;
    LoadedGridPieceList LoadedCornerPieces;
    LoadedGridPieceList LoadedInvertedCornerPieces;
    LoadedGridPieceList LoadedEdgePieces;
    LoadedGridPieceList LoadedStandalonePieces;
    LoadedGridPieceList LoadedMiddlePieces;
    LoadedGridPieceList LoadedSideSetPieces;
    LoadedGridPieceList LoadedCornerSetPieces;
    LoadedSceneNodeList LoadedWallPieces;
    LoadedSceneNodeList LoadedWallCornerPieces;
    LoadedSceneNodeList LoadedFloorPieces;

    /// The template for a shelf of the type; an empty length asks for 1. Null for SetPiece,
    /// and for a corner or edge length that no piece has.
    Engine::SceneObject* GetPiece(ShelfType type, std::optional<int32_t> length = std::nullopt) const;
    Engine::SceneObject* GetEndPiece() const;
    Engine::SceneObject* GetInvertedCornerPiece() const;
    Engine::SceneObject* GetStandalonePiece() const;
    Engine::SceneObject* GetMiddlePiece() const;
    Engine::SceneObject* GetCornerPiece(int32_t length) const;
    Engine::SceneObject* GetEdgePiece(int32_t length) const;
    Engine::SceneObject* RandomWallPiece() const;
    Engine::SceneObject* RandomWallCorner() const;
    Engine::SceneObject* RandomFloorPiece() const;
    std::vector<GridPiece*> AllSideSetPieces() const;
    std::vector<GridPiece*> AllCornerSetPieces() const;

    /// Builds every loaded list from its references, at once.
    void LoadAllPieces(const TemplateLoader& load);
    /// Every reference of the eleven lists, list by list.
    std::vector<SceneNodeAssetReference> AllAssetReferences() const;

    /// Unknown keys fail, so that a misspelt list is not silently empty.
    static Engine::Ref<OrvaneMartTileset> FromJson(const nlohmann::json& json);
};

/// A template placed at a fixed cell of every level.
struct GridPlacement {
    CellCoordinate Coordinate;
    SceneNodeAssetReference ToPlace;
    Engine::Ref<Engine::SceneObject> Loaded;

    void InitializeSynchronously(const TemplateLoader& load) { Loaded = load(ToPlace); }
    /// The new object under the grid's origin at the cell, or null before a template loaded.
    Engine::SceneObject* Place(GridArea& grid, Direction direction) const;
};

/// Moves one of the store essentials to a fixed cell.
struct EssentialPlacement {
    CellCoordinate Coordinate;
    EssentialPiece ToPlace = EssentialPiece::RegisterCounter;
};

/// Every tunable of the store's generation and the looks it is built in.
class LevelGenerationResources : public Engine::Object {
public:
    int32_t HorizontalGridSizeLowerBound = 0;
    int32_t HorizontalGridSizeUpperBound = 0;
    int32_t VerticalGridSizeLowerBound = 0;
    int32_t VerticalGridSizeUpperBound = 0;
    int32_t MinWalkwayNodes = 5;
    int32_t MaxWalkwayNodes = 8;
    int32_t WalkwaySpacing = 1;
    int32_t WalkwayNodeSpacing = 3;
    int32_t MaxWalkwayNodeConnections = 3;
    int32_t DesiredWalkwayNodeConnections = 2;
    bool PunchOutShelfSpacing = true;
    std::vector<int32_t> PunchOutCheckSpacings;
    std::vector<CellCoordinate> StaticWalkwayNodes;
    int32_t MinHazards = 4;
    int32_t MaxHazards = 8;
    int32_t MinHazardSpacing = 4;
    std::vector<GridReservation> StaticReservations;
    std::vector<GridPlacement> StaticPlacements;
    std::vector<EssentialPlacement> EssentialPlacements;
    int32_t MinSetPiecesPerSide = 0;
    int32_t MaxSetPiecesPerSide = 2;
    int32_t CornerSetPieceChance = 40;
    int32_t SetPieceGridSpacing = 1;
    SceneNodeAssetReference WallShadowReference;
    SceneNodeAssetReference FloorShadowReference;
    /// The addresses of the tileset assets, used in turn.
    std::vector<std::string> Tilesets;

    /// Held while the generation runs: the chosen look and the shadows.
    Engine::Ref<OrvaneMartTileset> CurrentTileset;
    Engine::Ref<Engine::SceneObject> WallShadow;
    Engine::Ref<Engine::SceneObject> FloorShadow;

    Engine::SceneObject* GetPiece(ShelfType type, std::optional<int32_t> length = std::nullopt) const {
        return Tileset().GetPiece(type, length);
    }
    Engine::SceneObject* RandomWallPiece() const { return Tileset().RandomWallPiece(); }
    Engine::SceneObject* RandomWallCorner() const { return Tileset().RandomWallCorner(); }
    Engine::SceneObject* RandomFloorPiece() const { return Tileset().RandomFloorPiece(); }
    std::vector<GridPiece*> AllSideSetPieces() const { return Tileset().AllSideSetPieces(); }
    std::vector<GridPiece*> AllCornerSetPieces() const { return Tileset().AllCornerSetPieces(); }

    /// The templates of the static placements, in list order.
    std::vector<SceneNodeAssetReference> AllAssetReferences() const;

    /// The preference that holds the tileset the next play uses.
    static constexpr std::string_view TilesetPreference = "OrvaneMartTileset";
    /// The index of the tileset this play uses (the stored turn, or 0 once it runs past the
    /// list), storing the next turn at once so that plays go through the looks in turn.
    static int32_t TakeTilesetTurn(int32_t tilesetCount);

    /// Makes `tileset` the current one, then loads its pieces, both shadows and every static
    /// placement at once.
    void LoadAllPieces(Engine::Ref<OrvaneMartTileset> tileset, const TemplateLoader& load);

    /// The values of a new asset for every key the document leaves out; unknown keys and values
    /// that cannot work (an upper bound below its lower one, no static walkway node) fail.
    static Engine::Ref<LevelGenerationResources> FromJson(const nlohmann::json& json);

private:
    const OrvaneMartTileset& Tileset() const;
};

} // namespace Client::Activities::OrvaneMart
