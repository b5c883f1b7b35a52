#pragma once

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

namespace Client::App {

/// Branding, the live curriculum and the edition's entry flow.
class EnterApplicationSequence : public Tech::Flow::Transient {
public:
    EnterApplicationSequence() : Tech::Flow::Transient("EnterApplicationSequence") {}
    Tech::Flow::Routine Perform();
    static inline int Runs = 0;
    /// How long, in seconds of frame time, the start waits for the content network.
    static constexpr double LiveCurriculumWaitSeconds = 4.0;
};

} // namespace Client::App
