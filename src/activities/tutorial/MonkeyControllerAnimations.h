#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Client::Activities::Tutorial {

/// The states of the presenter monkey's animator (Activities/Common/UITutorial/Monkey), named
/// as the controller names them. A state whose name holds "Bottom" is played at the bottom.
enum class MonkeyControllerAnimations : int32_t {
    OverlayLeftEnter,
    OverlayLeftIdlePause,
    OverlayLeftTalk,
    OverlayLeftPoint,
    OverlayLeftCheer,
    OverlayLeftThink,
    OverlayLeftClap,
    OverlayLeftExit,
    OverlayBottomEnter,
    OverlayBottomIdle,
    OverlayBottomTalk,
    OverlayBottomNod,
    OverlayBottomCheer,
    OverlayBottomExit,
};
BOOST_DESCRIBE_ENUM(MonkeyControllerAnimations, OverlayLeftEnter, OverlayLeftIdlePause, OverlayLeftTalk,
                    OverlayLeftPoint, OverlayLeftCheer, OverlayLeftThink, OverlayLeftClap, OverlayLeftExit,
                    OverlayBottomEnter, OverlayBottomIdle, OverlayBottomTalk, OverlayBottomNod,
                    OverlayBottomCheer, OverlayBottomExit)

} // namespace Client::Activities::Tutorial
