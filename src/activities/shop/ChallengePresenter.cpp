/*
 * Turns a challenge into a dialogue with one entry and picture answers, and repeats it until the
 * right picture is tapped. PresentChallenge builds the sequence and starts the RunDialogue
 * coroutine, which waits for the dialogue manager, runs the sequence and hooks up Picked and
 * Processed. A wrong answer removes its picture from the same sequence and starts RunDialogue
 * again; a right one clears the callbacks and the target. Answers are told apart by the identity
 * of their response objects, so the objects made for a challenge must be the ones the dialogue
 * hands back.
 */
#include "activities/shop/ChallengePresenter.h"
#include "activities/ActivityHost.h"

#include "activities/shop/Customer.h"
#include "activities/shop/OrvaneMartActivitySettings.h"

#include "SoundKeys.h"
#include "animations/World/Physicals/Actors/Player/StudentOrvaneMartController.h"
#include "assets/World.h"

#include "world/actors/ActorController.h"
#include "world/actors/PhysicalParticle.h"
#include "world/player/Player.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/ScopedDialogue.h"
#include "world/stories/StoryPoint.h"

#include "learning/SimpleStructureExtensions.h"

#include "audio/FMODEvent.h"
#include "framework/flow/Coroutine.h"
#include "framework/general/Rand.h"
#include "framework/scene/Scope.h"

#include "engine/core/Guid.h"

#include <algorithm>

namespace Client::Activities::OrvaneMart {

using Anim = Client::Animations::World::Physicals::Actors::Player::StudentOrvaneMartController::
    StudentOrvaneMartControllerAnimations;
using Client::Dialogue::DialogueEntry;
using Client::Dialogue::DialogueManager;
using Client::Dialogue::DialogueResponse;
using Sfx = Client::FMOD::Banks::OrvaneMart::sfx::Activities::OrvaneMart;
using Tech::General::Rand;

ChallengePresenter::ChallengePresenter(Tech::Vexel::Scope& scope, std::vector<ItemWordRef> itemPool,
                                       WordAssetsOf words, SentenceAssetsOf sentences)
    : Transient("transient"),
      _correctParticle(Engine::New<Physicals::PhysicalParticle>(
          scope, Tech::Vexel::Assets::AssetKey(Client::Assets::World::UI::ResponseCorrectParticle), true,
          true)),
      _incorrectParticle(Engine::New<Physicals::PhysicalParticle>(
          scope, Tech::Vexel::Assets::AssetKey(Client::Assets::World::UI::ResponseIncorrectParticle), true,
          true)),
      _words(std::move(words)), _sentences(std::move(sentences)) {
    // Null words are dropped and repeats skipped, so a word used by several challenges is no
    // likelier to be drawn as a wrong picture than any other.
    for (auto& word : itemPool)
        if (word && std::find(_itemPool.begin(), _itemPool.end(), word) == _itemPool.end())
            _itemPool.push_back(word);
}

void ChallengePresenter::OnConstructed() {
    Transient::OnConstructed();
    // Deleting the presenter also ends the dialogue, so the box does not stay open with nobody
    // left to handle its answers.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { EndCurrentDialogue(); });
}

std::vector<ItemWordRef> ChallengePresenter::Distractors(const std::vector<ItemWordRef>& items,
                                                         const std::vector<ItemWordRef>& pool,
                                                         int32_t count) {
    std::vector<ItemWordRef> wrong;
    // This compares sizes only, not contents: with as many items as pool words, no wrong pictures
    // are offered.
    if (items.size() >= pool.size())
        return wrong;
    std::vector<ItemWordRef> candidates;
    for (const auto& word : pool)
        if (std::find(items.begin(), items.end(), word) == items.end())
            candidates.push_back(word);
    // PopRandom takes the drawn word out of the candidates, so no word comes twice. The loop also
    // stops when they run out: a pool of 3 with 2 items leaves one candidate, so a count of 2
    // still yields one.
    while (static_cast<int32_t>(wrong.size()) < count && !candidates.empty())
        wrong.push_back(Rand::PopRandom(candidates));
    return wrong;
}

std::optional<ItemWordRef> ChallengePresenter::RightAnswer() const {
    // Once a right answer is processed the target is null and matches none of the stored
    // responses, so the result is empty until the next challenge.
    for (const auto& [response, word] : _responseWords)
        if (response == _currentTargetResponse)
            return word;
    return std::nullopt;
}

void ChallengePresenter::PresentChallenge(const ChallengeRef& challenge, NPCs::Customer& customer,
                                          Answered onPicked, Answered onProcessed) {
    // Leaves before any state changes, so a challenge under way is untouched and neither callback
    // is called. The random pick of an item below relies on the list not being empty.
    if (!challenge || challenge->Items.empty())
        return;
    _onResponsePicked = std::move(onPicked);
    _onResponseProcessed = std::move(onProcessed);
    _customer = Engine::Weak<NPCs::Customer>(&customer);

    auto sequence = Engine::New<Stories::DialogueSequence>(std::nullopt, Engine::Guid::New());
    const auto speaker = customer.Name();
    sequence->Owner = speaker;
    sequence->Participants = std::set<Stories::ActorNames>{speaker, Stories::ActorNames::Player};
    auto entry = std::make_shared<DialogueEntry>();
    entry->StartEntry = true;
    entry->Actor = speaker;
    entry->TargetActor = Stories::ActorNames::Player;
    entry->RawText = challenge->Challenge
                         ? GameWorld::Learning::Core::SimpleStructureExtensions::CreateSentenceWithHighlight(
                               *challenge->Challenge, challenge->Items, HighlightColour)
                         : std::string();
    entry->RandomizeResponseOrder = true;
    // Cleared first, so a challenge without a student recording is asked silently instead of with
    // the previous one's voice. Of several recordings the first is used.
    _voice = nullptr;
    if (auto sentence = _sentences ? _sentences(challenge) : nullptr;
        sentence && sentence->HasSpeaker(Orvane::Curriculum::Data::CurriculumSpeaker::Student)) {
        const auto& audio = sentence->Get(Orvane::Curriculum::Data::CurriculumSpeaker::Student);
        if (!audio.empty())
            _voice = audio.front();
    }
    // The old pairs have to go before new responses are made, because RightAnswer and the order
    // handler both search this list.
    _responseWords.clear();
    auto makeResponse = [&](const ItemWordRef& word, bool right) {
        auto response = std::make_shared<DialogueResponse>();
        response->RawText = "";
        if (auto assets = _words ? _words(word) : nullptr)
            response->IconTexture = assets->Texture;
        response->ClickParticle = right ? _correctParticle : _incorrectParticle;
        response->ClickAnimation = right ? "Response_RightAnswer" : "Response_WrongAnswer";
        response->ClickSFX = Engine::EnumKey(Client::FMOD::SoundKey(
            right ? Sfx::Stinger_OrvaneMart_Positive : Sfx::Stinger_OrvaneMart_Negative));
        // The pair is the only link from a response back to its word, since the response carries
        // just a picture and no text. It also keeps the response alive after it is taken out of
        // the entry.
        _responseWords.emplace_back(response, word);
        return response;
    };
    entry->Responses.emplace();
    // One item, drawn at random, is the right picture even when the challenge has several. The
    // others are not shown as wrong ones, because Distractors leaves out every item of the
    // challenge.
    _currentTargetResponse = makeResponse(Rand::RandomItem(challenge->Items), true);
    entry->Responses->push_back(_currentTargetResponse);
    for (const auto& wrong :
         Distractors(challenge->Items, _itemPool, OrvaneMartActivitySettings::NumberOfChallengeDistractions))
        entry->Responses->push_back(makeResponse(wrong, false));
    sequence->Entries.push_back(entry);
    _currentSequence = sequence;

    if (auto* player = Client::Activities::ActivityHost::Get().Child();
        player && player->GetActorController()) {
        player->GetActorController()->SetAnimFloat(Anim::Parameters::Happiness,
                                                   NPCs::HappinessMood(customer.Happiness()));
        player->GetActorController()->PlayAnimation(Anim::PlayerStartConvoBlendTree);
    }
    EndCurrentDialogue();
    // An earlier coroutine may still be waiting for the manager. It reads _currentSequence only
    // after that wait, so left alive it would run the new sequence a second time.
    if (_running && !_running->IsDeleted())
        _running->Delete();
    _running = NewCoroutine(&ChallengePresenter::RunDialogue, this);
}

Tech::Flow::Routine ChallengePresenter::RunDialogue() {
    auto* manager = DialogueManager::Instance();
    if (!manager || !_currentSequence)
        co_return;
    // The last dialogue's box may still be leaving.
    while (!manager->CanRunDialogue())
        co_yield nullptr;
    _offeredWords.clear();
    // The box shows the pictures in an order of its own; keep it, as the child sees it.
    if (_orderManager.Get() != manager) {
        // RunDialogue runs again after each wrong answer, so the manager is remembered and gets
        // this handler once, not once per attempt. It is added before the dialogue starts, so that
        // the first order is heard too.
        _orderManager = Engine::Weak<DialogueManager>(manager);
        manager->OnDialogueResultRequested.Add(this, [this](const Dialogue::ResponseList& offered,
                                                            const Engine::Ref<Dialogue::ResponseFuture>&,
                                                            const Engine::Ref<Dialogue::ResponseFuture>&) {
            _offeredWords.clear();
            for (const auto& response : offered)
                for (const auto& [made, word] : _responseWords)
                    if (made == response)
                        _offeredWords.push_back(word);
        });
    }
    manager->RunDialogue(_currentSequence);
    auto* dialogue = manager->Dialogue();
    if (!dialogue)
        co_return;
    dialogue->OnDialogueResultPicked.Add(this, &ChallengePresenter::Picked);
    dialogue->OnDialogueResultProcessed.Add(this, &ChallengePresenter::Processed);
    // The voice plays on every run, so the sentence is heard again after a wrong picture. The
    // customer is held weakly and may be gone by now, in which case the line is skipped.
    if (_voice)
        if (auto customer = _customer.Lock(); customer && !customer->IsDeleted())
            Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&customer->GetScope(), _voice);
}

void ChallengePresenter::Picked(DialogueResponse& response) {
    // Compares addresses, not words, so exactly one response object counts as right.
    const bool right = _currentTargetResponse && &response == _currentTargetResponse.get();
    if (_onResponsePicked)
        _onResponsePicked(right);
    if (auto* player = Client::Activities::ActivityHost::Get().Child();
        player && player->GetActorController())
        player->GetActorController()->PlayAnimation(Anim::PlayerConvoAnswer);
}

void ChallengePresenter::Processed(DialogueResponse& response) {
    const bool right = _currentTargetResponse && &response == _currentTargetResponse.get();
    // A copy is called because the callback may present another challenge, which would replace the
    // member while it is still running.
    auto processed = _onResponseProcessed;
    if (processed)
        processed(right);
    if (right) {
        // Dropping the callbacks releases whatever they captured.
        _onResponsePicked = nullptr;
        _onResponseProcessed = nullptr;
        _currentTargetResponse = nullptr;
        return;
    }
    // The wrong picture goes, and the question is asked again with the rest shuffled anew.
    if (_currentSequence && !_currentSequence->Entries.empty()) {
        auto& responses = _currentSequence->Entries.back()->Responses;
        // Only a wrong response gets this far, so the right picture always stays: three pictures
        // become two, then one. The erased response is still held by _responseWords, so the
        // reference stays valid.
        if (responses)
            std::erase_if(*responses, [&](const auto& offered) { return offered.get() == &response; });
    }
    if (_running && !_running->IsDeleted())
        _running->Delete();
    // The new run first waits until the manager can take a dialogue, so it can be started while
    // the answered box is still closing.
    _running = NewCoroutine(&ChallengePresenter::RunDialogue, this);
}

void ChallengePresenter::EndCurrentDialogue() {
    auto* manager = DialogueManager::Instance();
    if (!manager)
        return;
    // Quits only a dialogue that is in progress, which makes this harmless to call when nothing is
    // being asked, as PresentChallenge does each time.
    if (auto* dialogue = manager->Dialogue();
        dialogue && !dialogue->IsDeleted() && manager->DialogueInProgress())
        dialogue->ForceQuit(true);
}

} // namespace Client::Activities::OrvaneMart
