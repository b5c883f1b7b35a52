/*
 * Runs a game in which the player drags the card that does not belong with the others onto a
 * socket, round after round. The loader picks the rounds, shuffles their words and pairs them with
 * pictures and sounds in RoundAssets; the plan, the record row and the rounds themselves are all
 * read from that list by round number. LayOut gathers the card holders from the scene, so it has
 * to run before a Round deals its cards into them. A round's routine and its drag handling meet in
 * one transient: the routine waits on it, and the drop of the right card deletes it.
 */
#include "activities/thatsodd/ThatsOddActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteDrag.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/digital/EmptyScene.h"
#include "activities/digital/TopUI.h"
#include "activities/thatsodd/ThatsOddActivitySettings.h"
#include "activities/thatsodd/ThatsOddPhysicals.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"
#include "learning/assets/CurriculumAssetLoaders.h"
#include "localisation/Strings.h"

#include "audio/FMODEvent.h"

#include "framework/flow/Future.h"
#include "framework/flow/Timer.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <limits>
#include <map>

namespace Client::Activities::DigitalActivities::ThatsOdd {

using Physicals::DraggableAnswer;
using Physicals::RoundResult;
using Settings = ThatsOddActivitySettings;
using Tech::Flow::Routine;
using Tech::General::Log;
using Tech::General::Rand;
namespace UIs = Common::UIs;
namespace Objects = Orvane::Curriculum::Data::Objects;
using MemorySounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;
using SheepSounds = Client::FMOD::Banks::CountingSheep::sfx::Activities::CountingSheep;

/// Canvas units between the middles of two finished rounds in their row.
constexpr float ResultSpacing = 360;

// Finds the odd word by its ID after the shuffle, so OddIndex is a place in the shuffled list.
// With words cat, dog, cup and cup as the odd one, a shuffle to cup, cat, dog gives OddIndex 0. If
// no word has that ID, OddIndex keeps its initial value.
RoundAssetData::RoundAssetData(bool willHaveVocabAudio, const Orvane::Curriculum::Data::DocumentID& oddWord,
                               std::vector<Engine::Ref<Objects::CurriculumWord>> words)
    : WillHaveVocabAudio(willHaveVocabAudio), Words(std::move(words)) {
    // Must come before the search below, or OddIndex would point at whichever word the shuffle
    // moved into that place.
    Rand::RandomizeOrder(Words);
    for (size_t i = 0; i < Words.size(); ++i)
        if (Words[i]->ID == oddWord) {
            OddIndex = static_cast<int32_t>(i);
            break;
        }
}

// Clears the list first, so every early exit leaves RoundAssets empty, which LayOut then turns
// into a refusal. Pictures that fail to arrive raise an error instead.
Routine ThatsOddAssetLoader::Load() {
    RoundAssets.clear();
    if (!TypedData)
        co_return;
    // The check below is given the largest possible holder count; LayOut repeats it with the
    // number of holders actually found in the scene.
    const auto& rounds = TypedData->RoundData;
    // Rounds the game cannot play are refused by the loop; nothing of them is loaded.
    if (!ThatsOddActivityData::Problem(rounds, std::numeric_limits<size_t>::max()).empty())
        co_return;
    // A word used in several rounds is loaded once: rounds A, B, C and B, C, D ask for A, B, C, D.
    std::vector<Engine::Ref<Objects::CurriculumWord>> words;
    for (const auto& round : rounds)
        for (const auto& word : round.Words)
            if (std::ranges::none_of(words, [&](const auto& each) { return each->ID == word->ID; }))
                words.push_back(word);
    auto loads = Engine::New<GameWorld::Learning::Assets::WordLoader>(&LoadScope())->LoadAssets(words);
    co_yield loads;
    if (!loads->Available())
        throw Engine::InvalidOperationError("That's Odd's pictures were not delivered");
    IndexAssets(loads->Value());
    // A copy, so that clearing it below leaves the activity's own rounds intact to pick from. With
    // no more than MaxRounds rounds, all are played in their given order.
    std::vector<ThatsOddActivityData::Round> chosen = rounds;
    if (chosen.size() > static_cast<size_t>(Settings::MaxRounds)) {
        std::vector<size_t> places(rounds.size());
        for (size_t i = 0; i < places.size(); ++i)
            places[i] = i;
        chosen.clear();
        for (size_t place : Rand::RandomItems(places, Settings::MaxRounds))
            chosen.push_back(rounds[place]);
    }
    RoundAssets = CreateRoundAssetData(loads->Value(), chosen);
}

// Matches words to their loaded assets by the text of their document IDs. Sprites and AudioClips
// get one entry per word, null where nothing was delivered, so the same index serves Words,
// Sprites, AudioClips and OddIndex.
std::vector<RoundAssetData> ThatsOddAssetLoader::CreateRoundAssetData(
    const std::vector<Engine::Ref<GameWorld::Learning::Assets::WordAssets>>& assets,
    const std::vector<ThatsOddActivityData::Round>& rounds) {
    std::map<std::string, Engine::Ref<GameWorld::Learning::Assets::WordAssets>> byId;
    for (const auto& each : assets)
        if (each)
            byId[each->DocumentId.ToString()] = each;
    std::vector<RoundAssetData> result;
    for (const auto& round : rounds) {
        // Passes the odd word's ID rather than round.OddIndex, which counts in the order before
        // shuffling. The words go in as a copy, so the source round keeps its order.
        RoundAssetData data(round.WillHaveVocabAudio, round.Words[static_cast<size_t>(round.OddIndex)]->ID,
                            round.Words);
        // Walks the shuffled data.Words, not round.Words; otherwise pictures and sounds would land
        // on the wrong cards.
        for (const auto& word : data.Words) {
            auto found = byId.find(word->ID.ToString());
            auto wordAssets = found != byId.end() ? found->second : nullptr;
            data.Sprites.push_back(wordAssets && wordAssets->Texture ? Activities2D::PictureSprite(wordAssets)
                                                                     : nullptr);
            data.AudioClips.push_back(wordAssets ? wordAssets->AudioClip : nullptr);
        }
        result.push_back(std::move(data));
    }
    return result;
}

ThatsOddScene::ThatsOddScene() = default;
ThatsOddScene::~ThatsOddScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ThatsOddScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::ThatsOdd::ThatsOddScene);
}

// Binds the layout on first use and keeps it for later calls. Asking before the scene has loaded
// throws, which is why the activity's own SceneLayout tests SceneReady first.
ThatsOddScene::Layout& ThatsOddScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The that's odd scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

Round::Round(ThatsOddActivity& activity, Engine::Ref<DraggableAnswer> answerMaster,
             const RoundAssetData& data)
    : _activity(&activity), _data(data), _answerMaster(std::move(answerMaster)) {}

Round::~Round() = default;

// Deals word i to holder i and stops at the first holder that is missing. It has to run before
// PlayRound, which shows and hides the cards made here.
void Round::Initialize() {
    auto activity = _activity.Lock();
    if (!activity)
        return;
    for (size_t i = 0; i < _data.Words.size(); ++i) {
        auto* holder = activity->GetAnswerHolder(i);
        if (!holder)
            break;
        auto answer = _answerMaster->CloneInstantiate<DraggableAnswer>();
        answer->DependsOn(this);
        answer->SetParentAndReset(*holder);
        answer->Initialise(i < _data.Sprites.size() ? _data.Sprites[i] : nullptr, true);
        // The cards stay unseen until PlayRound starts their Show after its opening pause.
        answer->SetAlpha(0);
        // Both sides count in shuffled order, so at most one card in the round is correct.
        answer->Correct = static_cast<int32_t>(i) == _data.OddIndex;
        answer->DragStarted.Add(this, [this](DraggableAnswer& picked) { Drag(picked); });
        _answers.push_back(std::move(answer));
    }
}

Routine Round::PlayRound() {
    // Made before the first wait, because Released deletes it and a card may be dropped at any
    // time after the round begins.
    _answerSelected = NewTransient("transient");
    // The round asks for the odd one out: each card dropped on the socket answers it.
    if (auto activity = _activity.Lock())
        activity->BeginQuestion();
    co_yield 600;
    // Locked afresh, since the activity may have gone during the pause.
    auto activity = _activity.Lock();
    if (!activity)
        co_return;
    Tech::FMOD::FMODEvent::PlayOneShot(activity.Get(), Client::FMOD::SoundKey(MemorySounds::sfx_CardShrink));
    // The Show routines are started without being waited for, so the cards appear together.
    for (const auto& answer : _answers)
        NewCoroutine(&DraggableAnswer::Show, answer.Get());
    // Holds the round here until Released deletes the transient; wrong cards and drops away from
    // the socket leave it waiting.
    co_yield _answerSelected;
    // The cast also rejects a negative OddIndex: it becomes a huge unsigned number and fails the
    // range test. A word without a clip is passed over in silence.
    if (_data.WillHaveVocabAudio && static_cast<size_t>(_data.OddIndex) < _data.AudioClips.size())
        if (auto clip = _data.AudioClips[static_cast<size_t>(_data.OddIndex)])
            Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(activity.Get(), clip);
    co_yield 2000;
    for (const auto& answer : _answers)
        if (!answer->IsDeleted())
            NewCoroutine(&DraggableAnswer::Hide, answer.Get());
    // The Hide routines run on their own, so this wait is what gives them time before Delete ends
    // the round. A Hide lasting longer than GlobalFadeTime would not be waited for.
    co_yield Settings::GlobalFadeTime;
    Delete();
}

// Raises the card's holder among its siblings rather than the card within its holder. This relies
// on LayOut having switched off the grid, which places children by their order.
void Round::Drag(DraggableAnswer& answer) {
    auto activity = _activity.Lock();
    if (!activity || !answer.HasSceneNode())
        return;
    // Drawn over the other holders while it moves.
    if (auto* holder = answer.SceneNode().Parent())
        holder->SetAsLastSibling();
    // The card is captured weakly, so one that is destroyed during the drag reaches Released as
    // null.
    Activities2D::SpriteDrag::AttachToMouse(
        answer, [this, picked = Engine::Weak<DraggableAnswer>(&answer)] { Released(picked); },
        activity->ActivityScene ? activity->ActivityScene->ViewCamera() : nullptr);
}

// Settles a drop. Any card dropped on the socket while the round is unanswered is recorded, right
// or wrong; a miss is not recorded at all. The right card on the socket ends the wait in
// PlayRound, and every other drop sends the card back with the failure sound.
void Round::Released(Engine::Weak<DraggableAnswer> picked) {
    auto* answer = picked.Get();
    auto activity = _activity.Lock();
    auto* layout = activity ? activity->SceneLayout() : nullptr;
    if (IsDeleted() || !answer || !layout)
        return;
    auto* socket = layout->AnswerSocketRect.Get();
    const glm::vec3 at = answer->SceneNode().GetTransform().Position();
    // Without a socket the target lies so far off that no ordinary drop can reach it.
    const glm::vec3 target = socket ? socket->Owner().GetTransform().Position() : glm::vec3(1e9f);
    // Depth is left out: a card 30 across and 40 up from the socket is 50 away, whatever its z.
    const float distance = glm::length(glm::vec2(at.x - target.x, at.y - target.y));
    const bool onSocket = distance <= Settings::MaxDistanceForAnswerSubmission && !Answered();
    if (onSocket)
        activity->RecordAnswer(answer->Correct);
    if (answer->Correct && onSocket) {
        Tech::FMOD::FMODEvent::PlayOneShot(activity.Get(),
                                           Client::FMOD::SoundKey(MemorySounds::sfx_CardCorrect));
        answer->Submit(target);
        // This is what lets PlayRound go on to the word's sound and the hiding of the cards.
        if (_answerSelected)
            _answerSelected->Delete();
        return;
    }
    NewCoroutine(&DraggableAnswer::ResetPosition, answer);
    Tech::FMOD::FMODEvent::PlayOneShot(activity.Get(), Client::FMOD::SoundKey(SheepSounds::SelectionFailure));
}

ThatsOddActivity::ThatsOddActivity(const ActivityBlueprint& blueprint)
    : RoundGame(blueprint), _activityOverSFX(Client::FMOD::SoundKey(MemorySounds::sfx_FinalReveal)) {}

ThatsOddActivity::~ThatsOddActivity() = default;

ThatsOddScene::Layout* ThatsOddActivity::SceneLayout() const {
    return SceneReady() ? &ActivityScene->SceneLayout() : nullptr;
}

// Null past the last holder, which is how Round::Initialize knows to stop dealing.
Engine::SceneObject* ThatsOddActivity::GetAnswerHolder(size_t index) const {
    return index < _holders.size() ? _holders[index].Get() : nullptr;
}

void ThatsOddActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    using CommonUIs = Client::Assets::Activities::DigitalActivities::Common::UIs;
    _topUI = Engine::New<UIs::TopUI>(*this, Tech::Vexel::Assets::AssetKey(CommonUIs::TopUI1),
                                     Tech::Vexel::Assets::AssetKey(CommonUIs::RoundItem1));
    // Masters are made once and cloned: the card master by every Round, the record master by
    // LayOut.
    _draggableAnswerMaster = Engine::New<DraggableAnswer>(*this);
    _roundResultsMaster = Engine::New<RoundResult>(*this, _draggableAnswerMaster);
}

Tech::Vexel::Assets::AssetKey ThatsOddActivity::ReadyTemplate() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::ThatsOdd_::Physicals::ThatsOddReadyScreen);
}

// Counts the loaded rounds, so it is right only after Load has finished, and is zero when Load
// refused them.
RoundPlan ThatsOddActivity::DeclarePlan() const {
    return {static_cast<int32_t>(AssetLoader->RoundAssets.size())};
}

Routine ThatsOddActivity::LoadRoundContent() {
    co_yield AssetLoader->Load();
    if (auto* layout = SceneLayout())
        co_yield Common::Scenes::ShowBackground(Common::Scenes::LoadRandomBackground(*this),
                                                layout->BackgroundImage);
}

// Needs a ready scene, as the layout is used without a null test. A refusal still gets the top bar
// and title, but no records are built.
void ThatsOddActivity::LayOut() {
    auto* layout = SceneLayout();
    ActivityScene->EnableCanvasPointer(layout->AnswerHolderGO ? &layout->AnswerHolderGO->Root() : nullptr);
    // Child order becomes holder order, which decides where card i is dealt.
    if (auto* holders = layout->AnswerHolderGO.Get())
        for (const auto& child : holders->Children())
            _holders.emplace_back(child.Get());
    // The holders keep their places while their drawing order changes.
    if (auto* grid = layout->AnswerHoldersLayoutGroup.Get())
        grid->SetEnabled(false);
    _refusal = ActivityData ? ThatsOddActivityData::Problem(ActivityData->RoundData, _holders.size())
                            : std::string("it was given no that's-odd data");
    if (_refusal.empty() && AssetLoader->RoundAssets.empty())
        _refusal = "no round was chosen";
    _topUI->Instantiate();
    _topUI->SetTitle(Title());
    _topUI->SetRoundMax(static_cast<int32_t>(AssetLoader->RoundAssets.size()));
    // A marker is ticked for each odd one out found.
    _topUI->FollowAnswers(Run(), AnswerTally::Right);
    if (!_refusal.empty())
        return;
    const auto& rounds = AssetLoader->RoundAssets;
    for (size_t i = 0; i < rounds.size(); ++i) {
        auto result = _roundResultsMaster->CloneInstantiate<RoundResult>();
        if (layout->PreviousRoundsGO) {
            // Kept from before the reparenting and put back after it, so the record retains its
            // own scale.
            const auto scale = result->SceneNode().GetTransform().LocalScale();
            result->SetParentAndReset(*layout->PreviousRoundsGO.Get());
            result->SceneNode().GetTransform().SetLocalScale(scale);
            // The records stand in a row, centred under the board.
            const float x =
                (static_cast<float>(i) - static_cast<float>(rounds.size() - 1) / 2) * ResultSpacing;
            // Three records stand at -360, 0 and 360; four at -540, -180, 180 and 540.
            result->SceneNode().GetTransform().SetLocalPosition(glm::vec3(x, 0, 0));
        }
        result->Initialise(rounds[i]);
        // Pushed in round order, because AfterRound looks a record up by its round number.
        _results.push_back(std::move(result));
    }
}

// Builds a new Round for each turn and waits for its routine, which ends by deleting that Round.
// The cards are dealt by Initialize before the routine starts.
Routine ThatsOddActivity::PlayRound(int32_t round) {
    const auto& data = AssetLoader->RoundAssets[static_cast<size_t>(round)];
    Log::Debug(std::string(LogPrefix) + " Odd word out is " +
               data.Words[static_cast<size_t>(data.OddIndex)]->ElementName());
    // The pictures may be dragged from the moment the round begins.
    TakeAnswers(true);
    _round = Engine::New<Round>(*this, _draggableAnswerMaster, data);
    _round->DependsOn(this);
    _round->Initialize();
    co_yield _round->NewCoroutine(&Round::PlayRound, _round.Get());
}

// Waits for the round's record to finish showing, then pauses before play moves on.
Routine ThatsOddActivity::AfterRound(int32_t round) {
    auto& result = _results[static_cast<size_t>(round)];
    co_yield result->NewCoroutine(&RoundResult::Show, result.Get());
    co_yield Settings::TimeBetweenRounds;
}

// Fades the socket out before the closing sound; with no socket or layout it goes straight to the
// sound.
Routine ThatsOddActivity::EndPlay() {
    if (auto* socket = SceneLayout() ? SceneLayout()->AnswerSocketImage.Get() : nullptr) {
        Engine::TweenOptions options;
        options.Time = Settings::GlobalFadeTime;
        options.Ease = Engine::EaseType::Linear;
        Engine::Weak<Engine::UI::Image> image(socket);
        auto tween = Engine::Tweener::ValueTo(&socket->Owner(), 1.0f, 0.0f, options, [image](float alpha) {
            if (auto* each = image.Get()) {
                // The colour is read again at each step, so only its alpha changes. The weak
                // handle lets the tween outlive the image.
                auto colour = each->GetColor();
                colour.a = alpha;
                each->SetColor(colour);
            }
        });
        // Turns the tween into something the routine can wait on; a tween that was never made
        // counts as finished.
        auto ends = Engine::New<Tech::Flow::Sentry>([tween] { return !tween || tween->IsDone(); });
        ends->DependsOn(this);
        co_yield ends;
    }
    Tech::FMOD::FMODEvent::PlayOneShot(this, _activityOverSFX);
    co_yield Settings::EndOfRoundsWait;
}

std::string ThatsOddActivity::Title() { return Client::Strings::Activity::ThatsOdd::Title(); }

} // namespace Client::Activities::DigitalActivities::ThatsOdd
