#pragma once

#include "activities/shop/OrvaneMartActivityData.h"

#include "learning/assets/MappingInstances.h"

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Client::Dialogue {
class DialogueManager;
class DialogueResponse;
} // namespace Client::Dialogue
namespace Client::Stories {
class DialogueSequence;
}
namespace Client::Physicals {
class PhysicalParticle;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::OrvaneMart {

namespace NPCs {
class Customer;
}

/// Asks a customer's challenge as a dialogue: the customer says its sentence with the item
/// words in colour, and the child taps the right picture among up to two wrong ones: stars
/// burst from a right one, a wrong one goes in a grey puff and the question is asked again.
class ChallengePresenter : public Tech::Flow::Transient {
public:
    static constexpr const char* HighlightColour = "#ff6927";
    using Answered = std::function<void(bool)>;
    using WordAssetsOf =
        std::function<Engine::Ref<GameWorld::Learning::Assets::WordAssets>(const ItemWordRef&)>;
    using SentenceAssetsOf =
        std::function<Engine::Ref<GameWorld::Learning::Assets::SimpleStructureAssets>(const ChallengeRef&)>;

    /// `itemPool` is every distinct item word of the play, where wrong pictures come from; the
    /// bursts of a tapped picture load with the scope.
    ChallengePresenter(Tech::Vexel::Scope& scope, std::vector<ItemWordRef> itemPool, WordAssetsOf words,
                       SentenceAssetsOf sentences);

    void PresentChallenge(const ChallengeRef& challenge, NPCs::Customer& customer, Answered onPicked,
                          Answered onProcessed);
    void EndCurrentDialogue();
    /// The pictures offered now, in the order shown: the words they stand for.
    const std::vector<ItemWordRef>& Offered() const noexcept { return _offeredWords; }
    std::optional<ItemWordRef> RightAnswer() const;

    /// The wrong words for a challenge: up to `count` of the pool that are none of its items,
    /// drawn at random; none when the challenge asks for as many items as the pool holds.
    static std::vector<ItemWordRef> Distractors(const std::vector<ItemWordRef>& items,
                                                const std::vector<ItemWordRef>& pool, int32_t count);

protected:
    void OnConstructed() override;

private:
    Tech::Flow::Routine RunDialogue();
    void Picked(Dialogue::DialogueResponse& response);
    void Processed(Dialogue::DialogueResponse& response);

    std::vector<ItemWordRef> _itemPool;
    Engine::Ref<Physicals::PhysicalParticle> _correctParticle;
    Engine::Ref<Physicals::PhysicalParticle> _incorrectParticle;
    WordAssetsOf _words;
    SentenceAssetsOf _sentences;
    Engine::Ref<Stories::DialogueSequence> _currentSequence;
    std::shared_ptr<Dialogue::DialogueResponse> _currentTargetResponse;
    std::vector<std::pair<std::shared_ptr<Dialogue::DialogueResponse>, ItemWordRef>> _responseWords;
    std::vector<ItemWordRef> _offeredWords;
    Engine::Ref<Engine::Sound::AudioClip> _voice;
    Answered _onResponsePicked;
    Answered _onResponseProcessed;
    Engine::Weak<NPCs::Customer> _customer;
    Engine::Ref<Tech::Flow::Coroutine> _running;
    Engine::Weak<Dialogue::DialogueManager> _orderManager;
};

} // namespace Client::Activities::OrvaneMart
