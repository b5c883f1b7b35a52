/*
 * Runs the bedroom's wardrobe, its customised surfaces and its tutorial. Static hooks, returned by
 * reference so that other code can assign them, open the fitting screen, make the tutorial, lock
 * the doorway and show the customisation button; each function hook is tested before its call, so
 * it may stay unset. LoadAllContent fetches the chosen materials, PostLoad binds the layout they
 * are applied through, and Enter applies them. A timer polls the wardrobe's lock, which no single
 * event could report because it combines several sources.
 */
#include "world/areas/AllAreas.h"

#include "SoundKeys.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "framework/general/Log.h"
#include "layouts/MediaAndAreas.h"

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Client::Areas {

namespace {

using Misc = Client::FMOD::Banks::World::sfx::World::_Misc_;

void PlayWardrobeSound(Bedroom& bedroom, Misc sound) {
    Tech::FMOD::FMODController::PlayOneShotIfRunning(&bedroom, Client::FMOD::SoundKey(sound));
}

} // namespace

Bedroom::FittingScreenFactory& Bedroom::OpenFittingScreen() {
    static FittingScreenFactory factory;
    return factory;
}

std::vector<std::type_index>& Bedroom::WardrobeBlockingScreens() {
    static std::vector<std::type_index> screens;
    return screens;
}

Bedroom::TutorialFactory& Bedroom::MakeTutorial() {
    static TutorialFactory factory;
    return factory;
}

std::function<bool(const Bedroom&)>& Bedroom::TutorialHoldsWardrobe() {
    static std::function<bool(const Bedroom&)> holds;
    return holds;
}

std::function<void(Bedroom&, bool)>& Bedroom::LockDoorway() {
    static std::function<void(Bedroom&, bool)> lock;
    return lock;
}

void Bedroom::CreatePhysicals() {
    // A tutorial that already exists is kept, so a repeated call does not make a second one.
    Area::CreatePhysicals();
    // The tutorial belongs to free play at home; the classroom's bedroom has none.
    if (auto& make = MakeTutorial(); make && !Tutorial && IsHomeEdition())
        Tutorial = make(*this);
}

void Bedroom::SetLocked(bool locked) {
    _roomLocked = locked;
    if (auto& lock = LockDoorway())
        lock(*this, locked);
    // Raised last, so that listeners find the flag and the doorway already changed. It is raised
    // even when the value is the same as before; the wardrobe itself follows at its next timer
    // check.
    LockChanged.Raise(locked);
}

bool Bedroom::WardrobeLocked() const {
    if (_roomLocked || Tech::Vexel::ScreenManager::OwnsPopup())
        return true;
    for (const auto& type : WardrobeBlockingScreens())
        if (Tech::Vexel::ScreenManager::GetScreen(type))
            return true;
    // Without this hook the tutorial has no say, and the wardrobe counts as open once the checks
    // above have passed.
    auto& holds = TutorialHoldsWardrobe();
    return holds && holds(*this);
}

std::function<void(bool)>& Bedroom::ShowCustomisationButton() {
    static std::function<void(bool)> show;
    return show;
}

Tech::Flow::Routine Bedroom::LoadAllContent() {
    co_yield Area::LoadAllContent();
    auto materials =
        BedroomMaterialCollection::GetBedroomMaterialByData(*this, BedroomCustomisationData::Instance());
    // Waits for the future. If it ends without a value, the map stays as it was and the surfaces
    // keep their looks.
    co_yield materials;
    if (materials->Available())
        _bedroomMaterials = materials->Value();
}

void Bedroom::PostLoad() {
    if (auto* scene = LoadedScene()) {
        try {
            _layout = std::make_shared<Layouts::Areas::Bedroom::BedroomLayout>(*scene);
        } catch (const std::exception& error) {
            // A room without its surfaces keeps the looks it was built with.
            Tech::General::Log::Error(std::string("#Areas#[Areas] The bedroom cannot be bound: ") +
                                      error.what());
        }
    }
    // The wardrobe is held weakly because the scene owns it; a scene without one leaves the
    // pointer empty, and WatchForLockState then only tracks the flag.
    if (auto* scene = LoadedScene())
        for (auto* root : scene->RootObjects())
            if (root->Name() == "Bedroom")
                if (auto* wardrobe = root->Find("Wardrobe"))
                    _wardrobe = Engine::Weak<Engine::SceneObject>(wardrobe);
    _wardrobeTimer = NewTimer(16, true, "wardrobe lock");
    _wardrobeTimer->Elapsed.Add(this, &Bedroom::WatchForLockState);
    // Checks once now, so the animator need not wait for the timer's first tick to match the lock.
    WatchForLockState();
}

Tech::Flow::Routine Bedroom::Enter() {
    co_yield Area::Enter();
    SetBedroomCustomisationMaterials();
    if (auto& show = ShowCustomisationButton())
        show(true);
}

void Bedroom::Exit() {
    Area::Exit();
    if (auto& show = ShowCustomisationButton())
        show(false);
}

// Surfaces without an entry in the map are passed over, so a child who chose only a floor keeps
// the room's own walls and blankets.
void Bedroom::SetBedroomCustomisationMaterials() {
    for (auto type : {BedroomMaterialCollectionType::Floor, BedroomMaterialCollectionType::Walls,
                      BedroomMaterialCollectionType::Bed_Blankets})
        if (auto found = _bedroomMaterials.find(type); found != _bedroomMaterials.end())
            ApplyBedroomMaterial(type, found->second);
}

void Bedroom::ApplyBedroomMaterial(BedroomMaterialCollectionType type,
                                   const Engine::Ref<Engine::Material>& material) {
    // A call before the layout is bound is dropped and not remembered, since the map is written
    // only after this test.
    if (!_layout || !material)
        return;
    // When SetBedroomCustomisationMaterials calls, the material is a reference to this very map
    // entry. The key exists then, so nothing is inserted and the loop's iterator stays valid.
    _bedroomMaterials[type] = material;
    auto apply = [&material](const Engine::Weak<Engine::MeshRenderer>& renderer) {
        if (auto* r = renderer.Get())
            r->SetSharedMaterial(material);
    };
    switch (type) {
    case BedroomMaterialCollectionType::Floor: apply(_layout->BedroomFloorMeshRenderer); break;
    // One choice covers two renderers: the ceiling always takes the look of the walls.
    case BedroomMaterialCollectionType::Walls:
        apply(_layout->WallsMeshRenderer);
        apply(_layout->CeilingMeshRenderer);
        break;
    case BedroomMaterialCollectionType::Bed_Blankets: apply(_layout->BedBlanketsMeshRenderer); break;
    }
}

void Bedroom::WatchForLockState() {
    bool locked = WardrobeLocked();
    // Acts on changes only, so the animator is left alone on every tick where the lock stays the
    // same.
    if (locked == _wardrobeLocked)
        return;
    _wardrobeLocked = locked;
    // A shut wardrobe is still: its animator stops with it.
    if (auto wardrobe = _wardrobe.Lock())
        if (auto* animator = wardrobe->GetComponent<Engine::Animator>())
            animator->SetEnabled(!locked);
}

// Opens the fitting screen and hangs the rest on its life: the tutorial is suspended now, and the
// closing sound, the callback and the tutorial's return follow when the screen is deleted. A
// factory that returns no screen ends the call before anything is suspended.
void Bedroom::StartCustomizer(std::function<void()> completed, bool debugMode) {
    if (!OpenFittingScreen()) {
        Tech::General::Log::Error("#Areas#[Areas] The wardrobe has no screen to open");
        return;
    }
    auto screen = OpenFittingScreen()(debugMode);
    if (!screen)
        return;
    // The room's lessons wait while the wardrobe is open; their handlers still listen.
    if (Tutorial && !Tutorial->IsDeleted())
        Tutorial->Suspend();
    // The handlers hold the room weakly, so a screen that outlives the room neither keeps it alive
    // nor touches it after its end.
    Engine::Weak<Bedroom> self(this);
    // The opening sound waits for the screen to finish loading; with no loading, or one already
    // over, it plays at once.
    if (screen->Loading && !screen->Loading->IsDeleted())
        screen->Loading->Deleted.Add(this, [self](Tech::Flow::Transient&) {
            if (auto bedroom = self.Lock(); bedroom && !bedroom->IsDeleted())
                PlayWardrobeSound(*bedroom, Misc::WardrobeOpen);
        });
    else
        PlayWardrobeSound(*this, Misc::WardrobeOpen);
    screen->Deleted.Add(this, [self, completed](Tech::Flow::Transient&) {
        auto bedroom = self.Lock();
        if (!bedroom || bedroom->IsDeleted())
            return;
        PlayWardrobeSound(*bedroom, Misc::WardrobeClose);
        // The callback runs before the tutorial resumes and before WardrobeClosed is raised, so
        // both see what it changed.
        if (completed)
            completed();
        if (bedroom->Tutorial && !bedroom->Tutorial->IsDeleted())
            bedroom->Tutorial->Resume();
        bedroom->WardrobeClosed.Raise();
    });
}

} // namespace Client::Areas
