#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Tech::Vexel {

/// How a virtual camera follows what it looks at.
enum class CameraMode : int32_t {
    Fixed = 0,
    FollowPlayer = 1,
    Pivot = 2,
    Path = 3,
    FollowTransform = 4,
    Spline = 5,
    OrbitalOffset = 6,
    MatchTransform = 7,
    MatchCamera = 8,
};
BOOST_DESCRIBE_ENUM(CameraMode, Fixed, FollowPlayer, Pivot, Path, FollowTransform, Spline, OrbitalOffset,
                    MatchTransform, MatchCamera)

} // namespace Tech::Vexel

namespace Client::Enums {

/// How a camera becomes live: at once, or blended.
enum class LerpMode : int32_t { Snap = 0, Smooth = 1 };
BOOST_DESCRIBE_ENUM(LerpMode, Snap, Smooth)

} // namespace Client::Enums

namespace Client::Areas::Transitions {

/// What hides a change of scene from the child.
enum class TransitionType : int32_t { None = 0, Cut = 1, CircleFade = 2, Fade = 3, Crossfade = 4, Wipe = 5 };
BOOST_DESCRIBE_ENUM(TransitionType, None, Cut, CircleFade, Fade, Crossfade, Wipe)

} // namespace Client::Areas::Transitions

namespace Client::Physicals {

/// The door model a doorway shows, if any.
enum class DoorType : int32_t { None = 0, GenericDoor = 1, TinyDoor = 2 };
BOOST_DESCRIBE_ENUM(DoorType, None, GenericDoor, TinyDoor)

} // namespace Client::Physicals
