/*
 * Dresses a kid model that already stands in a scene with a look drawn from an outfit file or made
 * at random. Both `Create` overloads settle the look first, and the constructor then starts
 * `LoadInternal`, which waits for the hat, builds the layout, customizer and mesh combiner, and
 * applies the look through the customizer. Until that has run, `Wear` does nothing. Afterwards it
 * merges parts of another costume into the same look. Each change of clothes is made between the
 * combiner's `Disable` and `Enable`.
 */
#include "world/students/StudentOutfitHandler.h"

#include "world/actors/KidCustomizer.h"
#include "world/actors/SkinnedMeshCombiner.h"
#include "world/actors/StudentHat.h"
#include "world/actors/StudentOutfitSpecifier.h"

#include "framework/assets/Asset.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalGeneric.h"
#include "framework/scene/Scope.h"
#include "layouts/WorldPhysicals.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Physicals {

namespace {

// Walks the whole subtree, because setting the layer on one object leaves its children as they
// are.
void SetLayerOfHierarchy(Engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children())
        SetLayerOfHierarchy(*child, layer);
}

} // namespace

Engine::Ref<StudentOutfitHandler> StudentOutfitHandler::Create(Tech::Vexel::Scope& scope,
                                                               StudentOutfitSpecifier& specifier, int layer) {
    // Checked before the draw, so `RandomItem` never gets an empty list.
    if (specifier.StudentOutfitJsons.empty())
        throw Engine::InvalidOperationError("A kid model names no outfit files to wear");
    const auto& file = Tech::General::Rand::RandomItem(specifier.StudentOutfitJsons);
    auto text = Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::TextAsset>(
        Tech::Vexel::Assets::AssetKey(file), nullptr);
    auto look = StudentData::LoadFromText(text->Text(), true);
    return Engine::New<StudentOutfitHandler>(scope, specifier.Owner(), std::move(look), layer);
}

Engine::Ref<StudentOutfitHandler> StudentOutfitHandler::Create(Tech::Vexel::Scope& scope,
                                                               Engine::SceneObject& sceneObject, int layer) {
    // A specifier decides alone: if its file list is empty the other overload throws, and no
    // random look takes its place.
    if (auto* specifier = sceneObject.GetComponent<StudentOutfitSpecifier>())
        return Create(scope, *specifier, layer);
    StudentData look;
    // The gender is drawn before the looks and outfits, so it is already in place when they are
    // randomized. A separate draw then decides whether there is a hat at all.
    look.Gender = Tech::General::Rand::NextBool() ? Orvane::Wrenfold::Shared::Gender::Boy
                                                  : Orvane::Wrenfold::Shared::Gender::Girl;
    look.RandomizeLooks();
    look.RandomizeOutfits();
    if (Tech::General::Rand::NextBool())
        look.RandomizeHat();
    return Engine::New<StudentOutfitHandler>(scope, sceneObject, std::move(look), layer);
}

StudentOutfitHandler::StudentOutfitHandler(Tech::Vexel::Scope& scope, Engine::SceneObject& sceneObject,
                                           StudentData look, int layer)
    : _look(std::make_shared<StudentData>(std::move(look))) {
    // Started in the constructor's body, when the members are already initialised. The routine
    // holds the scope by a counted reference but the model only weakly, so loading does not keep a
    // removed model alive.
    _loading =
        scope.NewCoroutine(&StudentOutfitHandler::LoadInternal, this, Engine::Ref<Tech::Vexel::Scope>(&scope),
                           Engine::Weak<Engine::SceneObject>(&sceneObject), layer);
}

StudentOutfitHandler::~StudentOutfitHandler() {
    // The look is shared and may outlive this handler, so its raw pointer to the customizer is
    // cleared. The comparison leaves a pointer to some other customizer alone.
    if (_look && _customizer && _look->Customizer == _customizer.get())
        _look->Customizer = nullptr;
}

Tech::Flow::Routine StudentOutfitHandler::LoadInternal(Engine::Ref<Tech::Vexel::Scope> scope,
                                                       Engine::Weak<Engine::SceneObject> object, int layer) {
    // The garments come on with the model; only a hat is an object of its own to load.
    if (!_look->Hat.Empty()) {
        _hat = Engine::New<StudentHat>(*scope, _look->Hat);
        co_yield _hat->Load();
    }
    // The model can vanish while the hat loads, so it is looked up only after the wait. When it is
    // gone the routine ends with `_layout` and `_customizer` still null, and `Wear` goes on
    // ignoring calls.
    auto* node = object.Get();
    if (!node || node->IsDestroyed())
        co_return;
    _layer = layer;
    _layout = std::make_unique<KidLayout>(*node);
    _customizer = std::make_unique<Character::StudentCustomizer>(*node, _look->Name, "Student", scope.Get());
    _physical = Engine::New<Tech::Vexel::PhysicalGeneric>(*node, *scope, true);
    std::vector<Engine::SkinnedMeshRenderer*> excluded;
    // The mouth stays out of the combined mesh and keeps its own renderer, whose material
    // `StudentMouth` swaps.
    if (auto* mouth = _layout->MouthRenderer.Get())
        excluded.push_back(mouth);
    if (auto* group = _layout->MeshGroupParent.Get())
        _combiner = std::make_unique<Batching::SkinnedMeshCombiner>(
            *_physical, *group, _layout->ProbeAnchor.Get(), _layout->RootBone.Get(), excluded);
    // Must come before `CopyAndApply`, which has the look reach the model through this pointer.
    _look->Customizer = _customizer.get();
    if (_hat && _hat->IsLoaded()) {
        // The callback refers to the hat weakly, so it does not keep the hat alive, and it tests
        // for a scene node before setting the layer.
        Engine::Weak<StudentHat> hat(_hat.Get());
        _customizer->Wear(_hat, [hat, layer] {
            if (auto* worn = hat.Get(); worn && worn->HasSceneNode())
                SetLayerOfHierarchy(worn->SceneNode(), layer);
        });
    }
    if (_combiner)
        _combiner->Disable();
    // The look is both source and target here: nothing in it changes, but all its parts are put on
    // the model.
    _look->CopyAndApply(*_look, StudentData::KidOutfitData::All);
    if (_combiner)
        _combiner->Enable();
}

void StudentOutfitHandler::Wear(const StudentData& costume, StudentData::KidOutfitData parts) {
    if (!_layout || !_customizer)
        return;
    // A hat the costume brings comes in its own time, on the model's layer.
    auto* customizer = _customizer.get();
    const int layer = _layer;
    // Set before `CopyAndApply`, so the callback is in place when the costume's hat arrives. It
    // asks the customizer for the hat at that moment, as the new hat is not known yet.
    _look->HatWorn = [customizer, layer] {
        if (auto* hat = customizer->Hat(); hat && hat->HasSceneNode())
            SetLayerOfHierarchy(hat->SceneNode(), layer);
    };
    if (_combiner)
        _combiner->Disable();
    _look->CopyAndApply(costume, parts);
    if (_combiner)
        _combiner->Enable();
}

} // namespace Client::Physicals
