#pragma once

#include "framework/flow/Flow.h"
#include "framework/flow/Future.h"
#include "framework/general/Seam.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Tech::Vexel {
class Scope;
}

namespace Client::Physicals {
class Player;
}

namespace Client::Activities {

class ActivitySequence;
struct ActivityResult;

/// What the activity framework asks of the edition and of the child in the world. The catalogue's
/// set-up installs it; the null form is the classroom's way with no child in the world.
class ActivityHost : public Tech::General::Seam<ActivityHost> {
public:
    /// Whether a run built now plays the classroom's way: no tutorial, wow moment or reward,
    /// and a start that waits for SetReady.
    virtual bool ClassroomMode() const { return true; }
    /// Whether the classroom edition runs (the null form: none does).
    virtual bool ClassroomEdition() const { return false; }
    /// Whether the finish step may give coins or an item: the home edition in free play.
    virtual bool RewardsAllowed() const { return false; }
    /// Whether the world's child is a boy; none when there is no child in the world.
    virtual std::optional<bool> PlayerIsBoy() const { return std::nullopt; }
    /// The child in the world, for a game that walks, dresses or animates it; none without one.
    virtual Physicals::Player* Child() const { return nullptr; }
    /// Where the child stands now; none without a child.
    virtual std::optional<glm::vec3> PlayerPosition() const { return std::nullopt; }
    /// Walks the child to the point without being stopped; what to wait for, none without a child.
    virtual Engine::Ref<Tech::Flow::Transient> WalkPlayerTo(glm::vec3 point) { return {}; }
    /// Puts the child at the point at once, facing as before.
    virtual void WarpPlayerTo(glm::vec3 point) {}

    static bool IsClassroomMode() { return Get().ClassroomMode(); }
};

/// The questions the games put to the child through the screens. The screens' registration
/// installs it; the null form asks nothing.
class ActivityPrompts : public Tech::General::Seam<ActivityPrompts> {
public:
    /// A yes/no question to the child; the future holds true for the tick, false for the
    /// cross, and ends without a value when the prompt is closed another way. None: no prompt.
    virtual Engine::Ref<Tech::Flow::Future<bool>> AskYesNo() { return {}; }
    /// The same question made a dependant of the scope, so it goes with a run quit meanwhile.
    virtual Engine::Ref<Tech::Flow::Future<bool>> AskYesNoInScope(Tech::Vexel::Scope& scope) { return {}; }
    /// A game's own yes/no question over the game, in the game's scope; `answered` hears the
    /// answer. Where no popup can be shown it hears no at once, so the game never waits for ever.
    virtual void AskInScope(const std::string& message, Tech::Vexel::Scope& scope,
                            std::function<void(bool)> answered) {
        answered(false);
    }
};

/// The digital games' debrief popup, which their shared pieces install; the null form shows none.
class ActivityDebrief : public Tech::General::Seam<ActivityDebrief> {
public:
    /// The popup in a main loop's scope: title, message, button text; the returned transient
    /// ends when its button closes it.
    virtual Engine::Ref<Tech::Flow::Transient> ShowDebriefPopup(Tech::Vexel::Scope& scope,
                                                                const std::string& title,
                                                                const std::string& message,
                                                                const std::string& buttonText) {
        return {};
    }
};

/// The rewards a run earns. The rewards install it; the null form rewards nothing.
class ActivityRewardSteps : public Tech::General::Seam<ActivityRewardSteps> {
public:
    /// Sticker points: collecting starts with each run and is cleared by a restart.
    virtual void StartMonitoringNewStickerPoints(ActivitySequence& sequence) {}
    virtual void ResetNewStickerPoints() {}
    /// Each returns what the sequence waits for, or none when there is nothing to show.
    virtual Engine::Ref<Tech::Flow::Transient> RunStickerReward(ActivitySequence& sequence) { return {}; }
    virtual Engine::Ref<Tech::Flow::Transient> RunGrowthMindset(bool overallEffort) { return {}; }
    virtual void RunCoinsOrItemReward(const ActivityResult& result) {}
};

/// Puts the null form of every seam of the activity framework back (tests).
void ResetActivitySeams();

} // namespace Client::Activities
