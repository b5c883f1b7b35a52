/*
 * Turns an authored JSON description into a posed child holding props. `FromJson` checks the text;
 * loading then settles the look, the hat, the animator controller and the prop templates, and
 * `PostInstantiate` puts them on the model and starts the described state. Loading stores its
 * results in members, so instantiation has nothing left to wait for. A bad name or unreadable
 * outfit file throws during loading, while a missing prop or controller asset is passed over.
 */
#include "world/students/StudentCustom.h"

#include "world/actors/ActorController.h"
#include "world/actors/KidCustomizer.h"
#include "world/actors/StudentHat.h"

#include "assets/Avatar.h"
#include "assets/World.h"
#include "framework/assets/Asset.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalGeneric.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace Client::Physicals {

using Tech::Vexel::Assets::Asset;
using Tech::Vexel::Assets::AssetKey;

namespace {

// A missing key gives an empty list, and a bare string counts as a list of one, because the JSON
// library iterates a single value as itself. An item that is not a string throws a JSON exception,
// which `FromJson` converts.
std::vector<std::string> Texts(const nlohmann::json& document, const char* key) {
    std::vector<std::string> texts;
    if (document.contains(key))
        for (const auto& item : document.at(key))
            texts.push_back(item.get<std::string>());
    return texts;
}

bool IsNone(const std::string& name) { return name.empty() || name == "None"; }

} // namespace

StudentCustomSO StudentCustomSO::FromJson(std::string_view json) {
    // Parsing with exceptions turned off yields a discarded value on bad syntax, so one check
    // covers both broken text and a top level that is not an object.
    auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw Engine::InvalidOperationError("A posed child's description is not a JSON object");
    StudentCustomSO description;
    // Wrong value types inside the document raise the JSON library's own exceptions; they are
    // turned into `InvalidOperationError` so callers have one error type to handle.
    try {
        // The mode is given by name, such as "Random"; a number is a type error. Without the key
        // the mode stays `Default`.
        if (document.contains("Select")) {
            auto mode = Engine::TryParseEnum<SelectMode>(document.at("Select").get<std::string>());
            if (!mode)
                throw Engine::InvalidOperationError(
                    "A posed child's look is Default, Random, JsonFile or AssetMapper");
            description.Select = *mode;
        }
        description.StudentOutfitJsons = Texts(document, "StudentOutfitJsons");
        description.CustomOutfitName = document.value("CustomOutfitName", std::string());
        // Passing the field's current value as the fallback keeps the struct's default controller
        // name when the key is absent.
        description.AnimatorController = document.value("AnimatorController", description.AnimatorController);
        description.AnimationName = document.value("AnimationName", std::string());
        description.BeginWithDefaultAnimation = document.value("BeginWithDefaultAnimation", false);
        description.Props = Texts(document, "Props");
        description.PropBones = Texts(document, "PropBones");
        description.PropSyncAnims = Texts(document, "PropSyncAnims");
    } catch (const nlohmann::json::exception& error) {
        throw Engine::InvalidOperationError(std::string("A posed child's description: ") + error.what());
    }
    return description;
}

// `_animation` reads the member `_description`, not the parameter, which has been moved from by
// then. This relies on `_description` being declared before `_animation` in the class.
StudentCustom::StudentCustom(Tech::Vexel::Scope& scope, StudentCustomSO description)
    : CloneableWrapper(scope, Stories::ActorNames::Student), _description(std::move(description)),
      _animation(_description.AnimationName) {}

const Animation& StudentCustom::Described() const {
    return _description.AnimationName == ActorAnimations::Default().Name ? ActorAnimations::Default()
                                                                         : _animation;
}

bool StudentCustom::PlaysNothing() const { return IsNone(_description.AnimationName); }

// The outfit has to be settled before the hat, because `PrepareHat` reads `Data->Hat`, which the
// outfit step may have set.
Tech::Flow::Routine StudentCustom::LoadInternal() {
    co_yield PrepareOutfit();
    co_yield PrepareHat();
    co_yield LoadRuntimeAnimatorController();
    for (const auto& address : _description.Props) {
        auto load = Asset::LoadAsync<Engine::TemplateAsset>(AssetKey(address), &GetScope());
        co_yield load;
        // A failed load still adds a null entry, so `_propTemplates` keeps the same indices as
        // `Props` and `PropBones`. `InstantiateProps` skips the nulls.
        _propTemplates.push_back(load->Available() ? load->Value() : nullptr);
    }
    co_yield StudentBot::LoadInternal();
}

// Writes the chosen look into `Data` without applying it to a model, since none stands yet;
// `PostInstantiate` does that through `ApplyOutfits`.
Tech::Flow::Routine StudentCustom::PrepareOutfit() {
    using Mode = StudentCustomSO::SelectMode;
    switch (_description.Select) {
    case Mode::Default:
        Data->DefaultLooks();
        Data->DefaultOutfits();
        break;
    case Mode::Random:
        Data->RandomizeLooks();
        Data->RandomizeOutfits();
        // Looks and outfit are randomised every time, but `RandomizeHat` runs on only half of the
        // tosses on average.
        if (Tech::General::Rand::NextBool())
            Data->RandomizeHat();
        break;
    case Mode::JsonFile: {
        // One file is drawn per load, so children made from the same description can come out
        // dressed differently.
        const auto& file = Tech::General::Rand::RandomItem(_description.StudentOutfitJsons);
        auto load = Asset::LoadAsync<Engine::TextAsset>(AssetKey(file), &GetScope());
        co_yield load;
        if (!load->Available() || !load->Value())
            throw Engine::InvalidOperationError("The outfit file " + file + " could not be read");
        Data->CopyAndApply(StudentData::LoadFromText(load->Value()->Text(), true),
                           StudentData::KidOutfitData::All);
        break;
    }
    case Mode::AssetMapper: {
        using Outfits = Client::Assets::Avatar_::CustomOutfits;
        // The name is resolved to an enum member first, so a misspelt outfit fails here with its
        // name in the message, before any load starts.
        auto member = Engine::TryParseEnum<Outfits>(_description.CustomOutfitName, true);
        if (!member)
            throw Engine::InvalidOperationError("Custom outfit data of " + _description.CustomOutfitName +
                                                " doesn't exist!");
        auto load = Asset::LoadAsync<Engine::TextAsset>(AssetKey(*member), &GetScope());
        co_yield load;
        if (!load->Available() || !load->Value())
            throw Engine::InvalidOperationError("Custom outfit data of " + _description.CustomOutfitName +
                                                " could not be read");
        Data->CopyAndApply(StudentData::LoadFromText(load->Value()->Text(), true),
                           StudentData::KidOutfitData::All);
        break;
    }
    }
}

// With no hat in the look `_hat` stays null, and `PostInstantiate` tests for that. Otherwise the
// hat is loaded here and put on only when the model exists.
Tech::Flow::Routine StudentCustom::PrepareHat() {
    if (Data->Hat.Empty())
        co_return;
    _hat = Engine::New<StudentHat>(GetScope(), Data->Hat);
    co_yield _hat->Load();
}

// An unknown controller name throws, but a known one whose asset fails to load leaves the member
// null, and the child then keeps the controller its model came with.
Tech::Flow::Routine StudentCustom::LoadRuntimeAnimatorController() {
    using Kid = Client::Assets::World::Physicals::Actors_::Player;
    auto member = Engine::TryParseEnum<Kid>(_description.AnimatorController);
    if (!member)
        throw Engine::InvalidOperationError("No kid animator controller is called " +
                                            _description.AnimatorController);
    auto load = Asset::LoadAsync<Engine::AnimatorController>(AssetKey(*member), &GetScope());
    co_yield load;
    if (load->Available())
        _runtimeAnimatorController = load->Value();
}

void StudentCustom::PostInstantiate() {
    StudentBot::PostInstantiate();
    auto* animator = Animator();
    // Controllers are compared by name, so a model already running the described one keeps it
    // undisturbed.
    if (animator && _runtimeAnimatorController &&
        (!animator->Controller() || animator->Controller()->Name() != _runtimeAnimatorController->Name()))
        animator->SetController(_runtimeAnimatorController);
    // The hat goes on before `ApplyOutfits`, which rebuilds the combined mesh at its end.
    if (_hat && Customizer())
        Customizer()->Wear(_hat, nullptr);
    ApplyOutfits();
    // Props must exist before `PlayAnimation`, which starts their states together with the
    // child's.
    InstantiateProps();
    // With `BeginWithDefaultAnimation` set, the described state waits until somebody calls
    // `PlayAnimation` or `NewAnimation`.
    if (!_description.BeginWithDefaultAnimation)
        PlayAnimation(0.0f);
}

void StudentCustom::InstantiateProps() {
    _props.clear();
    // A prop without a bone entry is dropped: three `Props` and two `PropBones` give at most two
    // held things.
    size_t count = std::min(_description.Props.size(), _description.PropBones.size());
    for (size_t index = 0; index < count && index < _propTemplates.size(); ++index) {
        auto* bone = SceneNode().Find(_description.PropBones[index]);
        const auto& mould = _propTemplates[index];
        // A path that names no bone of the child holds nothing.
        if (!bone || !mould)
            continue;
        auto copy = Engine::SceneObject::Instantiate(mould->Root());
        auto prop = Engine::New<Tech::Vexel::PhysicalGeneric>(*copy, GetScope(), false);
        copy->SetParent(bone, false);
        _props.push_back(prop);
    }
}

// Surplus entries on either side are ignored: with three props and two states, the third prop's
// animator is left alone. The animator may sit anywhere below the prop's root, and a prop without
// one is skipped.
void StudentCustom::PlayPropSyncAnimation(float crossfade) {
    size_t count = std::min(_description.PropSyncAnims.size(), _props.size());
    for (size_t index = 0; index < count; ++index) {
        auto* animator = _props[index]->HasSceneNode()
                             ? _props[index]->SceneNode().GetComponentInChildren<Engine::Animator>()
                             : nullptr;
        if (animator)
            animator->CrossFadeInFixedTime(_description.PropSyncAnims[index], crossfade, 0);
    }
}

// When the description plays nothing, the props' states are not started either. Otherwise props
// and child get the same crossfade, so they blend in together.
void StudentCustom::PlayAnimation(float crossfade) {
    if (PlaysNothing())
        return;
    PlayPropSyncAnimation(crossfade);
    Controller().PlayAnimation(Described(), 0, std::nullopt, crossfade);
}

// Returns an already ended transient when there is nothing to play, so a caller can wait on the
// result without checking for null.
Engine::Ref<Tech::Flow::Transient> StudentCustom::NewAnimation(float crossfade) {
    if (PlaysNothing())
        return Tech::Flow::Transient::DeletedTransient();
    PlayPropSyncAnimation(crossfade);
    return Controller().NewAnimation(Described(), crossfade);
}

} // namespace Client::Physicals
