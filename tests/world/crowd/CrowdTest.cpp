#include "world/npcs/VillageFixture.h"

#include "world/crowd/CrowdSpotBehaviours.h"
#include "world/crowd/JoinInBehaviours.h"
#include "world/crowd/RoamingBehaviours.h"
#include "world/crowd/StudentBehaviourOrganizer.h"
#include "world/crowd/StudentManager.h"

#include "world/actors/ActorComponents.h"
#include "world/actors/ActorController.h"
#include "world/data/RuntimeObjects.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCManager.h"
#include "world/stories/Actors.h"
#include "world/students/Student.h"

#include "assets/AssetKeys.h"
#include "avatar/ActorOutfit.h"
#include "avatar/OutfitData.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Transient.h"
#include "framework/general/RandomGenerator.h"

#include "engine/core/Enum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

using namespace Client::Physicals;
using namespace Client::Physicals::StudentActivities;
using Client::Areas::AreaNames;
using Client::EditorWorldData::RuntimeObject;
using Client::EditorWorldData::RuntimeObjectCrowdSpot;
using Client::Stories::ActorNames;
using Activity = StaticBasedBehaviours::NonTraversalActivity;
using Client::Areas::Testing::FramesUntil;

TEST(CrowdGroups, ThePlaceCountGoesByTwoPointOneStudentsRoundedHalfToEven) {
    const std::pair<size_t, int> table[] = {{0, 1}, {1, 1}, {3, 1}, {4, 2}, {5, 2},
                                            {6, 3}, {7, 3}, {8, 4}, {9, 4}, {10, 5}};
    for (auto [students, groups] : table)
        EXPECT_EQ(StaticBasedBehaviours::GroupCount(students), groups) << students << " students";
}

TEST(CrowdGroups, TalkingIsTheFallbackAndSeatsNeedPlacesLeft) {
    auto spot = Engine::New<RuntimeObjectCrowdSpot>();
    EXPECT_EQ(StaticBasedBehaviours::GetActivitiesAllowed(*spot, nullptr),
              std::vector<Activity>{Activity::Talking});

    spot->AllowHackysack = spot->AllowYoyo = spot->AllowPicnic = true;
    spot->AllowSittingBench = spot->AllowLeaningWall = true;
    std::vector<Engine::Ref<RuntimeObject>> places{Engine::New<RuntimeObject>()};
    EXPECT_EQ(StaticBasedBehaviours::GetActivitiesAllowed(*spot, &places),
              (std::vector<Activity>{Activity::Hackysack, Activity::Yoyo, Activity::Picnic,
                                     Activity::SittingBench, Activity::LeaningWall}));
    // Once the places are taken, or with none at all, nobody sits or leans.
    places.clear();
    EXPECT_EQ(StaticBasedBehaviours::GetActivitiesAllowed(*spot, &places),
              (std::vector<Activity>{Activity::Hackysack, Activity::Yoyo, Activity::Picnic}));
    EXPECT_EQ(StaticBasedBehaviours::GetActivitiesAllowed(*spot, nullptr).size(), 3u);
}

TEST(StudentTurn, TheShortWayRoundWithinHalfATurn) {
    EXPECT_FLOAT_EQ(Student::YawDifference(350, 10), -20);
    EXPECT_FLOAT_EQ(Student::YawDifference(10, 350), 20);
    EXPECT_FLOAT_EQ(Student::YawDifference(5, 0), 5);
    EXPECT_FLOAT_EQ(Student::YawDifference(0, 180), 180);
    EXPECT_FLOAT_EQ(Student::YawDifference(90, 90), 0);
}

TEST(Doorways, AWalkerNeverStartsAndEndsAtTheSameDoor) {
    using Doorway = StudentTraversal::Doorway;
    std::vector<Doorway> doorways{Engine::New<Client::EditorWorldData::RuntimeObjectTriggerDoorWay>(),
                                  Engine::New<Client::EditorWorldData::RuntimeObjectTriggerDoorWay>()};
    Doorway start, destination;
    EXPECT_FALSE(StudentTraversal::FindDoorways({doorways[0]}, start, destination));
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(StudentTraversal::FindDoorways(doorways, start, destination));
        EXPECT_NE(start, destination);
    }
}

namespace {
class VillageCrowd : public Client::Physicals::Testing::VillageFixture {};
} // namespace

TEST_F(VillageCrowd, TheHubGetsItsCharactersAndAFullCrowd) {
    auto* npcs = NPCManager::Of(&World());
    ASSERT_NE(npcs, nullptr);
    std::set<ActorNames> names;
    for (auto& [name, npc] : npcs->NPCs)
        names.insert(name);
    EXPECT_EQ(names, (std::set<ActorNames>{ActorNames::Mole, ActorNames::Squirrel}));
    EXPECT_EQ(npcs->Get(ActorNames::Player), nullptr);
    NPC* mole = nullptr;
    EXPECT_TRUE(npcs->TryGet(ActorNames::Mole, mole));
    EXPECT_EQ(mole->Actor->SceneNode().Name(), "npc_Mole");

    auto* crowd = StudentManager::Of(&World());
    ASSERT_NE(crowd, nullptr);
    auto group = World().CrowdGroup();
    EXPECT_EQ(static_cast<int>(crowd->AllStudents().size()), group->TraversalNPC + group->NonTraversalNPC);
    for (size_t i = 0; i < crowd->Bots().size(); ++i)
        EXPECT_EQ(crowd->Bots()[i]->SceneNodeName(), "student_bot_" + std::to_string(i));
    // Everyone has exactly one thing to do, and two of them pick mushrooms in the hub.
    auto& organizer = crowd->BehaviourOrganizer();
    size_t behaviours = organizer.ActivityBased->Behaviours.size() +
                        organizer.MobileBased->Behaviours.size() + organizer.StaticBased->Behaviours.size();
    EXPECT_EQ(behaviours, crowd->AllStudents().size());
    EXPECT_EQ(organizer.ActivityBased->Behaviours.size(), 2u);
    EXPECT_EQ(static_cast<int>(organizer.MobileBased->Behaviours.size()), group->TraversalNPC);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(VillageCrowd, ALonelyTalkerStandsAboutAndAPairTalksAndListens) {
    auto* crowd = StudentManager::Of(&World());
    ASSERT_NE(crowd, nullptr);
    auto spot = Engine::New<RuntimeObjectCrowdSpot>();
    spot->AllowTalking = true;
    // A transient lives on the heap: the area's scope still refers to it when the area goes.
    auto held = Engine::New<StaticBasedBehaviours>(World());
    auto& group = *held;
    auto first = crowd->Bots().at(0), second = crowd->Bots().at(1);
    group.RunGroup(spot, {first});
    ASSERT_EQ(group.Behaviours.size(), 1u);
    EXPECT_NE(dynamic_cast<StudentIdle*>(group.Behaviours[0].Get()), nullptr);

    group.Behaviours.clear();
    group.RunGroup(spot, {first, second});
    ASSERT_EQ(group.Behaviours.size(), 2u);
    auto* speaker = dynamic_cast<StudentSpeaking*>(group.Behaviours[0].Get());
    auto* listener = dynamic_cast<StudentListening*>(group.Behaviours[1].Get());
    ASSERT_TRUE(speaker && listener);
    EXPECT_EQ(listener->Speaker(), speaker->GetStudent());
    EXPECT_EQ(speaker->Listener(), listener->GetStudent());
    held->Delete();
}

TEST_F(VillageCrowd, PresentingShowsTheBotsAndHidingHidesThem) {
    auto* crowd = StudentManager::Of(&World());
    ASSERT_NE(crowd, nullptr);
    crowd->Present(false);
    for (auto& bot : crowd->Bots())
        EXPECT_FALSE(bot->IsActive());
    // A bot kept for an activity stays where it is.
    crowd->Bots().at(0)->HideOnActivityStart = false;
    crowd->Bots().at(0)->SetActive(true);
    crowd->Present(false);
    EXPECT_TRUE(crowd->Bots().at(0)->IsActive());
    EXPECT_FALSE(crowd->IsPresent());
}

TEST_F(VillageCrowd, ASpeakerTurnsToItsListenerFirstAndTalksWhileItsLineShows) {
    auto* crowd = StudentManager::Of(&World());
    ASSERT_NE(crowd, nullptr);
    auto spot = Engine::New<RuntimeObjectCrowdSpot>();
    spot->AllowTalking = true;
    // The crowd's own behaviours stand aside for the pair's.
    crowd->BehaviourOrganizer().Stop();
    auto held = Engine::New<StaticBasedBehaviours>(World());
    auto first = crowd->Bots().at(0), second = crowd->Bots().at(1);
    held->RunGroup(spot, {first, second});
    ASSERT_EQ(held->Behaviours.size(), 2u);
    held->Start();
    auto* speaking = dynamic_cast<StudentSpeaking*>(held->Behaviours[0].Get());
    ASSERT_NE(speaking, nullptr);
    Student& speaker = *speaking->GetStudent();
    Student& listener = *speaking->Listener();
    auto lineShows = [&] {
        auto* bubble = speaker.HasSceneNode() ? speaker.SceneNode().Find("SpeechBubble") : nullptr;
        return bubble && bubble->ActiveInHierarchy();
    };
    auto talks = [&] { return speaker.IsPlayingAnimation(StudentSpeaking::CreateTalkingAnimationList()); };
    ASSERT_TRUE(FramesUntil(lineShows, 1200)) << "the speaker never says a line";
    ASSERT_TRUE(FramesUntil([&] { return !lineShows(); }, 600));
    // The listener steps round behind the speaker, so the next line needs a turn first.
    glm::vec3 at = speaker.Position(), away = at - (listener.Position() - at);
    listener.Controller().Warp(away, listener.LocalRotation());
    ASSERT_TRUE(FramesUntil(lineShows, 1200)) << "the speaker says no second line";
    bool talked = false;
    FramesUntil([&] { return (talked = talks()) || !lineShows(); }, 300);
    EXPECT_TRUE(talked) << "the turn took the talk away while the line showed";
    glm::vec3 toListener = listener.Position() - speaker.Position();
    toListener.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(toListener), speaker.GetTransform().Forward()), 0.98f)
        << "the speaker does not face its listener";
    held->Delete();
}

// A game borrows two classmates of the area each time it is played; none takes them for good,
// so every later game finds the area's class whole.
TEST_F(VillageCrowd, GamesBorrowClassmatesAndTheAreaKeepsThemAll) {
    auto* crowd = StudentManager::Of(&World());
    ASSERT_NE(crowd, nullptr);
    const size_t before = crowd->Classmates.size();
    for (const char* name : {"Mia", "Leo", "Ada"}) {
        Client::CharacterCustomization::AccountAvatar avatar;
        avatar.Name = name;
        Engine::Ref<StudentNamed> made;
        ASSERT_TRUE(crowd->CreateStudentClassmate(std::string("test-") + name, avatar, made));
    }
    ASSERT_EQ(crowd->Classmates.size(), before + 3);
    for (int game = 0; game < 3; ++game) {
        const auto drawn = crowd->DrawClassmates(2);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_NE(drawn[0], drawn[1]) << "one classmate is not drawn twice";
        EXPECT_EQ(crowd->Classmates.size(), before + 3);
    }
    EXPECT_EQ(crowd->DrawClassmates(before + 10).size(), before + 3) << "never more than the area has";
}

TEST_F(VillageCrowd, AbsentNamedStudentsAreExactlyTheOnesThatCanStillBeMade) {
    // A game that fills its places with named students draws them from this list: one that
    // already stands in the area is not handed out anew and would leave a place empty.
    auto* crowd = StudentManager::Of(&World());
    ASSERT_NE(crowd, nullptr);
    Engine::Ref<StudentNamed> made;
    ASSERT_TRUE(crowd->CreateStudentNamed(ActorNames::Jill, made));
    auto absent = crowd->AbsentNamedStudents();
    EXPECT_EQ(std::count(absent.begin(), absent.end(), ActorNames::Jill), 0);
    for (auto actor : Client::Stories::Actors::NamedStudentNames) {
        const bool isAbsent = std::count(absent.begin(), absent.end(), actor) == 1;
        EXPECT_EQ(crowd->CreateStudentNamed(actor, made), isAbsent) << Engine::EnumName(actor);
    }
    EXPECT_TRUE(crowd->AbsentNamedStudents().empty());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

namespace {
/// The live transients of a class, by its name.
int Live(std::string_view className) {
    int count = 0;
    for (const auto& transient : Tech::Flow::Transient::Registered())
        count += transient->ClassName() == className ? 1 : 0;
    return count;
}
} // namespace

// The crowd hides at every game and comes back after it: a start stopped while its toy's master
// loads or its student walks up takes no toy, and leaves no master behind either.
TEST_F(VillageCrowd, StartsStoppedHalfwayLeaveNoMastersOfTheirToys) {
    auto* crowd = StudentManager::Of(&World());
    ASSERT_NE(crowd, nullptr);
    crowd->BehaviourOrganizer().Stop();
    auto spot = Engine::New<RuntimeObjectCrowdSpot>();
    spot->AllowHackysack = true;
    spot->SetPosition(crowd->Bots().at(0)->Position() + glm::vec3(4, 0, 0));
    auto held = Engine::New<StaticBasedBehaviours>(World());
    held->RunGroup(spot, {crowd->Bots().at(0), crowd->Bots().at(1)});
    ASSERT_EQ(held->Behaviours.size(), 2u);
    const int before = Live("Hackysack");
    for (int game = 0; game < 8; ++game) {
        held->Start();
        FramesUntil([] { return false; }, 3);
        held->Stop();
        FramesUntil([] { return false; }, 2);
    }
    // At most the area's one master is left, and nothing holds a toy.
    EXPECT_LE(Live("Hackysack"), before + 1);
    // Started and left alone, each student gets its toy from the one master.
    held->Start();
    auto* first = dynamic_cast<StudentHackysack*>(held->Behaviours[0].Get());
    ASSERT_NE(first, nullptr);
    FramesUntil([&] { return Live("Hackysack") >= before + 3; }, 1800);
    EXPECT_EQ(Live("Hackysack"), before + 3) << "one master and a toy for each of the two";
    held->Delete();
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

// Entering an area the crowd already stands in, or a game that ends without having said it
// started, asks the crowd to show itself again: the behaviours going on go on, with no second
// routine beside the first.
TEST_F(VillageCrowd, ShowingTheCrowdAgainStartsNoSecondRoutine) {
    auto* crowd = StudentManager::Of(&World());
    ASSERT_NE(crowd, nullptr);
    crowd->Present(true);
    auto& behaviours = crowd->BehaviourOrganizer().ActivityBased->Behaviours;
    ASSERT_FALSE(behaviours.empty());
    std::vector<Tech::Flow::Coroutine*> running;
    running.reserve(behaviours.size());
    for (auto& behaviour : behaviours)
        running.push_back(behaviour->Running());
    ASSERT_NE(running[0], nullptr);
    const int coroutines = Live("Coroutine");
    crowd->Present(true);
    crowd->EnterArea();
    for (size_t i = 0; i < behaviours.size(); ++i)
        EXPECT_EQ(behaviours[i]->Running(), running[i]) << "behaviour " << i << " was started again";
    EXPECT_EQ(Live("Coroutine"), coroutines);
    // Hidden and shown, they start afresh.
    crowd->Present(false);
    EXPECT_EQ(behaviours[0]->Running(), nullptr);
    crowd->Present(true);
    EXPECT_NE(behaviours[0]->Running(), nullptr);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}
