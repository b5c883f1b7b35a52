#pragma once

#include "activities/songs/legacy/SongsDocument.h"

#include "framework/flow/Timer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Client::Activities::Songs::Legacy {

/// One group of a show document as the timeline fires it.
struct SongsTimelineGroupNode {
    bool Fired = false;
    bool Repeat = false;
    /// Seconds and sixtieths, as the document writes them.
    float Time = 0;
    std::optional<std::string> Script;
    std::vector<std::function<void()>> Actions;
};

/// The clock of a document show: each marker of the music starts a section, and the groups of
/// the section fire as its clock passes their times, each only when its script runs to its end.
/// The clock counts whole seconds and 0.6 of the second under way, so that the sixtieths of a
/// document time (2.30 is two and a half seconds) are reached at the right moment.
class SongsTimeline : public Tech::Flow::Timer {
public:
    using CreateEventFunc = std::function<std::function<void()>(const SequenceNode&)>;

    /// The variables are shared with the show, whose scripts and actions read and change them.
    SongsTimeline(const Sequence& sequence, std::shared_ptr<VariableTable> variables,
                  CreateEventFunc createEventFunc);

    /// A marker of the music, by its raw name: its section begins.
    void OnSectionChanged(const std::string& marker);

    const std::string& CurrentSection() const noexcept { return _currentSection; }
    float SectionTime() const noexcept { return _time; }

private:
    void CreateEventDict(const Sequence& sequence);
    void ResetEvents();
    void OnTick();
    void OnElapsed();

    std::shared_ptr<VariableTable> _variables;
    CreateEventFunc _createEventFunc;
    std::map<std::string, std::vector<SongsTimelineGroupNode>> _events;
    std::string _currentSection;
    int _second = 0;
    float _time = 0;
};

} // namespace Client::Activities::Songs::Legacy
