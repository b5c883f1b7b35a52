/*
 * Plays the groups of a show document against a clock that restarts at each marker of the music.
 * The constructor turns every node into a ready action and files the groups by section; ticks then
 * fire those of the current section that are due. Scripts and actions share one variable table, so
 * what one group changes can decide whether a later one runs.
 */
#include "activities/songs/legacy/SongsTimeline.h"

#include "activities/songs/legacy/MiniScript.h"

#include "audio/FMODEvent.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Songs::Legacy {

SongsTimeline::SongsTimeline(const Sequence& sequence, std::shared_ptr<VariableTable> variables,
                             CreateEventFunc createEventFunc)
    : Timer(1000, true, "SongsTimeline"), _variables(std::move(variables)),
      _createEventFunc(std::move(createEventFunc)) {
    // Actions are built here, so a node that the creating function rejects by throwing stops the
    // construction, not the show midway.
    CreateEventDict(sequence);
    Tick.Add(this, &SongsTimeline::OnTick);
    Elapsed.Add(this, &SongsTimeline::OnElapsed);
}

void SongsTimeline::CreateEventDict(const Sequence& sequence) {
    for (const auto& group : sequence.Groups) {
        SongsTimelineGroupNode entry{false, group.Repeat, group.Timeline, group.Script, {}};
        for (const auto& node : group.Nodes)
            entry.Actions.push_back(_createEventFunc(node));
        // Groups naming the same section are appended, which keeps their document order when
        // several fall due in one tick.
        _events[group.Section].push_back(std::move(entry));
    }
}

void SongsTimeline::OnSectionChanged(const std::string& marker) {
    _currentSection = Tech::FMOD::FMODEvent::RawMarkerNameToSafe(marker);
    _second = 0;
    Reset();
    ResetEvents();
}

void SongsTimeline::ResetEvents() {
    auto found = _events.find(_currentSection);
    if (found == _events.end())
        return;
    // Groups that do not repeat stay fired, so they are skipped when their section comes round
    // again.
    for (auto& entry : found->second)
        if (entry.Repeat)
            entry.Fired = false;
}

void SongsTimeline::OnElapsed() { ++_second; }

void SongsTimeline::OnTick() {
    // With 2 whole seconds and 500 ms elapsed this gives 2 + 0.6 * 0.5 = 2.30, the document's form
    // of two and a half seconds.
    _time = static_cast<float>(_second) + 0.6f * (ElapsedMS / 1000.0f);
    if (_currentSection.empty())
        return;
    auto found = _events.find(_currentSection);
    if (found == _events.end())
        return;
    // Actions may change the variables and start other work, so entries are taken by index.
    auto& entries = found->second;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Fired || entries[i].Time > _time)
            continue;
        // Marked before the script runs, so a group whose script stops early is not tried again on
        // the next tick.
        entries[i].Fired = true;
        std::string error;
        auto script = MiniScript::Create(entries[i].Script.value_or(""), error);
        if (!script)
            throw Engine::InvalidOperationError("Invalid mini script: " + error);
        if (!script->Run(*_variables))
            continue;
        auto actions = entries[i].Actions;
        for (const auto& action : actions)
            action();
    }
}

} // namespace Client::Activities::Songs::Legacy
