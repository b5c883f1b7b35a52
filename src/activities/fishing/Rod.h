#pragma once

#include "layouts/FishingAndFireworks.h"

#include "framework/scene/Physical.h"

namespace Client::Physicals {
class Actor;
}

namespace Client::Activities::Fishing {

class FishingActivity;

/// The rod in the child's hands. Outside a fishing game (a classmate fishing in the world) it
/// loads the usual rod.
class Rod : public Tech::Vexel::CloneableWrapper<Rod, Tech::Vexel::Physical> {
public:
    /// Seconds of the holder's cross-fades into the rod's states.
    static constexpr float CrossfadeDuration = 0.2f;

    explicit Rod(Tech::Vexel::Scope& scope);
    Rod(const Rod& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Where the line leaves the rod, in the world.
    glm::vec3 StringAnchor() const;
    Engine::Animator* RodAnimator() const;
    /// The child (or classmate) holding the rod; the rod casts at once.
    void SetHandler(Physicals::Actor& handler);
    /// A fish is on: the rod and its holder tremble.
    virtual void Pull();
    /// Back to resting over the water.
    virtual void Idle();
    /// The pull that lifts a hooked fish out of the water; what lives while it plays.
    Engine::Ref<Tech::Flow::Transient> Hook();
    void Suspend() override;
    void Resume() override;

protected:
    void PostInstantiate() override;

private:
    void HandlerPlays(std::string_view state, float seconds);

    std::optional<Layouts::Activities::Fishing::Physicals::Rods::Rod::RodLayout> _layout;
    Engine::Weak<FishingActivity> _activity;
    Engine::Weak<Physicals::Actor> _handler;
};

/// The fishing line, drawn from the rod's tip to the float or to the fish on the hook: it sags
/// while the float rests and draws straight while the float heads for a fish.
class FishRodString : public Tech::Vexel::CloneableWrapper<FishRodString, Tech::Vexel::Physical> {
public:
    static constexpr int32_t CurvePointMax = 100;
    /// Wide enough to be seen from the camera behind the jetty.
    static constexpr float StringStartSize = 0.03f;
    static constexpr float StringEndSize = 0.03f;

    explicit FishRodString(Tech::Vexel::Scope& scope);
    FishRodString(const FishRodString& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Draws the line between the two points; called every frame by whoever holds it.
    void Render(glm::vec3 stringAnchor1, glm::vec3 stringAnchor2);
    /// Straightens the line over some frames, or lets it sag again; each replaces the other.
    void BecomeStraight();
    void BecomeCurve();
    /// 1 is the full sag, 0 straight.
    float CurveValue() const noexcept { return _curveValue; }
    /// The points of a quadratic curve from a towards b that sags by half their height
    /// difference times the curve value; the last point falls just short of b.
    static std::vector<glm::vec3> MakeCurvePoints(glm::vec3 a, glm::vec3 b, float curveValue);

protected:
    void PostInstantiate() override;

private:
    void AnimateCurve(float step);

    Engine::Weak<FishingActivity> _activity;
    std::vector<glm::vec3> _curvePoints;
    float _curveValue = 1.0f;
    Engine::Ref<Tech::Flow::Timer> _curveTimer;
};

} // namespace Client::Activities::Fishing
