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
};

} // namespace Client::App
