#pragma once

#include "activities/picturereveal/RevealMask.h"

#include "framework/scene/Physical2D.h"

#include "engine/render/Rect.h"

#include <glm/vec2.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace Client::Layouts::Activities::PictureReveal::Physicals::Eraser {
class EraserLayout;
}

namespace Client::Activities::Activities2D::PictureReveal {

class PictureRevealActivity;

/// The magic wand: it sweeps the mask in a zig-zag from the top left to the right edge, wiping a
/// brush square at every step, in ten seconds, or four times as fast once the child has
/// answered (the leg under way keeps how far it has come); between rounds it glides back to its
/// start without wiping.
class EraserPhysical : public Tech::Vexel::CloneableWrapper<EraserPhysical, Tech::Vexel::Physical2D> {
public:
    using Leg = std::pair<glm::vec2, glm::vec2>;

    EraserPhysical(Tech::Vexel::Scope& scope, PictureRevealActivity& activity);
    EraserPhysical(const EraserPhysical& other);
    ~EraserPhysical() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Lives while a sweep runs.
    Engine::Ref<Tech::Flow::Transient> RevealingImageTrans;

    /// Keeps the mask, takes its rectangle as the bounds, puts the wand at the centre and lays
    /// out the sweep.
    void SetMask(Engine::Ref<RevealMask> mask);
    /// Ends at once when the wand is at its start already.
    Tech::Flow::Routine MoveToStartingPosition();
    /// Starts the sweep at once.
    void StartMovements();
    const std::vector<Leg>& Legs() const noexcept { return _legs; }
    glm::vec2 StartingPosition() const noexcept { return _startingPosition; }
    glm::vec2 AnchoredPosition() const;
    /// The length of the leg under way; 0 between sweeps.
    int32_t CurrentLegMs() const;

    /// The zig-zag over a rectangle: as many legs as the brush is wide, each a step to the right,
    /// down and up in turn, starting half a brush in from the top left.
    static std::vector<Leg> LegsFor(const Engine::Rect& bounds);
    /// A leg's milliseconds: a whole sweep of `legs` takes its seconds, a quarter of that once
    /// answered.
    static int32_t LegDurationMs(size_t legs, bool answered);

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Sweep();
    void SetNewPosition(glm::vec2 position, bool erase);
    bool Answered() const;

    Engine::Weak<PictureRevealActivity> _activity;
    std::shared_ptr<Layouts::Activities::PictureReveal::Physicals::Eraser::EraserLayout> _layout;
    Engine::Ref<RevealMask> _mask;
    std::vector<Leg> _legs;
    bool _sweeping = false;
    int32_t _legDurationMs = 0;
    float _legElapsedMs = 0;
    Engine::Rect _boundingRect;
    glm::vec2 _startingPosition{0};
    glm::vec2 _previousPosition{0};
};

} // namespace Client::Activities::Activities2D::PictureReveal
