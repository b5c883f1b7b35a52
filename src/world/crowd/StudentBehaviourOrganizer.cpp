/*
 * Shares out an area's students among three groups of behaviours and starts and stops those groups
 * together. The organiser passes one shrinking list through the groups in a fixed order: the
 * area's own activities first, then the walkers between doors, then the gatherings at crowd spots,
 * which take whoever is left. Populate has to come before Start, since Start only reaches
 * behaviours already in a group's list.
 */
#include "world/crowd/StudentBehaviourOrganizer.h"

#include "world/crowd/CrowdSpotBehaviours.h"
#include "world/crowd/JoinInBehaviours.h"
#include "world/crowd/RoamingBehaviours.h"

#include "world/areas/Area.h"
#include "world/data/RuntimeObjects.h"
#include "world/students/Student.h"

#include "framework/general/Rand.h"

#include <algorithm>
#include <cmath>

namespace Client::Physicals::StudentActivities {

using EditorWorldData::RuntimeObject;
using EditorWorldData::RuntimeObjectCrowdSpot;
using Tech::General::Rand;

// ---- The groups ----

StudentBehaviours::StudentBehaviours(Areas::Area& areaScope, std::string name)
    : Transient(std::move(name)), _areaScope(&areaScope) {
    // Binds the group's life to the area's; _areaScope is only a weak reference, so Populate still
    // has to lock it.
    DependsOn(&areaScope);
}

void StudentBehaviours::Start() {
    // Works on a copy, so a behaviour that changes the list while starting cannot break the loop,
    // and the copied references keep each one alive until it has been called.
    auto behaviours = Behaviours;
    for (auto& behaviour : behaviours)
        behaviour->Start();
}

void StudentBehaviours::Stop() {
    auto behaviours = Behaviours;
    for (auto& behaviour : behaviours)
        behaviour->Stop();
}

ActivityBasedBehaviours::ActivityBasedBehaviours(Areas::Area& areaScope)
    : StudentBehaviours(areaScope, "ActivityBasedBehaviours") {
    // One factory per place to fill: the fishing hole gets one angler, the World area two mushroom
    // collectors, and other areas none.
    switch (areaScope.AreaName()) {
    case Areas::AreaNames::FishingHole:
        _definedBehaviours.push_back(
            [](Areas::Area& area, Student& student) -> Engine::Ref<StudentBehaviour> {
                return Engine::New<StudentFishing>(area, student);
            });
        break;
    case Areas::AreaNames::World:
        for (int i = 0; i < 2; ++i)
            _definedBehaviours.push_back(
                [](Areas::Area& area, Student& student) -> Engine::Ref<StudentBehaviour> {
                    return Engine::New<StudentCollectingMushrooms>(area, student);
                });
        break;
    default: break;
    }
}

// Takes one random student per factory out of the shared list, so later groups can't use them
// again. If students run out first, the remaining factories are skipped.
void ActivityBasedBehaviours::Populate(std::vector<Engine::Ref<Student>>& students) {
    auto area = _areaScope.Lock();
    if (!area)
        return;
    for (auto& factory : _definedBehaviours) {
        if (students.empty())
            return;
        auto student = Rand::PopRandom(students);
        Behaviours.push_back(factory(*area, *student));
    }
}

MobileBasedBehaviours::MobileBasedBehaviours(Areas::Area& areaScope)
    : StudentBehaviours(areaScope, "MobileBasedBehaviours") {}

void MobileBasedBehaviours::Populate(std::vector<Engine::Ref<Student>>& students) {
    auto area = _areaScope.Lock();
    // A crossing needs a second door to walk to.
    if (!area || area->Doorways.size() <= 1)
        return;
    auto group = area->CrowdGroup();
    // An area without a crowd group gets no walkers.
    int wanted = group ? group->TraversalNPC : 0;
    // Counts the behaviours already held, so a second call only tops the group up. With 3 wanted
    // and 2 students left, both become walkers and none remain for the crowd spots.
    while (static_cast<int>(Behaviours.size()) < wanted && !students.empty()) {
        auto student = Rand::PopRandom(students);
        Behaviours.push_back(Engine::New<StudentTraversal>(*area, *student));
    }
}

StaticBasedBehaviours::StaticBasedBehaviours(Areas::Area& areaScope)
    : StudentBehaviours(areaScope, "StaticBasedBehaviours") {}

// Aims at about two students per group: 6 / 2.1 is 2.86, which gives 3 groups. One student gives
// 0.48, which rounds to 0, so the minimum of 1 steps in.
int StaticBasedBehaviours::GroupCount(size_t students) {
    float share = static_cast<float>(students) / 2.1f;
    return std::max(1, static_cast<int>(std::nearbyint(share)));
}

// Benches and walls need a free place, so they are offered only while places is given and not
// empty.
std::vector<StaticBasedBehaviours::NonTraversalActivity>
StaticBasedBehaviours::GetActivitiesAllowed(const RuntimeObjectCrowdSpot& spot,
                                            const std::vector<Engine::Ref<RuntimeObject>>* places) {
    std::vector<NonTraversalActivity> allowed;
    if (spot.AllowHackysack)
        allowed.push_back(NonTraversalActivity::Hackysack);
    if (spot.AllowYoyo)
        allowed.push_back(NonTraversalActivity::Yoyo);
    if (spot.AllowPicnic)
        allowed.push_back(NonTraversalActivity::Picnic);
    if (places && spot.AllowSittingBench && !places->empty())
        allowed.push_back(NonTraversalActivity::SittingBench);
    if (places && spot.AllowLeaningWall && !places->empty())
        allowed.push_back(NonTraversalActivity::LeaningWall);
    // Talking doubles as the fallback, so the result is never empty and the caller can always draw
    // from it.
    if (spot.AllowTalking || allowed.empty())
        allowed.push_back(NonTraversalActivity::Talking);
    return allowed;
}

void StaticBasedBehaviours::Populate(std::vector<Engine::Ref<Student>>& students) {
    auto area = _areaScope.Lock();
    auto group = area ? area->CrowdGroup() : nullptr;
    if (!area || !group || students.empty())
        return;
    // With no spot to stand at there is nowhere to gather: those students stay out of sight.
    if (group->Spots.empty())
        return;
    int groups = GroupCount(students.size());
    std::vector<Engine::Ref<RuntimeObjectCrowdSpot>> chosen;
    // Draws distinct spots and stops when they run out, so there may be fewer groups than
    // GroupCount asks for. 7 students ask for 3 groups, but an area with 2 spots gets 2.
    while (static_cast<int>(chosen.size()) < groups && chosen.size() < group->Spots.size())
        chosen.push_back(Rand::RandomItem(group->Spots, chosen));
    std::vector<std::vector<Engine::Ref<Student>>> dealt(chosen.size());
    // Dealt round like cards, so group sizes differ by at most one: 7 students over 2 spots make 4
    // and 3.
    for (size_t i = 0; i < students.size(); ++i)
        dealt[i % chosen.size()].push_back(students[i]);
    // Everyone now belongs to a group, so the shared list is left empty.
    students.clear();
    for (size_t i = 0; i < chosen.size(); ++i)
        RunGroup(chosen[i], dealt[i]);
}

// Draws an activity for each student separately, so one spot can mix yoyo, picnic and talk.
// Talkers are only collected in the loop, because their roles depend on who else is in the group.
void StaticBasedBehaviours::RunGroup(Engine::Ref<RuntimeObjectCrowdSpot> spot,
                                     const std::vector<Engine::Ref<Student>>& students) {
    auto area = _areaScope.Lock();
    if (!area || students.empty())
        return;
    std::vector<Engine::Ref<RuntimeObject>> places = spot->Objects;
    // Points at the local copy, which PopRandom shortens below. With one bench, the student who
    // takes it leaves the list empty, and the next one is no longer offered a seat. The spot's own
    // list stays whole.
    const std::vector<Engine::Ref<RuntimeObject>>* placesIfAny = spot->Objects.empty() ? nullptr : &places;
    std::vector<Engine::Ref<Student>> talkers;
    for (size_t i = 0; i < students.size(); ++i) {
        auto& student = students[i];
        // True for the first student only, so at most one picnic in the group gets the flag.
        bool picnicSound = i == 0;
        switch (Rand::RandomItem(GetActivitiesAllowed(*spot, placesIfAny))) {
        case NonTraversalActivity::Idle:
            Behaviours.push_back(Engine::New<StudentIdle>(*area, *student, spot));
            break;
        case NonTraversalActivity::Hackysack:
            Behaviours.push_back(Engine::New<StudentHackysack>(*area, *student, spot));
            break;
        case NonTraversalActivity::Yoyo:
            Behaviours.push_back(Engine::New<StudentYoyo>(*area, *student, spot));
            break;
        case NonTraversalActivity::Picnic:
            Behaviours.push_back(Engine::New<StudentPicnic>(*area, *student, spot, picnicSound));
            break;
        case NonTraversalActivity::SittingBench:
            Behaviours.push_back(Engine::New<StudentSittingBench>(*area, *student, Rand::PopRandom(places)));
            break;
        case NonTraversalActivity::LeaningWall:
            Behaviours.push_back(Engine::New<StudentLeaningWall>(*area, *student, Rand::PopRandom(places)));
            break;
        case NonTraversalActivity::Talking: talkers.push_back(student); break;
        }
    }
    if (talkers.empty())
        return;
    auto speaker = Rand::RandomItem(talkers);
    std::vector<Engine::Ref<Student>> others;
    // Drawn from the whole group, not just the talkers, so a lone talker can speak to someone who
    // is playing.
    for (auto& student : students)
        if (student != speaker)
            others.push_back(student);
    // Alone in the group there is nobody to talk to: the student stands about instead.
    if (others.empty()) {
        Behaviours.push_back(Engine::New<StudentIdle>(*area, *speaker, spot));
        return;
    }
    auto listener = Rand::RandomItem(others);
    Behaviours.push_back(Engine::New<StudentSpeaking>(*area, *speaker, *listener, spot));
    // The other talkers all listen to the one speaker. If A and B talk while C plays and A is the
    // speaker, B listens, and A's listener may be B or C.
    for (auto& talker : talkers)
        if (talker != speaker)
            Behaviours.push_back(Engine::New<StudentListening>(*area, *talker, *speaker, spot));
}

// ---- The organiser ----

StudentBehaviourOrganizer::StudentBehaviourOrganizer(Areas::Area& areaScope)
    : ActorBehaviourOrganizer(areaScope, "StudentBehaviourOrganizer") {
    DependsOn(&areaScope);
    ActivityBased = Engine::New<ActivityBasedBehaviours>(areaScope);
    MobileBased = Engine::New<MobileBasedBehaviours>(areaScope);
    StaticBased = Engine::New<StaticBasedBehaviours>(areaScope);
}

// The order sets the priority when students are few: activities choose first, and the crowd spots
// get the rest. The groups take students from a copy, so the caller's list is unchanged.
void StudentBehaviourOrganizer::Populate(const std::vector<Engine::Ref<Student>>& students) {
    std::vector<Engine::Ref<Student>> remaining = students;
    ActivityBased->Populate(remaining);
    MobileBased->Populate(remaining);
    StaticBased->Populate(remaining);
}

void StudentBehaviourOrganizer::Start() {
    ActivityBased->Start();
    MobileBased->Start();
    StaticBased->Start();
}

void StudentBehaviourOrganizer::Stop() {
    ActivityBased->Stop();
    MobileBased->Stop();
    StaticBased->Stop();
}

} // namespace Client::Physicals::StudentActivities
