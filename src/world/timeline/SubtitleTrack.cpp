/*
 * Shows the text of the weightiest active subtitle clip in the bound text and switches the
 * caption's graphics to match. The mixer works this out anew each frame: Current picks the clip's
 * raw text, Shown turns it into interface text, and an empty result hides the caption. No state is
 * kept between frames, so a change of language or clip shows at the next processed frame.
 */
#include "world/timeline/SubtitleTrack.h"

#include "app/localisation/LocalisationManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIText.h"

namespace Client::Timeline {

namespace {

// The binding may be the text itself or an object with a text somewhere below it; anything else,
// null included, gives null and the mixer does nothing.
Engine::UI::UIText* TextOf(Engine::Object* binding) {
    if (auto* text = dynamic_cast<Engine::UI::UIText*>(binding))
        return text;
    if (auto* object = dynamic_cast<Engine::SceneObject*>(binding))
        return object->GetComponentInChildren<Engine::UI::UIText>(true);
    return nullptr;
}

class SubtitleTrackMixer : public Engine::TrackMixer {
public:
    void ProcessFrame(Engine::PlayableDirector&, const Engine::FrameData&, Engine::Object* binding,
                      std::span<const Engine::MixerInput> inputs) override {
        auto* text = TextOf(binding);
        if (!text || !text->OwnerOrNull())
            return;
        auto words = SubtitleTrack::Shown(SubtitleTrack::Current(inputs));
        if (text->GetText() != words)
            text->SetText(words);
        // The panel's pictures and words are switched on and off, not the panel itself, so
        // that it stays where the track finds it.
        auto& owner = text->Owner();
        // A text without a parent serves as its own panel.
        auto* panel = owner.GetTransform().Parent() ? &owner.GetTransform().Parent()->Owner() : &owner;
        // Equality here means the graphic is in the wrong state. With words "Hello", empty() is
        // false, so a graphic whose Enabled() is false matches and is switched on; one already on
        // is left alone.
        for (auto* graphic : panel->GetComponentsInChildren<Engine::UI::Graphic>(true))
            if (graphic->Enabled() == words.empty())
                graphic->SetEnabled(!words.empty());
    }
};

} // namespace

std::string SubtitleTrack::Shown(const std::string& text) {
    if (text.empty())
        return text;
    return Localisation::LocalisationManager::HasLocalisation(text)
               ? Localisation::LocalisationManager::GetLocalisation(text)
               : text;
}

std::string SubtitleTrack::Current(std::span<const Engine::MixerInput> inputs) {
    const Engine::MixerInput* best = nullptr;
    // The strict comparison lets the earlier input win a tie: weights 0.5 and 0.5 give the first
    // clip, 0.3 and 0.7 the second. Inputs of zero weight are passed over.
    for (const auto& input : inputs)
        if (input.playable && input.playable->active && input.weight > 0 &&
            (!best || input.weight > best->weight))
            best = &input;
    return best ? best->playable->clip->text : std::string();
}

void SubtitleTrack::Register() {
    // The clip builder stays empty because the mixer reads the text straight from each input's
    // clip.
    Engine::TrackKinds::Register(Kind, {[](Engine::TrackAsset&) {
                                            return Engine::Ref<Engine::TrackMixer>(
                                                Engine::New<SubtitleTrackMixer>());
                                        },
                                        {}});
}

} // namespace Client::Timeline
