#pragma once

#include "engine/timeline/Playables.h"

#include <span>
#include <string>

namespace Client::Timeline {

/// The words of a timeline on screen: while a clip of a subtitle track plays, the bound text
/// shows the clip's text (the interface text of that key when the key is one, so that the words
/// follow the interface language), and the pictures and words of the text's parent, the
/// caption's panel, are switched on; between clips they are off. The panel itself stays shown,
/// so that the track finds its text; its pictures and words may start switched off.
class SubtitleTrack {
public:
    static constexpr const char* Kind = "subtitle";
    static void Register();
    /// What a clip's text shows: its interface text, or the text itself when it is no key.
    static std::string Shown(const std::string& text);
    /// The text of the clip that weighs most under the playhead; empty between clips.
    static std::string Current(std::span<const Engine::MixerInput> inputs);
};

} // namespace Client::Timeline
