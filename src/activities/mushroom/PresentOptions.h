#pragma once

#include "activities/ActivityBeat.h"
#include "activities/WordAssets.h"

#include "framework/scene/PhysicalGeneric.h"

#include <array>

namespace Client::Physicals {
class Actor;
}

namespace Client::Activities::MushroomCollector {

class GardenBed;
class MushroomActivity;
class TeachersSign;

/// The visible part of every round: the squirrel holds up the question (a sign with the word,
/// or a megaphone for a word only heard), the beds raise their answers, everybody gets a few
/// seconds to stand at a bed, and the right bed is revealed with a shockwave that knocks down
/// everybody standing elsewhere while it sprouts things for everybody to pick.
class PresentOptions : public TypedActivityBeat<MushroomActivity> {
public:
    PresentOptions(MushroomActivity& activity, Physicals::Actor& squirrel);

    /// Whether the child stood at the right bed when the last reveal began.
    bool Correct = false;

    int32_t CorrectGardenBedIndex = 0;
    Engine::Event<glm::vec3> CorrectBedIdentified;

    void SpawnBeds();
    void CreateProps();
    void DisplayQuestion(const Engine::Ref<WordAssets>& word);
    Tech::Flow::Routine ShowAnswerSignsAndWait(std::array<Engine::Ref<WordAssets>, 3> options);
    Tech::Flow::Routine RevealGardenbeds();
    void SquirrelStopsShowingQuestion();
    void ConclusionSound();
    bool IsSpoken() const;
    const Engine::Ref<TeachersSign>& TeacherSign() const noexcept { return _teachersSign; }
    /// Where the squirrel holds the question up, for a tutorial to point at: its hand when it
    /// has one, else what it holds; null before the props are made.
    Engine::SceneObject* SquirrelPropBone() const;
    int32_t PlayerCorrectCount() const noexcept { return _playerCorrectCount; }
    /// How long a collector stays down: 4 s for the child, 2 to 3 s for a classmate.
    static float KnockDownMs(bool isPlayer);
    /// Knocks the collector down until its stun in the race has run out, then gets it up.
    static Tech::Flow::Routine IGetKnockedDown(Engine::Weak<MushroomActivity> race,
                                               Engine::Weak<Physicals::Actor> student);
    static Tech::Flow::Routine IGetBackUp(Engine::Weak<Physicals::Actor> student);
    Tech::Flow::Routine CleanupRound();
    /// While the barrier lives, the camera closes in on the bed whenever the child is within
    /// reach of it and backs off when the child leaves.
    void SetupCameraZoom(GardenBed& correctGardenBed, Engine::Ref<Tech::Flow::Barrier> mushroomsCollected);
    /// Ends the close-up, after half a second when asked to wait.
    Tech::Flow::Routine RestoreCameraZoom(bool wait);
    bool IsZoomedIn() const noexcept { return _zoomedIn; }
    /// How long the camera takes to close in or back off.
    static constexpr float ZoomSeconds = 0.6f;

private:
    Tech::Flow::Routine WaitForEveryOneToChooseAnAnswer();
    Tech::Flow::Routine WaitForPlayerToChoose(bool startedAtABed);

    Engine::Ref<GardenBed> _masterGardenBed;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _megaPhone;
    Engine::Weak<Physicals::Actor> _squirrel;
    Engine::Ref<TeachersSign> _teachersSign;
    int32_t _playerCorrectCount = 0;
    Engine::Ref<Tech::Flow::Timer> _cameraFocusSpatialCheck;
    bool _zoomedIn = false;
};

} // namespace Client::Activities::MushroomCollector
