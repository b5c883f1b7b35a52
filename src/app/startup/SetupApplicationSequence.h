#pragma once

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include <string>

namespace Client::App {

/// Every application-wide service, in a fixed order, once per run.
class SetupApplicationSequence : public Tech::Flow::Transient {
public:
    SetupApplicationSequence() : Tech::Flow::Transient("SetupApplicationSequence") {}
    Tech::Flow::Routine Perform();
    /// How often each sequence has started in this run.
    static inline int Runs = 0;

    /// The frame hooks: the scheduler, then the tweens.
    static void StepTransients();
    static void StepTwiner();
    static void FixedStepTwiner();
    /// Also logs, as errors, what is wrong with the machine's settings file, line by line.
    static void InitializeLogging();
    static void ReportSettingsProblems();
    static void InitializeDebugMenu();
    static void LowMemoryWarned() {}

    /// Checks a link's access token at the identity server and stores it only when its
    /// signature, issuer, audience (this edition's client), issue time and expiry check out;
    /// the stored login stays otherwise.
    static Tech::Flow::Routine CompleteFederatedAuth(std::string accessToken);
    /// How long the start waits for the identity server a link's sign-in asks.
    static constexpr double LinkSignInSeconds = 6.0;
};

} // namespace Client::App
