#pragma once

#include "framework/flow/Service.h"

namespace Engine {
class Material;
}

namespace Client {

/// Slides a material's picture along while it runs, for a band that moves for ever (the sound
/// wave in the robot's speech bubble). It writes the shift to the material's "_UMod" and "_VMod",
/// which the scrolling shader adds to the picture's coordinates; the picture repeats, so the
/// shift wraps back to 0 once it passes a whole width either way.
class ScrollingUVsService : public Tech::Flow::Service {
public:
    /// `speed` in hundredths of the picture's width a millisecond, against the direction of its
    /// coordinates: -0.02 moves the picture a fifth of its width a second towards the left.
    ScrollingUVsService(Engine::Ref<Engine::Material> material, float speed, bool doHorizontalScroll,
                        bool doVerticalScroll);

    /// Both shifts back to 0, written to the material.
    void Reset();
    /// A suspended scroll shows the picture unshifted.
    void Suspend() override;
    using Service::Suspend;
    void Step() override;

    void SetSpeed(float speed) noexcept { _speed = speed; }
    /// Switch each axis on or off; the names are spelt as the callers know them.
    void DoHoriontalScroll(bool scroll) noexcept { _horizontal = scroll; }
    void DoVerticalSCroll(bool scroll) noexcept { _vertical = scroll; }
    float UMod() const noexcept { return _uMod; }
    float VMod() const noexcept { return _vMod; }
    const Engine::Ref<Engine::Material>& GetMaterial() const noexcept { return _material; }

private:
    void Write();

    Engine::Ref<Engine::Material> _material;
    float _speed;
    bool _horizontal;
    bool _vertical;
    float _uMod = 0;
    float _vMod = 0;
};

} // namespace Client
