#pragma once

#include "activities/shop/levelgen/GridPiece.h"

#include "framework/flow/Routine.h"
#include "framework/scene/Physical.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class PlayableDirector;
class SceneObject;
class Transform;
} // namespace Engine

namespace Tech::Flow {
class Barrier;
class Coroutine;
} // namespace Tech::Flow

namespace Client::Layouts::Activities::OrvaneMart::Physicals::OrvaneMartEssentials {
class OrvaneMartEssentialsLayout;
}

namespace Client::Activities::OrvaneMart {

/// The fixed shell of every store: the till's corner, the entryway with its automatic door and
/// basket stand, the way out, and the six timelines that stage the opening of a shift, whose
/// signals call back into the game. The generator moves the essential pieces onto its grid.
class OrvaneMartEssentials
    : public Tech::Vexel::CloneableWrapper<OrvaneMartEssentials, Tech::Vexel::Physical> {
public:
    using Layout =
        Layouts::Activities::OrvaneMart::Physicals::OrvaneMartEssentials::OrvaneMartEssentialsLayout;

    /// The names the timelines give their three signals.
    static constexpr const char* CustomerEntranceSignal = "OrvaneMartCustomerEntrance";
    static constexpr const char* TutorialPromptSignal = "OrvaneMartTutorialPrompt";
    static constexpr const char* OutfitChangeSignal = "OrvaneMartOutfitChange";
    /// How long the door stays open after the last one through has left its trigger.
    static constexpr int32_t DoorCloseDelayMilliseconds = 500;

    explicit OrvaneMartEssentials(Tech::Vexel::Scope& scope);
    ~OrvaneMartEssentials() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    Engine::Event<> onCustomerEntranceTriggered;
    Engine::Event<> onTutorialPromptTriggered;
    Engine::Event<> onOutfitChangeTriggered;

    Engine::Transform* RegisterCounter() const;
    Engine::Transform* Entryway() const;
    Engine::Transform* Exit() const;
    Engine::Transform* BasketLocation() const;
    Engine::Transform* BasketSpawn() const;
    /// The piece's transform; none for a value that names no piece.
    Engine::Transform* GetEssentialPiece(EssentialPiece piece) const;
    /// The register counter, the entryway and the exit, in that order.
    std::vector<Engine::Transform*> AllEssentialPieces() const;

    /// Ends once every timeline's sounds are ready.
    Engine::Ref<Tech::Flow::Barrier> PreLoadTimelines();
    Engine::Ref<Tech::Flow::Coroutine> PlayIntroTimeline();
    Engine::Ref<Tech::Flow::Coroutine> TransitionToMainCamera();
    Engine::Ref<Tech::Flow::Coroutine> PlayCustomerEntranceTimeline();
    Engine::Ref<Tech::Flow::Coroutine> TransitionToShopkeeper();
    Engine::Ref<Tech::Flow::Coroutine> PlayQuickSwapOutfitTimeline();
    Engine::Ref<Tech::Flow::Coroutine> PlaySwapOutfitTutorialTimeline();
    /// Stops the intro timeline, which ends a running `PlayIntroTimeline`.
    void CancelIntroTimeline();

    /// Whether the door is asked to stand open.
    bool DoorOpen() const;
    /// The timeline directors, for what looks on; none before the shell stands.
    Engine::PlayableDirector* Director(std::string_view name) const;

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<Tech::Flow::Coroutine> Play(Engine::PlayableDirector* director);
    Tech::Flow::Routine PreLoadTimeline(Engine::Weak<Engine::PlayableDirector> director);
    void SetDoorOpen(bool open);
    void ScheduleDoorClose();

    std::shared_ptr<Layout> _layout;
    Engine::Ref<Tech::Flow::Transient> _doorCloseTimer;
    /// Plays the door's sounds as its clips fire their events.
    Engine::Ref<Tech::Flow::Transient> _doorSounds;
};

} // namespace Client::Activities::OrvaneMart
