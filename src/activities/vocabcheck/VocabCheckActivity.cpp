/*
 * Plays a word check in rounds: pictures are dragged from a row of cards onto the sockets of their
 * words. LoadRoundContent splits the words into groups and loads them into _data, which sets the
 * number of rounds, and PlayRound then creates a Round for one group and waits until it deletes
 * itself. The Round builds its sockets and cards from the activity's masters, and reports each
 * drop to the activity through RecordAnswer. The activity's count of right answers is in turn what
 * ends the Round, so BeginQuestion must come before any card can be dropped.
 */
#include "activities/vocabcheck/VocabCheckActivity.h"
#include "activities/digital/EmptyScene.h"

#include "activities/ActivitySequence.h"
#include "activities/Requirements.h"
#include "activities/activities2d/SpriteDrag.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/digital/TopUI.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"
#include "localisation/Strings.h"

#include "audio/FMODEvent.h"

#include "framework/flow/Future.h"
#include "framework/flow/Timer.h"
#include "framework/general/ListUtility.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Client::Activities::DigitalActivities::VocabCheck {

using Physicals::Card;
using Physicals::Socket;
using Settings = VocabCheckActivitySettings;
using Tech::Flow::Routine;
using Tech::General::Log;
using Tech::General::Rand;
namespace CommonKeys = Client::Assets::Activities::DigitalActivities::Common;
using MemorySounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;
using SheepSounds = Client::FMOD::Banks::CountingSheep::sfx::Activities::CountingSheep;

namespace {

Engine::Ref<Tech::Flow::Transient> PlaySound(Tech::Vexel::Scope& scope, Engine::EnumKey key) {
    return Tech::FMOD::FMODEvent::PlayOneShot(&scope, key);
}

float PlanarDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.y - b.y)); }

} // namespace

// Ten words give {4, 4, 2}. Twenty-three give five rounds of 4, and the 3 left over are dropped
// because no round is free for them. The sizes never add up to more than the words, which
// LoadRoundContent relies on when it draws from its pool.
std::vector<int32_t> RoundSizes(int32_t words) {
    std::vector<int32_t> sizes;
    if (words <= 0)
        return sizes;
    const int32_t full = std::min(words / Settings::WordsPerRound, Settings::MaxRounds);
    sizes.assign(static_cast<size_t>(full), Settings::WordsPerRound);
    if (words % Settings::WordsPerRound != 0 && full < Settings::MaxRounds)
        sizes.push_back(words % Settings::WordsPerRound);
    return sizes;
}

VocabCheckScene::VocabCheckScene() = default;
VocabCheckScene::~VocabCheckScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> VocabCheckScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::VocabCheck::VocabCheckScene);
}

// The layout is bound once and kept for the scene's life. Calling this before the scene has loaded
// throws, so callers have to run after loading.
VocabCheckScene::Layout& VocabCheckScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The vocab check scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

void VocabCheckScene::EnablePointer() {
    auto* background = SceneLayout().BackgroundImage.Get();
    EnableCanvasPointer(background ? background->Owner().Parent() : nullptr, true);
}

// Shuffles indices and then moves each word out by its index. Each index occurs once, so no word
// is moved from twice.
Round::Round(VocabCheckActivity& activity, std::vector<WordData> data) : _activity(&activity) {
    std::vector<size_t> order(data.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    Rand::RandomizeOrder(order);
    for (size_t index : order)
        _data.push_back(std::move(data[index]));
    DependsOn(&activity);
}
Round::~Round() = default;

void Round::PostLoad() { NewCoroutine(&Round::Run, this); }

void Round::Build() {
    auto* activity = _activity.Get();
    auto& layout = activity->ActivityScene->SceneLayout();
    auto* socketParent = layout.SocketContainerGO.Get();
    auto* cardContainer = layout.CardContainerRect.Get();
    // The previous round's Run switched the row's layout group off, so it is switched on again to
    // place the new holders.
    if (auto* group = layout.CardContainerLayout.Get())
        group->SetEnabled(true);
    // Socket i shows word i, while card i shows word derangement[i]. With three words and the
    // indices {1, 2, 0}, the first card belongs to the second socket, the second to the third and
    // the third to the first.
    const auto derangement = Tech::General::ListUtility::GenerateDerangementIndices(_data);
    for (size_t i = 0; i < _data.size(); ++i) {
        auto socket = activity->SocketMaster->CloneInstantiate<Socket>();
        socket->DependsOn(this);
        socket->SetParentAndReset(*socketParent);
        socket->SetData(_data[i].WordAssets, *this);
        _sockets.push_back(socket);

        // Each card sits in a holder of its own. The holder keeps the card's place in the row
        // while the card is dragged, and OnReleased measures the drag from it.
        auto holder = Engine::SceneObject::Create(Engine::Format("Holder{0}", i));
        auto& holderRect = holder->AddComponent<Engine::UI::RectTransform>();
        holder->SetLayer(cardContainer->Owner().Layer());
        holder->GetTransform().SetParent(&cardContainer->Owner().GetTransform(), false);
        holder->GetTransform().SetLocalScale(glm::vec3(1));
        holderRect.SetSizeDelta(glm::vec2(Settings::CardSize));
        // The row lays the holders out by their size.
        auto& holderSize = holder->AddComponent<Engine::UI::LayoutElement>();
        holderSize.SetPreferredWidth(Settings::CardSize);
        holderSize.SetPreferredHeight(Settings::CardSize);
        auto local = holder->GetTransform().LocalPosition();
        holder->GetTransform().SetLocalPosition(glm::vec3(local.x, local.y, 0));

        const auto& word = _data[static_cast<size_t>(derangement[i])];
        auto card = activity->CardMaster->CloneInstantiate<Card>();
        card->DependsOn(this);
        card->SetParentAndReset(*holder);
        card->SetRotation(word.OriginalRotation);
        card->SetSprite(word.WordSprite);
        // The socket gets the same word assets, and OnReleased pairs card and socket by comparing
        // this ID with the socket's.
        card->ID = word.WordAssets ? word.WordAssets->DocumentId.ToString() : std::string();
        card->DragStarted.Add(this, [this](Card& picked) { OnDragStarted(picked); });
        _cards.push_back(card);
    }
}

// Deleted sockets and cards are passed over, so a fade step can still run when some of them have
// gone.
void Round::ApplyAlpha(float alpha) {
    const Engine::Color colour{1, 1, 1, alpha};
    for (auto& socket : _sockets)
        if (socket && !socket->IsDeleted())
            socket->ApplyColour(colour);
    for (auto& card : _cards)
        if (card && !card->IsDeleted())
            card->ApplyColour(colour);
}

// The count lives in the activity and not in the round; with the activity gone it reads as 0.
int32_t Round::NumberOfCorrect() const {
    auto* activity = _activity.Get();
    return activity ? activity->RightInQuestion() : 0;
}

// Takes the round from building to deletion. The finish is found by polling the count against the
// number of sockets, so OnReleased only has to record answers and signals nothing here.
Routine Round::Run() {
    auto* activity = _activity.Get();
    if (!activity || !activity->ActivityScene)
        co_return;
    // The round is a question: each card dropped on its word, or dragged away to no word,
    // answers it.
    activity->BeginQuestion();
    Build();
    // Everything starts transparent, so the wait that lets the row place its holders does not show
    // them unplaced.
    ApplyAlpha(0);
    co_yield nullptr;
    auto& layout = activity->ActivityScene->SceneLayout();
    // With the holders placed, the layout group goes off. Left on, it would lay the row out anew
    // when OnDragStarted changes the order of the holders.
    if (auto* group = layout.CardContainerLayout.Get())
        group->SetEnabled(false);
    // This fade is not waited for, so cards can be taken while they are still appearing; the
    // closing fade below is waited for.
    activity->FadeValue(1, [this](float value) { ApplyAlpha(value); });
    _playing = true;
    activity->TakeAnswers(true);
    while (NumberOfCorrect() < static_cast<int32_t>(_sockets.size()))
        co_yield nullptr;
    _playing = false;
    // The last card may have set off its socket's audio, so the round stays until every socket's
    // audio has ended.
    for (auto& socket : _sockets)
        while (socket->AudioCoro && !socket->AudioCoro->IsDeleted())
            co_yield nullptr;
    co_yield activity->FadeValue(0, [this](float value) { ApplyAlpha(value); });
    if (auto* container = layout.CardContainerRect.Get()) {
        // The holders are gathered first, because destroying them while walking the container's
        // children could change the list being walked. They must go before the next round, whose
        // holders share this row.
        std::vector<Engine::SceneObject*> holders;
        for (const auto& child : container->Owner().Children())
            holders.push_back(child.Get());
        for (auto* holder : holders)
            Engine::SceneObject::Destroy(*holder);
    }
    // PlayRound is waiting on this round, and deleting it lets the activity move on.
    Delete();
}

void Round::OnDragStarted(Card& card) {
    auto* activity = _activity.Get();
    if (!activity || !card.HasSceneNode())
        return;
    // Later siblings are drawn over earlier ones, so moving the holder and then the card to the
    // end keeps the dragged card above the rest.
    auto& holder = *card.SceneNode().Parent();
    holder.SetAsLastSibling();
    card.SceneNode().SetAsLastSibling();
    Activities2D::SpriteDrag::AttachToMouse(
        card, [this, picked = Engine::Weak<Card>(&card)] { OnReleased(picked); },
        activity->ActivityScene ? activity->ActivityScene->ViewCamera() : nullptr);
}

// Handles a drop. Only a socket that still takes answers, has the card's ID and lies within reach
// counts as a hit, so a drop on another word's socket ends like a drop on empty space. The card is
// held weakly and may be gone by now, in which case nothing happens.
void Round::OnReleased(Engine::Weak<Card> picked) {
    auto* card = picked.Get();
    if (IsDeleted() || !card)
        return;
    const glm::vec3 at = card->Position();
    Socket* found = nullptr;
    for (auto& socket : _sockets)
        if (socket->CanReceiveAnswer && socket->ID() == card->ID && socket->Rect() &&
            PlanarDistance(socket->Position(), at) <= Settings::MaxDistanceForAnswerSubmission) {
            found = socket.Get();
            break;
        }
    if (found) {
        PlaySound(*this, Client::FMOD::SoundKey(MemorySounds::sfx_CardCorrect));
        found->RecievedCorrectAnswer();
        card->AttachToSocket(*found->Rect());
        if (auto* activity = _activity.Get())
            activity->RecordAnswer(true);
        return;
    }
    NewCoroutine(&Card::ResetPosition, card);
    // Home is the holder's position, which stays put while the card moves. A release at
    // SmallDragAmount or farther from it counts as a wrong answer; a shorter one, such as a tap,
    // records nothing and gets the milder sound.
    const glm::vec3 home = card->SceneNode().Parent()->GetTransform().Position();
    const bool farDrag = PlanarDistance(home, at) >= Settings::SmallDragAmount;
    if (auto* activity = _activity.Get(); activity && farDrag)
        activity->RecordAnswer(false);
    PlaySound(*this, farDrag ? Client::FMOD::SoundKey(SheepSounds::SelectionFailure)
                             : Client::FMOD::SoundKey(MemorySounds::sfx_CardShrink));
}

VocabCheckActivity::VocabCheckActivity(const ActivityBlueprint& blueprint) : RoundGame(blueprint) {}
VocabCheckActivity::~VocabCheckActivity() = default;

void VocabCheckActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    // These two are the masters that Round::Build clones for each word, so they have to exist
    // before the first round is built.
    SocketMaster = Engine::New<Socket>(*this);
    CardMaster = Engine::New<Card>(*this);
    _topUI = Engine::New<Common::UIs::TopUI>(*this, CommonKeys::UIs::TopUI1, CommonKeys::UIs::RoundItem1);
}

Tech::Vexel::Assets::AssetKey VocabCheckActivity::ReadyTemplate() const {
    return Client::Assets::Activities::DigitalActivities::VocabCheck_::Physicals::ReadyScreen;
}

// Both this and DeclarePlan read _data, so their answers hold only once LoadRoundContent has
// filled it.
std::string VocabCheckActivity::Refusal() const { return _data.empty() ? "there are no words to check" : ""; }

RoundPlan VocabCheckActivity::DeclarePlan() const { return {static_cast<int32_t>(_data.size()), 0, 0}; }

// Words are drawn from the pool and erased from it, so no entry is used twice. With ten words the
// draws take 4, 4 and 2 and leave the pool empty. Without activity data the pool is empty, no
// round is made and Refusal gives its reason.
Routine VocabCheckActivity::LoadRoundContent() {
    std::vector<WordElement> pool = ActivityData ? ActivityData->Words() : std::vector<WordElement>{};
    Rand::RandomizeOrder(pool);
    _data.clear();
    for (int32_t size : RoundSizes(static_cast<int32_t>(pool.size()))) {
        std::vector<WordElement> words;
        for (int32_t i = 0; i < size; ++i) {
            const auto at = pool.begin() + Rand::NextInt(static_cast<int32_t>(pool.size()));
            words.push_back(*at);
            pool.erase(at);
        }
        // The load is waited for before the assets are fetched by element ID below.
        co_yield AssetLoader->Load(words);
        std::vector<WordData> round;
        for (const auto& word : words) {
            WordData data;
            data.WordAssets = AssetLoader->Get(word.Element()->ElementID().ToString());
            data.WordSprite = Activities2D::PictureSprite(data.WordAssets);
            data.OriginalRotation =
                Rand::NextFloat(-Settings::CardRotationRange, Settings::CardRotationRange);
            round.push_back(std::move(data));
        }
        _data.push_back(std::move(round));
    }
    co_yield Common::Scenes::ShowBackground(Common::Scenes::LoadRandomBackground(*this),
                                            ActivityScene->SceneLayout().BackgroundImage);
}

void VocabCheckActivity::LayOut() {
    ActivityScene->EnablePointer();
    _topUI->Instantiate();
    _topUI->SetTitle(Title());
    _topUI->SetRoundMax(static_cast<int32_t>(_data.size()));
}

// The target only picks a direction: above 0.5 the value runs from 0 to 1, otherwise from 1 to 0,
// so 0.7 would still end at 1. Without a scene or socket container, update gets the final value at
// once and an empty reference is returned.
Engine::Ref<Tech::Flow::Transient> VocabCheckActivity::FadeValue(float finalValue,
                                                                 std::function<void(float)> update) {
    auto* owner = ActivityScene ? ActivityScene->SceneLayout().SocketContainerGO.Get() : nullptr;
    if (!owner) {
        if (update)
            update(finalValue);
        return {};
    }
    Engine::TweenOptions options;
    options.Time = Settings::GlobalFadeTime;
    options.Ease = Engine::EaseType::Linear;
    auto tween = Engine::Tweener::ValueTo(owner, finalValue > 0.5f ? 0.0f : 1.0f,
                                          finalValue > 0.5f ? 1.0f : 0.0f, options, std::move(update));
    auto ends = Engine::New<Tech::Flow::Sentry>([tween] { return !tween || tween->IsDone(); });
    ends->DependsOn(this);
    return ends;
}

// The round gets a copy of its words, so _data stays whole. Answers are opened by Round::Run and
// closed here once the round has gone.
Routine VocabCheckActivity::PlayRound(int32_t round) {
    _round = Engine::New<Round>(*this, _data[static_cast<size_t>(round)]);
    co_yield _round;
    _round = nullptr;
    TakeAnswers(false);
}

// The index starts at 0, so the first round sets the count to 1. No pause follows the last round:
// with three rounds, index 2 fails the test.
Routine VocabCheckActivity::AfterRound(int32_t round) {
    _topUI->SetRoundCount(round + 1);
    if (static_cast<size_t>(round) + 1 < _data.size())
        co_yield Settings::TimeBetweenRounds;
}

Routine VocabCheckActivity::EndPlay() {
    co_yield PlaySound(*this, Client::FMOD::SoundKey(MemorySounds::sfx_FinalReveal));
}

// The minimum of three words makes a single round of three, since RoundSizes turns 3 into {3}.
Engine::Ref<Entities::ActivityLauncher::RequirementCollection> VocabCheckGame::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    requirements->Filters->push_back(
        Engine::New<Entities::ActivityLauncher::Requirements::RequireLearningCategory>(
            Orvane::Wrenfold::Shared::LearningCategory::ListenUnderstandWord));
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

std::string VocabCheckActivity::Title() { return Client::Strings::Activity::VocabCheck::Title(); }

} // namespace Client::Activities::DigitalActivities::VocabCheck

WRENFOLD_GAME(vocabcheck, Client::Activities::DigitalActivities::VocabCheck::VocabCheckGame)
