/*
 * Turns the shop's JSON settings into generation resources and tilesets, loads the templates they
 * name and hands random pieces to the level generators. The work has two stages: the FromJson
 * functions check and store numbers and addresses without loading anything, then LoadAllPieces
 * runs the addresses through a loader callback and fills the lists that the tileset's getters draw
 * from. The getters therefore have nothing to offer before that second stage. Settings that break
 * a rule here throw InvalidArgumentError through Fail, while a missing required entry key surfaces
 * as the JSON library's own exception.
 */
#include "activities/shop/levelgen/LevelGenerationResources.h"

#include "framework/general/Rand.h"

#include "engine/core/Errors.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Client::Activities::OrvaneMart {

using Tech::General::Rand;

LoadedGridPieceList::LoadedGridPieceList(const std::vector<SceneNodeAssetReference>& references,
                                         const TemplateLoader& load) {
    for (const auto& reference : references)
        Add(load(reference));
}

// Drops a template that did not load or has no GridPiece, without an error, so the list can be
// shorter than its references. Each entry holds the scene object strongly and its component
// weakly, so the entry itself keeps the template alive.
void LoadedGridPieceList::Add(const Engine::Ref<Engine::SceneObject>& loaded) {
    if (!loaded)
        return;
    if (auto* piece = loaded->GetComponent<GridPiece>())
        _pieces.push_back({loaded, Engine::Weak<GridPiece>(piece)});
}

LoadedSceneNodeList::LoadedSceneNodeList(const std::vector<SceneNodeAssetReference>& references,
                                         const TemplateLoader& load) {
    for (const auto& reference : references)
        Add(load(reference));
}

// Takes templates that are already loaded, and passes them through the same null filter as the
// loading constructor.
LoadedSceneNodeList::LoadedSceneNodeList(std::vector<Engine::Ref<Engine::SceneObject>> templates) {
    for (auto& loaded : templates)
        Add(loaded);
}

// Unlike the grid piece list, this asks for no GridPiece: walls, corners and floors have no
// footprint to look up.
void LoadedSceneNodeList::Add(const Engine::Ref<Engine::SceneObject>& loaded) {
    if (loaded)
        _templates.push_back(loaded);
}

namespace {

// Needs at least one piece in the list. The checked at() throws for an index outside the list
// instead of reading past its end.
Engine::SceneObject* RandomOf(const LoadedGridPieceList& list) {
    const auto& pieces = list.Pieces();
    return pieces.at(static_cast<size_t>(Rand::NextInt(static_cast<int32_t>(pieces.size())))).SceneNode.Get();
}

Engine::SceneObject* RandomOf(const LoadedSceneNodeList& list) {
    const auto& templates = list.Templates();
    return templates.at(static_cast<size_t>(Rand::NextInt(static_cast<int32_t>(templates.size())))).Get();
}

// Picks evenly among the pieces whose length along the run matches exactly; depth plays no part.
// With lengths 1, 2 and 2, asking for 2 draws between the last two, and asking for 3 returns null.
// Callers must expect that null, which the plain RandomOf does not use to report an empty list.
Engine::SceneObject* RandomOfLength(const LoadedGridPieceList& list, int32_t length) {
    std::vector<Engine::SceneObject*> fitting;
    for (const auto& piece : list.Pieces())
        if (auto* component = piece.Piece.Get(); component && component->Dimensions().x == length)
            fitting.push_back(piece.SceneNode.Get());
    if (fitting.empty())
        return nullptr;
    return fitting[static_cast<size_t>(Rand::NextInt(static_cast<int32_t>(fitting.size())))];
}

// The pointers do not own their components. They stay good only while the list keeps its
// templates, so results taken before a reload must not be kept after it.
std::vector<GridPiece*> ComponentsOf(const LoadedGridPieceList& list) {
    std::vector<GridPiece*> components;
    for (const auto& piece : list.Pieces())
        if (auto* component = piece.Piece.Get())
            components.push_back(component);
    return components;
}

} // namespace

// Only corners and edges come in several lengths, so the other kinds ignore the length. None is
// not an error here: it stands for a cell inside the shelving and gets a middle piece. Set pieces
// return null because they are chosen by footprint from AllSideSetPieces and AllCornerSetPieces,
// not by kind.
Engine::SceneObject* OrvaneMartTileset::GetPiece(ShelfType type, std::optional<int32_t> length) const {
    int32_t asked = length.value_or(1);
    switch (type) {
    case ShelfType::None: return GetMiddlePiece();
    case ShelfType::End: return GetEndPiece();
    case ShelfType::Corner: return GetCornerPiece(asked);
    case ShelfType::Edge: return GetEdgePiece(asked);
    case ShelfType::Standalone: return GetStandalonePiece();
    case ShelfType::InvertedCorner: return GetInvertedCornerPiece();
    case ShelfType::SetPiece: return nullptr;
    }
    return nullptr;
}

Engine::SceneObject* OrvaneMartTileset::GetEndPiece() const { return RandomOf(LoadedEndPieces); }
Engine::SceneObject* OrvaneMartTileset::GetInvertedCornerPiece() const {
    return RandomOf(LoadedInvertedCornerPieces);
}
Engine::SceneObject* OrvaneMartTileset::GetStandalonePiece() const {
    return RandomOf(LoadedStandalonePieces);
}
Engine::SceneObject* OrvaneMartTileset::GetMiddlePiece() const { return RandomOf(LoadedMiddlePieces); }
Engine::SceneObject* OrvaneMartTileset::GetCornerPiece(int32_t length) const {
    return RandomOfLength(LoadedCornerPieces, length);
}
Engine::SceneObject* OrvaneMartTileset::GetEdgePiece(int32_t length) const {
    return RandomOfLength(LoadedEdgePieces, length);
}
Engine::SceneObject* OrvaneMartTileset::RandomWallPiece() const { return RandomOf(LoadedWallPieces); }
Engine::SceneObject* OrvaneMartTileset::RandomWallCorner() const { return RandomOf(LoadedWallCornerPieces); }
Engine::SceneObject* OrvaneMartTileset::RandomFloorPiece() const { return RandomOf(LoadedFloorPieces); }
std::vector<GridPiece*> OrvaneMartTileset::AllSideSetPieces() const {
    return ComponentsOf(LoadedSideSetPieces);
}
std::vector<GridPiece*> OrvaneMartTileset::AllCornerSetPieces() const {
    return ComponentsOf(LoadedCornerSetPieces);
}

// Each assignment replaces the whole list, so a second call reloads instead of adding duplicates.
// A new kind of piece needs a line here, a key in FromJson and an entry in AllAssetReferences;
// without the line here its getter would find an empty list.
void OrvaneMartTileset::LoadAllPieces(const TemplateLoader& load) {
    LoadedEndPieces = LoadedGridPieceList(EndPieceReferences, load);
    LoadedCornerPieces = LoadedGridPieceList(CornerPieceReferences, load);
    LoadedInvertedCornerPieces = LoadedGridPieceList(InvertedCornerPieceReferences, load);
    LoadedEdgePieces = LoadedGridPieceList(EdgePieceReferences, load);
    LoadedStandalonePieces = LoadedGridPieceList(StandalonePieceReferences, load);
    LoadedMiddlePieces = LoadedGridPieceList(MiddlePieceReferences, load);
    LoadedSideSetPieces = LoadedGridPieceList(SideSetPieces, load);
    LoadedCornerSetPieces = LoadedGridPieceList(CornerSetPieces, load);
    LoadedWallPieces = LoadedSceneNodeList(WallPieces, load);
    LoadedWallCornerPieces = LoadedSceneNodeList(WallCornerPieces, load);
    LoadedFloorPieces = LoadedSceneNodeList(FloorPieces, load);
}

// Joins the reference lists in a fixed order without removing repeats, so an address used in two
// lists appears twice. It reads only the references and works before anything is loaded.
std::vector<SceneNodeAssetReference> OrvaneMartTileset::AllAssetReferences() const {
    std::vector<SceneNodeAssetReference> all;
    for (const auto* list : {&EndPieceReferences, &CornerPieceReferences, &InvertedCornerPieceReferences,
                             &EdgePieceReferences, &StandalonePieceReferences, &MiddlePieceReferences,
                             &SideSetPieces, &CornerSetPieces, &WallPieces, &WallCornerPieces, &FloorPieces})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

namespace {

// Being noreturn lets functions such as AnchorOf and CellTypeOf end in a call to Fail with no
// return value after it.
[[noreturn]] void Fail(const std::string& what) { throw Engine::InvalidArgumentError(what); }

// Refuses a misspelt setting, which would otherwise be ignored and quietly leave its default in
// force. The object test must come first, because only object iterators have a key().
void RefuseUnknownKeys(const nlohmann::json& json, std::initializer_list<std::string_view> known,
                       std::string_view what) {
    if (!json.is_object())
        Fail(std::string(what) + " must be a mapping");
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            Fail(std::string(what) + " has no setting \"" + it.key() + "\"");
}

// An absent key gives an empty list, but a key that is present must hold an array of non-empty
// strings; even null is refused.
std::vector<std::string> Addresses(const nlohmann::json& json, const char* key) {
    std::vector<std::string> addresses;
    if (auto it = json.find(key); it != json.end()) {
        if (!it->is_array())
            Fail(std::string("\"") + key + "\" is a list of template addresses");
        for (const auto& address : *it) {
            if (!address.is_string() || address.get<std::string>().empty())
                Fail(std::string("\"") + key + "\" is a list of template addresses");
            addresses.push_back(address.get<std::string>());
        }
    }
    return addresses;
}

// Tests the stored number type, so 3.0 is refused although its value is whole. This is stricter
// than a piece's "dimensions", where 2.0 passes. Negative numbers pass; callers that need a lower
// limit check it themselves.
glm::ivec2 IntPair(const nlohmann::json& json, std::string_view what) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number_integer() || !json[1].is_number_integer())
        Fail(std::string(what) + " is two whole numbers");
    return {json[0].get<int32_t>(), json[1].get<int32_t>()};
}

// An absent anchor means bottom-left. An anchor that is not a string makes json.value throw the
// library's type error before any name is compared.
GridAnchorType AnchorOf(const nlohmann::json& json) {
    auto name = json.value("anchor", std::string("bottom-left"));
    if (name == "bottom-left")
        return GridAnchorType::FromBottomLeft;
    if (name == "bottom-right")
        return GridAnchorType::FromBottomRight;
    if (name == "free")
        return GridAnchorType::Free;
    Fail("\"anchor\" is bottom-left, bottom-right or free, not \"" + name + "\"");
}

// Accepts nothing beyond "anchor" and "cell", so callers whose entries carry more keys must build
// a reduced object first. The cell is given as column, then row.
CellCoordinate CoordinateOf(const nlohmann::json& json) {
    RefuseUnknownKeys(json, {"anchor", "cell"}, "A cell coordinate");
    if (!json.contains("cell"))
        Fail("A cell coordinate needs its \"cell\": [column, row]");
    return {AnchorOf(json), IntPair(json["cell"], "\"cell\"")};
}

// The names are those of the settings and not always of the enum: "shelving" gives
// GeneratedObstacle, the type that hazard spots look for behind them.
CellType CellTypeOf(const std::string& name) {
    static constexpr std::pair<std::string_view, CellType> Names[] = {
        {"none", CellType::None},
        {"walkable", CellType::Walkable},
        {"shelving", CellType::GeneratedObstacle},
        {"blocked", CellType::Blocked},
        {"walkway", CellType::Walkway},
        {"walkway-core", CellType::WalkwayCore},
        {"set-piece", CellType::SetPiece},
    };
    for (const auto& [key, type] : Names)
        if (key == name)
            return type;
    Fail("Unknown cell type \"" + name + "\"");
}

EssentialPiece EssentialOf(const std::string& name) {
    if (name == "register-counter")
        return EssentialPiece::RegisterCounter;
    if (name == "entryway")
        return EssentialPiece::Entryway;
    if (name == "exit")
        return EssentialPiece::Exit;
    Fail("\"place\" is register-counter, entryway or exit, not \"" + name + "\"");
}

} // namespace

// Every key is optional and leaves an empty list when absent. The names in the check must match
// those read below: one missing from the check would be refused, and one missing below would be
// accepted without effect.
Engine::Ref<OrvaneMartTileset> OrvaneMartTileset::FromJson(const nlohmann::json& json) {
    RefuseUnknownKeys(json,
                      {"end-pieces", "corner-pieces", "inverted-corner-pieces", "edge-pieces",
                       "standalone-pieces", "middle-pieces", "side-set-pieces", "corner-set-pieces",
                       "wall-pieces", "wall-corner-pieces", "floor-pieces"},
                      "A tileset");
    auto tileset = Engine::New<OrvaneMartTileset>();
    tileset->EndPieceReferences = Addresses(json, "end-pieces");
    tileset->CornerPieceReferences = Addresses(json, "corner-pieces");
    tileset->InvertedCornerPieceReferences = Addresses(json, "inverted-corner-pieces");
    tileset->EdgePieceReferences = Addresses(json, "edge-pieces");
    tileset->StandalonePieceReferences = Addresses(json, "standalone-pieces");
    tileset->MiddlePieceReferences = Addresses(json, "middle-pieces");
    tileset->SideSetPieces = Addresses(json, "side-set-pieces");
    tileset->CornerSetPieces = Addresses(json, "corner-set-pieces");
    tileset->WallPieces = Addresses(json, "wall-pieces");
    tileset->WallCornerPieces = Addresses(json, "wall-corner-pieces");
    tileset->FloorPieces = Addresses(json, "floor-pieces");
    return tileset;
}

// Returns null when no template is loaded or the grid has no cells, so the caller must test the
// result. The coordinate is resolved against the grid passed in, and the instance is created with
// that cell's position and the grid's origin. The local Ref ends with the call, so the returned
// pointer gives the caller no ownership.
Engine::SceneObject* GridPlacement::Place(GridArea& grid, Direction direction) const {
    if (!Loaded || !grid.HasCells())
        return nullptr;
    GridCell& cell = Coordinate.GetCell(grid);
    auto placed = Engine::SceneObject::Instantiate(
        *Loaded, cell.Position, DirectionExtensions::AsQuaternion(direction), grid.Origin());
    return placed.Get();
}

// Throws instead of returning null, so callers can use the reference without a test once
// LoadAllPieces has set the tileset.
const OrvaneMartTileset& LevelGenerationResources::Tileset() const {
    if (!CurrentTileset)
        throw Engine::InvalidOperationError("The shop's generation resources have no tileset loaded");
    return *CurrentTileset;
}

// Lists the templates of the static placements only. The tileset's pieces come from its own
// AllAssetReferences, and the two shadow templates are in neither list.
std::vector<SceneNodeAssetReference> LevelGenerationResources::AllAssetReferences() const {
    std::vector<SceneNodeAssetReference> all;
    for (const auto& placement : StaticPlacements)
        all.push_back(placement.ToPlace);
    return all;
}

// Hands out tilesets in turn across runs by storing the next index in the preferences. The wrap
// happens on reading: with 3 tilesets a stored 2 returns 2 and stores 3, and the next call finds 3
// out of range, returns 0 and stores 1. The same test catches negative values and a tileset count
// that has shrunk since the last run.
int32_t LevelGenerationResources::TakeTilesetTurn(int32_t tilesetCount) {
    int32_t stored = Engine::Preferences::GetInt(TilesetPreference, 0);
    int32_t index = stored >= 0 && stored < tilesetCount ? stored : 0;
    Engine::Preferences::SetInt(TilesetPreference, index + 1);
    Engine::Preferences::Save();
    return index;
}

// The tileset must not be null, as it is used at once. After the move the parameter is empty, so
// the pieces are loaded through CurrentTileset.
void LevelGenerationResources::LoadAllPieces(Engine::Ref<OrvaneMartTileset> tileset,
                                             const TemplateLoader& load) {
    CurrentTileset = std::move(tileset);
    CurrentTileset->LoadAllPieces(load);
    WallShadow = load(WallShadowReference);
    FloorShadow = load(FloorShadowReference);
    for (auto& placement : StaticPlacements)
        placement.InitializeSynchronously(load);
}

// Keys are read one by one over the defaults of a fresh object, so an absent number or range keeps
// its default. Rules on the finished settings come last, where they also cover values that no key
// has set.
Engine::Ref<LevelGenerationResources> LevelGenerationResources::FromJson(const nlohmann::json& json) {
    RefuseUnknownKeys(json,
                      {"grid-columns",
                       "grid-rows",
                       "walkway-nodes",
                       "walkway-spacing",
                       "walkway-node-spacing",
                       "max-walkway-node-connections",
                       "desired-walkway-node-connections",
                       "punch-out-shelf-spacing",
                       "punch-out-check-spacings",
                       "static-walkway-nodes",
                       "hazards",
                       "hazard-spacing",
                       "static-reservations",
                       "static-placements",
                       "essential-placements",
                       "set-pieces-per-side",
                       "corner-set-piece-chance",
                       "set-piece-spacing",
                       "wall-shadow",
                       "floor-shadow",
                       "tilesets"},
                      "The shop's generation resources");
    auto resources = Engine::New<LevelGenerationResources>();
    // The order test stands outside the key lookup, so the defaults are checked as well. [5, 5] is
    // a valid range of one value; [8, 6] fails.
    auto range = [&](const char* key, int32_t& low, int32_t& high) {
        if (auto it = json.find(key); it != json.end()) {
            auto pair = IntPair(*it, std::string("\"") + key + "\"");
            low = pair.x;
            high = pair.y;
        }
        if (high < low)
            Fail(std::string("\"") + key + "\" has its upper end below its lower end");
    };
    auto number = [&](const char* key, int32_t& value) {
        if (auto it = json.find(key); it != json.end()) {
            if (!it->is_number_integer())
                Fail(std::string("\"") + key + "\" is a whole number");
            value = it->get<int32_t>();
        }
    };
    range("grid-columns", resources->HorizontalGridSizeLowerBound, resources->HorizontalGridSizeUpperBound);
    range("grid-rows", resources->VerticalGridSizeLowerBound, resources->VerticalGridSizeUpperBound);
    range("walkway-nodes", resources->MinWalkwayNodes, resources->MaxWalkwayNodes);
    number("walkway-spacing", resources->WalkwaySpacing);
    number("walkway-node-spacing", resources->WalkwayNodeSpacing);
    number("max-walkway-node-connections", resources->MaxWalkwayNodeConnections);
    number("desired-walkway-node-connections", resources->DesiredWalkwayNodeConnections);
    resources->PunchOutShelfSpacing = json.value("punch-out-shelf-spacing", true);
    // Values are added to the list rather than replacing it. The JSON library iterates a single
    // number as one element, so 3 reads the same as [3].
    if (auto it = json.find("punch-out-check-spacings"); it != json.end())
        for (const auto& value : *it) {
            if (!value.is_number_integer())
                Fail("\"punch-out-check-spacings\" is a list of whole numbers");
            resources->PunchOutCheckSpacings.push_back(value.get<int32_t>());
        }
    if (auto it = json.find("static-walkway-nodes"); it != json.end())
        for (const auto& node : *it)
            resources->StaticWalkwayNodes.push_back(CoordinateOf(node));
    // Both ends count: HazardSpots::Generate adds 1 to the upper end when it draws, so [1, 3] can
    // give 3 hazards.
    range("hazards", resources->MinHazards, resources->MaxHazards);
    number("hazard-spacing", resources->MinHazardSpacing);
    if (auto it = json.find("static-reservations"); it != json.end())
        for (const auto& entry : *it) {
            // Only "extent" is required; at() throws the library's exception when it is missing.
            // Left alone, a reservation starts at [0, 0] from the bottom left, blocks its cells
            // and applies before the walkways are generated.
            RefuseUnknownKeys(entry, {"anchor", "start", "extent", "type", "after-walkways"},
                              "A reservation");
            GridReservation reservation;
            reservation.Area =
                CellArea(IntPair(entry.value("start", nlohmann::json::array({0, 0})), "\"start\""),
                         IntPair(entry.at("extent"), "\"extent\""), AnchorOf(entry));
            reservation.Type = CellTypeOf(entry.value("type", std::string("blocked")));
            reservation.Timing = entry.value("after-walkways", false)
                                     ? ReservationTiming::AfterWalkwayGeneration
                                     : ReservationTiming::BeforeWalkwayGeneration;
            resources->StaticReservations.push_back(reservation);
        }
    if (auto it = json.find("static-placements"); it != json.end())
        for (const auto& entry : *it) {
            RefuseUnknownKeys(entry, {"anchor", "cell", "template"}, "A static placement");
            GridPlacement placement;
            // CoordinateOf would refuse the "template" key, so it gets a new object holding just
            // the anchor and the cell. The anchor's default is filled in here because the new
            // object always carries that key.
            placement.Coordinate = CoordinateOf(
                {{"anchor", entry.value("anchor", std::string("bottom-left"))}, {"cell", entry.at("cell")}});
            placement.ToPlace = entry.at("template").get<std::string>();
            resources->StaticPlacements.push_back(std::move(placement));
        }
    if (auto it = json.find("essential-placements"); it != json.end())
        for (const auto& entry : *it) {
            RefuseUnknownKeys(entry, {"anchor", "cell", "place"}, "An essential placement");
            EssentialPlacement placement;
            placement.Coordinate = CoordinateOf(
                {{"anchor", entry.value("anchor", std::string("bottom-left"))}, {"cell", entry.at("cell")}});
            // Names one of the store's fixed fittings rather than a template address, so an
            // essential placement has nothing to load in LoadAllPieces.
            placement.ToPlace = EssentialOf(entry.at("place").get<std::string>());
            resources->EssentialPlacements.push_back(placement);
        }
    range("set-pieces-per-side", resources->MinSetPiecesPerSide, resources->MaxSetPiecesPerSide);
    // The chance must be a whole number; a fraction such as 0.5 is refused.
    number("corner-set-piece-chance", resources->CornerSetPieceChance);
    number("set-piece-spacing", resources->SetPieceGridSpacing);
    resources->WallShadowReference = json.value("wall-shadow", std::string());
    resources->FloorShadowReference = json.value("floor-shadow", std::string());
    resources->Tilesets = Addresses(json, "tilesets");

    // Testing the lower ends is enough, since range has already made sure that the upper ends are
    // not below them.
    if (resources->HorizontalGridSizeLowerBound < 1 || resources->VerticalGridSizeLowerBound < 1)
        Fail("The shop's grid needs at least one row and one column");
    if (resources->StaticWalkwayNodes.empty())
        Fail("The shop's generation resources need at least one static walkway node");
    if (resources->DesiredWalkwayNodeConnections < 1)
        Fail("\"desired-walkway-node-connections\" must be at least 1");
    // TakeTilesetTurn returns index 0 even for a count of 0, so an empty list has to be refused
    // before a turn is taken.
    if (resources->Tilesets.empty())
        Fail("The shop's generation resources need at least one tileset");
    return resources;
}

} // namespace Client::Activities::OrvaneMart
