/*
 * Runs a pair-finding game from loading and the settings page through dealing and play to the
 * final reveal. RunActivityInternal drives it: it deals, then loops while the grid has cards,
 * waiting on a future that _playerAction fills with a turned pair or a wish to reshuffle. Turning
 * cards is left to _sequence, whose routine is kept in _flipCardRoutine so that
 * ClearCurrentSelection can break it off. The flags _allowInput, _cardInteractionInProgress and
 * _previewInProcess are shared by deals, previews, popups and flips, so the order in which they
 * are set matters.
 */
#include "activities/memorymatch/MemoryMatchActivity.h"

#include "activities/ActivityHost.h"
#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/memorymatch/Card.h"
#include "activities/memorymatch/MemoryMatchAssetLoader.h"
#include "activities/memorymatch/MemoryMatchButtons.h"
#include "activities/memorymatch/MemoryMatchDevSettings.h"
#include "activities/memorymatch/MemoryMatchSequences.h"

#include "SoundKeys.h"
#include "animations/Activities/MemoryMatch/Animation/ImageRevealingEffects.h"
#include "assets/Activities.h"
#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"
#include "localisation/Strings.h"

#include "app/animation/AnimationUtility.h"
#include "app/services/Overlay.h"
#include "world/actors/Effect.h"

#include "audio/FMODEvent.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"
#include "framework/general/EnumValues.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"
#include "framework/scene/RuntimeScope.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <sstream>

namespace Client::Activities::Activities2D::MemoryMatch {

using Physicals::Card;
using Tech::Flow::Routine;
using Tech::General::Log;
using Tech::General::Rand;
using Sounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;
using Settings = Client::Activities::MemoryMatch::MemoryMatchDevSettings;
using Orvane::Wrenfold::Shared::AgeGroup;
namespace MemoryMatchAssets = Client::Assets::Activities::MemoryMatch_;
using RevealAnimations = Client::Animations::Activities::MemoryMatch::Animation::ImageRevealingEffects::
    ImageRevealingEffectsAnimations;
using Client::AnimationUtility;

namespace {

Engine::Ref<Tech::FMOD::FMODEvent> MakeSound(Tech::Vexel::Scope& scope, Sounds sound) {
    return Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(sound), &scope, false, false, true);
}

// A sound that is missing or already deleted is passed over silently, so callers need no test of
// their own.
void Play(const Engine::Ref<Tech::FMOD::FMODEvent>& sound, bool force = false) {
    if (sound && !sound->IsDeleted())
        sound->Play(force);
}

} // namespace

// A group that is not in the table gets the time of AgeGroup1, so the lookup cannot fail.
float MemoryMatchActivity::PreviewTimeFor(AgeGroup group) {
    static const std::map<AgeGroup, float> table{{AgeGroup::None, Settings::AgeGroup1PreviewTime},
                                                 {AgeGroup::AgeGroup1, Settings::AgeGroup1PreviewTime},
                                                 {AgeGroup::AgeGroup2, Settings::AgeGroup2PreviewTime},
                                                 {AgeGroup::AgeGroup3, Settings::AgeGroup3PreviewTime},
                                                 {AgeGroup::AgeGroup4, Settings::AgeGroup1PreviewTime}};
    auto found = table.find(group);
    return found != table.end() ? found->second : Settings::AgeGroup1PreviewTime;
}

// The level is built for two cards per word, so 6 words offer 12 cards; without activity data it
// gets 0, which RunActivityInternal later treats as nothing to play.
MemoryMatchActivity::MemoryMatchActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoop2D(blueprint),
      _level(static_cast<int32_t>(ActivityData ? ActivityData->Words().size() * 2 : 0)) {
    if (ActivityHost::IsClassroomMode()) {
        MemoryMatchLevel::MaximizeDificulty();
    } else if (auto* runtime = Tech::Vexel::RuntimeScope::Get();
               runtime && MemoryMatchMemory::Get().ResetWith.Get() != runtime) {
        // Remembering the runtime scope keeps the reset from being registered again by each run
        // within it. The difficulty thus lasts from run to run and is reset when that scope is
        // deleted.
        MemoryMatchMemory::Get().ResetWith = Engine::Weak<Tech::Vexel::Scope>(runtime);
        runtime->Deleted.Add(&MemoryMatchLevel::ResetDifficulty);
    }
}

MemoryMatchActivity::~MemoryMatchActivity() = default;

void MemoryMatchActivity::Suspend() {
    _isSuspended = true;
    ActivityMainLoop2D::Suspend();
}

void MemoryMatchActivity::Resume() {
    _isSuspended = false;
    ActivityMainLoop2D::Resume();
}

void MemoryMatchActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    if (ActivityHost::IsClassroomMode())
        _sequence = Engine::New<MemoryMatchClassroom>(*this);
    else
        _sequence = Engine::New<MemoryMatchGameWorld>(*this);
    // This card is a template: GenerateCards and FindTheBestFontSize clone it, and it does not
    // join the grid itself.
    _cardMaster = Engine::New<Card>(*this);
    _settingsPage = Engine::New<Physicals::MemoryMatchActivitySettings>(*this, true);
    _previewButton = Engine::New<Physicals::PreviewButton>(*this);
    _effects = Client::Physicals::Effect::Initialize<MemoryMatchAssets::Effects>(*this);
    _goBackButton = Engine::New<Physicals::MemoryMatchRestartButton>(*this);
    _shuffleButton = Engine::New<Physicals::MemoryMatchShuffleButton>(*this);
    _cardCorrectSound = MakeSound(*this, Sounds::sfx_CardCorrect);
    _cardIncorrectSound = MakeSound(*this, Sounds::sfx_CardIncorrect);
    _cardDealSound = MakeSound(*this, Sounds::sfx_CardDeal);
    _peakOnSound = MakeSound(*this, Sounds::sfx_CardPeekOpen);
    _peakOffSound = MakeSound(*this, Sounds::sfx_CardPeekClose);
    _finalRevealSound = MakeSound(*this, Sounds::sfx_FinalReveal);
}

// The base class loads first, because the scene layout used below comes with its scene. If the
// scene is gone or not ready, the rest is skipped. A picture that fails to load leaves its holder
// or icon as it was, and loading goes on.
Routine MemoryMatchActivity::LoadAllContent() {
    co_yield ActivityMainLoop2D::LoadAllContent();
    if (!ActivityScene || ActivityScene->IsDeleted() || !ActivityScene->IsSceneReady())
        co_return;
    // The hidden picture of this run.
    auto pictures = Tech::General::EnumValues<MemoryMatchAssets::RewardImages>();
    auto picture = LoadSpriteAsync(Rand::RandomItem(pictures), *this);
    co_yield picture;
    if (picture->Available())
        ActivityScene->SceneLayout().BGImageHolder->SetSprite(picture->Value());
    if (ActivityHost::IsClassroomMode()) {
        auto closed = LoadSpriteAsync(MemoryMatchAssetLoader::ButtonEyeClosed(), *this);
        co_yield closed;
        if (closed->Available())
            _closedEye = closed->Value();
        auto open = LoadSpriteAsync(MemoryMatchAssetLoader::ButtonEyeOpen(), *this);
        co_yield open;
        if (open->Available())
            _openEye = open->Value();
    }
    co_yield AssetLoader->Load();
    _inFocus = true;
    if (auto* sequence = ActivitySequence.Get()) {
        sequence->GainingFocus.Add(this, [this](Tech::Vexel::Screen&) {
            if (_focusTimer && !_focusTimer->IsDeleted())
                _focusTimer->Delete();
            // Focus returns 30 ms after the screen regains it, not at once. The timer is kept in a
            // field so that losing focus again within that time can cancel it.
            _focusTimer = NewTimer(30);
            _focusTimer->Deleted.Add(this, [this](Tech::Flow::Transient&) { _inFocus = true; });
        });
        sequence->LosingFocus.Add(this, [this](Tech::Vexel::Screen&) {
            if (_focusTimer && !_focusTimer->IsDeleted())
                _focusTimer->Delete();
            _focusTimer = nullptr;
            // This must stay the last step: the deleted timer has a Deleted hook that sets the
            // flag to true, and the loss of focus has to win over it.
            _inFocus = false;
        });
    }
}

// The whole course of a run. The settings must be chosen before Deal, because _gameMode decides
// what the cards show, and the menu must be set up before it, because Deal shows the buttons at
// its end. The result is reported after the reveal and the closing tap.
Routine MemoryMatchActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    // Lessons give any number of words: with fewer than two there is no board to deal.
    if (!_level.Data() || _level.Data()->TotalCards == 0) {
        Log::Warning(std::string(LogPrefix) +
                     " There are not enough words in the word list to use with the Memory "
                     "Match activity: the run ends without a result");
        co_return;
    }
    SetupInGameMenu();
    co_yield GetUserSettings();
    ActivityScene->SceneLayout().EndScreenRoot->SetActive(true);
    EnableInGameMenu();
    co_yield Deal();
    // Ends when the grid has no cards left. A reshuffle fills a new grid inside the loop, so play
    // goes on with the same answer counts.
    while (_grid && _grid->HasCards()) {
        // The future is made before the automation runs, so an action raised while the automation
        // is still clicking is caught and not lost.
        auto action = WaitForPlayerAction();
        co_yield RunAutomation();
        co_yield action;
        if (!action->Available())
            continue;
        // Each pair turned over is a question of its own, answered by whether it matched.
        if (action->Value().first == PlayerActionResult::PairFound) {
            BeginQuestion();
            RecordAnswer(action->Value().second);
        }
        if (action->Value().first == PlayerActionResult::ReshuffleCards) {
            DisplayInGameMenu(false);
            co_yield ClearCurrentSelection();
            // Set after ClearCurrentSelection, which turns input back on when it breaks off a
            // flip. The cards must not take presses while they are replaced; Deal allows input
            // again at its end.
            _allowInput = false;
            co_yield Deal();
        }
    }
    DisplayInGameMenu(false);
    co_yield 1.0f;
    co_yield RevealBG();
    co_yield _sequence->WaitForTapToResume();
    Complete();
    // The number of wrong answers goes to the level memory, which outlives this activity.
    MemoryMatchLevel::RunEnded(AnswerCounts().Wrong);
}

// Shows the settings page and waits until it is deleted, which is how the Continue button ends it.
// The game mode is written on each press of a mode button, so the last choice counts. The handlers
// hold the page and the buttons weakly, so they do not keep them alive after the page has closed.
Routine MemoryMatchActivity::GetUserSettings() {
    auto page = _settingsPage;
    page->Instantiate();
    if (auto* sequence = ActivitySequence.Get())
        sequence->CommonUIBlockers.push_back(page);
    using Button = ActivitySettings::PrimaryButton;
    auto wordToWord = Engine::New<Button>("", MemoryMatchAssetLoader::ButtonTextToText(), *this,
                                          MemoryMatchAssetLoader::ButtonTextToTextHighlighted(), nullptr);
    auto pictureToWord = Engine::New<Button>("", MemoryMatchAssetLoader::ButtonPicToText(), *this,
                                             MemoryMatchAssetLoader::ButtonPicToTextHighlighted(), nullptr);
    auto pictureToPicture = Engine::New<Button>("", MemoryMatchAssetLoader::ButtonPicToPic(), *this,
                                                MemoryMatchAssetLoader::ButtonPicToPicHighlighted(), nullptr);
    co_yield page->AddButton({pictureToPicture, pictureToWord, wordToWord});
    // Named so that a script can press each.
    wordToWord->SetSceneNodeName("WordToWord");
    pictureToWord->SetSceneNodeName("PictureToWord");
    pictureToPicture->SetSceneNodeName("PictureToPicture");
    page->SetContinueButtonInteractable(false);
    auto choose = [this, page = Engine::Weak<Physicals::MemoryMatchActivitySettings>(page.Get())](
                      Button& button, MemoryMatchGameMode mode) {
        button.OnPressed.Add(this, [this, page, mode, which = Engine::Weak<Button>(&button)] {
            _gameMode = mode;
            if (page && which) {
                page->HighlightButton(*which.Get());
                page->SetContinueButtonInteractable(true);
            }
        });
    };
    choose(*wordToWord, MemoryMatchGameMode::WordToWord);
    choose(*pictureToWord, MemoryMatchGameMode::PictureToWord);
    choose(*pictureToPicture, MemoryMatchGameMode::PictureToPicture);
    // Picture to picture is chosen beforehand. Mode, highlight and Continue button are set
    // together here, just as a press would do it, so the player can continue at once.
    _gameMode = MemoryMatchGameMode::PictureToPicture;
    page->HighlightButton(*pictureToPicture);
    page->SetContinueButtonInteractable(true);
    if (ActivityHost::IsClassroomMode()) {
        auto voice = Engine::New<ActivitySettings::PeripheralButton>(
            MemoryMatchAssetLoader::SoundOn(), MemoryMatchAssetLoader::SoundOnDown(),
            MemoryMatchAssetLoader::SoundOff(), MemoryMatchAssetLoader::SoundOffDown(), *this);
        co_yield page->AddButton({voice});
        voice->SetSceneNodeName("VoiceToggle");
        voice->OnPressed.Add(this,
                             [this, voice = Engine::Weak<ActivitySettings::PeripheralButton>(voice.Get())] {
                                 if (voice)
                                     _audioEnabled = voice->Toggle();
                             });
    }
    page->OnContinueClicked.Add(this,
                                [page = Engine::Weak<Physicals::MemoryMatchActivitySettings>(page.Get())] {
                                    if (page && !page->IsDeleted())
                                        page->Delete();
                                });
    _choosingSettings = true;
    // The automation gets one press per mode to choose from, and after that the press on Continue.
    // Both steps come before the wait below, which would not end without a Continue.
    std::vector<std::function<void()>> presses;
    for (auto& button : {pictureToPicture, pictureToWord, wordToWord})
        presses.push_back([button = Engine::Weak<Button>(button.Get())] {
            if (button)
                button->Press();
        });
    co_yield _automation.RequiresAction(presses);
    co_yield _automation.RequiresAction(
        [page = Engine::Weak<Physicals::MemoryMatchActivitySettings>(page.Get())] {
            if (page && !page->IsDeleted())
                page->Continue();
        });
    while (!page->IsDeleted())
        co_yield nullptr;
    _choosingSettings = false;
}

// Clears the old board and lays out a new one; used for the first deal and for a reshuffle.
// Preview state goes first, so that no running preview touches cards about to be deleted. Input
// stays off from here until the opening preview has had its time.
Routine MemoryMatchActivity::Deal() {
    ResetPreviewState();
    if (_grid) {
        _grid->ApplyToAll([](Card& card) { card.Delete(); });
        _grid.reset();
    }
    _allowInput = false;
    auto level = _level.Data().value_or(MemoryMatchLevel::LevelData{});
    auto words = ActivityData->Words();
    // Surplus words are dropped at random, so a long list gives other words from deal to deal.
    // With 8 words and 12 cards, 12 / 2 = 6 words stay and two are removed.
    while (static_cast<int32_t>(words.size()) > level.TotalCards / 2)
        words.erase(words.begin() + Rand::NextInt(static_cast<int32_t>(words.size())));
    // Must come before PrepareCards, as GenerateCards draws its words from the list filled here.
    co_yield AssignCardData(words);
    PrepareCards(level);
    ShowTopOfDeck(_grid->CardsByRow());
    auto& layout = ActivityScene->SceneLayout();
    layout.MaskPlaceholder->Owner().SetActive(true);
    // The hidden picture is dimmed to half brightness during play; RevealBG brings it back to
    // full.
    layout.BGImageHolder->SetColor({0.5f, 0.5f, 0.5f, 1});
    co_yield 1.0f;
    co_yield PositionCards();
    co_yield 0.5f;
    co_yield PreviewAllCards(PreviewDuration(), true);
    DisplayInGameMenu(true);
    _allowInput = true;
}

// The cards are made before the grid, so an error thrown by GenerateCards leaves no half-built
// grid behind. The grid then takes over the list of cards.
void MemoryMatchActivity::PrepareCards(const MemoryMatchLevel::LevelData& level) {
    auto cards = GenerateCards(level.TotalCards);
    _grid.emplace(level.Columns, level.Rows, std::move(cards), ScreenSizeHeight());
}

// Collects what the cards of each word need. The list is rebuilt on each deal because
// GenerateCards uses it up. A word without loaded assets still gets an entry, with an empty name
// and no audio, so the count of words stays right.
Routine MemoryMatchActivity::AssignCardData(std::vector<WordElement> words) {
    auto iconsFuture = MemoryMatchAssetLoader::GetCharacterIcons(*this);
    co_yield iconsFuture;
    auto icons = iconsFuture->Available() ? iconsFuture->Value() : std::vector<Engine::Ref<Engine::Sprite>>{};
    _dataList.clear();
    for (const auto& word : words) {
        auto assets = AssetLoader->Get(word.Element()->ElementID().ToString());
        CardData data;
        data.Name = assets ? assets->Text : std::string();
        data.Sprite = PictureSprite(assets);
        data.Audio = assets ? assets->AudioClip : nullptr;
        // PopRandom takes the icon out of the list, so an entry is not handed out twice: 6 words
        // use up to 12 icons. When the list runs out, the remaining cards get no icon.
        if (!icons.empty())
            data.CardBackIconA = Rand::PopRandom(icons);
        if (!icons.empty())
            data.CardBackIconB = Rand::PopRandom(icons);
        _dataList.push_back(std::move(data));
    }
}

// Picks one size for all word cards, so they look alike. The longest single part of a name
// decides, since names with spaces can wrap: "ice cream" counts as "cream", 5 and not 9. A part of
// equal length does not replace the earlier one. Without any text the result is -1, which
// InitializeCard takes as leaving the size alone.
float MemoryMatchActivity::FindTheBestFontSize() {
    std::string longest;
    const CardData* holder = nullptr;
    for (const auto& data : _dataList) {
        std::istringstream parts(data.Name);
        for (std::string part; parts >> part;)
            if (part.size() > longest.size()) {
                longest = part;
                holder = &data;
            }
    }
    if (!holder)
        return -1;
    // A throwaway card does the measuring, because the fit depends on the real text box. It is
    // deleted quietly and does not get the burst effect that GenerateCards attaches to cards in
    // play.
    auto measure = _cardMaster->CloneInstantiate<Card>();
    measure->InitializeCard(*this, holder->CardBackIconA, longest, 0, nullptr, nullptr, nullptr, -1);
    const float size = measure->GetAutoTextSize();
    measure->QuietDelete = true;
    measure->Delete();
    return size;
}

// Makes two cards per word and returns them in pairs, partners side by side. For 12 cards the pair
// numbers run from 0 to 5. An odd count or too few words is an error; a count of 0 gives an empty
// list before any card is cloned.
std::vector<Engine::Ref<Card>> MemoryMatchActivity::GenerateCards(int32_t count) {
    if (count % 2 != 0)
        throw Engine::InvalidOperationError(Engine::Format(
            "{0} Cannot have an uneven number of cards...duh, Supplied count: {1}", LogPrefix, count));
    if (static_cast<int32_t>(_dataList.size()) < count / 2)
        throw Engine::InvalidOperationError(
            std::string(LogPrefix) + " There are not enough words in the word list to use with the Memory "
                                     "Match activity");
    std::vector<Engine::Ref<Card>> cards;
    if (count == 0)
        return cards;
    const float fontSize = FindTheBestFontSize();
    for (int32_t pair = 0; pair < count / 2; ++pair) {
        auto first = _cardMaster->CloneInstantiate<Card>();
        auto second = _cardMaster->CloneInstantiate<Card>();
        // The hook holds its card weakly, since a strong reference stored in the card's own event
        // would keep the card alive.
        for (auto& card : {first, second})
            card->Deleted.Add(this, [this, card = Engine::Weak<Card>(card.Get())](Tech::Flow::Transient&) {
                if (card)
                    SpawnDeathEffect(*card.Get());
            });
        // The entry is copied and then erased, so a word serves one pair per deal and the pair
        // numbers do not follow the order of the word list.
        auto data = _dataList.at(Rand::NextInt(static_cast<int32_t>(_dataList.size())));
        _dataList.erase(std::find_if(_dataList.begin(), _dataList.end(), [&](const CardData& d) {
            return d.Name == data.Name && d.Sprite == data.Sprite;
        }));
        // The mode decides which side gets a sprite and which a name. Both cards get the audio in
        // each mode, so a picture card can say its word too. The font size is passed to word
        // cards; picture cards get -1.
        switch (_gameMode) {
        case MemoryMatchGameMode::PictureToPicture:
            first->InitializeCard(*this, data.CardBackIconA, "", pair, data.Audio, data.Sprite,
                                  data.CardBackBg, -1);
            second->InitializeCard(*this, data.CardBackIconB, "", pair, data.Audio, data.Sprite,
                                   data.CardBackBg, -1);
            break;
        case MemoryMatchGameMode::PictureToWord:
            first->InitializeCard(*this, data.CardBackIconA, "", pair, data.Audio, data.Sprite,
                                  data.CardBackBg, -1);
            second->InitializeCard(*this, data.CardBackIconB, data.Name, pair, data.Audio, nullptr,
                                   data.CardBackBg, fontSize);
            break;
        case MemoryMatchGameMode::WordToWord:
            first->InitializeCard(*this, data.CardBackIconA, data.Name, pair, data.Audio, nullptr,
                                  data.CardBackBg, fontSize);
            second->InitializeCard(*this, data.CardBackIconB, data.Name, pair, data.Audio, nullptr,
                                   data.CardBackBg, fontSize);
            break;
        }
        for (auto& card : {first, second}) {
            card->SetSceneNodeName("memorymatch_card_" + data.Name);
            SetupCard(*card);
            cards.push_back(card);
        }
    }
    return cards;
}

// Bringing each card to the front as it is made stacks them: they share one position, and the
// later card lies on top. PositionCards deals them out of this pile.
void MemoryMatchActivity::SetupCard(Card& card) {
    Tech::Vexel::Physical2DExtensions::BringToFront(card);
    card.SetPosition(glm::vec3(0));
    // A press is dropped while another flip is being handled. The routine is stored because
    // ClearCurrentSelection has to stop it when a preview or a reshuffle cuts in.
    card.OnFlipCardInteraction.Add(this, [this](Card& pressed) {
        if (_cardInteractionInProgress || !_sequence)
            return;
        _flipCardRoutine = NewCoroutine(&MemoryMatchClassroom::FlipInteraction, _sequence.Get(),
                                        Engine::Ref<Card>(&pressed));
    });
}

// Draws the backs of a pile sparingly: the card with the highest sorting order is found first,
// then the cards it hides completely have their backs switched off. A card with the same order as
// the top one, or lying elsewhere, stays drawn. An empty pile changes nothing.
void MemoryMatchActivity::ShowTopOfDeck(const std::vector<Engine::Ref<Card>>& deck) {
    auto usable = [](const Engine::Ref<Card>& card) {
        return card && !card->IsDeleted() && card->HasSceneNode();
    };
    const Card* top = nullptr;
    int32_t highest = 0;
    for (const auto& card : deck) {
        if (!usable(card))
            continue;
        const int32_t order = Tech::Vexel::Physical2DExtensions::GetHighestSortingOrder(*card);
        if (!top || order > highest) {
            top = card.Get();
            highest = order;
        }
    }
    if (!top)
        return;
    for (const auto& card : deck) {
        if (!usable(card))
            continue;
        // Hidden only where the top card hides it whole: the same place, turn and size, and
        // drawn beneath it.
        const bool covered = card.Get() != top &&
                             Tech::Vexel::Physical2DExtensions::GetHighestSortingOrder(*card) < highest &&
                             card->Position() == top->Position() && card->Rotation() == top->Rotation() &&
                             card->LocalScale() == top->LocalScale();
        card->SetBackDrawn(!covered);
    }
}

// Deals row by row. Each card leaves the local copy of the pile and gets its back drawn before it
// moves; the rest of the pile is then looked at again, as another card may now be on top.
Routine MemoryMatchActivity::PositionCards() {
    auto deck = _grid->CardsByRow();
    for (auto& card : _grid->CardsByRow()) {
        std::erase(deck, card);
        card->SetBackDrawn(true);
        ShowTopOfDeck(deck);
        Play(_cardDealSound, true);
        // The move is not waited for. It takes 0.5 and the next card starts after 0.1, so about
        // five cards are on their way at once.
        Tech::Vexel::Physical2DExtensions::LerpPosition(*card, _grid->GetTargetPosition(card->Coordinates),
                                                        0.5f);
        co_yield 0.1f;
    }
}

float MemoryMatchActivity::PreviewDuration() const {
    // A class's age group chooses the time once the teacher's screens hand one to the run.
    return PreviewTimeFor(AgeGroup::AgeGroup1);
}

// Returns the timer and not the routine: a caller waiting on it goes on when the time is up, and
// that same moment tells the routine to turn the cards back.
Engine::Ref<Tech::Flow::Timer> MemoryMatchActivity::PreviewAllCards(float duration, bool quickPreview) {
    // Turning cards one by one takes longer the more there are, so the slow preview adds 0.5 for
    // each remaining card. With a duration of 4 and 12 cards it lasts 4 + 6 = 10 seconds, the
    // quick one 4.5.
    const float seconds = quickPreview
                              ? duration + 0.5f
                              : duration + 0.5f * static_cast<float>(_grid ? _grid->RemainingCards() : 0);
    auto timer = NewTimerf(seconds);
    NewCoroutine(&MemoryMatchActivity::PreviewAllCardsRoutine, this,
                 Engine::Ref<Tech::Flow::Transient>(timer), quickPreview);
    return timer;
}

// Shows the cards for as long as the given transient lives; that may be a timer or the object
// behind the teacher's button. A second preview during a running one returns at once. DisplayCard
// is used in place of FlipCard, so the cards turn without their own flip sounds and the two peek
// sounds frame the whole.
Routine MemoryMatchActivity::PreviewAllCardsRoutine(Engine::Ref<Tech::Flow::Transient> transient,
                                                    bool quickPreview) {
    if (_previewInProcess)
        co_return;
    transient->Deleted.Add(this, [this](Tech::Flow::Transient&) { Play(_peakOffSound); });
    _previewInProcess = true;
    // The selection is dropped first: a card picked before the preview would otherwise be turned
    // down by it and still count as selected.
    co_yield ClearCurrentSelection();
    Play(_peakOnSound);
    // The list is a copy taken now, so both loops go over the same cards; those deleted in the
    // meantime are skipped.
    auto cards = _grid ? _grid->CardsByRow() : std::vector<Engine::Ref<Card>>{};
    for (auto& card : cards) {
        if (card->IsDeleted())
            continue;
        if (quickPreview)
            card->StartDisplayCard(true);
        else
            co_yield card->DisplayCard(true);
    }
    if (quickPreview)
        co_yield 0.5f;
    while (!transient->IsDeleted())
        co_yield nullptr;
    for (auto& card : cards) {
        if (card->IsDeleted())
            continue;
        if (quickPreview)
            card->StartDisplayCard(false);
        else
            co_yield card->DisplayCard(false);
    }
    if (quickPreview)
        co_yield 0.5f;
    // Reached only if the routine runs to its end. When it is deleted earlier, ResetPreviewState
    // clears the flag instead.
    _previewInProcess = false;
}

void MemoryMatchActivity::PreviewCheat() { PreviewAllCards(PreviewDuration(), false); }

// Turns the next _playerAction event into something a routine can wait on. The handler holds the
// future weakly, and the subscription is removed when the future goes, so old waits do not pile up
// as listeners from one round to the next.
Engine::Ref<Tech::Flow::Future<MemoryMatchActivity::PlayerAction>>
MemoryMatchActivity::WaitForPlayerAction() {
    auto future = Engine::New<Tech::Flow::Future<PlayerAction>>(std::string("player action"));
    future->DependsOn(this);
    auto subscription = _playerAction.Add(
        [future = Engine::Weak<Tech::Flow::Future<PlayerAction>>(future.Get())](PlayerAction action) {
            if (future && !future->IsDeleted())
                future->SetValue(action);
        });
    future->Deleted.Add(this,
                        [this, subscription](Tech::Flow::Transient&) { _playerAction.Remove(subscription); });
    return future;
}

// Breaks off a flip in progress and turns the selected cards back, waiting for both together. With
// nothing selected the barrier is empty.
Routine MemoryMatchActivity::ClearCurrentSelection() {
    if (_flipCardRoutine && !_flipCardRoutine->IsDeleted()) {
        // A deleted routine does not get to its own end, so the flags it would have left set are
        // put right here. This also turns input on, which a caller that wants it off must undo
        // afterwards.
        _flipCardRoutine->Delete();
        _cardInteractionInProgress = false;
        _allowInput = true;
    }
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("clear selection"));
    barrier->DependsOn(this);
    for (auto* selected : {&_firstSelectedCard, &_secondSelectedCard}) {
        if (*selected && !(*selected)->IsDeleted())
            barrier->Add(NewCoroutine(&Card::UnFlipCard, selected->Get()));
        *selected = nullptr;
    }
    co_yield barrier;
}

// Brings the hidden picture from dimmed to full colour while the reveal animation and sound play,
// and returns once the sound has ended.
Routine MemoryMatchActivity::RevealBG() {
    auto& layout = ActivityScene->SceneLayout();
    if (auto* animator = layout.ImageRevealingEffectsAnimator.Get())
        AnimationUtility::Play(*animator, RevealAnimations::ImageReveal, 0);
    co_yield 0.5f;
    auto timer = NewTimerf(1.5f);
    // The timer is held weakly because this handler is stored in the timer itself.
    timer->Tick.Add(this, [this, timer = Engine::Weak<Tech::Flow::Timer>(timer.Get())] {
        auto* image = ActivityScene->SceneLayout().BGImageHolder.Get();
        if (!timer || !image)
            return;
        // Each tick closes part of the gap that is left, not of the original one. From 0.5, a tick
        // at 0.1 gives 0.5 + 0.5 * 0.1 = 0.55, and one at 0.2 gives 0.55 + 0.45 * 0.2 = 0.64. The
        // colour thus rises faster than the timer, and the exact white is set after it.
        const float fraction = std::clamp(timer->PercentageComplete(), 0.0f, 1.0f);
        auto colour = image->GetColor();
        colour.r += (1 - colour.r) * fraction;
        colour.g += (1 - colour.g) * fraction;
        colour.b += (1 - colour.b) * fraction;
        colour.a += (1 - colour.a) * fraction;
        image->SetColor(colour);
    });
    Play(_finalRevealSound);
    co_yield timer;
    layout.BGImageHolder->SetColor({1, 1, 1, 1});
    while (_finalRevealSound && !_finalRevealSound->IsDeleted() && _finalRevealSound->IsPlaying())
        co_yield nullptr;
    co_yield 0.5f;
}

// Runs from a card's deletion, which can also happen while the activity itself is being taken
// down; then no effect is made. The effect takes over the card's position and highest sorting
// order, so it appears where the card was drawn.
void MemoryMatchActivity::SpawnDeathEffect(Card& card) {
    if (IsDeleted() || !card.HasSceneNode())
        return;
    auto effect = Client::Physicals::Effect::Spawn(*this, MemoryMatchAssets::Effects::CardDestroyed,
                                                   card.Position(), std::nullopt, true);
    if (!effect || !effect->HasSceneNode())
        return;
    Tech::Vexel::Physical2D::ChangeAllLayersTo(effect->SceneNode(), Tech::Vexel::Physical2D::InteractLayer());
    effect->SetSortingOrder(Tech::Vexel::Physical2DExtensions::GetHighestSortingOrder(card));
}

// Plays one round for the automation: a first card, a wait until its flip has been handled, then a
// second card. Without automation it returns at once and the player acts.
Routine MemoryMatchActivity::RunAutomation() {
    if (!Automatable::AutomationEnabled())
        co_return;
    co_yield 1.0f;
    co_yield _automation.RequiresAction(GetActions());
    // A click takes effect with a delay, so this first waits for the flip to begin or a card to be
    // selected. Testing only for the end of the interaction would pass before it had started.
    while (!_cardInteractionInProgress && _firstSelectedCard == nullptr)
        co_yield nullptr;
    while (_cardInteractionInProgress)
        co_yield nullptr;
    co_yield _automation.RequiresAction(GetActions());
}

// Offers the cards lying face down. For the first pick no card is selected, so none is marked
// correct; for the second, the partner of the selected card is.
std::vector<AutomationAction> MemoryMatchActivity::GetActions() {
    std::vector<AutomationAction> actions;
    if (!_grid)
        return actions;
    _grid->ApplyToAll([&](Card& card) {
        if (card.CurrentState != Card::CardState::FaceDown)
            return;
        auto action = ClickCard(Engine::Ref<Card>(&card));
        action.IsCorrect = _firstSelectedCard && _firstSelectedCard->PairID == card.PairID;
        actions.push_back(std::move(action));
    });
    return actions;
}

// Imitates a real press, down and then up 0.25 seconds later, because the card asks to be turned
// on release and only from its pressed state. The card is tested again before the release, as it
// may be deleted in between.
AutomationAction MemoryMatchActivity::ClickCard(Engine::Ref<Card> card) {
    return {[this, card] {
                // The game may have been quit in the same frame, before its hook went.
                if (IsDeleted() || card->IsDeleted())
                    return;
                card->InvokeMouseDown();
                auto later = NewTimerf(0.25f);
                later->Deleted.Add(this, [card](Tech::Flow::Transient&) {
                    if (!card->IsDeleted())
                        card->InvokeMouseUp();
                });
            },
            false};
}

// The classroom controls.

void MemoryMatchActivity::SetupInGameMenu() {
    _goBackButton->Instantiate();
    _goBackButton->OnButtonPressed.Add(this, [this] { RestartButtonPressed(); });
    _shuffleButton->Instantiate();
    _shuffleButton->OnButtonPressed.Add(this, [this] { ReshuffleCards(); });
    _previewButton->Instantiate();
    _previewButton->SetSprite(_closedEye);
    // Named so that a script can press each.
    _goBackButton->SetSceneNodeName("RestartButton");
    _shuffleButton->SetSceneNodeName("ShuffleButton");
    _previewButton->SetSceneNodeName("PreviewButton");
    _previewButton->OnClick.Add(this, [this] { OnPreviewButtonClicked(); });
    // The overlay stays hidden and muted while the settings are chosen; EnableInGameMenu shows it
    // again before the first deal.
    Overlay::Get().SetMode(OverlayMode::Hidden, {.Mute = true, .Force = true});
    DisplayInGameMenu(false);
}

// Asking to show the buttons is not enough: they appear only when the sequence is a teacher
// platform activity. Hiding works in any case.
void MemoryMatchActivity::DisplayInGameMenu(bool show) {
    auto* sequence = ActivitySequence.Get();
    const bool visible = show && sequence && sequence->IsTeacherPlatformActivity();
    _goBackButton->SetActive(visible);
    _shuffleButton->SetActive(visible);
    _previewButton->SetActive(visible);
}

void MemoryMatchActivity::EnableInGameMenu() { Overlay::Get().ShowInGame(); }

// Brings preview state back to the start, whichever kind of preview was running.
void MemoryMatchActivity::ResetPreviewState() {
    _previewInProcess = false;
    // The routine goes before the object it waits on. In the other order, the end of that object
    // would be its signal to turn the cards back.
    if (_previewCoro && !_previewCoro->IsDeleted())
        _previewCoro->Delete();
    if (_previewingCards && !_previewingCards->IsDeleted())
        _previewingCards->Delete();
    _previewCoro = nullptr;
    _previewingCards = nullptr;
    if (_previewButton->IsInstatiated())
        _previewButton->SetSprite(_closedEye);
}

// Stops the game while a question is open. Both buttons are switched off so that a second popup
// cannot overwrite the remembered input state with the false set here.
void MemoryMatchActivity::HoldForPopup() {
    Suspend();
    _inputBeforePopup = _allowInput;
    _allowInput = false;
    _goBackButton->SetInteractable(false);
    _shuffleButton->SetInteractable(false);
}

// Gives the buttons back, and on request the input state from before the popup, 30 ms later.
// Resuming is left to the caller, as a restart does not want it.
void MemoryMatchActivity::ReleaseAfterPopup(bool restoreInput) {
    if (restoreInput) {
        auto later = NewTimer(30);
        later->Deleted.Add(
            this, [this, input = _inputBeforePopup](Tech::Flow::Transient&) { _allowInput = input; });
    }
    _goBackButton->SetInteractable(true);
    _shuffleButton->SetInteractable(true);
}

// On yes the sequence restarts and this run is neither resumed nor given its input back. On no,
// play goes on as it was. The answer may come after the activity has gone, hence the weak
// reference.
void MemoryMatchActivity::RestartButtonPressed() {
    HoldForPopup();
    ActivityPrompts::Get().AskInScope(Strings::Activity::MemoryMatch::ReturnToSettings(), *this,
                                      [self = Engine::Weak<MemoryMatchActivity>(this)](bool yes) {
                                          if (!self || self->IsDeleted())
                                              return;
                                          if (yes) {
                                              self->ReleaseAfterPopup(false);
                                              if (auto* sequence = self->ActivitySequence.Get())
                                                  sequence->Restart();
                                              return;
                                          }
                                          self->Resume();
                                          self->ReleaseAfterPopup(true);
                                      });
}

void MemoryMatchActivity::ReshuffleCards() {
    HoldForPopup();
    ActivityPrompts::Get().AskInScope(Strings::Activity::MemoryMatch::ShuffleCardsPopup(), *this,
                                      [self = Engine::Weak<MemoryMatchActivity>(this)](bool yes) {
                                          if (!self || self->IsDeleted())
                                              return;
                                          // The event reaches the future the main loop waits on,
                                          // and the new deal happens there. Without a listener
                                          // there is no loop waiting, and nothing is raised.
                                          if (yes && self->_playerAction.Count() > 0)
                                              self->_playerAction.Raise(
                                                  {PlayerActionResult::ReshuffleCards, true});
                                          self->Resume();
                                          // After a yes the input is not restored, because the
                                          // coming deal controls it and a late restore could open
                                          // the board while cards are still being laid out.
                                          self->ReleaseAfterPopup(!yes);
                                      });
}

// Works as a switch. The first press starts a quick preview that has no time limit, as it lasts
// while _previewingCards lives; the next press deletes that object, and the routine turns the
// cards back.
void MemoryMatchActivity::OnPreviewButtonClicked() {
    if (_previewingCards && !_previewingCards->IsDeleted()) {
        _previewingCards->Delete();
        _previewButton->SetSprite(_closedEye);
        return;
    }
    // Covers the opening preview of a deal and the moment when the cards of an ended peek are
    // still turning back. A new object made then would have no routine to serve it, since
    // PreviewAllCardsRoutine refuses a second run.
    if (_previewInProcess)
        return;
    _previewingCards = Engine::New<Tech::Flow::Transient>(std::string("teacher's peek"));
    _previewingCards->DependsOn(this);
    _previewCoro = NewCoroutine(&MemoryMatchActivity::PreviewAllCardsRoutine, this, _previewingCards, true);
    _previewButton->SetSprite(_openEye);
}

} // namespace Client::Activities::Activities2D::MemoryMatch
