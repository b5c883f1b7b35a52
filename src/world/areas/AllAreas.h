#pragma once

#include "world/areas/Area.h"
#include "world/areas/BedroomMaterialCollection.h"
#include "world/areas/Formal_Garden.h"
#include "world/areas/TreasureHuntAreaData.h"

#include "framework/scene/Screen.h"

#include <memory>
#include <typeindex>

namespace Client::Layouts::Areas::Bedroom {
class BedroomLayout;
}

namespace Client::Areas::Tutorials {
class BedroomTutorial;
}

namespace Client::Areas {

using CameraRef = Engine::Ref<EditorWorldData::RuntimeObjectCamera>;
using CrowdGroupRef = Engine::Ref<EditorWorldData::RuntimeObjectCrowdGroup>;
using GroupRef = Engine::Ref<EditorWorldData::RuntimeObjectGroup>;

class World : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::World; }
    CameraRef DefaultCamera() const override;
    CrowdGroupRef CrowdGroup() const override;
    GroupRef PopularNpcSpotsGroup() const override;
    /// Makes the hub's tutorial with its objects; supplied by the world tutorial.
    using TutorialFactory = std::function<Engine::Ref<Tech::Vexel::Physical>(World&)>;
    static TutorialFactory& MakeTutorial();
    GroupRef ActivityLauncherGroup() const override;
    /// The hub stays loaded: leaving it hides and deactivates it instead.
    void Exit() override;
    Engine::Ref<TreasureHunt::AreaData::ITreasureHuntAreaData> TreasureHuntData() const override;
    Tech::Flow::Routine Enter() override;

protected:
    void CreatePhysicals() override;
};

/// The child's own room: the wardrobe to dress at, the storybook shelf and the door out.
class Bedroom : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Bedroom; }
    CameraRef DefaultCamera() const override;
    GroupRef ActivityLauncherGroup() const override;
    const char* SurfaceType() const override { return "Wood"; }

    /// What opens the wardrobe screen; the avatar's wardrobe registers it. Its argument is the
    /// developer mode; it returns the screen, deleted when it closes.
    using FittingScreenFactory = std::function<Engine::Ref<Tech::Vexel::Screen>(bool debugMode)>;
    static FittingScreenFactory& OpenFittingScreen();
    /// Screens that keep the wardrobe shut while they are on the stack (the wardrobe itself,
    /// the world map, the bedroom customisation, the sticker book).
    static std::vector<std::type_index>& WardrobeBlockingScreens();
    /// Makes the tutorial of a new bedroom in the home edition; supplied by the bedroom
    /// tutorial.
    using TutorialFactory = std::function<Engine::Ref<Tech::Vexel::Physical>(Bedroom&)>;
    static TutorialFactory& MakeTutorial();
    /// Whether the room's tutorial keeps the wardrobe shut now (the monkey's welcome); supplied
    /// by the bedroom tutorial.
    static std::function<bool(const Bedroom&)>& TutorialHoldsWardrobe();
    /// Locks or unlocks the room's doorway to the world; supplied by the bedroom tutorial.
    static std::function<void(Bedroom&, bool)>& LockDoorway();
    /// The room's tutorial when it is the bedroom tutorial, else null (defined with it).
    Tutorials::BedroomTutorial* PublicTutorial() const;

    /// A new bedroom starts unlocked; the doorway to the world is locked with it.
    bool Locked() const noexcept { return _roomLocked; }
    void SetLocked(bool locked);
    /// The wardrobe's lock rule: the room locked, a popup or a blocking screen on the stack,
    /// or the tutorial holding it.
    bool WardrobeLocked() const;
    /// Whether the wardrobe answers taps now; follows the lock rule within 16 ms.
    bool WardrobeOpenable() const noexcept { return !_wardrobeLocked; }
    /// Opens the wardrobe screen; `completed` runs once it has closed.
    void StartCustomizer(std::function<void()> completed, bool debugMode);
    Engine::Event<bool> LockChanged;
    /// Raised whenever the wardrobe screen closes.
    Engine::Event<> WardrobeClosed;

    /// The loaded room's surfaces and wardrobe; null before the room has loaded or when its
    /// scene lacks them.
    const Layouts::Areas::Bedroom::BedroomLayout* Layout() const noexcept { return _layout.get(); }
    /// Gives the room the looks the child chose; a surface without one keeps its own.
    void SetBedroomCustomisationMaterials();
    /// Gives one surface a look: the walls' look covers the ceiling too.
    void ApplyBedroomMaterial(BedroomMaterialCollectionType type,
                              const Engine::Ref<Engine::Material>& material);
    /// Switches the overlay to the bedroom (the button that opens the bedroom customisation
    /// shown, the quest arrows hidden) or back; the overlay registers it.
    static std::function<void(bool)>& ShowCustomisationButton();

    Tech::Flow::Routine Enter() override;
    void Exit() override;

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;

private:
    void WatchForLockState();

    std::shared_ptr<Layouts::Areas::Bedroom::BedroomLayout> _layout;
    BedroomMaterialCollection::Materials _bedroomMaterials;

    bool _roomLocked = false;
    bool _wardrobeLocked = false;
    Engine::Ref<Tech::Flow::Timer> _wardrobeTimer;
    Engine::Weak<Engine::SceneObject> _wardrobe;
};

class Kitchen : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Kitchen; }
    CameraRef DefaultCamera() const override;
    CrowdGroupRef CrowdGroup() const override;
    GroupRef ActivityLauncherGroup() const override;
    const char* SurfaceType() const override { return "Concrete"; }
};

class FishingHole : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::FishingHole; }
    CameraRef DefaultCamera() const override;
    CrowdGroupRef CrowdGroup() const override;
    GroupRef ActivityLauncherGroup() const override;
    /// The path camera for a player arriving nearer the entrance than the teacher, else the main one.
    CameraRef GetClosestCamera() const;
};

class Observatory : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Observatory; }
    CameraRef DefaultCamera() const override;
    GroupRef ActivityLauncherGroup() const override;
};

class MusicRoom : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::MusicRoom; }
    CameraRef DefaultCamera() const override;
    const char* SurfaceType() const override { return "Carpet"; }
    Tech::Flow::Routine Enter() override;
    /// Shows or hides the stage's own curtains, which a song's curtains replace.
    void SetStaticCurtainVisible(bool visible);

private:
    Engine::Weak<Engine::SceneObject> _staticCurtains;
};

class Observatory_Tower : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Observatory_Tower; }
    CameraRef DefaultCamera() const override;
};

class RobotStation : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::RobotStation; }
    CameraRef DefaultCamera() const override;
    GroupRef ActivityLauncherGroup() const override;
    const char* SurfaceType() const override { return "Concrete"; }
};

class Mushroom_World : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Mushroom_World; }
    CameraRef DefaultCamera() const override;
};

class Mushroom_Greenhouse : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Mushroom_Greenhouse; }
    CameraRef DefaultCamera() const override;
};

class Mushroom_Barn : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Mushroom_Barn; }
    CameraRef DefaultCamera() const override;
};

class Mushroom_Beach : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Mushroom_Beach; }
    CameraRef DefaultCamera() const override;
};

class Mushroom_Cave : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Mushroom_Cave; }
    CameraRef DefaultCamera() const override;
};

class Monster_Clouds : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Monster_Clouds; }
    CameraRef DefaultCamera() const override;
};

class Monster_Garden : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Monster_Garden; }
    CameraRef DefaultCamera() const override;
};

class Monster_Kitchen : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Monster_Kitchen; }
    CameraRef DefaultCamera() const override;
};

class Monster_Lake : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Monster_Lake; }
    CameraRef DefaultCamera() const override;
};

class FishingHole_World : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::FishingHole_World; }
    CameraRef DefaultCamera() const override;
};

class FishingHole_Beach : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::FishingHole_Beach; }
    CameraRef DefaultCamera() const override;
};

class FishingHole_Cave : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::FishingHole_Cave; }
    CameraRef DefaultCamera() const override;
};

class FishingHole_IceLake : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::FishingHole_IceLake; }
    CameraRef DefaultCamera() const override;
};

class OrvaneMartScene : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::OrvaneMartScene; }
    CameraRef DefaultCamera() const override;
};

} // namespace Client::Areas
