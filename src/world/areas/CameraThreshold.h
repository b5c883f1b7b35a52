#pragma once

namespace Client::Areas {

/// A line across an area that chooses the area's camera by the side of it the child stands on.
/// The area's triggers of that kind implement it; the child's jumps tell them when it crossed.
class ICameraThreshold {
public:
    virtual ~ICameraThreshold() = default;
    virtual void PlayerCrossedCameraThreshold() = 0;
};

} // namespace Client::Areas
