#pragma once

#include "activities/PhonicsWordListActivityData.h"

#include "framework/assets/AssetKey.h"
#include "framework/flow/Routine.h"
#include "framework/scene/Physical2D.h"

#include <memory>
#include <string>

namespace Engine::Sound {
class AudioClip;
}
namespace Client::Activities {
class AssetContainer;
}
namespace Client::Layouts::Activities::PhonicsCheck::PhonicsCheckCard {
class PhonicsRevisionCardLayout;
}

namespace Client::Activities::Activities2D::PhonicsRevision {

class PhonicsRevisionActivity;

/// A word card of the phonics revision board: the word's picture, the word with its focus
/// grapheme coloured and the grapheme on its own. A tap bounces it and says the word and then
/// its sound, stopping whatever card was sounding.
class PhonicsRevisionCard
    : public Tech::Vexel::CloneableWrapper<PhonicsRevisionCard, Tech::Vexel::Physical2D> {
public:
    using Layout = Layouts::Activities::PhonicsCheck::PhonicsCheckCard::PhonicsRevisionCardLayout;

    static constexpr const char* GraphemeColour = "#49A5FD";
    /// The pause between the word and its sound, and the bounce of a tap, in seconds.
    static constexpr float SoundGap = 0.4f;
    static constexpr float BounceTime = 0.3f;

    PhonicsRevisionCard(Tech::Vexel::Scope& scope, PhonicsRevisionActivity& activity);
    PhonicsRevisionCard(const PhonicsRevisionCard& other);
    ~PhonicsRevisionCard() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Shows the word and takes its sounds from the container; false, after logging it, when
    /// the word does not hold its grapheme (ignoring case).
    bool SetAsElement(const PhonicsWordListActivityData::WordWithPhonic& word, const AssetContainer& assets);
    /// The tap: this card's playback takes the place of the activity's current one.
    void Tapped();
    /// This card's playback runs.
    bool Playing() const;
    std::string WordText() const;
    std::string GraphemeText() const;

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Playback(Engine::Weak<Tech::Flow::Transient> play);

    Engine::Weak<PhonicsRevisionActivity> _activity;
    std::shared_ptr<Layout> _layout;
    Engine::Ref<Engine::Sound::AudioClip> _wordClip;
    Engine::Ref<Engine::Sound::AudioClip> _phonemeClip;
    Engine::Weak<Tech::Flow::Transient> _play;
};

} // namespace Client::Activities::Activities2D::PhonicsRevision
