#pragma once

#include "framework/scene/Physical.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Client::Layouts::World::UI::TapCircleQuad {
class TapCircleQuadLayout;
}

namespace Client::UIs {

/// The flat circle on the ground where the child tapped to walk, or, looping, where a tutorial
/// wants the tap. One template per scope is prepared and never shown; each circle is a clone
/// that fades out and deletes itself.
class TappingCircle : public Tech::Vexel::CloneableWrapper<TappingCircle, Tech::Vexel::Physical> {
public:
    static constexpr const char* MaterialColourPropertyName = "_Color";
    static constexpr const char* MouldAddress = "assets/internalassets/world/ui/tapcirclequad.mould";
    static constexpr float FadeSeconds = 0.35f;
    /// Lifts the circle off the ground so that it does not flicker with it.
    static constexpr float GroundOffset = 0.01f;

    explicit TappingCircle(Tech::Vexel::Scope& scope);
    TappingCircle(const TappingCircle& other);
    ~TappingCircle() override;

    /// Stops a looping circle after the fade it is in.
    bool End = false;

    /// Makes the template in `scope`, which loads it with its other contents; later circles are
    /// cloned from the template of the latest scope prepared.
    static Engine::Ref<TappingCircle> Prepare(Tech::Vexel::Scope& scope);
    /// A circle at `point` that fades once, or over and over until `End` is set; null before the
    /// template has loaded.
    static Engine::Ref<TappingCircle> Spawn(glm::vec3 point, bool loop);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

protected:
    void PostInstantiate() override;

private:
    /// Adds to `scope`, once its template has loaded, a copy that only prepared frames draw.
    static void WarmUp(Tech::Vexel::Scope& scope);
    Tech::Flow::Routine Single();
    Tech::Flow::Routine Looping();
    Tech::Flow::Routine FadeOutTapCircle();

    std::unique_ptr<Layouts::World::UI::TapCircleQuad::TapCircleQuadLayout> _layout;
};

} // namespace Client::UIs
