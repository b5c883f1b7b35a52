#pragma once

#include "activities/ActivityBeat.h"

#include "engine/core/Event.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Client::Activities::Common {
class DifferenceContainer;
}
namespace Client::Layouts::Activities::DigitalActivities::Find5::Variations::Internal::Difference {
class DifferenceLayout;
}

namespace Client::Activities::Activities2D::Find5 {

class Find5Activity;
class Find5SpotTheDifference;

namespace SpotTheDifference {

/// One difference of the two pictures: the same place in the left and in the right picture,
/// each with an area that takes a tap and a circle that closes round it. It counts once: the
/// first tap on either side fills that side's circle, and later taps do nothing.
class Difference : public Engine::Object {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::Find5::Variations::Internal::Difference::DifferenceLayout;

    Difference(Find5SpotTheDifference& spot, Engine::SceneObject& left, Engine::SceneObject& right);
    ~Difference() override;

    Engine::Event<Difference&> Clicked;

    /// A tap on the left (0) or the right (1) picture.
    void Selected(int side);
    bool IsSelectable() const noexcept { return _selectable; }
    /// The circle of each side, 0 to 1.
    float CircleFill(int side) const;
    /// The tap area of a side, for whoever taps it.
    Engine::SceneObject* Area(int side) const;

private:
    Engine::Weak<Find5SpotTheDifference> _spotBeat;
    std::array<std::shared_ptr<Layout>, 2> _spotPair;
    bool _selectable = true;
};

} // namespace SpotTheDifference

/// The second phase of find five: two pictures side by side and the differences between them,
/// five or all there are when fewer; it ends when that many are spotted. The phase is one
/// question of its loop, and each difference spotted is a right answer to it.
class Find5SpotTheDifference : public TypedActivityBeat<Find5Activity> {
public:
    static constexpr const char* MissingContainer =
        " Instantiated mould doens't have a DifferenceContainer Scenescript";

    explicit Find5SpotTheDifference(Find5Activity& activity);
    ~Find5SpotTheDifference() override;

    Engine::Weak<Engine::SceneObject> Parent;

    /// Finds the differences of the pictures placed under `parent`; a picture without a
    /// DifferenceContainer is refused with InvalidArgumentError.
    void PostLoad(Engine::SceneObject& parent);
    void SetData(Common::DifferenceContainer& container);
    void GetItemSpots();
    void DifferenceClicked(SpotTheDifference::Difference& difference);
    Tech::Flow::Routine Run();

    /// The differences spotted so far: the phase's right answers.
    int32_t Correct() const;
    int32_t RealDifferences() const noexcept { return _realDifferences; }
    const std::vector<Engine::Ref<SpotTheDifference::Difference>>& Differences() const noexcept {
        return _differences;
    }

private:
    int32_t _realDifferences = 0;
    /// Whether the phase has put its question: it has begun.
    bool _asked = false;
    Engine::Weak<Common::DifferenceContainer> _data;
    std::vector<Engine::Ref<SpotTheDifference::Difference>> _differences;
};

} // namespace Client::Activities::Activities2D::Find5
