#pragma once

#include "activities/ActivityBeat.h"
#include "activities/shop/ShelfStocking.h"

#include "framework/flow/Routine.h"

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

namespace NPCs {
class Customer;
}

/// The opening of a shift: the child, held still, is asked whether to be shown round; a yes
/// flies the camera over each word's shelves in turn, saying the word at each, and back; then
/// the first customer comes in and the child may walk.
class IntroPhase : public TypedActivityBeat<OrvaneMartActivity> {
public:
    /// `points` are the words' ground points, in the order the item tracker keeps the words.
    IntroPhase(OrvaneMartActivity& activity, std::vector<std::pair<size_t, glm::vec3>> points,
               NPCs::Customer* introCustomer);

    Tech::Flow::Routine Run();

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

private:
    Tech::Flow::Routine FlyOver();
    void ReleasePlayer();

    std::vector<std::pair<size_t, glm::vec3>> _introSequenceRoots;
    Engine::Ref<Cinecameras::Cinecamera> _introCam;
    glm::vec3 _introPositionStart{0};
    Engine::Weak<NPCs::Customer> _introNPC;
    bool _flyOver = false;
    size_t _visited = 0;
};

} // namespace Client::Activities::OrvaneMart
