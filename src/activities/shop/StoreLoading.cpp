/*
 * Reads the shop's generation resources from a JSON document, picks one tileset and fills in the
 * scene templates, either in one blocking call or as routines that wait on each load. The routines
 * depend on order: the document sets Resources, the tileset document sets CurrentTileset, and only
 * then do the lists, shadows and placements load side by side, each writing its own field of those
 * shared objects. A document that cannot be had or read ends the load with an exception, while a
 * template that is not there becomes a null entry.
 */
#include "activities/shop/StoreLoading.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/flow/Future.h"
#include "framework/general/Rand.h"
#include "framework/scene/Scope.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"

#include <nlohmann/json.hpp>

namespace Client::Activities::OrvaneMart {

using Tech::Flow::Routine;
using Tech::Vexel::Assets::Asset;
using Tech::Vexel::Assets::AssetKey;

namespace {

// Turns the JSON library's own exceptions into the engine's InvalidArgumentError, the one type
// that FromDocument catches.
nlohmann::json ReadDocument(const Engine::TextAsset& text, std::string_view address) {
    try {
        return nlohmann::json::parse(text.Text());
    } catch (const nlohmann::json::exception& error) {
        throw Engine::InvalidArgumentError(std::string(address) + " is not a JSON document: " + error.what());
    }
}

/// Reads a document, naming it in any error.
template <class T>
Engine::Ref<T> FromDocument(const Engine::TextAsset& text, std::string_view address) {
    // Parsing and FromJson share one try block, so a malformed document and one with unfit
    // contents are both reported with the address. Exceptions of other types pass through
    // unchanged.
    try {
        return T::FromJson(ReadDocument(text, address));
    } catch (const Engine::InvalidArgumentError& error) {
        throw Engine::InvalidArgumentError(std::string(address) + ": " + error.what());
    }
}

// Null in, null out: callers can pass on a failed load without testing it first.
Engine::Ref<Engine::SceneObject> RootOf(const Engine::Ref<Engine::TemplateAsset>& loaded) {
    return loaded ? Engine::Ref<Engine::SceneObject>(&loaded->Root()) : Engine::Ref<Engine::SceneObject>();
}

} // namespace

Engine::Ref<LevelGenerationResources> LoadResourcesSynchronously(std::string_view address,
                                                                 std::optional<int32_t> tilesetIndex) {
    auto resources = FromDocument<LevelGenerationResources>(
        *Engine::AssetStore::Load<Engine::TextAsset>(address), address);
    int32_t index = tilesetIndex.value_or(
        Tech::General::Rand::NextInt(0, static_cast<int32_t>(resources->Tilesets.size())));
    // Guards the caller's index and the drawn one alike. With three tilesets 0 to 2 pass; with
    // none, even 0 is refused, so the lookup below stays within the list.
    if (index < 0 || index >= static_cast<int32_t>(resources->Tilesets.size()))
        throw Engine::InvalidArgumentError("The shop has no tileset " + std::to_string(index));
    const std::string& tilesetAddress = resources->Tilesets[static_cast<size_t>(index)];
    auto tileset = FromDocument<OrvaneMartTileset>(
        *Engine::AssetStore::Load<Engine::TextAsset>(tilesetAddress), tilesetAddress);
    resources->LoadAllPieces(tileset, [](const SceneNodeAssetReference& reference) {
        // Existence is asked before loading, so an empty or unknown reference yields a null piece
        // and the remaining pieces still load.
        if (reference.empty() || !Engine::AssetStore::Exists(reference))
            return Engine::Ref<Engine::SceneObject>();
        return RootOf(Engine::AssetStore::Load<Engine::TemplateAsset>(reference));
    });
    return resources;
}

// LoadTilesetPieces counts from 0 up to Floors, so the values must stay contiguous with Floors
// last. A new list goes before it and needs a case in both switches of LoadListAsynchronously:
// without one in the first, a null pointer would be dereferenced.
enum class StoreLoader::List : int32_t {
    End,
    Corner,
    InvertedCorner,
    Edge,
    Standalone,
    Middle,
    SideSetPieces,
    CornerSetPieces,
    Walls,
    WallCorners,
    Floors,
};

StoreLoader::StoreLoader(Tech::Vexel::Scope& scope) : Transient("StoreLoader"), _scope(&scope) {}

// The address is taken by value because the routine's frame must own it: it is still read after
// the first wait, when a caller's string could be gone.
Routine StoreLoader::LoadAll(std::string address) {
    auto document = Asset::LoadAsync<Engine::TextAsset>(AssetKey(address), _scope.Get());
    co_yield document;
    if (!document->Available())
        throw Engine::InvalidOperationError("The shop's generation resources did not load from " + address);
    // Must come before the pieces are loaded, since every later routine reads or writes through
    // Resources.
    Resources = FromDocument<LevelGenerationResources>(*document->Value(), address);
    co_yield LoadAllPiecesAsync();
    // Reached only when nothing above threw, so the flag stays false after a failed document or
    // tileset.
    ReadyToGenerate = true;
}

Routine StoreLoader::LoadAllPiecesAsync() {
    int32_t index =
        LevelGenerationResources::TakeTilesetTurn(static_cast<int32_t>(Resources->Tilesets.size()));
    std::string address = Resources->Tilesets[static_cast<size_t>(index)];
    auto document = Asset::LoadAsync<Engine::TextAsset>(AssetKey(address), _scope.Get());
    co_yield document;
    if (!document->Available())
        throw Engine::InvalidOperationError("The shop's tileset did not load from " + address);
    // Set before the barrier is filled, because LoadListAsynchronously dereferences CurrentTileset
    // as soon as it runs.
    Resources->CurrentTileset = FromDocument<OrvaneMartTileset>(*document->Value(), address);

    auto barrier = NewBarrier();
    // The lambdas are plain functions that hand back a member routine. That routine's frame keeps
    // its own copy of the arguments, and the loop index is captured by value so that each
    // placement gets its own number.
    barrier->Add([this] { return LoadTilesetPieces(); });
    barrier->Add([this] { return LoadShadow(true); });
    barrier->Add([this] { return LoadShadow(false); });
    for (size_t i = 0; i < Resources->StaticPlacements.size(); ++i)
        barrier->Add([this, i] { return LoadPlacement(i); });
    co_yield barrier;
}

Routine StoreLoader::LoadTilesetPieces() {
    auto barrier = NewBarrier();
    for (int32_t list = 0; list <= static_cast<int32_t>(List::Floors); ++list)
        barrier->Add([this, list] { return LoadListAsynchronously(static_cast<List>(list)); });
    co_yield barrier;
}

Routine StoreLoader::LoadListAsynchronously(List list) {
    const OrvaneMartTileset& source = *Resources->CurrentTileset;
    const std::vector<SceneNodeAssetReference>* references = nullptr;
    switch (list) {
    case List::End: references = &source.EndPieceReferences; break;
    case List::Corner: references = &source.CornerPieceReferences; break;
    case List::InvertedCorner: references = &source.InvertedCornerPieceReferences; break;
    case List::Edge: references = &source.EdgePieceReferences; break;
    case List::Standalone: references = &source.StandalonePieceReferences; break;
    case List::Middle: references = &source.MiddlePieceReferences; break;
    case List::SideSetPieces: references = &source.SideSetPieces; break;
    case List::CornerSetPieces: references = &source.CornerSetPieces; break;
    case List::Walls: references = &source.WallPieces; break;
    case List::WallCorners: references = &source.WallCornerPieces; break;
    case List::Floors: references = &source.FloorPieces; break;
    }
    // One template after another; the lists themselves load side by side.
    std::vector<std::string> addresses = *references;
    // Gets one entry for each address, in the same order, so position i here matches reference i
    // of the tileset.
    std::vector<Engine::Ref<Engine::SceneObject>> loaded;
    for (const auto& address : addresses) {
        auto future = Asset::LoadAsync<Engine::TemplateAsset>(AssetKey(address), _scope.Get());
        co_yield future;
        // A template that did not load keeps its place as null instead of throwing, unlike the two
        // documents.
        loaded.push_back(future->Available() ? RootOf(future->Value()) : nullptr);
    }
    LoadedGridPieceList pieces;
    for (const auto& root : loaded)
        pieces.Add(root);
    // The results are stored only after the last template of the list has been waited for, so a
    // list's field is never seen half filled by this routine.
    OrvaneMartTileset& tileset = *Resources->CurrentTileset;
    switch (list) {
    case List::End: tileset.LoadedEndPieces = pieces; break;
    case List::Corner: tileset.LoadedCornerPieces = pieces; break;
    case List::InvertedCorner: tileset.LoadedInvertedCornerPieces = pieces; break;
    case List::Edge: tileset.LoadedEdgePieces = pieces; break;
    case List::Standalone: tileset.LoadedStandalonePieces = pieces; break;
    case List::Middle: tileset.LoadedMiddlePieces = pieces; break;
    case List::SideSetPieces: tileset.LoadedSideSetPieces = pieces; break;
    case List::CornerSetPieces: tileset.LoadedCornerSetPieces = pieces; break;
    // Walls, wall corners and floors are kept as plain node lists made straight from the loaded
    // roots; the eight kinds above go in as grid pieces.
    case List::Walls: tileset.LoadedWallPieces = LoadedSceneNodeList(loaded); break;
    case List::WallCorners: tileset.LoadedWallCornerPieces = LoadedSceneNodeList(loaded); break;
    case List::Floors: tileset.LoadedFloorPieces = LoadedSceneNodeList(loaded); break;
    }
}

// One routine serves both shadows: the flag picks the address before the wait and the matching
// field after it, so the two can run at once without touching the same field.
Routine StoreLoader::LoadShadow(bool wall) {
    std::string address = wall ? Resources->WallShadowReference : Resources->FloorShadowReference;
    auto future = Asset::LoadAsync<Engine::TemplateAsset>(AssetKey(address), _scope.Get());
    co_yield future;
    (wall ? Resources->WallShadow : Resources->FloorShadow) =
        future->Available() ? RootOf(future->Value()) : nullptr;
}

Routine StoreLoader::LoadPlacement(size_t index) {
    std::string address = Resources->StaticPlacements[index].ToPlace;
    auto future = Asset::LoadAsync<Engine::TemplateAsset>(AssetKey(address), _scope.Get());
    co_yield future;
    // The placement is looked up again by index after the wait, so no reference into the vector is
    // held while the routine is suspended.
    Resources->StaticPlacements[index].Loaded = future->Available() ? RootOf(future->Value()) : nullptr;
}

} // namespace Client::Activities::OrvaneMart
