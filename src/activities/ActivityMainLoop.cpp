/*
 * Holds what the games' main loops share: the activity camera, the coroutine that runs the game,
 * the record of questions and answers, and pointer input. BeginQuestion opens a question,
 * RecordAnswer files answers to it and passes them to the learning registrar where the rules say
 * so, and Complete turns the counts into a result. TakePointer reads the pointer through a
 * once-a-frame record, tells the objects in the scene about hovers, presses, drags and releases,
 * and then hands the same record to listeners.
 */
#include "activities/ActivityMainLoop.h"

#include "activities/ActivitySequence.h"
#include "activities/ActivityWowMoment.h"
#include "activities/UITutorial.h"

#include "world/areas/transitions/Transition.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/OrvaneInput.h"
#include "framework/scene/Physical.h"

#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <limits>

namespace Client::Activities {

ActivityMainLoop::ActivityMainLoop(Client::Activities::ActivitySequence& activity)
    : ActivityMainLoop(activity, nullptr) {}

ActivityMainLoop::ActivityMainLoop(
    Client::Activities::ActivitySequence& activity,
    Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> registrar)
    : Scope(false), ActivitySequence(&activity), _run(std::move(registrar)) {
    // As a dependant of the sequence the loop goes when the sequence does.
    DependsOn(&activity);
}

ActivityMainLoop::~ActivityMainLoop() = default;

namespace {

/// The world's camera that an activity camera takes over from; null where there is none.
Cinecameras::Cinecamera* WorldCamera() {
    auto* game = Physicals::GameCamera::Cinecamera();
    if (!Physicals::GameCamera::CamrigRender() || !game || game->IsDeleted() ||
        !Physicals::GameCamera::CameraStack())
        return nullptr;
    return game;
}

} // namespace

// Without a sequence or a world camera this returns before touching anything, so an activity
// camera already there stays.
void ActivityMainLoop::CreateActivityCamera() {
    auto* sequence = ActivitySequence.Get();
    auto* render = Physicals::GameCamera::CamrigRender();
    auto* game = WorldCamera();
    if (!sequence || !game)
        return;
    // The earlier camera goes first, so the loop holds one activity camera at a time.
    DestroyActivityCamera();
    // On the sequence rather than the loop: a restart builds a new loop under the same view.
    ActivityCamera =
        Engine::New<Cinecameras::Cinecamera>(*sequence, "Activity Camera", *render, Enums::LerpMode::Snap);
    auto start = GetStartCameraData();
    // With no start view of its own the game begins from what the world's camera shows now, so the
    // picture does not jump.
    if (!start)
        start = game->GetAsRuntimeCamera();
    ActivityCamera->SetCamera(start, GetStartLerpMode(), nullptr, Cinecameras::Cinecamera::Easing::Linear,
                              Cinecameras::Cinecamera::Easing::Linear);
}

Tech::Flow::Routine ActivityMainLoop::WaitForActivityCamera() {
    // A loop that makes no camera at the start, or has no world camera to make one over,
    // would wait for ever.
    while (!ActivityCamera && CreateActivityCameraAtStart() && WorldCamera())
        co_yield nullptr;
}

void ActivityMainLoop::DestroyActivityCamera() {
    // The member is emptied before Delete runs, so a second call finds nothing to delete and
    // WaitForActivityCamera no longer counts this camera as present.
    auto camera = std::move(ActivityCamera);
    if (camera && !camera->IsDeleted())
        camera->Delete(GetEndLerpMode());
}

void ActivityMainLoop::ShowCamera(const EditorWorldData::RuntimeObjectCamera& camera, float seconds) {
    if (!ActivityCamera || ActivityCamera->IsDeleted())
        return;
    // SetCamera is given a reference to non-const data, hence the cast; it refers to the caller's
    // object, not to a copy.
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> data(
        const_cast<EditorWorldData::RuntimeObjectCamera*>(&camera));
    // Zero or a negative time cuts straight to the view; 0.5 glides there over that time.
    if (seconds <= 0)
        ActivityCamera->SetCamera(data, Enums::LerpMode::Snap);
    else
        ActivityCamera->SetCamera(data, Enums::LerpMode::Smooth, seconds);
}

Engine::Ref<Areas::Transitions::Transition> ActivityMainLoop::CreateEnterTransition(Tech::Vexel::Scope&) {
    return {};
}

Engine::Ref<Areas::Transitions::Transition>
ActivityMainLoop::CreateRestartTransition(Tech::Vexel::Scope& scope) {
    // A fade covers the canvas; without one there is nothing to cover.
    if (!Tech::Vexel::GameCanvas::IsInitialized())
        return {};
    return Engine::New<Areas::Transitions::TransitionFade>(scope);
}

Engine::Ref<Areas::Transitions::Transition> ActivityMainLoop::CreateExitTransition(Tech::Vexel::Scope&) {
    return {};
}

Engine::Ref<Tech::Flow::Coroutine> ActivityMainLoop::RunActivity() {
    // Kept so that StopActivity can delete it; only the latest coroutine is held, so a second call
    // puts the first out of StopActivity's reach.
    _runActivityCoro = NewCoroutine(&ActivityMainLoop::RunActivityInternal, this);
    return _runActivityCoro;
}

void ActivityMainLoop::StopActivity() {
    if (_runActivityCoro)
        _runActivityCoro->Delete();
}

// This body only marks the loop as running and ends at once, so whoever waits on its coroutine is
// not held up.
Tech::Flow::Routine ActivityMainLoop::RunActivityInternal() {
    IsRunning = true;
    co_return;
}

Tech::Flow::Routine ActivityMainLoop::Transplant(Engine::Ref<ActivityMainLoop> oldMainLoop) {
    co_yield TransplantInternal(std::move(oldMainLoop));
}

Tech::Flow::Routine ActivityMainLoop::ExitActivity() { co_yield ExitActivityInternal(); }

// With _questions at 3, a second call before any answer leaves it at 3 and swaps the element;
// after one answer the next call makes it 4. Resetting _answersToQuestion makes the next answer a
// first try.
void ActivityMainLoop::BeginQuestion(GameWorld::Learning::Core::Elements::LearningElementRef element) {
    // A question put again before any answer is the same question, now about this element.
    if (!_questionOpen || _answersToQuestion > 0)
        ++_questions;
    _questionElement = std::move(element);
    _questionOpen = true;
    _answersToQuestion = 0;
}

const ActivityAnswer& ActivityMainLoop::RecordAnswer(bool correct, int32_t player) {
    if (!_questionOpen)
        throw Engine::InvalidOperationError("An answer was recorded before any question was put");
    // The question's index counts from zero. A wrong and then a right answer to the third question
    // give two records with index 2, the first marked as a first try and the second not.
    ActivityAnswer answer{_questionElement, correct, _answersToQuestion == 0, false, _questions - 1, player};
    ++_answersToQuestion;
    auto* registrar = _run.LearningRegistrar();
    // An answer reaches the registrar only when there is one, the question has an element and the
    // registration rule accepts it. Registered is set before the record is stored, so the stored
    // record and the listeners' copy agree.
    if (registrar && answer.Element && Registers(_rules.Registration, correct, answer.FirstTry)) {
        registrar->RegisterResult(answer.Element, correct);
        answer.Registered = true;
    }
    // The index is taken before listeners run, because they may add records; the answer is then
    // found by position. The returned reference holds only until the next answer is recorded.
    const size_t index = _answers.size();
    _answers.push_back(answer);
    // A copy: a listener may record the next answer, which moves the records.
    _run.AnswerRecorded.Raise(answer, AnswerCounts());
    return _answers[index];
}

ActivityRules ActivityRules::Of(AnswerRegistration registration, RunEnding ending) {
    // The rule keeps its own copy of the ending and reads the loop's counts when it is called, so
    // the result reflects the answers given up to Complete.
    return {registration, [ending](const ActivityMainLoop& loop) {
                return EndOf(ending, loop.AnswerCounts(), loop.DidSomeCheat());
            }};
}

void ActivityMainLoop::Complete(bool didSomeCheat) {
    // Once set, the cheat mark stays: a later Complete(false) does not clear it.
    _didSomeCheat = _didSomeCheat || didSomeCheat;
    // A loop whose rules have no End is judged as Scored.
    const auto end = _rules.End ? _rules.End(*this) : EndOf(RunEnding::Scored, AnswerCounts(), _didSomeCheat);
    Completed = end.Completed;
    Result = end.Result;
    // Calling Complete again works out Completed and Result afresh, but Ended is raised only the
    // first time. _ended is set before the raise, so a listener that calls Complete does not raise
    // it twice.
    const bool first = !_ended;
    _ended = true;
    if (first)
        _run.Ended.Raise(end);
}

// The companion is made anew on each call, and a game that supplies no maker simply gets none;
// MakeTutorial works the same way.
Engine::Ref<ActivityWowMoment> ActivityMainLoop::MakeWowMoment() const {
    return _companions.WowMoment ? _companions.WowMoment() : Engine::Ref<ActivityWowMoment>();
}

Engine::Ref<UITutorial> ActivityMainLoop::MakeTutorial() const {
    return _companions.Tutorial ? _companions.Tutorial() : Engine::Ref<UITutorial>();
}

ActivityPointer ActivityPointer::Read() {
    using Tech::Vexel::OrvaneInput;
    ActivityPointer pointer;
    pointer.Position = OrvaneInput::MousePosition();
    pointer.Pressed = OrvaneInput::GetMouseButtonDown(0);
    pointer.Held = OrvaneInput::GetMouseButton(0);
    pointer.Released = OrvaneInput::GetMouseButtonUp(0);
    return pointer;
}

// With no current event system nothing counts as canvas, and the pointer goes through to the
// scene.
bool ActivityPointer::OnCanvas(glm::vec2 position) {
    auto* events = Engine::UI::EventSystem::Current();
    return events && events->TakesPressAt(position);
}

void ActivityPointerSource::HandOut(const ActivityPointer& pointer) {
    // Stored before the raise, so a listener that asks for the latest pointer gets this one.
    SetLatest(pointer);
    HandedOut.Raise(pointer);
}

// Gives null when the scope the object lives in is not a pointer source.
ActivityPointerSource* ActivityPointerSource::Of(const Tech::Vexel::Physical& physical) {
    return dynamic_cast<ActivityPointerSource*>(&physical.GetScope());
}

const ActivityPointer& ActivityMainLoop::Pointer() const {
    const int64_t frame = Engine::Time::FrameCount();
    if (frame != _pointerFrame) {
        // The frame is noted before picking, so a pick that itself asks for Pointer() gets the
        // record in progress instead of starting another read.
        _pointerFrame = frame;
        _pointer = ActivityPointer::Read();
        // Picking is done only on the frame of a press; on other frames Picked stays empty. The
        // weak reference does not keep the picked object alive.
        if (_pointer.Pressed)
            _pointer.Picked = Engine::Weak<Tech::Vexel::Physical>(PickInOrder(_pointer.Position).Get());
        SetLatest(_pointer);
    }
    return _pointer;
}

// The canvas comes first and blocks everything behind it, then flat objects, and only then the
// game's own Pick into the scene.
Engine::Ref<Tech::Vexel::Physical> ActivityMainLoop::PickInOrder(glm::vec2 screenPosition) const {
    if (ActivityPointer::OnCanvas(screenPosition))
        return {};
    if (auto flat = PickFlat(screenPosition))
        return flat;
    return Pick(screenPosition);
}

Engine::Ref<Tech::Vexel::Physical> ActivityMainLoop::PickInteractable(glm::vec2 screenPosition) {
    auto ray = Tech::Vexel::GameCanvas::PointerRay(screenPosition);
    if (!ray)
        return {};
    // The mask has a single bit set, so the ray meets only the interact layer: layer 8 would give
    // 256.
    auto hit = Tech::Vexel::Scope::Raycast(*ray, std::numeric_limits<float>::infinity(),
                                           1u << Tech::Vexel::Physical::InteractLayer());
    return hit.HitSomething ? hit.HitPhysical : nullptr;
}

namespace {

// An object can be deleted while something still holds a reference to it, so a weak reference that
// resolves is not enough.
Tech::Vexel::Physical* Alive(const Engine::Weak<Tech::Vexel::Physical>& weak) {
    auto* physical = weak.Get();
    return physical && !physical->IsDeleted() ? physical : nullptr;
}

} // namespace

void ActivityMainLoop::TakePointer() {
    // A copy: what hears the pointer may end this loop's frame record by reading it again.
    const ActivityPointer pointer = Pointer();
    // A loop that does not take the pointer finds nothing under it, so the hovered object is told
    // the pointer left, and new presses are ignored. A press already captured still gets its drags
    // and its release.
    const bool takes = TakesPointer();

    Engine::Ref<Tech::Vexel::Physical> under;
    if (takes && !ActivityPointer::OnCanvas(pointer.Position))
        under = PickFlat(pointer.Position);
    // Objects hear only of changes, the one left before the one entered. The new one is checked
    // again because the first call may have deleted it.
    if (under.Get() != _hovered.Get()) {
        if (auto* left = Alive(_hovered))
            left->PointerHovered(false);
        _hovered = Engine::Weak<Tech::Vexel::Physical>(under.Get());
        if (auto* entered = Alive(_hovered))
            entered->PointerHovered(true);
    }

    if (pointer.Pressed) {
        // A release this loop did not see (it was suspended) ends the press before it.
        if (auto* earlier = Alive(_captured))
            earlier->PointerReleased(pointer, false);
        _captured = {};
        if (auto* picked = takes ? Alive(pointer.Picked) : nullptr) {
            // Captured before the object is told, and from then on drags go to it even when the
            // pointer has moved off it.
            _captured = pointer.Picked;
            picked->PointerPressed(pointer);
        }
    } else if (pointer.Held) {
        if (auto* held = Alive(_captured))
            held->PointerDragged(pointer);
    }
    // Not an else branch: a quick tap can be pressed and released within one frame, and the object
    // must then hear both.
    if (pointer.Released) {
        if (auto* released = Alive(_captured)) {
            // A tap within one frame reuses its pick; otherwise the pointer is picked again.
            // Pressed on one card and let go over another, the first card hears its release with
            // over false.
            const bool over = takes && (pointer.Pressed ? Alive(pointer.Picked) == released
                                                        : PickInOrder(pointer.Position).Get() == released);
            // Cleared before the call, so whatever the object does in response finds no press
            // still open.
            _captured = {};
            released->PointerReleased(pointer, over);
        }
        _captured = {};
    }
    // Listeners come last, after the objects in the scene have reacted to the same record.
    HandOut(pointer);
}

void ThrowWrongActivityData(const ActivityData& given, const std::type_info& wanted) {
    // typeid on the reference names the actual class of the data given, not the ActivityData base.
    throw Engine::InvalidArgumentError("A main loop for " + Engine::FullTypeName(wanted) + " was given " +
                                       Engine::FullTypeName(typeid(given)));
}

// Deletes every remaining dependant, physical or not; main loops, wow moments and master physicals
// are always kept.
void ActivityMainLoop::DeleteAllPhysicals(bool excludeSpecificPhysicals) {
    auto all = GetDependantsRecursive();
    std::erase_if(all, [](const Engine::Ref<Tech::Flow::Transient>& t) {
        if (dynamic_cast<ActivityMainLoop*>(t.Get()) || dynamic_cast<ActivityWowMoment*>(t.Get()))
            return true;
        auto* physical = dynamic_cast<Tech::Vexel::Physical*>(t.Get());
        return physical && physical->IsMaster();
    });
    if (excludeSpecificPhysicals) {
        // A kept object is kept whole: a classmate who dances in the celebration still needs
        // the controller that walks and animates it.
        auto excluded = GetTransientsToExcludeFromPhysicalsReset();
        // The count is fixed before the loop because the body appends to the same list; the added
        // dependants were gathered recursively and need no visit of their own. Indexing is used
        // since appending can move the elements.
        for (size_t i = 0, kept = excluded.size(); i < kept; ++i)
            if (excluded[i])
                for (auto& own : excluded[i]->GetDependantsRecursive())
                    excluded.push_back(std::move(own));
        std::erase_if(all, [&](const Engine::Ref<Tech::Flow::Transient>& t) {
            return std::ranges::find(excluded, t) != excluded.end();
        });
    }
    // Deleting one entry can take its dependants with it, and they may come later in this list, so
    // each is checked first.
    for (auto& transient : all)
        if (!transient->IsDeleted())
            transient->Delete();
}

} // namespace Client::Activities
