#pragma once

#include "framework/flow/Flow.h"

#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"

#include <functional>

namespace Client::Timeline {

/// Waiting on a director as a transient of the scheduler, preloading its sounds and hanging
/// actions on its signals.
class TimelineExtensions {
public:
    /// Ends when the director stops, its object is destroyed or the owner is deleted.
    static Engine::Ref<Tech::Flow::Coroutine> WaitUntilFinished(Engine::PlayableDirector& director,
                                                                Tech::Flow::Transient& owner);
    /// The wait is in place before the director plays, so one that stops at once is seen.
    static Engine::Ref<Tech::Flow::Coroutine> PlayAndWaitUntilFinished(Engine::PlayableDirector& director,
                                                                       Tech::Flow::Transient& owner);
    static Engine::Ref<Tech::Flow::Coroutine> WaitUntilPaused(Engine::PlayableDirector& director,
                                                              Tech::Flow::Transient& owner);
    static Engine::Ref<Tech::Flow::Coroutine> PlayAndWaitUntilPaused(Engine::PlayableDirector& director,
                                                                     Tech::Flow::Transient& owner);
    static void AddEventToSignal(Engine::SignalReceiver& receiver, std::string_view signal,
                                 std::function<void()> action);
    /// Builds the director's run without letting its time move and waits until the sound of
    /// every sound clip has loaded; the director is left paused at its start.
    static Tech::Flow::Routine PreLoadFmodEvents(Engine::Weak<Engine::PlayableDirector> director,
                                                 Engine::Weak<Tech::Flow::Transient> owner);

private:
    static Engine::Ref<Tech::Flow::Coroutine> WaitFor(Engine::PlayableDirector& director,
                                                      Tech::Flow::Transient& owner,
                                                      Engine::Event<Engine::PlayableDirector&>& event);
    static Tech::Flow::Routine BlockUnlessDirectorDies(Engine::Weak<Engine::PlayableDirector> director);
};

/// A signal receiver that hands every signal of its timelines to one event.
class TimelineSignalListener : public Engine::Cloneable<TimelineSignalListener, Engine::SignalReceiver> {
public:
    Engine::Event<const Engine::Signal&> SignalEmitted;
    void OnNotify(const Engine::Signal& signal) override;
    /// Does nothing: a signal's reaction may be pointed at it so that the signal is known to
    /// the receiver while `SignalEmitted` does the work.
    void DummyMethod(const Engine::Signal&) {}
};

} // namespace Client::Timeline
