/*
 * Keeps one event per signal name and raises it when the director hands over a signal. A template
 * can create entries up front, which stay empty until code subscribes.
 */
#include "engine/timeline/SignalReceiver.h"

#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Engine {

// std::map nodes do not move, so the returned reference stays valid while other names are added.
Event<const Signal&>& SignalReceiver::Reaction(std::string_view signal) {
    auto it = _reactions.find(signal);
    if (it == _reactions.end())
        it = _reactions.try_emplace(std::string(signal)).first;
    return it->second;
}

bool SignalReceiver::HasReaction(std::string_view signal) const { return _reactions.contains(signal); }

void SignalReceiver::OnNotify(const Signal& signal) {
    Notified.Raise(signal);
    // Looked up after Notified, so a reaction added by one of its handlers still runs; an unknown
    // name gets no entry.
    if (auto it = _reactions.find(signal.name); it != _reactions.end())
        it->second.Raise(signal);
}

void SignalReceiver::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    for (const char* key : {"Signals", "signals"})
        if (auto it = json.find(key); it != json.end()) {
            if (!it->is_array())
                reader.Fail("\"signals\" is a list of signal names");
            for (const auto& name : *it) {
                if (!name.is_string())
                    reader.Fail("\"signals\" is a list of signal names");
                Reaction(name.get<std::string>());
            }
        }
}

} // namespace Engine
