/*
 * Runs a tutorial's sequences one after another, each as a coroutine that depends on the tutorial.
 * NextSequence takes the front of the queue and starts it; when that routine is deleted,
 * OnRoutineDeleted cleans up and calls NextSequence again, so the queue drives itself.
 * PostInstantiate makes the first of these calls, and shows the hand only if it was loaded by
 * then.
 */
#include "activities/UITutorial.h"

#include "activities/TutorialHand.h"
#include "activities/TutorialSequence.h"

#include "assets/Activities.h"
#include "layouts/ActivityCommon.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Activities {

using Engine::Ref;
using Layouts::Activities::Common::UITutorial::UITutorial::UITutorialLayout;

UITutorial::UITutorial(Tech::Vexel::Scope& scope) : Physical(scope) {
    Hand = Engine::New<TutorialHand>(scope);
}

std::optional<Tech::Vexel::Assets::AssetKey> UITutorial::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::UITutorial::UITutorial);
}

Ref<Tech::Flow::Coroutine> UITutorial::StartLoading() {
    // The coroutine is kept after it ends, so repeated calls share one load.
    if (!_loading)
        _loading = NewCoroutine(&UITutorial::LoadWithHand, this);
    return _loading;
}

Tech::Flow::Routine UITutorial::LoadWithHand() {
    if (Hand && Hand->State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield Hand->Load();
    if (State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield Load();
    _loaded = true;
}

// Queuing starts nothing by itself; an idle tutorial needs a NextSequence call afterwards. A null
// sequence is ignored.
void UITutorial::AddSequence(Ref<TutorialSequence> sequence) {
    if (sequence)
        SequenceList.push_back(std::move(sequence));
}

void UITutorial::NextSequence() {
    // Tested before _running, so OnSequenceEmpty can also be called while the last sequence still
    // runs.
    if (SequenceList.empty()) {
        if (!IsDeleted())
            OnSequenceEmpty();
        return;
    }
    if (_running)
        return;
    SequenceCurrent = SequenceList.front();
    SequenceList.pop_front();
    auto sequence = SequenceCurrent;
    // The routine is a dependant of the tutorial, so deleting the tutorial ends it too.
    auto routine = Engine::New<Tech::Flow::Coroutine>([sequence] { return sequence->MainSequenceFunc(); },
                                                      std::string("TutorialSequence"), false);
    _running = routine;
    // Added before the first step, so an end within that step is noticed too. The captured
    // reference keeps the sequence alive for its Cleanup.
    routine->Deleted.Add(this, [this, sequence](Tech::Flow::Transient&) { OnRoutineDeleted(sequence); });
    SetDependant(*routine);
    // Immediate start: the sequence's first step runs inside this call.
    routine->Step();
}

void UITutorial::OnRoutineDeleted(Ref<TutorialSequence> sequence) {
    sequence->Cleanup();
    if (SequenceCurrent == sequence)
        SequenceCurrent = {};
    // Must be cleared before NextSequence, which returns early while _running is set and would
    // leave the queue standing.
    _running = {};
    NextSequence();
}

bool UITutorial::RunningSequence(std::type_index type) const {
    if (!IsSequenceRunning())
        return false;
    // On a reference to a polymorphic object typeid gives the object's own class, not
    // TutorialSequence.
    const TutorialSequence& current = *SequenceCurrent.Get();
    return std::type_index(typeid(current)) == type;
}

TutorialSequence* UITutorial::GetSequence(std::type_index type) const {
    for (const auto& sequence : SequenceList)
        if (const TutorialSequence& queued = *sequence.Get(); std::type_index(typeid(queued)) == type)
            return sequence.Get();
    return nullptr;
}

bool UITutorial::RemoveSequence(const TutorialSequence& sequence) {
    auto it = std::ranges::find_if(SequenceList, [&](const auto& s) { return s.Get() == &sequence; });
    if (it == SequenceList.end())
        return false;
    SequenceList.erase(it);
    return true;
}

void UITutorial::KillSequence() {
    // The local reference keeps the routine alive during Delete, whose handler resets _running.
    if (auto routine = _running; routine && !routine->IsDeleted())
        routine->Delete();
}

void UITutorial::MakeMeOnTopOfEverything() {
    if (HasSceneNode())
        SceneNode().SetAsLastSibling();
}

bool UITutorial::Instantiate(UITutorial* tutorial) {
    if (!tutorial)
        return false;
    if (tutorial->IsInstatiated())
        tutorial->Resume();
    else
        tutorial->Instantiate();
    return true;
}

void UITutorial::Uninstantiate(UITutorial* tutorial) {
    if (!tutorial)
        return;
    // Emptied before Delete: ending the running routine calls NextSequence, which would otherwise
    // start the next queued sequence on a tutorial being deleted.
    tutorial->RemoveAllSequences();
    if (!tutorial->IsDeleted())
        tutorial->Delete();
}

void UITutorial::PostInstantiate() {
    Physical::PostInstantiate();
    SetSceneNodeName(std::string(ClassName()));
    UITutorialLayout layout(SceneNode());
    if (auto* placeholder = layout.TutorialHand.Get())
        Engine::SceneObject::Destroy(*placeholder);
    if (Hand && Hand->IsLoaded()) {
        Hand->Instantiate();
        Hand->SetParent(*this, false);
    }
    // Comes last because the first sequence's first step runs inside this call and may already use
    // the hand.
    NextSequence();
}

} // namespace Client::Activities
