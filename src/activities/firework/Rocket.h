#pragma once

#include "activities/ActivityBeat.h"
#include "layouts/FishingAndFireworks.h"

#include "app/animation/Animation.h"

#include "framework/animation/MotionPhysical.h"

#include "engine/core/Event.h"
#include "engine/sound/AudioClip.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Material;
}
namespace Client::EditorWorldData {
class RuntimeObject;
}
namespace Client::Physicals {
class Effect;
}
namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities::Firework {

class FireworkActivity;
class FireworksSentenceInstance;
class WordBlock3DManager;

/// What a burst reports: the blank the rocket flew to, its word and whether it was right.
using ExplodedHandler = std::function<void(int32_t index, const std::string& word, bool correct)>;

/// A word rocket: it stands on the ground with its word on a board, is chosen and lit, flies to
/// a blank of the sentence and bursts into a firework there, or fizzles when its word is wrong.
class Rocket : public Tech::Vexel::CloneableWrapper<Rocket, Tech::Vexel::MotionPhysical> {
public:
    using Layout = Layouts::Activities::Firework::Physicals::Rocket::RocketLayout;
    static constexpr float CrossfadeDuration = 0.1f;
    /// Seconds from the take-off to the burst.
    static constexpr float FlightSeconds = 2.0f;

    Rocket(FireworkActivity& activity, bool auralHelpActivated);
    Rocket(const Rocket& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// Registers the bursts and fizzles with the scope, so they load with it.
    static void PrepareSoundsAndEffects(Tech::Vexel::Scope& scope);

    bool IsLaunched = false;
    Engine::Ref<Engine::Sound::AudioClip> CurriculumAudio;

    const std::string& Text() const noexcept { return _text; }
    void SetText(std::string text);
    bool Selected() const noexcept { return _selected; }
    void SetSelected(bool selected);
    bool LightedUp() const noexcept { return _lightedUp; }
    void SetLightedUp(bool lit);
    /// Where tutorials and the driver aim a tap.
    glm::vec3 PointAt() const;
    /// How far below the sentence a writing or show rocket starts.
    float Range() const;
    using MotionPhysical::SetPosition;
    void SetPosition(const EditorWorldData::RuntimeObject& at);
    /// A little hop to be noticed; false when it is flying or moving already.
    bool Shake();
    /// Flies to the destination and bursts there: right when `correctWord` is its own word.
    Engine::Ref<Tech::Flow::Coroutine> Launch(int32_t index, std::string correctWord, glm::vec3 destination,
                                              ExplodedHandler onExploded, std::function<void()> onAppeared,
                                              bool waitUntilEnds, const Animation* specificAnim);
    /// A flight not yet flown in this launch, of the right or the wrong kind.
    static const Animation& SelectRocketAnimation(FireworkActivity* activity, bool correct);
    static void ClearUsedRocketAnims(FireworkActivity* activity);

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Flight(int32_t index, std::string correctWord, glm::vec3 destination,
                               ExplodedHandler onExploded, std::function<void()> onAppeared,
                               bool waitUntilEnds, const Animation* specificAnim);
    void PlayState(const Animation& animation);

    Engine::Weak<FireworkActivity> _activity;
    std::optional<Layout> _layout;
    std::string _text;
    bool _selected = false;
    bool _lightedUp = false;
    bool _auralHelpActivated = false;
    float _defaultBoardWidth = 1.0f;
    Engine::Ref<Tech::Flow::Transient> _shakingTransient;
    Engine::Ref<Tech::Flow::Transient> _audioLoad;
};

/// The three rocket places on the ground: taps become choices, and chosen rockets are
/// launched at the open blanks.
class RocketManager : public ActivityBeat {
public:
    static constexpr int32_t TotalRockets = 3;

    RocketManager(FireworkActivity& activity, bool auralHelpActivated);

    std::vector<Engine::Ref<Rocket>> SelectedRockets;
    /// Raised after every tap a rocket took.
    Engine::Event<Rocket&> OnRocketTapped;
    /// A tutorial lets only this rocket be tapped, or none at all.
    Engine::Weak<Rocket> TutorialTapThisRocketOnly;
    bool TutorialTapNoRockets = false;

    const std::array<Engine::Ref<Rocket>, TotalRockets>& Rockets() const noexcept { return _rockets; }
    const Engine::Ref<Rocket>& Master() const noexcept { return _master; }
    bool IsLaunching() const { return _launching; }

    /// Fills the places with the words; with `replace` false the rockets standing keep theirs.
    void SpawnRockets(std::vector<std::string> texts, bool replace);
    /// Fires a rocket from below the sentence that writes a known word into its block.
    Engine::Ref<Rocket> FireRockets(std::pair<int32_t, std::string> word, WordBlock3DManager& wordBlocks,
                                    ExplodedHandler onExploded);
    /// Reads this frame's tap, at most `limit` rockets chosen at a time.
    bool DetectTappingOnRockets(int32_t limit);
    bool TapRocket(Rocket& rocket);
    /// Launches the chosen rockets at the open blanks, in the order chosen.
    Tech::Flow::Routine LaunchRockets(const FireworksSentenceInstance& data, WordBlock3DManager& wordBlocks,
                                      ExplodedHandler onExploded);
    /// For each word, the first rocket standing with it; each rocket once.
    std::vector<Engine::Ref<Rocket>>
    MakeCorrectRocketList(const std::vector<std::string>& correctAnswers) const;
    void ShakeRockets();
    void HideAllRockets();
    Tech::Flow::Routine DismissRockets();

private:
    Engine::Weak<FireworkActivity> _fireworkActivity;
    Engine::Ref<Rocket> _master;
    std::array<Engine::Ref<Rocket>, TotalRockets> _rockets;
    Engine::Ref<Tech::FMOD::FMODEvent> _shakeSound;
    bool _auralHelpActivated = false;
    bool _launching = false;
};

} // namespace Client::Activities::Firework
