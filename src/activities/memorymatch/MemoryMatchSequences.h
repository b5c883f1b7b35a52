#pragma once

#include "framework/flow/Flow.h"

#include <vector>

namespace Client::Activities::Activities2D::MemoryMatch {

class MemoryMatchActivity;
namespace Physicals {
class Card;
}

/// A turn in the classroom: the card turns, grows and says its word; after the second card
/// the class waits for the teacher's tap before the pair is judged. A whole turn holds
/// further presses off.
class MemoryMatchClassroom : public Tech::Flow::Transient {
public:
    explicit MemoryMatchClassroom(MemoryMatchActivity& activity);

    /// Ends at the first release of a tap while the game has the focus, takes input and no
    /// card is speaking; at once under autoplay.
    virtual Tech::Flow::Routine WaitForTapToResume();
    virtual Tech::Flow::Routine FlipInteraction(Engine::Ref<Physicals::Card> card);

protected:
    Tech::Flow::Routine AnimateSelectedCard(Engine::Ref<Physicals::Card> card);
    Tech::Flow::Routine AnimateCardsComparing();
    Tech::Flow::Routine AllGrowAndShrink(std::vector<Engine::Ref<Physicals::Card>> cards);
    Tech::Flow::Routine RotateAndWaitForAll(float targetRotation, float turnDuration,
                                            std::vector<Engine::Ref<Physicals::Card>> cards);
    MemoryMatchActivity& Activity() const;

    Engine::Weak<MemoryMatchActivity> _activity;
};

/// A turn at home: the game goes on by itself, and the child may choose the second card
/// while the first still grows and speaks.
class MemoryMatchGameWorld : public MemoryMatchClassroom {
public:
    using MemoryMatchClassroom::MemoryMatchClassroom;

    Tech::Flow::Routine WaitForTapToResume() override { co_return; }
    Tech::Flow::Routine FlipInteraction(Engine::Ref<Physicals::Card> card) override;
};

} // namespace Client::Activities::Activities2D::MemoryMatch
