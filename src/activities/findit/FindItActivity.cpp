/*
 * Plays a guessing game with doors, built from a word list. LoadAllContent turns the words into
 * answers and these into questions with three answers each, and RunActivityInternal asks them in
 * turn. Each round clones three doors from a master, shows what is behind them, then waits on
 * _round, a transient that lives as long as the question is open. A tapped door opens, speaks and
 * raises OnOpened; the handler records the answer and, for the right one, deletes _round, which
 * lets the loop go on.
 */
#include "activities/findit/FindItActivity.h"

#include "activities/activities2d/SpriteLoading.h"

#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/FindItAndArtClass.h"
#include "localisation/Strings.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Timer.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/WorldText.h"

#include <algorithm>

namespace Client::Activities::Activities2D::FindIt {

using Tech::Flow::Routine;
using Keys = Client::Assets::Activities::FindIt;

// Identity decides, not text, so two words spelled alike remain different answers.
bool Question::IsCorrect(const Answer& answer) const { return answer.ID == QuestionID; }

// The scene.

FindItActivityScene::FindItActivityScene() = default;
FindItActivityScene::~FindItActivityScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> FindItActivityScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(Keys::FindItScene);
}

FindItActivityScene::Layout& FindItActivityScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The find-it scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

// A door.

Door::Door(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Copies the base alone. The clone starts without the original's answer, listeners, clip or
// layout; PostInstantiate and SetAnswer give it its own.
Door::Door(const Door& other) : CloneableWrapper(other) {}
Door::~Door() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Door::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::Door);
}

void Door::PostInstantiate() {
    Physical2D::PostInstantiate();
    SetListenForCollisions(true);
    _layout = std::make_shared<Layout>(SceneNode());
    // The scale found here counts as shut: LerpDoorOpen returns to it and Openness measures
    // against it. Without an anchor it stays at 1.
    if (auto* anchor = _layout->DoorAnchorTransform.Get())
        _originalAnchorScale = anchor->LocalScale();
}

void Door::SetAnswer(Answer answer) {
    DoorAnswer = std::move(answer);
    // A clip that comes with the answer takes precedence, and the key is loaded only when there is
    // none. Until that load ends the door has no line to say.
    _audioClip = DoorAnswer.Audio;
    if (!_audioClip && DoorAnswer.AudioKey)
        NewCoroutine(&Door::LoadAudio, this, *DoorAnswer.AudioKey);
    // The door must be instantiated before it gets its answer: without a layout the picture and
    // text are skipped here, and PostInstantiate does not make up for it.
    if (_layout) {
        if (auto* text = _layout->RevealableText.Get()) {
            text->SetText(DoorAnswer.Text);
            text->Owner().SetActive(false);
        }
        if (auto* sprite = _layout->RevealableSpriteRenderer.Get())
            sprite->SetSprite(DoorAnswer.Sprite);
    }
}

Routine Door::LoadAudio(Tech::Vexel::Assets::AssetKey key) {
    auto clip = Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(key, &GetScope());
    co_yield clip;
    // A load without a result leaves _audioClip null, and the door then opens silently.
    if (clip->Available())
        _audioClip = clip->Value();
}

void Door::OnMouseDown() {
    Physical2D::OnMouseDown();
    // A tap starts a new routine only once the one from the previous tap is gone, so quick taps do
    // not overlap.
    if (!_click || _click->IsDeleted())
        _click = NewCoroutine(&Door::OnClickRoutine, this);
}

Routine Door::OnClickRoutine() {
    // Listeners hear of the opening only after the 0.5 s swing, the spoken line and the 0.3 s
    // pause, so a handler that closes the door does not cut the line short.
    co_yield Reveal();
    OnOpened.Raise(DoorAnswer);
}

Engine::Ref<Tech::Flow::Transient> Door::PlayAudio() {
    if (!_audioClip)
        return Tech::Flow::Barrier::DeletedBarrier();
    return Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&GetScope(), _audioClip);
}

Routine Door::Reveal() {
    co_yield LerpDoorOpen(true, 0.5f);
    co_yield PlayAudio();
    co_yield 0.3f;
}

Routine Door::Close() {
    co_yield LerpDoorOpen(false, 0.5f);
    co_yield 0.3f;
}

// The holder's lifetime is the signal: the door stays open until someone deletes it, which lets
// one holder close several doors together.
Routine Door::RevealWhileTransientAlive(Engine::Ref<Tech::Flow::Transient> holder) {
    co_yield LerpDoorOpen(true, 0.5f);
    co_yield holder;
    co_yield LerpDoorOpen(false, 0.5f);
}

Routine Door::LerpDoorOpen(bool open, float seconds) {
    auto* anchor = _layout ? _layout->DoorAnchorTransform.Get() : nullptr;
    if (!anchor)
        co_return;
    // The anchor may be destroyed between two yields, so it is held weakly and looked up again at
    // each step.
    const Engine::Weak<Engine::Transform> held(anchor);
    glm::vec3 target = _originalAnchorScale;
    if (open)
        target.x = 0;
    auto timer = Engine::New<Tech::Flow::Timer>(static_cast<int64_t>(seconds * 1000));
    SetDependant(timer);
    while (!timer->IsDeleted()) {
        auto* each = held.Get();
        if (!each)
            co_return;
        const float p = std::clamp(timer->PercentageComplete(), 0.0f, 1.0f);
        // Each step covers the fraction p of what is still left, so the steps compound: opening
        // from width 1, steps at p = 0.25 and p = 0.5 leave 0.75 and then 0.375.
        each->SetLocalScale(each->LocalScale() + (target - each->LocalScale()) * p);
        co_yield nullptr;
    }
    // The timer can end between two steps, before one has run with p at 1, so the exact target is
    // set last.
    if (auto* each = held.Get())
        each->SetLocalScale(target);
}

Routine Door::GrowSpriteInside(float sizeMultiple, float seconds) {
    auto* sprite = _layout ? _layout->RevealableSpriteSceneNode.Get() : nullptr;
    if (!sprite)
        co_return;
    const Engine::Weak<Engine::SceneObject> held(sprite);
    // The target is measured from the size at the time of the call, so growing twice by 3 gives 9
    // times the first size.
    const glm::vec3 target = sprite->GetTransform().LocalScale() * sizeMultiple;
    auto timer = Engine::New<Tech::Flow::Timer>(static_cast<int64_t>(seconds * 1000));
    SetDependant(timer);
    while (!timer->IsDeleted()) {
        auto* each = held.Get();
        if (!each)
            co_return;
        auto& transform = each->GetTransform();
        const float p = std::clamp(timer->PercentageComplete(), 0.0f, 1.0f);
        transform.SetLocalScale(transform.LocalScale() + (target - transform.LocalScale()) * p);
        co_yield nullptr;
    }
    if (auto* each = held.Get())
        each->GetTransform().SetLocalScale(target);
}

// With a shut width of 1, a present width of 0.25 gives 0.75. A missing anchor reads as shut, and
// so does a shut width of 0, which could not be divided by.
float Door::Openness() const {
    auto* anchor = _layout ? _layout->DoorAnchorTransform.Get() : nullptr;
    if (!anchor || _originalAnchorScale.x == 0)
        return 0;
    return 1 - anchor->LocalScale().x / _originalAnchorScale.x;
}

// The game.

FindItActivity::FindItActivity(Engine::Ref<WordListActivityData> activityData,
                               Client::Activities::ActivitySequence& sequence)
    : ActivityMainLoop2D(std::move(activityData), sequence) {
    // Every door opened answers the question; nothing reaches the learning model and the run
    // ends with neither Completed nor a result.
    SetRules(ActivityRules::Of(AnswerRegistration::None, RunEnding::Unmarked));
}

FindItActivity::~FindItActivity() = default;

void FindItActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    // The doors of each round are clones of this one. LoadAllContent waits for it to load, so it
    // has to exist by then.
    _doorMaster = Engine::New<Door>(*this);
}

std::vector<FindItActivity::QuestionAndAnswers>
FindItActivity::QuestionsFromAnswers(const std::vector<Answer>& words, const std::string& questionFormat) {
    std::vector<QuestionAndAnswers> questions;
    // With two words the modulo below would come back to the asked word and put it behind two
    // doors.
    if (words.size() < 3)
        return questions;
    // The index wraps at the end of the list: for the last of four words, i = 3, the other doors
    // get words 0 and 1.
    for (size_t i = 0; i < words.size(); ++i) {
        Question question{Engine::Format(questionFormat, words[i].Text), words[i].ID};
        // The next two words in the list stand behind the other doors.
        questions.push_back(
            {question, {words[i], words[(i + 1) % words.size()], words[(i + 2) % words.size()]}});
    }
    return questions;
}

Routine FindItActivity::LoadAllContent() {
    co_yield ActivityMainLoop2D::LoadAllContent();
    // Without a ready scene no questions are made, and the run then has no rounds to play.
    if (!ActivityScene || ActivityScene->IsDeleted() || !ActivityScene->IsSceneReady())
        co_return;
    while (!_doorMaster->IsLoaded())
        co_yield nullptr;
    co_yield AssetLoader->Load();
    std::vector<Answer> answers;
    // Makes one answer per word, in list order and without skipping any, because
    // RunActivityInternal uses a question's index to find its word. A word without assets still
    // counts, with its element name as text and neither picture nor sound.
    for (const auto& element : ActivityData ? ActivityData->Words() : std::vector<WordElement>()) {
        auto assets = AssetLoader->Get(element.Element()->ElementID().ToString());
        Answer answer;
        answer.ID = element.Element()->ElementID();
        answer.Text = assets ? assets->Text : element.Target().ElementName();
        if (assets) {
            answer.Sprite = Activities2D::PictureSprite(assets);
            answer.Audio = assets->AudioClip;
        }
        answers.push_back(std::move(answer));
    }
    _possibleQuestions = QuestionsFromAnswers(answers, Client::Strings::Activity::FindIt::Question());
    auto& layout = ActivityScene->SceneLayout();
    if (auto* topic = layout.QuestionTopicSpriteSceneNode.Get())
        topic->SetActive(false);
    _currentDoors.clear();
}

void FindItActivity::SetQuestion(const std::string& question, const std::string& answerText) {
    auto& layout = ActivityScene->SceneLayout();
    if (auto* text = layout.QuestionText.Get())
        text->SetText(question);
    if (auto* topic = layout.QuestionTopicText.Get())
        topic->SetText(answerText);
}

void FindItActivity::RemoveDoors() {
    for (const auto& door : _currentDoors)
        if (!door->IsDeleted())
            door->Delete();
    _currentDoors.clear();
}

void FindItActivity::InstantiateDoorsAndSetAnswers(std::vector<Answer> answers) {
    RemoveDoors();
    auto& layout = ActivityScene->SceneLayout();
    for (auto* place : {layout.DoorPosLeft.Get(), layout.DoorPosMiddle.Get(), layout.DoorPosRight.Get()}) {
        auto door = _doorMaster->CloneInstantiate<Door>();
        if (place)
            door->SetParentAndReset(place->Owner());
        if (!answers.empty()) {
            // An answer taken from the list at random: the right one may stand behind any door.
            const auto at =
                answers.begin() + Tech::General::Rand::NextInt(static_cast<int32_t>(answers.size()));
            door->SetAnswer(*at);
            // Taking the drawn answer out keeps it from standing behind two doors. Three answers
            // for three doors use up the list, so the right one is always among them.
            answers.erase(at);
        }
        _currentDoors.push_back(door);
    }
}

void FindItActivity::SubscribeToDoors(Engine::Ref<Tech::Flow::Transient> round, const Question& question) {
    for (const auto& door : _currentDoors) {
        // The handler is stored in the door's own event, where a strong reference would make the
        // door keep itself alive.
        auto weak = Engine::Weak<Door>(door.Get());
        door->OnOpened.Add(this, [this, round, question, weak](const Answer& answer) {
            const bool right = question.IsCorrect(answer);
            // A door opened once the right one was found answers nothing.
            if (!round->IsDeleted())
                RecordAnswer(right);
            // The right door stays open and ends the round if it is still going. A wrong door
            // closes again even when the round is already over.
            if (right) {
                if (!round->IsDeleted())
                    round->Delete();
            } else if (auto* opened = weak.Get()) {
                NewCoroutine(&Door::Close, opened);
            }
        });
    }
}

Routine FindItActivity::RevealAllDoors(float seconds) {
    auto holder = NewTransient("Find It Doors Open");
    for (const auto& door : _currentDoors)
        NewCoroutine(&Door::RevealWhileTransientAlive, door.Get(), holder);
    // The wait includes the swing: for 2 s the holder lives 3 s, of which the doors take 0.5 s to
    // open. Deleting it starts the closing, which this routine does not wait for.
    co_yield seconds + 1;
    holder->Delete();
}

Door* FindItActivity::GetCorrectDoor(const Question& question) const {
    for (const auto& door : _currentDoors)
        if (question.IsCorrect(door->DoorAnswer))
            return door.Get();
    return nullptr;
}

Routine FindItActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    const auto words = ActivityData ? ActivityData->Words() : std::vector<WordElement>();
    // Loops over a copy kept in the routine's frame, so question and answers stay valid across the
    // yields whatever happens to the member.
    for (const auto& [question, answers] : std::vector(_possibleQuestions)) {
        // Starts from -1, so the first question gets index 0, which is also the index of its word.
        ++_questionIndex;
        _allowInput = false;
        if (size_t(_questionIndex) < words.size())
            BeginQuestion(words[size_t(_questionIndex)].Element());
        else
            BeginQuestion();
        _round = NewTransient("Find It Activity Round");
        const auto correct = std::find_if(answers.begin(), answers.end(),
                                          [&](const Answer& answer) { return question.IsCorrect(answer); });
        SetQuestion(question.QuestionString, correct != answers.end() ? correct->Text : std::string());
        InstantiateDoorsAndSetAnswers(answers);
        // Subscribing has to follow the making of the doors, since it goes through _currentDoors.
        SubscribeToDoors(_round, question);
        co_yield RevealAllDoors(2);
        _allowInput = true;
        // Waits until the handler for the right door deletes _round; wrong doors leave it waiting.
        co_yield _round;
        // Started without waiting. It would hold the doors open for 11 s, but the loop moves on
        // after about 3 s, 1 s of growing and 2 s of pause, and a following round removes these
        // doors while they are still open.
        NewCoroutine(&FindItActivity::RevealAllDoors, this, 10.0f);
        if (auto* door = GetCorrectDoor(question))
            co_yield door->GrowSpriteInside(3, 1);
        co_yield 2.0f;
    }
    Complete();
}

} // namespace Client::Activities::Activities2D::FindIt
