/*
 * Dresses and colours one child's model. A garment is looked up by name among the meshes of its
 * family; if it is not there, its model is loaded, its meshes are bound to the child's skeleton
 * and moved in hidden, and the search is repeated. Showing a piece hides the others of its family
 * and records it for Worn. Hats are separate objects that load in a coroutine and are then hung on
 * the head joint. SetBody should come before tops, bottoms and shoes, because the body decides
 * which family they are sought in, while hair style and hair colour may come in either order.
 */
#include "world/actors/KidCustomizer.h"

#include "world/actors/StudentHat.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"
#include "framework/scene/Scope.h"
#include "layouts/WorldPhysicals.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace Client::Character {

using Orvane::Wrenfold::Shared::Gender;
using Orvane::Wrenfold::Shared::HairColor;
using Physicals::StudentHat;

namespace {

constexpr const char* SkinRamp =
    "Assets/InternalAssets/World/Physicals/Actors/Player/Customization/Gradients/GradientSkin.png";
constexpr const char* EyeRamp =
    "Assets/InternalAssets/World/Physicals/Actors/Player/Customization/Gradients/GradientRainbow.png";

/// The colour ramps, shared by every child; empty until `Initialize` has loaded them.
Engine::Ref<Engine::Sprite>& Ramp(bool skin) {
    static Engine::Ref<Engine::Sprite> skinRamp, eyeRamp;
    return skin ? skinRamp : eyeRamp;
}

void Show(const Engine::Weak<Engine::SceneObject>& object, bool shown) {
    if (auto* node = object.Get())
        node->SetActive(shown);
}

void SetLayerBelow(Engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children())
        SetLayerBelow(*child, layer);
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

/// The ramps' own tones, used while they are not loaded (an activity started on its own).
Engine::Color Fallback(float value, bool skin) {
    static const std::array<Engine::Color, 6> skins{
        Engine::Color::Hex(0xffdcc2), Engine::Color::Hex(0xf3c29b), Engine::Color::Hex(0xd9a077),
        Engine::Color::Hex(0xb27a52), Engine::Color::Hex(0x8a5a3b), Engine::Color::Hex(0x5e3b27)};
    static const std::array<Engine::Color, 6> eyes{
        Engine::Color::Hex(0x5a3a22), Engine::Color::Hex(0x3d7fd1), Engine::Color::Hex(0x4c9a4a),
        Engine::Color::Hex(0x8a6a2e), Engine::Color::Hex(0x6b6f7a), Engine::Color::Hex(0x2f2a26)};
    const auto& tones = skin ? skins : eyes;
    // Cuts the range 0 to 1 into six equal bands: 0.5 gives 3, the fourth tone. A value of 1 gives
    // 6, one past the end, which the minimum on the next line brings back to 5.
    auto at = static_cast<size_t>(std::clamp(value, 0.0f, 1.0f) * static_cast<float>(tones.size()));
    return tones[std::min(at, tones.size() - 1)];
}

/// Replaces, in every renderer, the material named `slot` by `material`.
void ShareSlot(Engine::Renderer* renderer, const std::string& slot,
               const Engine::Ref<Engine::Material>& material) {
    if (!renderer || !material)
        return;
    // Works on a copy of the list, so the renderer sees the change only through
    // SetSharedMaterials, and is left alone when no slot matched.
    auto materials = renderer->SharedMaterials();
    bool changed = false;
    for (auto& each : materials)
        if (each && each->Name() == slot) {
            each = material;
            changed = true;
        }
    if (changed)
        renderer->SetSharedMaterials(std::move(materials));
}

// Finds the first material of that name and otherwise falls back on the renderer's main one, so
// the result may bear another name than the one asked for. Null comes back for a null renderer.
Engine::Ref<Engine::Material> SlotMaterial(Engine::Renderer* renderer, const std::string& slot) {
    if (renderer)
        for (const auto& each : renderer->SharedMaterials())
            if (each && each->Name() == slot)
                return each;
    return renderer ? renderer->SharedMaterial() : nullptr;
}

} // namespace

StudentCustomizer::StudentCustomizer(Engine::SceneObject& model, std::string lookName, std::string actorName,
                                     Tech::Vexel::Scope* scope)
    : _layout(std::make_unique<KidLayout>(model)), _model(&model), _lookName(std::move(lookName)),
      _actorName(std::move(actorName)) {
    // Without a scope from the caller, the one of the physical the model belongs to is used. If
    // there is none either, _scope stays empty: garments still load, but Wear refuses a hat given
    // by key.
    if (!scope)
        if (auto* physical = Tech::Vexel::Scope::GetPhysical(model))
            scope = &physical->GetScope();
    if (scope)
        _scope = Engine::Weak<Tech::Vexel::Scope>(scope);
    // Every garment starts hidden; dressing shows the ones of the look.
    if (auto outfits = _layout->Outfits.Lock())
        for (auto* renderer : outfits->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
            renderer->Owner().SetActive(false);
    // A skin of this child's own, so that recolouring it leaves every other child as it was.
    if (auto source = SlotMaterial(_layout->Head.Get(), "Skin")) {
        // The name is taken from the material found, which need not be "Skin", and from the source
        // rather than the copy, whose new name would match no slot in the renderers below.
        std::string slot = source->Name();
        _skinMaterial = Engine::Clone(*source);
        _skinMaterial->SetName(_lookName + "_skin_material");
        for (Engine::Renderer* renderer : std::initializer_list<Engine::Renderer*>{
                 _layout->BoyLegsRenderer.Get(), _layout->BoyArmsRenderer.Get(),
                 _layout->GirlLegsRenderer.Get(), _layout->GirlArmsRenderer.Get(), _layout->Head.Get(),
                 _layout->Hands.Get()})
            ShareSlot(renderer, slot, _skinMaterial);
    }
    auto* boyBrows = _layout->BoyEyebrows.Get()
                         ? _layout->BoyEyebrows.Get()->GetComponent<Engine::SkinnedMeshRenderer>()
                         : nullptr;
    auto* girlBrows = _layout->GirlEyebrows.Get()
                          ? _layout->GirlEyebrows.Get()->GetComponent<Engine::SkinnedMeshRenderer>()
                          : nullptr;
    if (boyBrows && boyBrows->SharedMaterial()) {
        // Both pairs of brows end up on one material, so a single recolouring reaches them
        // whichever body is shown.
        _eyeBrowMaterial = boyBrows->GetMaterial();
        if (girlBrows)
            girlBrows->SetSharedMaterial(_eyeBrowMaterial);
    }
}

// The flag is shared with the coroutine that loads a hat. It may outlast this object and must see
// the flag lowered before it follows its pointer back here.
StudentCustomizer::~StudentCustomizer() {
    *_alive = false;
    if (_hat && !_hat->IsDeleted())
        _hat->Delete();
}

// Starts both ramp loads and returns a barrier holding them. A ramp whose image comes back null
// stays empty, and RampColor then goes on using the built-in tones.
Engine::Ref<Tech::Flow::Barrier> StudentCustomizer::Initialize(Tech::Vexel::Scope& scope) {
    auto barrier = Engine::New<Tech::Flow::Barrier>();
    for (bool skin : {true, false}) {
        std::string address = skin ? SkinRamp : EyeRamp;
        auto load = Tech::Vexel::Assets::Asset::LoadAsync<Engine::ImageAsset>(
            Tech::Vexel::Assets::AssetKey(address), &scope,
            [skin, address](const Engine::Ref<Engine::ImageAsset>& image) {
                if (image)
                    Ramp(skin) = Engine::Sprite::Create(Engine::RenderAssets::LoadReadableTexture(address));
            });
        barrier->Add(load);
    }
    return barrier;
}

Tech::Vexel::Scope* StudentCustomizer::Scope() const { return _scope.Get(); }

bool StudentCustomizer::IsGirl() const { return _girl; }

Engine::SkinnedMeshRenderer* StudentCustomizer::EyeRenderer() const { return _layout->Eyes.Get(); }

// Compares by address, so another material that merely has the same name does not count.
bool StudentCustomizer::MaterialIsUniqueToThisInstance(const Engine::Material& material) const {
    return &material == _skinMaterial.Get() || &material == _hairMaterial.Get() ||
           &material == _eyeBrowMaterial.Get();
}

// The slots are 0 hair, 1 hat, 2 top, 3 bottom, 4 shoes and 5 extras, as the methods below fill
// them. The hat is answered from _hat itself, and only once it has a scene node, so one still
// loading counts as not worn.
Engine::SceneObject* StudentCustomizer::Worn(int slot) const {
    if (slot == 1)
        return _hat && !_hat->IsDeleted() && _hat->HasSceneNode() ? &_hat->SceneNode() : nullptr;
    // A piece the customiser shows stays worn while a combined mesh draws it in its place.
    auto* shown = _shown[size_t(slot)].Get();
    return shown && !shown->IsDestroyed() ? shown : nullptr;
}

void StudentCustomizer::SetBody(Gender gender) {
    _girl = gender != Gender::Boy;
    Show(_layout->CommonBody, true);
    Show(_layout->BoyBody, !_girl);
    Show(_layout->GirlBody, _girl);
    // Null means "no new garment": arms and legs are worked out again from the remembered top and
    // bottom, now for the other body. The garments themselves are not changed here.
    SetArmsVisibility(nullptr);
    SetLegsVisibility(nullptr);
}

// Hides the pieces and leaves the family nodes as they are. Null groups are skipped, so a caller
// with a single family can use it too.
void StudentCustomizer::DeactivateOutfits(Group boys, Group girls) {
    for (Group group : {boys, girls})
        if (group)
            for (const auto& child : group->Owner().Children())
                child->SetActive(false);
}

void StudentCustomizer::Graft(const Engine::EnumKey& value) {
    auto* model = _model.Get();
    auto outfits = _layout->Outfits.Lock();
    if (!model || !outfits)
        return;
    try {
        // The scope holds one count on each garment's model for as long as it lives, however many
        // children it dresses; with no scope the grafted meshes alone keep what they use.
        auto garment = Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::Model>(
                           Tech::Vexel::Assets::AssetKey(
                               Tech::Vexel::Assets::Asset::GetMapping<Engine::Object>(value, true)),
                           _scope.Get())
                           ->Instantiate(nullptr);
        auto* skeleton = _layout->RigGroupTransform.Get();
        for (auto* renderer : garment->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
            auto& mesh = renderer->Owner();
            auto* family = mesh.GetTransform().Parent();
            // The name of the mesh's parent inside the garment picks the family it goes to. A mesh
            // is passed over when the child has no such family, or when the family already holds
            // that name, so grafting a garment again adds no duplicates.
            Engine::SceneObject* group = family ? outfits->Find(family->Owner().Name()) : nullptr;
            if (!group || group->Find(mesh.Name()))
                continue;
            // Bound while the garment still holds its own rig, so each bone finds the child's
            // joint of that name and not the garment's copy.
            if (skeleton)
                renderer->BindToSkeleton(*skeleton);
            renderer->SetRootBone(_layout->RootBone.Get());
            mesh.SetParent(group, false);
            SetLayerBelow(mesh, model->Layer());
            // Grafted meshes arrive hidden, since one garment may bring several; the caller shows
            // the one it wanted.
            mesh.SetActive(false);
        }
        // What remains is the emptied garment with its own rig; the meshes taken over have already
        // been moved to the child.
        Engine::SceneObject::Destroy(*garment);
    } catch (const std::exception& e) {
        // A garment that cannot be loaded leaves its family as it was; the child still plays.
        Engine::Diagnostics::Report(Engine::Severity::Warning, "Outfits",
                                    "Cannot put on " + value.ToString() + ": " + e.what());
    }
}

// Returns null at once for an empty key or a missing group, without loading anything. A name not
// yet present triggers a synchronous load, so the first use of a garment can hold up the caller.
// After the one attempt at grafting, null means the garment failed to load or holds no such mesh
// for this group.
Engine::SceneObject* StudentCustomizer::FindMesh(const Engine::EnumKey& value, Group group) {
    if (value.Empty() || !group)
        return nullptr;
    std::string name = value.ToString();
    auto find = [&]() -> Engine::SceneObject* {
        for (const auto& child : group->Owner().Children())
            if (child->Name() == name && !child->IsDestroyed())
                return child.Get();
        return nullptr;
    };
    if (auto* found = find())
        return found;
    Graft(value);
    return find();
}

bool StudentCustomizer::SetOutfit(const Engine::EnumKey& value, Group boys, Group girls,
                                  bool hideWhenMissing) {
    Group group = girls && IsGirl() ? girls : boys;
    auto* mesh = FindMesh(value, group);
    if (!mesh) {
        // Nothing has been hidden yet at this point, so a missing bottom or pair of shoes leaves
        // the previous ones on. Only tops ask for hiding, which is also how an empty top key
        // undresses the upper body.
        if (hideWhenMissing) {
            DeactivateOutfits(boys, girls);
        }
        return false;
    }
    DeactivateOutfits(boys, girls);
    mesh->SetActive(true);
    return true;
}

bool StudentCustomizer::ShowHair(const Engine::EnumKey& hair) {
    auto* group = _layout->HairItems.Get();
    auto* mesh = FindMesh(hair, group);
    if (!mesh)
        return false;
    DeactivateOutfits(group);
    mesh->SetActive(true);
    _shown[0] = Engine::Weak<Engine::SceneObject>(mesh);
    // Each child's hair takes its colour on a material of its own.
    if (auto* renderer = mesh->GetComponent<Engine::SkinnedMeshRenderer>())
        _hairMaterial = renderer->GetMaterial();
    // The new style has a fresh material, so the remembered colour must be applied again or the
    // hair would keep the tint of its asset.
    ApplyHairColour();
    return true;
}

void StudentCustomizer::SetTop(const Engine::EnumKey& top) {
    SetOutfit(top, _layout->BoyTopItems.Get(), _layout->GirlTopItems.Get(), true);
    // The second search normally finds the mesh SetOutfit has just shown; for a missing or empty
    // top it yields null, and the record is cleared.
    _shown[2] = Engine::Weak<Engine::SceneObject>(
        FindMesh(top, IsGirl() ? _layout->GirlTopItems.Get() : _layout->BoyTopItems.Get()));
    SetArmsVisibility(&top);
}

void StudentCustomizer::SetBottom(const Engine::EnumKey& bottom) {
    SetOutfit(bottom, _layout->BoyBottomItems.Get(), _layout->GirlBottomItems.Get(), false);
    _shown[3] = Engine::Weak<Engine::SceneObject>(
        FindMesh(bottom, IsGirl() ? _layout->GirlBottomItems.Get() : _layout->BoyBottomItems.Get()));
    SetLegsVisibility(&bottom);
}

void StudentCustomizer::SetShoes(const Engine::EnumKey& shoes) {
    SetOutfit(shoes, _layout->BoyShoesItems.Get(), _layout->GirlShoesItems.Get(), false);
    _shown[4] = Engine::Weak<Engine::SceneObject>(
        FindMesh(shoes, IsGirl() ? _layout->GirlShoesItems.Get() : _layout->BoyShoesItems.Get()));
}

bool StudentCustomizer::ShowExtras(const Engine::EnumKey& extras) {
    auto* glasses = _layout->GlassesItems.Get();
    auto* accessories = _layout->AccessoryItems.Get();
    // Cleared first, so the empty and the not-found exits leave no old piece on record.
    _shown[5].Reset();
    if (extras.Empty()) {
        DeactivateOutfits(glasses, accessories);
        return true;
    }
    if (auto* mesh = FindMesh(extras, glasses)) {
        DeactivateOutfits(glasses, accessories);
        mesh->SetActive(true);
        _shown[5] = Engine::Weak<Engine::SceneObject>(mesh);
        return true;
    }
    // Grafting does not depend on the group asked for. When the search among the glasses loaded
    // the garment, an accessory in it already sits in its own family and is found here without
    // another load.
    if (auto* mesh = FindMesh(extras, accessories)) {
        DeactivateOutfits(accessories, glasses);
        mesh->SetActive(true);
        _shown[5] = Engine::Weak<Engine::SceneObject>(mesh);
        return true;
    }
    DeactivateOutfits(glasses, accessories);
    return false;
}

// A null pointer keeps the remembered top, while an empty key forgets it and so bares the arms.
void StudentCustomizer::SetArmsVisibility(const Engine::EnumKey* top) {
    if (top)
        _top = top->Empty() ? std::string() : top->ToString();
    // The match is on part of the name and minds case: "BlueTshirt" shows the arms, "BlueHoodie"
    // hides them.
    bool bare = _top.empty() || Contains(_top, "Tshirt");
    Show(_layout->BoyArms, bare && !IsGirl());
    Show(_layout->GirlArms, bare && IsGirl());
}

// Unlike the arms, an empty key here keeps the last bottom, in line with SetBottom leaving that
// garment on. Until a first bottom is known the legs are not touched.
void StudentCustomizer::SetLegsVisibility(const Engine::EnumKey* bottom) {
    if (bottom && !bottom->Empty())
        _bottom = bottom->ToString();
    if (_bottom.empty())
        return;
    bool bare = Contains(_bottom, "Shorts") || Contains(_bottom, "Skirt");
    Show(_layout->BoyLegs, bare && !IsGirl());
    Show(_layout->GirlLegs, bare && IsGirl());
}

// Returns whether anything changed. For a new hat, true means that loading has begun, not that the
// hat is on; that is what the callback tells. Asking again for the hat already worn or loading
// gives false and drops the new callback.
bool StudentCustomizer::Wear(const Engine::EnumKey& hat, std::function<void()> worn) {
    if (hat.Empty()) {
        if (!_hat)
            return false;
        if (!_hat->IsDeleted())
            _hat->Delete();
        _hat = nullptr;
        _hatKey = {};
        return true;
    }
    if (_hat && !_hat->IsDeleted()) {
        if (_hatKey == hat)
            return false;
        _hat->Delete();
    }
    _hat = nullptr;
    auto* scope = _scope.Get();
    if (!scope) {
        Engine::Diagnostics::Report(Engine::Severity::Warning, "Outfits",
                                    "No scope to load the hat " + hat.ToString() + " in");
        return false;
    }
    _hatKey = hat;
    _hat = Engine::New<StudentHat>(*scope, hat);
    // The coroutine runs on the hat itself, so it holds the hat weakly and does not keep it alive.
    Engine::Weak<StudentHat> loading(_hat.Get());
    auto done = std::make_shared<std::function<void()>>(std::move(worn));
    // The hat loads on its own; once loaded it goes on, unless another has replaced it.
    struct Loader {
        // Everything is passed as a parameter because a coroutine copies its parameters into its
        // frame, whereas the captures of a lambda live only as long as the lambda object.
        static Tech::Flow::Routine Run(Engine::Weak<StudentHat> hat, StudentCustomizer* self,
                                       std::shared_ptr<std::function<void()>> worn,
                                       std::shared_ptr<bool> alive) {
            if (auto* h = hat.Get(); h && h->State() == Tech::Vexel::PhysicalState::NotLoaded)
                co_yield h->Load();
            auto* h = hat.Get();
            // The order matters: the alive flag is tested before self is touched. Comparing with
            // the current _hat discards a load that finished after the child changed hats, and the
            // last test catches a failed load.
            if (!*alive || !h || h->IsDeleted() || self->_hat.Get() != h || !h->IsLoaded())
                co_return;
            self->InstantiateHat(*worn);
        }
    };
    _hat->NewCoroutine(
        [loading, this, done, alive = _alive]() { return Loader::Run(loading, this, done, alive); });
    return true;
}

// Takes a ready-made hat and puts it on at once, with no loading step. Null takes the current hat
// off through the other overload, and handing in the very hat already worn changes nothing.
bool StudentCustomizer::Wear(Engine::Ref<StudentHat> hat, std::function<void()> worn) {
    if (!hat)
        return Wear(Engine::EnumKey(), std::move(worn));
    if (_hat && !_hat->IsDeleted()) {
        if (_hat == hat)
            return false;
        if (!(_hatKey == hat->CustomMouldKey))
            _hat->Delete();
    }
    _hat = std::move(hat);
    _hatKey = _hat->CustomMouldKey;
    InstantiateHat(std::move(worn));
    return true;
}

// Hangs the current hat on the head joint and moves its meshes onto the child's bones. If the hat,
// the model, the root bone or the joint is missing it returns quietly, and the callback is not
// run.
void StudentCustomizer::InstantiateHat(std::function<void()> worn) {
    auto* model = _model.Get();
    if (!_hat || !model || !_layout->RootBone.Get())
        return;
    auto* joint = _layout->SkinHat01JntSceneNode.Get();
    if (!joint)
        return;
    // A hat that was instantiated before is only attached again.
    if (!_hat->IsInstatiated())
        _hat->Instantiate();
    _hat->SetParent(*joint, false);
    for (auto* renderer : _hat->SceneNode().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
        // Binding must come before the hat's rig is destroyed below, or the meshes would be left
        // on joints that no longer exist.
        if (auto* skeleton = _layout->RigGroupTransform.Get())
            renderer->BindToSkeleton(*skeleton);
        renderer->SetRootBone(_layout->RootBone.Get());
    }
    // The hat's own copy of the rig is of no use once its meshes follow the child's joints.
    for (const auto& child : _hat->SceneNode().GetComponentsInChildren<Engine::Transform>(true))
        if (child->Owner().Name() == "RIG_GROUP" && !child->Owner().IsDestroyed())
            Engine::SceneObject::Destroy(child->Owner());
    SetLayerBelow(_hat->SceneNode(), model->Layer());
    if (_actorName == "Player")
        _hat->InitialiseHighlight();
    if (worn)
        worn();
}

// The switch has no default; a number outside the listed colours, such as one cast from stored
// data, reaches the throw.
Engine::Color StudentCustomizer::HairColorOf(HairColor color) {
    switch (color) {
    case HairColor::Blonde: return {0.988f, 0.827f, 0.482f, 1};
    case HairColor::Brown: return {0.737f, 0.451f, 0.22f, 1};
    case HairColor::Orange: return {0.98f, 0.537f, 0.204f, 1};
    case HairColor::DarkBrown: return {0.439f, 0.263f, 0.157f, 1};
    case HairColor::Black: return {0.227f, 0.196f, 0.133f, 1};
    case HairColor::Red: return {0.812f, 0.224f, 0.165f, 1};
    }
    throw Engine::InvalidArgumentError("No hair colour " + std::to_string(static_cast<int>(color)));
}

Engine::Color StudentCustomizer::RampColor(const Engine::Sprite* ramp, float value, bool skin) {
    auto* texture = ramp ? dynamic_cast<Engine::Texture2D*>(ramp->GetTexture().Get()) : nullptr;
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
        return Fallback(value, skin);
    // In a ramp 256 wide, 0.5 reads column 128. A value of 1 gives 256, which becomes 0 when the
    // texture repeats and 255 otherwise. Adding the width before the second remainder keeps
    // negative columns in range: -3 becomes 253.
    int column = static_cast<int>(std::trunc(static_cast<float>(texture->Width()) * value));
    // The column just past the last one (a value of 1) wraps or clamps as the texture says.
    column = texture->Wrap() == Engine::WrapMode::Repeat
                 ? ((column % texture->Width()) + texture->Width()) % texture->Width()
                 : std::clamp(column, 0, texture->Width() - 1);
    // Reads the second row, or row 0 when the image is a single pixel high.
    return texture->GetPixel(column, std::min(1, texture->Height() - 1));
}

// A null material is ignored, so a colour may be set before the part that carries it exists.
void StudentCustomizer::Recolour(Engine::Material* material, const Engine::Color& color) const {
    if (material)
        material->SetColor(RecolorProperty, color);
}

void StudentCustomizer::SetSkinColor(float value) {
    Recolour(_skinMaterial.Get(), RampColor(Ramp(true).Get(), value, true));
}

void StudentCustomizer::SetEyeColor(float value) {
    auto* eyes = EyeRenderer();
    if (!eyes)
        return;
    // The iris is the eyes' "Eyes" material; the whites and pupils keep theirs.
    auto materials = eyes->SharedMaterials();
    for (auto& material : materials)
        if (material && (material->Name() == "Eyes" || material->Name() == _lookName + "_eye_material")) {
            // The first colouring clones the iris material, so other children keep theirs. The
            // clone's new name lets later calls recognise it and recolour it in place instead of
            // cloning again.
            if (material->Name() == "Eyes") {
                material = Engine::Clone(*material);
                material->SetName(_lookName + "_eye_material");
            }
            Recolour(material.Get(), RampColor(Ramp(false).Get(), value, false));
        }
    eyes->SetSharedMaterials(std::move(materials));
}

void StudentCustomizer::SetHairColor(HairColor color) {
    // Kept as well as applied, because ShowHair needs it for the material of the next hair style.
    _hairColor = HairColorOf(color);
    ApplyHairColour();
}

void StudentCustomizer::ApplyHairColour() {
    Recolour(_hairMaterial.Get(), _hairColor);
    Recolour(_eyeBrowMaterial.Get(), _hairColor);
}

// Points each mesh at the joints of this layout's skeleton that have the same names as its old
// bones, then destroys the old bones. A layout without a skeleton throws before anything is
// changed.
void StudentCustomizer::RemapBonesOnto(const KidLayout& layout,
                                       const std::vector<Engine::SkinnedMeshRenderer*>& meshes,
                                       Engine::SceneObject& oldBonesParent, const std::string& owner) {
    auto* skeleton = layout.BonesParent.Get();
    if (!skeleton)
        throw Engine::InvalidOperationError(owner + " has no skeleton to take meshes onto");
    // Walked in hierarchy order, so that of two namesakes the later one is kept.
    std::unordered_map<std::string, Engine::Transform*> byName;
    std::vector<Engine::Transform*> open{&skeleton->GetTransform()};
    while (!open.empty()) {
        auto* at = open.back();
        open.pop_back();
        byName[at->Name()] = at;
        // Children are pushed last to first because the stack hands back the latest: of A and B, A
        // is taken first, with its whole subtree, and then B.
        for (size_t i = at->ChildCount(); i-- > 0;)
            open.push_back(&at->Child(i));
    }
    for (auto* mesh : meshes) {
        if (!mesh)
            continue;
        auto names = mesh->BoneNames();
        // One entry per old bone, in the same order, because skinning refers to bones by index. A
        // bone with no namesake stays empty instead of shifting those after it.
        std::vector<Engine::Weak<Engine::Transform>> bones(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            if (auto found = byName.find(names[i]); !names[i].empty() && found != byName.end())
                bones[i] = Engine::Weak<Engine::Transform>(found->second);
        mesh->SetBones(std::move(bones));
        mesh->SetRootBone(layout.RootBone.Get());
    }
    // Comes last, when the meshes have already let go of these bones.
    Engine::SceneObject::Destroy(oldBonesParent);
}

} // namespace Client::Character
