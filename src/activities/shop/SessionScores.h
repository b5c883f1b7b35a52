#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Client::Activities::OrvaneMart {

/// The run's money and happiness: they start at nothing, only grow, and go with the run.
class SessionScores : public Engine::Object {
public:
    int32_t Happiness = 0;
    int32_t Money = 0;
    /// The new total and the amount added.
    Engine::Event<int32_t, int32_t> HappinessUpdated;
    Engine::Event<int32_t, int32_t> MoneyUpdated;
    Engine::Event<> MoneyReceived;
    Engine::Event<> HappinessReceived;

    /// A helped customer's thanks, by its happiness (0 to 1): at least 1.
    void ChallengeComplete(float customerHappiness);
    /// A payment for the items collected, by the customer's happiness: at least 1.
    void PaymentComplete(float customerHappiness, int32_t itemCount);

    static int32_t HappinessFor(float customerHappiness);
    static int32_t PaymentFor(float customerHappiness, int32_t itemCount);
};

} // namespace Client::Activities::OrvaneMart
