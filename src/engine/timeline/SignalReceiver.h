#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {

class PlayableDirector;

/// A signal a timeline sent: its name, the time of the signal clip, and the director.
struct Signal {
    std::string name;
    double time = 0;
    PlayableDirector* director = nullptr;
};

/// Receives the signals of the timelines whose signal tracks bind its object, and runs the
/// reactions set for each signal name.
class SignalReceiver : public Cloneable<SignalReceiver, Component> {
public:
    /// Raised for every signal, before the reactions.
    Event<const Signal&> Notified;

    /// The reaction to a signal, made empty on first use.
    Event<const Signal&>& Reaction(std::string_view signal);
    bool HasReaction(std::string_view signal) const;

    /// Called by the director for each signal; runs `Notified`, then the signal's reaction.
    virtual void OnNotify(const Signal& signal);

protected:
    /// "signals": the names that have reactions (the game adds what they do).
    void Read(TemplateReader& reader) override;

private:
    std::map<std::string, Event<const Signal&>, std::less<>> _reactions;
};

} // namespace Engine
