/*
 * Plays mini memory: each round deals cards, turns them face up one by one, hides them when the
 * player is ready and asks for the card of one word. InitializeRound ends by arming the ready
 * button, whose tap starts ReadyButton; that in turn gives the cards their answering handlers.
 * Meanwhile PlayRound sleeps on `_waitForPlayer` until CorrectButtonClick deletes it, and
 * AfterRound clears the table. The steps share `_allCards`, `_correctCard` and `_chosenData`, so a
 * round must be cleared before the next is dealt.
 */
#include "activities/minimemory/MiniMemoryMainLoop.h"

#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/common/TickStarburst.h"
#include "activities/digital/TopUI.h"
#include "activities/minimemory/MiniMemoryActivitySettings.h"
#include "activities/minimemory/MiniMemoryAssetLoader.h"
#include "activities/minimemory/MiniMemoryCard.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"
#include "localisation/Strings.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "audio/FMODEvent.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <numeric>

namespace Client::Activities::DigitalActivities::MiniMemory {

using Physicals::MiniMemoryCard;
using Settings = MiniMemoryActivitySettings;
using Tech::Flow::Routine;
using Tech::General::Log;
using Tech::General::Rand;
using Tech::Vexel::Utility::PhysicalTwinerUtility;
namespace UIs = Common::UIs;
using UIAssets = Client::Assets::Activities::DigitalActivities::Common::UIs;

// Passes the blueprint on with null as its fourth part. `_numCards` starts at the most a round may
// deal, and InitializeRound can only lower it.
MiniMemoryMainLoop::MiniMemoryMainLoop(const ActivityBlueprint& blueprint)
    : RoundGame(ActivityBlueprint(blueprint.ActivityData, blueprint.ActivitySequence,
                                  blueprint.ActivityVariationExecutor, nullptr)),
      _numCards(Settings::StartingCards) {}

MiniMemoryMainLoop::~MiniMemoryMainLoop() = default;

MiniMemoryScene::Layout* MiniMemoryMainLoop::SceneLayout() const {
    return ActivityScene && ActivityScene->IsSceneReady() ? &ActivityScene->SceneLayout() : nullptr;
}

std::string MiniMemoryMainLoop::GameTitle() const { return Client::Strings::Activity::MiniMemory::Title(); }

Tech::Vexel::Assets::AssetKey MiniMemoryMainLoop::ReadyTemplate() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::MiniMemory_::Physicals::MiniMemoryReadyScreen);
}

void MiniMemoryMainLoop::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    _cardMaster = Engine::New<MiniMemoryCard>(*this);
    _starburstMaster = Engine::New<Activities::Common::TickStarburst>(*this);
    _topUI = Engine::New<UIs::TopUI>(*this, Tech::Vexel::Assets::AssetKey(UIAssets::TopUI1),
                                     Tech::Vexel::Assets::AssetKey(UIAssets::RoundItem1));
}

Routine MiniMemoryMainLoop::LoadRoundContent() {
    // Both cheers start loading before the words are awaited, so the three loads overlap instead
    // of queuing. A clip that fails to load becomes null, which Say accepts.
    auto correct = MiniMemoryAssetLoader::GetCorrectSound(*this);
    auto yay = MiniMemoryAssetLoader::GetYaySound(*this);
    co_yield AssetLoader->Load();
    co_yield correct;
    co_yield yay;
    _correctSound = correct->Available() ? correct->Value() : nullptr;
    _yaySound = yay->Available() ? yay->Value() : nullptr;
}

// Needs a ready scene, because the layout is used straight away. The bar is also switched off
// here; ReadyButton switches it on when it is first needed.
void MiniMemoryMainLoop::LayOut() {
    auto* layout = SceneLayout();
    // The word bar and the ready button are buttons of the scene's canvas.
    auto* bar = layout->WordBarButton.Get();
    auto* canvas = bar ? bar->Owner().GetComponentInParent<Engine::UI::Canvas>() : nullptr;
    ActivityScene->EnableCanvasPointer(canvas ? &canvas->Owner() : nullptr);
    // Both wait below the screen until their moment.
    const auto below = layout->BottomOffscreenPosition->Owner().GetTransform().Position();
    if (bar) {
        bar->Owner().GetTransform().SetPosition(below);
        bar->Owner().SetActive(false);
    }
    if (auto* ready = layout->ReadyButtonSceneNode.Get())
        ready->GetTransform().SetPosition(below);
}

// Gives null for an empty word, so callers test the result before they use the picture or clip.
Engine::Ref<GameWorld::Learning::Assets::WordAssets>
MiniMemoryMainLoop::AssetsOf(const WordElement& word) const {
    return word ? AssetLoader->Get(word.Element()->ElementID().ToString()) : nullptr;
}

Engine::Ref<Tech::Flow::Transient> MiniMemoryMainLoop::MoveToMarker(Engine::SceneObject& object,
                                                                    const Engine::SceneObject& marker,
                                                                    float seconds) {
    return PhysicalTwinerUtility::MoveTo(object, marker.GetTransform().Position(), seconds,
                                         Engine::EaseType::OutCubic);
}

// Returns the playing sound so that a caller can wait for its end by yielding it, or let it run by
// ignoring it. With no clip the result is empty.
Engine::Ref<Tech::Flow::Transient>
MiniMemoryMainLoop::Say(const Engine::Ref<Engine::Sound::AudioClip>& clip) {
    if (!clip)
        return {};
    return Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, clip);
}

// Skips deleted cards, because a click routine may still be running when the cards are cleared.
void MiniMemoryMainLoop::SetCardListeningForCollisions(bool listen) {
    for (const auto& card : _allCards)
        if (!card->IsDeleted())
            card->SetListenForCollisions(listen);
}

// Handler of the time between the reveal and the ready tap: until every card has been shown, a tap
// stays silent and does not talk over the reveal.
void MiniMemoryMainLoop::PlayCardSound(Engine::Ref<Engine::Sound::AudioClip> clip) {
    if (_doneRevealingCards && !IsDeleted())
        Say(clip);
}

void MiniMemoryMainLoop::PlayChosenWordAudio() {
    if (IsDeleted())
        return;
    ++_chosenWordSpoken;
    if (auto assets = AssetsOf(_chosenData))
        Say(assets->AudioClip);
}

// An empty text means the game can be played. With one word CardsFor would give 1 - 1 % 2 = 0
// cards, so such a run is turned away beforehand.
std::string MiniMemoryMainLoop::Refusal() const {
    // A round hides one word among others: with fewer than two there is nothing to find.
    const size_t words = ActivityData ? ActivityData->Words().size() : 0;
    if (words >= Settings::FewestWords)
        return {};
    return Engine::Format("{0} {1} words are too few to play: a round needs {2}", LogPrefix, words,
                          Settings::FewestWords);
}

RoundPlan MiniMemoryMainLoop::DeclarePlan() const { return {Settings::NumRounds, 0, 0}; }

Routine MiniMemoryMainLoop::BeginPlay() {
    co_yield Settings::SecondsAfterReadyScreen;
    // The top bar is created in CreatePhysicals but instantiated only here, after the ready
    // screen. ClearRound writes to it, so this must come before the first round ends.
    _topUI->Instantiate();
    _topUI->SetTitle(GameTitle());
    _topUI->SetRoundMax(Settings::NumRounds);
}

Routine MiniMemoryMainLoop::PlayRound(int32_t) {
    co_yield InitializeRound();
    // Each round asks for the card of one word: the cards turned over answer it.
    BeginQuestion();
    // A transient with no work of its own: it only marks the wait. It exists well before a card
    // can answer, since the answering handlers come after the ready tap and the hiding.
    _waitForPlayer = NewTransient("MiniMemoryWaitForPlayer");
    co_yield _waitForPlayer;
}

Routine MiniMemoryMainLoop::AfterRound(int32_t) {
    co_yield ClearRound();
    co_yield Settings::SecondsBetweenRounds;
}

Routine MiniMemoryMainLoop::InitializeRound() {
    _chosenWordSpoken = 0;
    auto* layout = SceneLayout();
    const auto& words = ActivityData->Words();
    // Feeds the last round's count back in, so the number never rises: ten words keep it at 6,
    // while five words give 5 - 5 % 2 = 4 in each round.
    _numCards = Settings::CardsFor(_numCards, words.size());
    std::vector<size_t> all(words.size());
    std::iota(all.begin(), all.end(), size_t{0});
    // Drawn from all words with no memory of earlier rounds, so a word can be asked for twice in a
    // run.
    const size_t chosen = Rand::RandomItem(all);
    _chosenData = words[chosen];
    if (auto* text = layout->WordText.Get())
        text->SetText(_chosenData.Target().Text().value_or(std::string()));
    const int32_t target = Rand::NextInt(0, _numCards);
    // One press speaks the word once, however many rounds have subscribed before.
    if (!_wordBarListening) {
        // This handler is never cleared, unlike those of the cards. It captures no word:
        // PlayChosenWordAudio reads `_chosenData` at the press and so speaks the current round's
        // word.
        if (auto* bar = layout->WordBarButton.Get())
            bar->OnClick.Add(this, [this] { PlayChosenWordAudio(); });
        _wordBarListening = true;
    }
    auto back = MiniMemoryAssetLoader::GetRandomCardBackground(*this);
    co_yield back;
    Engine::Ref<Engine::Sprite> backSprite = back->Available() ? back->Value() : nullptr;
    // The other cards show words all different from each other and from the chosen one.
    auto others = Rand::RandomItems(all, _numCards - 1, std::vector<size_t>{chosen});
    for (int32_t i = 0; i < _numCards; ++i) {
        // The `others` list has one entry fewer than there are cards, so places after the target
        // shift down by one. With six cards and target 2, places 0 and 1 take others 0 and 1, and
        // places 3, 4 and 5 take others 2, 3 and 4.
        const WordElement& word =
            i == target ? _chosenData : words[others[static_cast<size_t>(i < target ? i : i - 1)]];
        auto card = _cardMaster->CloneInstantiate<MiniMemoryCard>();
        _allCards.push_back(card);
        card->SetParentAndReset(*layout->GridSceneNode.Get());
        // Six cards make three columns and two rows: card 0 lies at (-2.7, 1.575) and card 4 at
        // (0, -1.575) from the grid's centre.
        const glm::vec2 place = Settings::CardPlace(i, _numCards);
        card->SceneNode().GetTransform().SetLocalPosition(glm::vec3(place, 0));
        card->ResetSortingOrders();
        card->SetCardBackImage(backSprite);
        card->FaceAt(180);
        card->SetLearningData(word);
        auto assets = AssetsOf(word);
        // A word without assets is still dealt, so the count and the grid stay whole; its clip is
        // null and its taps are silent.
        if (!assets)
            Log::Warning(Engine::Format("{0} The word {1} has no picture or sound", LogPrefix,
                                        word.Element()->ElementID().ToString()));
        card->SetImage(Activities2D::PictureSprite(assets, Settings::PictureSize));
        Engine::Ref<Engine::Sound::AudioClip> clip = assets ? assets->AudioClip : nullptr;
        card->OnClick.Add(this, [this, clip] { PlayCardSound(clip); });
        if (i == target)
            _correctCard = card;
    }
    // All are hidden first, or the later cards would already lie in view while the earlier ones
    // pop up.
    for (const auto& card : _allCards)
        card->SetRenderersEnabled(false);
    for (const auto& card : _allCards) {
        card->SetRenderersEnabled(true);
        card->SceneNode().GetTransform().SetLocalScale(glm::vec3(Settings::CardPopStartScale));
        // Not awaited, so the pops overlap. With six cards the last starts at 0.45 s and ends at
        // 1.10 s, before the reveal begins at 0.54 + 1.0 = 1.54 s.
        PhysicalTwinerUtility::ScaleTo(*card, glm::vec3(1), Settings::CardPopTime, Engine::EaseType::OutBack);
        co_yield Settings::SecondsBetweenDeals;
    }
    co_yield Settings::SecondsBeforeReveal;
    for (const auto& card : _allCards) {
        // Awaited, unlike the pops, so that one card turns at a time and the player can link each
        // picture to its word.
        co_yield card->RotateCardToShow();
        if (auto assets = AssetsOf(card->AssociatedLearningData))
            Say(assets->AudioClip);
        co_yield Settings::SecondsBetweenReveals;
    }
    _doneRevealingCards = true;
    if (auto* ready = layout->ReadyButtonSceneNode.Get()) {
        ready->SetActive(true);
        MoveToMarker(*ready, layout->BottomPosition->Owner(), Settings::BarTweenTime);
    }
    if (auto* button = layout->ReadyButton.Get())
        button->OnClick.Add(this, [this] { NewCoroutine(&MiniMemoryMainLoop::ReadyButton, this); });
}

Routine MiniMemoryMainLoop::ReadyButton() {
    auto* layout = SceneLayout();
    if (!layout)
        co_return;
    // Cleared before the first wait, so a second tap cannot start this routine again.
    // InitializeRound adds the handler anew each round.
    if (auto* button = layout->ReadyButton.Get())
        button->OnClick.Clear();
    for (const auto& card : _allCards) {
        // The turns overlap, 0.15 s apart. For six cards the last begins at 0.75 s and ends at
        // 1.40 s, just as the wait after the loop runs out and the word bar comes in.
        card->RotateCardToHide();
        co_yield Settings::SecondsBetweenHides;
    }
    if (auto* ready = layout->ReadyButtonSceneNode.Get())
        MoveToMarker(*ready, layout->BottomOffscreenPosition->Owner(), Settings::BarTweenTime);
    co_yield Settings::SecondsAfterBarMove;
    if (auto* bar = layout->WordBarButton.Get()) {
        bar->Owner().SetActive(true);
        MoveToMarker(bar->Owner(), layout->BottomPosition->Owner(), Settings::BarTweenTime);
    }
    co_yield Settings::SecondsAfterBarMove;
    PlayChosenWordAudio();
    for (const auto& card : _allCards) {
        // Takes away the handler that speaks the card's word; left in place, it would give the
        // answer away at each tap.
        card->OnClick.Clear();
        // Held weakly because the handler is stored in the card itself: a strong reference would
        // make the card keep itself alive.
        Engine::Weak<MiniMemoryCard> tapped(card.Get());
        const bool correct = card == _correctCard;
        card->OnClick.Add(this, [this, tapped, correct] {
            auto own = tapped.Lock();
            if (!own || own->IsDeleted() || IsDeleted())
                return;
            NewCoroutine(correct ? &MiniMemoryMainLoop::CorrectButtonClick
                                 : &MiniMemoryMainLoop::IncorrectButtonClick,
                         this, own);
        });
    }
    // Comes last, when each card has its answering handler and the word has been asked for.
    TakeAnswers(true);
}

Routine MiniMemoryMainLoop::CorrectButtonClick(Engine::Ref<MiniMemoryCard> card) {
    // Switched off before the first wait, so no other card can be tapped while this one turns and
    // speaks.
    SetCardListeningForCollisions(false);
    if (!QuestionAnsweredRight())
        RecordAnswer(true);
    co_yield card->RotateCardToShow();
    if (auto assets = AssetsOf(card->AssociatedLearningData))
        co_yield Say(assets->AudioClip);
    co_yield Settings::SecondsBeforeStarburst;
    TakeAnswers(false);
    // The card may have lost its node during the waits above, and the burst needs its position.
    if (card->HasSceneNode()) {
        auto burst = _starburstMaster->CloneInstantiate<Activities::Common::TickStarburst>();
        burst->SetPosition(card->SceneNode().GetTransform().Position());
    }
    // Runs as a routine of its own, so the cheering goes on while the deletion below wakes
    // PlayRound and the cards fly off.
    NewCoroutine(&MiniMemoryMainLoop::Cheer, this);
    // Taps stay off until the cards are cleared.
    if (_waitForPlayer && !_waitForPlayer->IsDeleted())
        _waitForPlayer->Delete();
}

Routine MiniMemoryMainLoop::Cheer() {
    // One voice after the other: the praise, then the child's cheer.
    co_yield Say(_correctSound);
    Say(_yaySound);
}

Routine MiniMemoryMainLoop::IncorrectButtonClick(Engine::Ref<MiniMemoryCard> card) {
    SetCardListeningForCollisions(false);
    if (!QuestionAnsweredRight())
        RecordAnswer(false);
    co_yield card->RotateCardToShow();
    if (auto assets = AssetsOf(card->AssociatedLearningData))
        co_yield Say(assets->AudioClip);
    // The card stays face up and keeps its handler.
    SetCardListeningForCollisions(true);
}

Routine MiniMemoryMainLoop::ClearRound() {
    _doneRevealingCards = false;
    auto* layout = SceneLayout();
    auto* camera = ActivityScene ? ActivityScene->ViewCamera() : nullptr;
    // A point 1.2 view widths from the left edge: on a view 1000 pixels wide that is pixel 1200,
    // turned into world units. Without a camera the scene's width serves instead.
    const float offscreenX =
        camera ? camera
                     ->ScreenToWorldPoint(glm::vec3(Settings::OffscreenViewportX * camera->PixelWidth(),
                                                    0.5f * camera->PixelHeight(), 0))
                     .x
               : ScreenSizeWidth();
    for (const auto& card : _allCards) {
        if (card->HasSceneNode()) {
            const glm::vec3 at = card->SceneNode().GetTransform().Position();
            PhysicalTwinerUtility::MoveTo(card->SceneNode(), glm::vec3(offscreenX, at.y, 0),
                                          Settings::FlyOffTime, Engine::EaseType::InBack);
        }
        co_yield Settings::SecondsBetweenFlyOffs;
    }
    if (auto* bar = layout ? layout->WordBarButton.Get() : nullptr)
        MoveToMarker(bar->Owner(), layout->BottomOffscreenPosition->Owner(), Settings::BarLeaveTime);
    // With the 0.065 s after the last card, this leaves 0.565 s for a flight of 0.44 s, so no card
    // is deleted in mid-air. The bar needs 0.65 s and finishes during AfterRound's pause.
    co_yield Settings::SecondsAfterBarMove;
    // Progress follows the right answers given so far, not the round's number.
    _topUI->SetRoundCount(AnswerCounts().Right);
    for (const auto& card : _allCards) {
        card->OnClick.Clear();
        card->Delete();
    }
    // InitializeRound only appends to this list, so a card left here would be dealt and revealed
    // again with the next round's.
    _allCards.clear();
    _correctCard = nullptr;
}

} // namespace Client::Activities::DigitalActivities::MiniMemory
