#pragma once

#include "activities/ActivityBeat.h"

#include "world/students/Student.h"

#include <memory>

#include <vector>

namespace Client::Activities::MushroomCollector {

class GardenBed;
class MushroomActivity;

/// A classmate in the race: it comes in, runs to the bed it was given, and whenever things are
/// sprouting it walks to the nearest and picks it, until the race ends. It wears the look it is
/// given, or its character's own when none is.
class MushroomCollectorBot
    : public Tech::Vexel::CloneableWrapper<MushroomCollectorBot, Physicals::StudentBot> {
public:
    static constexpr int32_t CollectionDelay = 1500;

    MushroomCollectorBot(MushroomActivity& activity, Stories::ActorNames actorName,
                         std::shared_ptr<Physicals::StudentData> look = nullptr);
    MushroomCollectorBot(const MushroomCollectorBot& other) = default;

    Engine::Ref<Tech::Flow::Coroutine> CollectingCoro;
    Engine::Ref<Tech::Flow::Coroutine> ReturnToTeacherCoro;
    /// While set the classmate picks nothing (a tutorial's turn).
    bool IgnoreMushroom = false;
    /// While set it walks to the nearest thing but leaves the taking to its magnet.
    bool JustWalkToMushroom = false;
    /// Which side of the child it stands on at the start and between rounds.
    int32_t Place = 0;

    bool CanInteract() const override { return false; }
    void Start();
    void RunToGardenBed(const GardenBed& bed);
    bool IsStillStunning() const;
    void ReturnToTeacher();
    void FreeMe();
    /// A walkable point near the centre, or the centre itself where the ground is too far.
    static glm::vec3 GetRandomPosition(glm::vec3 centre, float range);
    /// Where a classmate stops at a bed: 0.75 from its middle, on the side facing the centre.
    static glm::vec3 BedApproach(glm::vec3 bed, glm::vec3 centre);
    /// Where a classmate waits beside the child, who stands at the centre: the even places on
    /// one side and the odd ones on the other, a body's width and more apart, so that nobody
    /// stands in anybody else and the beds stay out of reach.
    static glm::vec3 PlaceBesideChild(glm::vec3 centre, int32_t place);

protected:
    void PostInstantiate() override;

private:
    /// How far beside the child the first classmates on each side stand, and how far behind,
    /// so that the child, the nearest to the camera, is seen whole.
    static constexpr float SideStep = 1.5f;
    static constexpr float BackStep = -0.2f;
    /// How far from its place a classmate may stop, so that the two do not stand like posts.
    static constexpr float Jitter = 0.2f;

    Tech::Flow::Routine GetClosestMushroom();
    Tech::Flow::Routine InternalReturnToTeacher();
    int ReactionWait() const;

    Engine::Weak<MushroomActivity> _mushroomActivity;
};

/// The two classmates of the race: who they are, where each runs every round (exactly one to
/// the right bed, except in one round of every ten where both go wrong) and calling them back.
class MushroomCollectors : public TypedActivityBeat<MushroomActivity> {
public:
    static constexpr int32_t BotCount = 2;
    enum class CollectMode : int32_t { OneCorrect = 0, BothIncorrect = 1 };

    explicit MushroomCollectors(MushroomActivity& activity);

    std::vector<Engine::Ref<MushroomCollectorBot>> Collectors;

    Tech::Flow::Routine StartStudents();
    /// The beds the classmates are sent to this round, in their order.
    std::vector<int32_t> RunToRandomGardenBed(const std::vector<Engine::Ref<GardenBed>>& beds,
                                              int32_t answerIndex);
    bool SomeoneIsStillStunning() const;
    void ReturnToTeacher();
    CollectMode GetCollectMode();
    /// The beds for one round: the lucky one right in a one-correct round, the others wrong.
    static std::vector<int32_t> ChooseBeds(CollectMode mode, int32_t botCount, int32_t bedCount,
                                           int32_t answerIndex);

private:
    std::vector<CollectMode> _collectModeOrders;
};

} // namespace Client::Activities::MushroomCollector
