#pragma once

#include "activities/shop/BasePhase.h"
#include "activities/shop/ShelfStocking.h"

#include "framework/flow/Routine.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <cstddef>

#include <utility>
#include <vector>

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Activities::OrvaneMart {

class OrvaneMartActivity;
class OrvaneMartEssentials;

namespace NPCs {
class Customer;
}

/// The opening of a shift: the store's timelines greet the child, held still, behind the till
/// and ask whether to be shown round; a yes flies the camera over each word's shelves in turn,
/// saying the word at each, and back, then shows the child into the uniform; a no puts it on at
/// once. Then the first customer comes in by the door and the child may walk.
class IntroPhase : public BasePhase {
public:
    /// `points` are the words' ground points, in the order the item tracker keeps the words.
    IntroPhase(OrvaneMartActivity& activity, std::vector<std::pair<size_t, glm::vec3>> points,
               OrvaneMartEssentials& essentials, NPCs::Customer* introCustomer);

    /// Raised each time a timeline's outfit-change signal fires: the child gets its uniform.
    Engine::Event<> OnOutfitChange;

    /// The fly-over's order: from the child, each time the root that costs least, a root's cost
    /// being its distance from the child and twice its distance from the root before; ties go
    /// to the first. Pairs of a word and its ground point.
    static std::vector<std::pair<size_t, glm::vec3>>
    FlyOverOrder(std::vector<std::pair<size_t, glm::vec3>> points, glm::vec3 player);

    /// Whether the yes was given; false before the question is answered.
    bool FlyOverAsked() const noexcept { return _flyOver; }
    /// The fly-over's camera while it flies; none before and after.
    Cinecameras::Cinecamera* FlyOverCamera() const { return _introCam.Get(); }
    /// How many words the fly-over has reached so far.
    size_t RootsVisited() const noexcept { return _visited; }
    /// Whether the fly-over's camera stands over a word, waiting for its hold and its word.
    bool HoldingOnWord() const noexcept { return _holding; }
    /// The words' ground points in the fly-over's order.
    const std::vector<std::pair<size_t, glm::vec3>>& FlyOverRoots() const noexcept {
        return _introSequenceRoots;
    }

protected:
    Tech::Flow::Routine RunInternal() override;

private:
    Tech::Flow::Routine FlyOver();
    /// Shows the question and stops the intro timeline once it is answered.
    Tech::Flow::Routine AskAboutTour();
    void ReleasePlayer();

    std::vector<std::pair<size_t, glm::vec3>> _introSequenceRoots;
    Engine::Ref<Cinecameras::Cinecamera> _introCam;
    glm::vec3 _introPositionStart{0};
    Engine::Weak<OrvaneMartEssentials> _essentials;
    Engine::Weak<NPCs::Customer> _introNPC;
    bool _flyOver = false;
    size_t _visited = 0;
    bool _holding = false;
};

} // namespace Client::Activities::OrvaneMart
