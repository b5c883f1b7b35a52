/*
 * Turns a customer's happiness into points and money: the static methods work out the amount, and
 * the two Complete methods add it to the total before raising the events, so listeners already see
 * the new total.
 */
#include "activities/shop/SessionScores.h"

#include "activities/shop/OrvaneMartActivitySettings.h"

#include <cmath>

namespace Client::Activities::OrvaneMart {

using Settings = OrvaneMartActivitySettings;

int32_t SessionScores::HappinessFor(float h) {
    // In single precision, in this order.
    float scaled = Settings::HappinessToPaymentModifier *
                   (static_cast<float>(Settings::DefaultHappinessPerChallenge) * h);
    // Rounding down and adding 1 means a happiness of 0 still earns 1; a scaled 2.7 and an exact
    // 2.0 both give 3.
    return static_cast<int32_t>(std::floor(scaled)) + 1;
}

int32_t SessionScores::PaymentFor(float h, int32_t itemCount) {
    float scaled = Settings::HappinessToPaymentModifier *
                   (static_cast<float>(Settings::DefaultMoneyPerChallenge) * h) *
                   static_cast<float>(itemCount);
    // The item count is multiplied in before rounding: 1.5 for each of 2 items gives 3, plus 1
    // makes 4.
    return static_cast<int32_t>(std::floor(scaled)) + 1;
}

void SessionScores::ChallengeComplete(float customerHappiness) {
    int32_t added = HappinessFor(customerHappiness);
    Happiness += added;
    HappinessUpdated.Raise(Happiness, added);
    HappinessReceived.Raise();
}

void SessionScores::PaymentComplete(float customerHappiness, int32_t itemCount) {
    int32_t added = PaymentFor(customerHappiness, itemCount);
    Money += added;
    MoneyUpdated.Raise(Money, added);
    MoneyReceived.Raise();
}

} // namespace Client::Activities::OrvaneMart
