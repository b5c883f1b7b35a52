#pragma once

#include "activities/TutorialHand.h"
#include "activities/TutorialSequence.h"

#include "framework/scene/Physical.h"

#include <deque>
#include <typeindex>

namespace Client::Activities {

/// The tutorial object of an activity run, an area or a screen: a canvas object with a queue
/// of sequences that it runs one at a time, and the hand that every sequence may use. It loads
/// with the run, starts its first sequence when it is instantiated, is cleaned up when the
/// body ends and told when the activity was completed.
class UITutorial : public Tech::Vexel::Physical {
public:
    explicit UITutorial(Tech::Vexel::Scope& scope);

    Engine::Ref<TutorialHand> Hand;
    std::deque<Engine::Ref<TutorialSequence>> SequenceList;
    Engine::Ref<TutorialSequence> SequenceCurrent;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void Resume() override { Physical::Resume(); }

    /// Loads the tutorial and its hand at once; the coroutine ends when both are done.
    Engine::Ref<Tech::Flow::Coroutine> StartLoading();
    bool IsReady() const noexcept { return _loaded; }

    void AddSequence(Engine::Ref<TutorialSequence> sequence);
    /// Starts the first queued sequence unless one runs; an empty queue asks the subclass for more.
    void NextSequence();
    bool SequenceAny() const { return !SequenceList.empty(); }
    int32_t SequenceCount() const { return static_cast<int32_t>(SequenceList.size()); }
    bool SequenceIsFree() const { return SequenceList.empty() && !_running; }
    bool IsSequenceRunning() const { return SequenceCurrent && _running; }
    /// Whether the running sequence is exactly of that class (a subclass does not match).
    bool RunningSequence(std::type_index type) const;
    template <class T>
    bool RunningSequence() const {
        return RunningSequence(typeid(T));
    }
    /// The queue only: the running sequence is not looked at.
    bool ContainsSequence(std::type_index type) const { return GetSequence(type) != nullptr; }
    TutorialSequence* GetSequence(std::type_index type) const;
    bool RemoveSequence(const TutorialSequence& sequence);
    /// Empties the queue; the running sequence goes on.
    void RemoveAllSequences() { SequenceList.clear(); }
    /// Ends the running sequence's routine; the queue moves on as for a sequence that finished.
    void KillSequence();
    /// Draws the tutorial above its siblings.
    void MakeMeOnTopOfEverything();
    Tech::Flow::Coroutine* RunningRoutine() const { return _running.Get(); }

    virtual void Complete() {}
    virtual void Cleanup() {}
    virtual void OnSequenceEmpty() {}

    /// Resumes a tutorial that is already on screen, else instantiates it; false for none.
    static bool Instantiate(UITutorial* tutorial);
    /// Empties the tutorial's queue and deletes it.
    static void Uninstantiate(UITutorial* tutorial);
    using Physical::Instantiate;

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine LoadWithHand();
    void OnRoutineDeleted(Engine::Ref<TutorialSequence> sequence);

    Engine::Ref<Tech::Flow::Coroutine> _loading;
    Engine::Ref<Tech::Flow::Coroutine> _running;
    bool _loaded = false;
};

/// The tutorial of activities without one, and of every classroom run: no sequences.
class DummyTutorial : public UITutorial {
public:
    explicit DummyTutorial(Tech::Vexel::Scope& scope) : UITutorial(scope) {}
};

} // namespace Client::Activities
