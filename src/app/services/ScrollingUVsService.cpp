/*
 * Moves two texture shifts by the elapsed time and writes them to the material, which is also done
 * on making, resetting and suspending.
 */
#include "app/services/ScrollingUVsService.h"

#include "engine/render/Material.h"

namespace Client {

namespace {
/// A shift past a whole picture either way starts again from 0.
float Wrapped(float shift) { return shift > 1.0f || shift < -1.0f ? 0.0f : shift; }
} // namespace

ScrollingUVsService::ScrollingUVsService(Engine::Ref<Engine::Material> material, float speed,
                                         bool doHorizontalScroll, bool doVerticalScroll)
    : Service("service"), _material(std::move(material)), _speed(speed), _horizontal(doHorizontalScroll),
      _vertical(doVerticalScroll) {
    Reset();
}

void ScrollingUVsService::Reset() {
    _uMod = 0;
    _vMod = 0;
    Write();
}

void ScrollingUVsService::Suspend() {
    Service::Suspend();
    Reset();
}

// With speed -0.02 a step of 50 ms gives a shift of -0.01, so _uMod rises by 0.01. An axis that is
// switched off keeps its last shift until Reset.
void ScrollingUVsService::Step() {
    Service::Step();
    const float shift = DeltaTimeMS / 100.0f * _speed;
    if (_horizontal)
        _uMod = Wrapped(_uMod - shift);
    if (_vertical)
        _vMod = Wrapped(_vMod - shift);
    Write();
}

// Without a material the shifts still advance, but nothing is written.
void ScrollingUVsService::Write() {
    if (!_material)
        return;
    _material->SetFloat("_UMod", _uMod);
    _material->SetFloat("_VMod", _vMod);
}

} // namespace Client
