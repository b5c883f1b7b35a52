#pragma once

#include "activities/picturereveal/WordData.h"

#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"

#include <vector>

namespace Client::Activities::Activities2D::PictureReveal {

/// How the child names the hidden picture: what the round loop asks of an answering mode. Per
/// round the loop calls ResetRound, SetCorrectAnswer, SetDistractions (when more than one word
/// is offered), PrepForRound, Show, RevealResults and Hide, in that order. Answers count only
/// between Show and the end of the round.
class IAnswerSelection : public Tech::Vexel::Physical2D {
public:
    using Physical2D::Physical2D;

    /// Raised when the child has answered, with the word chosen.
    Engine::Event<Engine::Ref<WordData>> AnswerSelected;

    /// How many words a round offers, the answer included.
    virtual int32_t WordsRequired() const = 0;
    virtual void SetCorrectAnswer(Engine::Ref<WordData> answer) = 0;
    /// WordsRequired - 1 words, or as many as the list has.
    virtual void SetDistractions(std::vector<Engine::Ref<WordData>> words) = 0;
    /// The round's answering starts.
    virtual void Show() = 0;
    /// Lays out the round's answer objects.
    virtual void PrepForRound() = 0;
    /// Deletes the previous round's answer objects.
    virtual void ResetRound() = 0;
    /// Shows which answer was right.
    virtual void RevealResults(const Engine::Ref<WordData>& correct) = 0;
    /// Fades the answer objects out.
    virtual void Hide() = 0;
};

} // namespace Client::Activities::Activities2D::PictureReveal
