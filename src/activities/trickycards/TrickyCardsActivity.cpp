/*
 * Runs the tricky cards game, in which the child picks the card that answers each round's
 * question. LoadRoundContent deals the words into _roundData, which fixes the number of rounds for
 * both the plan and the top bar, so it has to come before either. One set of cards is made as the
 * ready screen comes up and is laid out afresh by the grid before each round. PlayRound then hands
 * the round its data, waits for its answer, records it and waits for the round to end.
 */
#include "activities/trickycards/TrickyCardsActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/digital/TopUI.h"
#include "activities/trickycards/FlippableCard.h"
#include "activities/trickycards/TrickyCardsActivitySettings.h"
#include "activities/trickycards/TrickyCardsRound.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"
#include "localisation/Strings.h"

#include "audio/FMODEvent.h"
#include "world/actors/Effect.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <numeric>

namespace Client::Activities::DigitalActivities::TrickyCards {

using Settings = TrickyCardsActivitySettings;
using Tech::Flow::Routine;
using Tech::General::Log;
using Tech::General::Rand;
namespace UIs = Common::UIs;
using UIAssets = Client::Assets::Activities::DigitalActivities::Common::UIs;

namespace {

Engine::Ref<Tech::FMOD::FMODEvent> Event(Engine::EnumKey key, Tech::Vexel::Scope& scope) {
    return Engine::New<Tech::FMOD::FMODEvent>(key, &scope, false, false, true);
}

/// The side of the picture's frame on a card, in the card's units.
constexpr float CardPictureSize = 1.3f;

} // namespace

TrickyCardsActivity::TrickyCardsActivity(const ActivityBlueprint& blueprint)
    : RoundGame(blueprint),
      _activityOverSfx(Client::FMOD::SoundKey(
          Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge::sfx_FinalReveal)) {
    const Engine::EnumKey effect(
        Client::Assets::Activities::BuildThePicture_::Garden::CorrectSelectionEffect);
    EffectData.CorrectSelectedEffectKey = effect;
    EffectData.SuccessEvent = Event(
        Client::FMOD::SoundKey(Client::FMOD::Banks::SortIt::sfx::Activities::SortIt::CorrectAnswer), *this);
    using SheepSounds = Client::FMOD::Banks::CountingSheep::sfx::Activities::CountingSheep;
    EffectData.CompleteEvent = Event(Client::FMOD::SoundKey(SheepSounds::Win), *this);
    EffectData.NegativeEvent = Event(Client::FMOD::SoundKey(SheepSounds::SelectionFailure), *this);
    EffectData.SwooshEvent =
        Event(Client::FMOD::SoundKey(Client::FMOD::Banks::World::sfx::World::_Misc_::Poof1), *this);
    // This is the same key that EffectData keeps for a correct selection; change both together.
    Client::Physicals::Effect::Initialize(*this, {Tech::Vexel::Assets::AssetKey(effect)});
}

TrickyCardsActivity::~TrickyCardsActivity() = default;

// Null until the scene is ready, which is why CreateCards and ReOrderCards test it.
TrickyCardsScene::Layout* TrickyCardsActivity::SceneLayout() const {
    return SceneReady() ? &ActivityScene->SceneLayout() : nullptr;
}

void TrickyCardsActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    _topUI = Engine::New<UIs::TopUI>(*this, Tech::Vexel::Assets::AssetKey(UIAssets::TopUI1),
                                     Tech::Vexel::Assets::AssetKey(UIAssets::RoundItem1));
    _cardMaster = Engine::New<Physicals::FlippableCard>(*this);
}

Tech::Vexel::Assets::AssetKey TrickyCardsActivity::ReadyTemplate() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::TrickyCards_::Physicals::ReadyScreen);
}

// Counts what LoadRoundContent dealt. With too few words the plan holds zero rounds and only a
// warning is logged.
RoundPlan TrickyCardsActivity::DeclarePlan() const {
    if (_roundData.empty())
        Log::Warning(std::string(LogPrefix) + " Fewer than three words: there is no round to play");
    return {static_cast<int32_t>(_roundData.size())};
}

Routine TrickyCardsActivity::LoadRoundContent() {
    co_yield EffectData.Loading();
    // No word is dealt in two rounds: each round takes its three out of the pool.
    std::vector<WordElement> pool = ActivityData ? ActivityData->Words() : std::vector<WordElement>{};
    // Counted once from the full pool, before the loop starts shrinking it.
    const int32_t rounds = Settings::RoundsFor(pool.size());
    for (int32_t round = 0; round < rounds; ++round) {
        // Positions are drawn rather than words, so that exactly the drawn entries can be erased.
        // The list is rebuilt each time because the pool is shorter: from 8 words, the second
        // round draws from 5.
        std::vector<size_t> places(pool.size());
        std::iota(places.begin(), places.end(), size_t{0});
        auto picked = Rand::RandomItems(places, Settings::CardsOnScreen);
        std::vector<WordElement> words;
        for (size_t place : picked)
            words.push_back(pool[place]);
        // Erasing runs from the highest position down, since each erase shifts the later entries.
        // For picks 1, 4, 2 the order is 4, 2, 1; going upwards, erasing 1 first would move the
        // word at 2 to 1. The words were copied out above, so sorting does not change the order in
        // which they are dealt.
        std::sort(picked.rbegin(), picked.rend());
        for (size_t place : picked)
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(place));
        // Awaited before the lookups below, which need this round's words to be loaded.
        co_yield AssetLoader->Load(words);
        std::vector<CardData> cards;
        for (const auto& word : words) {
            CardData card;
            card.Id = word.Element()->ElementID();
            // A word without assets still gets its card, with no sound, so the round keeps its
            // full number of cards.
            auto assets = AssetLoader->Get(card.Id.ToString());
            if (!assets)
                Log::Warning(Engine::Format("{0} The word {1} has no picture or sound", LogPrefix,
                                            card.Id.ToString()));
            card.Sprite = Activities2D::PictureSprite(assets, CardPictureSize);
            card.Audio = assets ? assets->AudioClip : nullptr;
            cards.push_back(std::move(card));
        }
        _roundData.push_back(std::move(cards));
    }
}

void TrickyCardsActivity::LayOut() {
    _topUI->Instantiate();
    _topUI->SetTitle(Title());
    _topUI->SetRoundMax(static_cast<int32_t>(_roundData.size()));
    // Each round's marker shows whether its answer was right.
    _topUI->FollowResults(Run());
}

// Makes no cards while the layout is missing. Later rounds reuse these clones, as PlayRound only
// puts them back in order.
void TrickyCardsActivity::CreateCards() {
    auto* layout = SceneLayout();
    for (int32_t i = 0; i < Settings::CardsOnScreen && layout; ++i) {
        auto card = _cardMaster->CloneInstantiate<Physicals::FlippableCard>();
        card->SetParent(*layout->GridCenterGO.Get(), false);
        Cards.push_back(std::move(card));
    }
}

// Lets the grid put the cards back in their places, then switches it off so that it does not fight
// the shuffle, which moves cards by position.
Routine TrickyCardsActivity::ReOrderCards() {
    auto* layout = SceneLayout();
    auto* grid = layout ? layout->GridCenterLayout.Get() : nullptr;
    if (!grid)
        co_return;
    grid->SetEnabled(true);
    // Forces the placement now instead of leaving it to the next layout pass.
    if (auto* rect = layout->GridCenterGO->GetComponent<Engine::UI::RectTransform>())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    co_yield nullptr;
    // The layout is fetched again because the scene may have gone during the yield, which would
    // leave the earlier pointer dangling.
    if ((layout = SceneLayout()) && layout->GridCenterLayout)
        layout->GridCenterLayout->SetEnabled(false);
}

Routine TrickyCardsActivity::ShowReady() {
    // The cards must exist before the base class takes over, because its ready screen is awaited
    // to the end.
    CreateCards();
    co_yield RoundGame::ShowReady();
}

Routine TrickyCardsActivity::BeginPlay() {
    if (auto* grid = SceneLayout()->GridCenterLayout.Get())
        grid->SetEnabled(false);
    co_return;
}

Routine TrickyCardsActivity::PlayRound(int32_t round) {
    co_yield ReOrderCards();
    // The data is indexed from 0, while the round itself is given a number from 1: the first call
    // passes _roundData[0] and 1.
    _round = Engine::New<Round>(*this, _roundData[static_cast<size_t>(round)], round + 1);
    _round->DependsOn(this);
    // Each round asks where the card went: the card picked answers it.
    BeginQuestion();
    co_yield _round->NewCoroutine(&Round::StartRound, _round.Get());
    auto answer = _round->Answer;
    co_yield answer;
    // An answer that ends without a value counts as wrong. Available is tested first, so Value is
    // read only when there is one.
    const bool correct = answer->Available() && answer->Value();
    RecordAnswer(correct);
    // The answer is recorded before this wait, so the result stands while the round is still
    // finishing. The next round cannot begin until this one has ended.
    co_yield Engine::Ref<Tech::Flow::Transient>(_round);
}

Routine TrickyCardsActivity::AfterRound(int32_t) { co_yield Settings::TimeBetweenRounds; }

Routine TrickyCardsActivity::EndPlay() {
    co_yield Tech::FMOD::FMODEvent::PlayOneShot(this, _activityOverSfx);
}

Routine TrickyCardsActivity::Debrief() {
    // One correct round is enough for the third argument to be true; it is false only when none
    // was right.
    co_yield Activities::Common::DigitalActivitiesUtil::PracticeAgainPrompt(
        ActivitySequence.Lock(), std::string(), CorrectRounds() > 0, true);
}

std::string TrickyCardsActivity::Title() { return Client::Strings::Activity::TrickyCards::Title(); }

} // namespace Client::Activities::DigitalActivities::TrickyCards
