#include "support/world/WorldCommands.h"

#include "support/drive/Driver.h"

#include "world/actors/ActorController.h"
#include "world/actors/Prop.h"
#include "world/animation/ModelTextureAnimator.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/crowd/JoinInBehaviours.h"
#include "world/crowd/StudentBehaviourOrganizer.h"
#include "world/crowd/StudentManager.h"
#include "world/npcs/AnimalBehaviours.h"
#include "world/npcs/Animals.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCManager.h"
#include "world/player/Player.h"
#include "world/props/ArtChest.h"
#include "world/props/RewardsBox.h"
#include "world/stories/DialogueManager.h"
#include "world/students/Student.h"
#include "world/students/StudentMouth.h"

#include "framework/scene/GameCanvas.h"

#include "engine/core/Enum.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <sstream>

namespace Drive {

namespace {

using namespace Client::Physicals;
using namespace Client::Physicals::StudentActivities;

Client::Areas::Area& CurrentArea() {
    auto* manager = Client::Areas::AreaManager::Instance();
    if (!manager || !manager->Current())
        throw Failure("no area is entered");
    return *manager->Current();
}

StudentManager& Crowd() {
    auto* crowd = StudentManager::Of(&CurrentArea());
    if (!crowd)
        throw Failure("the area has no crowd");
    return *crowd;
}

NPC& Character(const std::string& name) {
    auto actor = Engine::TryParseEnum<Client::Stories::ActorNames>(name);
    auto* npcs = NPCManager::Of(&CurrentArea());
    auto* npc = actor && npcs ? npcs->Get(*actor) : nullptr;
    if (!npc)
        throw Failure("no character " + name + " lives here");
    return *npc;
}

Player& ThePlayer() {
    auto* player = Player::Current();
    if (!player || !player->IsInstatiated())
        throw Failure("the child is not in an area");
    return *player;
}

/// The first crowd-spot student busy with a pastime of that name, standing at its spot, or none.
/// `KINDS` may name several, "yoyo,hackysack": the first of them that someone plays, as each
/// spot's pastime is drawn at random and a crowd may have none of one.
StudentNonTraversal* FindStudentPlaying(const std::string& kinds) {
    std::istringstream list(kinds);
    for (std::string kind; std::getline(list, kind, ',');)
        for (auto& behaviour : Crowd().BehaviourOrganizer().StaticBased->Behaviours) {
            auto* atSpot = dynamic_cast<StudentNonTraversal*>(behaviour.Get());
            bool match = (kind == "yoyo" && dynamic_cast<StudentYoyo*>(atSpot)) ||
                         (kind == "hackysack" && dynamic_cast<StudentHackysack*>(atSpot)) ||
                         (kind == "picnic" && dynamic_cast<StudentPicnic*>(atSpot)) ||
                         (kind == "talking" && dynamic_cast<StudentSpeaking*>(atSpot)) ||
                         (kind == "listening" && dynamic_cast<StudentListening*>(atSpot));
            if (match && atSpot->GetStudent() && atSpot->GetStudent()->IsActive())
                return atSpot;
        }
    return nullptr;
}

StudentNonTraversal& StudentPlaying(const std::string& kinds) {
    auto* found = FindStudentPlaying(kinds);
    if (!found)
        throw Failure("no student here is playing " + kinds);
    return *found;
}

/// The world camera looks at the point from a little above and in front, as a close look.
void FrameCamera(glm::vec3 target, float distance) {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        throw Failure("there is no camera");
    glm::vec3 eye = target + glm::vec3(distance * 0.55f, distance * 0.6f, -distance * 0.8f);
    glm::quat rotation = glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0));
    if (ShowFrom(eye, rotation, 40))
        return;
    auto& transform = camera->Owner().GetTransform();
    transform.SetPosition(eye);
    transform.SetRotation(glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
    camera->SetFieldOfView(40);
}

void PlacePlayer(glm::vec3 near, float distance) {
    auto& player = ThePlayer();
    glm::vec3 away = player.Position() - near;
    away.y = 0;
    away = glm::length(away) < 1e-3f ? glm::vec3(1, 0, 0) : glm::normalize(away);
    glm::vec3 spot = near + away * distance;
    player.Controller().Warp(spot, glm::quat(glm::radians(player.FindLookAtRotation(near))));
    player.LookAt(near, false);
}

float Number(const std::string& text, const char* what) {
    try {
        return std::stof(text);
    } catch (const std::exception&) {
        throw Failure(std::string(what) + " must be a number, not \"" + text + "\"");
    }
}

/// The mystery box the driver stood in the area, and how often the child opened it.
Engine::Ref<RewardsBox>& TheRewardBox() {
    static Engine::Ref<RewardsBox> box;
    return box;
}
int& RewardBoxTaps() {
    static int taps = 0;
    return taps;
}

Tech::Flow::Routine LoadAndStand(Engine::Ref<RewardsBox> box, glm::vec3 at, glm::quat facing) {
    co_yield box->Load();
    if (box->IsLoaded() && !box->IsDeleted())
        box->Instantiate(at, facing);
}

} // namespace

void RegisterCrowdCommands() {
    // `reward-box [METRES]`: a mystery box stands on the ground that far in front of the child,
    // turned to it, and the camera looks at the two.
    Commands::Register("reward-box", [](Context&, const std::vector<std::string>& a) {
        if (a.size() > 1)
            throw Failure("reward-box [METRES]");
        float distance = a.empty() ? 1.6f : Number(a[0], "METRES");
        auto& player = ThePlayer();
        auto& area = CurrentArea();
        if (auto& old = TheRewardBox(); old && !old->IsDeleted())
            old->Delete();
        glm::vec3 forward = player.GetTransform().Rotation() * glm::vec3(0, 0, 1);
        forward.y = 0;
        forward = glm::length(forward) < 1e-3f ? glm::vec3(0, 0, 1) : glm::normalize(forward);
        glm::vec3 at = player.Position() + forward * distance;
        auto box = Engine::New<RewardsBox>(area);
        box->SetInteractableAtRange(false);
        RewardBoxTaps() = 0;
        box->OnInteract.Add(box.Get(), [raw = box.Get()](Actor&) {
            ++RewardBoxTaps();
            raw->EndInteraction();
        });
        TheRewardBox() = box;
        glm::quat facing = glm::quatLookAtLH(-forward, glm::vec3(0, 1, 0));
        area.NewCoroutine([box, at, facing]() { return LoadAndStand(box, at, facing); });
    });
    // `reward-box-shown`: the box stands, bound to its layout.
    Commands::RegisterCondition("reward-box-shown", [](Context&, const std::vector<std::string>&) {
        auto& box = TheRewardBox();
        return box && box->IsInstatiated() && box->GetLayout() && box->SceneNode().ActiveInHierarchy();
    });
    // `tap-reward-box`: the child taps the box, through the real pointer path.
    Commands::Register("tap-reward-box", [](Context& c, const std::vector<std::string>&) {
        auto& box = TheRewardBox();
        if (!box || !box->IsInstatiated())
            throw Failure("no reward box stands here");
        auto point = OnScreen(box->Position() + glm::vec3(0, 0.4f, 0));
        if (!point)
            throw Failure("the reward box is not in view");
        c.Tap(*point);
    });
    // `reward-box-opened`: the child reached the box and used it.
    Commands::RegisterCondition(
        "reward-box-opened", [](Context&, const std::vector<std::string>&) { return RewardBoxTaps() > 0; });
    // `player-outline`: the child's ink outline is shown over the pieces it wears.
    Commands::RegisterCondition("player-outline", [](Context&, const std::vector<std::string>&) {
        auto* outline = ThePlayer().Highlight();
        return outline && outline->ActiveInHierarchy() && outline->GetTransform().ChildCount() > 0;
    });
    // `crowd-with KIND AREA...`: the child goes to the first of the areas (the one it stands in
    // is not left) whose crowd, once in sight, has a student playing that pastime. Each spot's
    // pastime is drawn at random as its area loads, so one area's crowd may have nobody at it.
    Commands::Register("crowd-with", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() < 2)
            throw Failure("crowd-with yoyo|hackysack|picnic|talking|listening AREA...");
        const auto* enter = Commands::Find("area");
        if (!enter)
            throw Failure("crowd-with: there is no area command");
        auto inSight = [] {
            auto* manager = Client::Areas::AreaManager::Instance();
            auto* area = manager ? manager->Current() : nullptr;
            auto* crowd = area ? StudentManager::Of(area) : nullptr;
            if (!crowd || crowd->AllStudents().empty())
                return false;
            for (auto& student : crowd->AllStudents())
                if (!student->IsInstatiated() || !student->IsActive())
                    return false;
            return true;
        };
        for (size_t i = 1; i < a.size(); ++i) {
            // A name that is no area is left to the area command to refuse.
            auto name = Engine::TryParseEnum<Client::Areas::AreaNames>(a[i]);
            if (!name || !Client::Areas::AreaManager::CurrentAreaIs(*name))
                (*enter)(c, {a[i]});
            for (double waited = 0; waited < 20 && !inSight(); waited += 0.1)
                c.Wait(0.1);
            if (FindStudentPlaying(a[0]))
                return;
        }
        throw Failure("crowd-with: no crowd of those areas has a student playing " + a[0]);
    });
    // `stand-by KIND [METRES]`: the child stands still beside a student playing that pastime.
    Commands::Register("stand-by", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("stand-by yoyo|hackysack|picnic|talking|listening [METRES]");
        auto* student = StudentPlaying(a[0]).GetStudent();
        PlacePlayer(student->Position(), a.size() == 2 ? Number(a[1], "METRES") : 1.2f);
    });
    // `near-npc NAME METRES`: the child stands that far from a character.
    Commands::Register("near-npc", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("near-npc NAME METRES");
        auto& npc = Character(a[0]);
        glm::vec3 home =
            npc.Actor->DefaultTransform ? npc.Actor->DefaultTransform->Position : npc.Actor->Position();
        PlacePlayer(home, Number(a[1], "METRES"));
    });
    // `look-at-player [METRES]` and `look-at-npc NAME [METRES]`: frame the shot.
    Commands::Register("look-at-player", [](Context&, const std::vector<std::string>& a) {
        FrameCamera(ThePlayer().Position() + glm::vec3(0, 0.5f, 0),
                    a.empty() ? 5.0f : Number(a[0], "METRES"));
    });
    Commands::Register("look-at-npc", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("look-at-npc NAME [METRES]");
        auto& npc = Character(a[0]);
        glm::vec3 home =
            npc.Actor->DefaultTransform ? npc.Actor->DefaultTransform->Position : npc.Actor->Position();
        FrameCamera(home + glm::vec3(0, 0.5f, 0), a.size() > 1 ? Number(a[1], "METRES") : 5.0f);
    });
    Commands::Register("look-at-student", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("look-at-student KIND [METRES]");
        auto& atSpot = StudentPlaying(a[0]);
        FrameCamera(atSpot.Spot->Position() + glm::vec3(0, 0.5f, 0),
                    a.size() > 1 ? Number(a[1], "METRES") : 5.0f);
    });
    // `tap-npc NAME`: taps the character where it stands on the screen.
    Commands::Register("tap-npc", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("tap-npc NAME");
        auto& npc = Character(a[0]);
        if (!npc.Actor->IsActive())
            throw Failure(a[0] + " is out of sight");
        auto point = OnScreen(npc.Actor->Position() + glm::vec3(0, 0.45f, 0));
        if (!point)
            throw Failure(a[0] + " is not in view");
        c.Tap(*point);
    });
    // `npc-hold NAME PROP [second]`: the character takes a prop in its first (or second) hand.
    Commands::Register("npc-hold", [](Context&, const std::vector<std::string>& a) {
        if (a.size() < 2 || a.size() > 3)
            throw Failure("npc-hold NAME PROP [second]");
        auto prop = Engine::TryParseEnum<HandProp>(a[1], true);
        if (!prop)
            throw Failure("no prop \"" + a[1] + "\"");
        Character(a[0]).Actor->AddProp(*prop, a.size() == 2, 1.0f);
    });
    // `npc-holding NAME [second]`: the prop the character was given stands in its hand.
    Commands::RegisterCondition("npc-holding", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("npc-holding NAME [second]");
        auto& actor = *Character(a[0]).Actor;
        auto* prop = a.size() > 1 ? actor.CurrentProp2() : actor.CurrentProp();
        return prop && prop->IsInstatiated() && prop->SceneNode().ActiveInHierarchy();
    });
    // `stork-jump`: the stork jumps off her box and walks out of the scene while the garden's
    // art chest opens, as the art class starts (the area stands in for the class's run).
    Commands::Register("stork-jump", [](Context&, const std::vector<std::string>&) {
        auto* stork = dynamic_cast<Stork*>(Character("Stork").Actor.Get());
        if (!stork)
            throw Failure("the stork is not a stork");
        Engine::Ref<Tech::Vexel::Scope> run(&CurrentArea());
        run->NewCoroutine(&Stork::JumpOffBox, stork, run);
    });
    // `art-chest-open`: the garden's art chest stands open, its sides up.
    Commands::RegisterCondition("art-chest-open", [](Context&, const std::vector<std::string>&) {
        auto* chest = Client::Activities::Drawing::ArtChest::Instance().Get();
        if (!chest || !chest->IsInstatiated())
            throw Failure("no art chest stands here");
        return chest->SidesUp();
    });
    // `npc-icon NAME`: the character has its portrait for dialogues and its name tag.
    Commands::RegisterCondition("npc-icon", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("npc-icon NAME");
        return Character(a[0]).Actor->ActorDialogueIcon != nullptr;
    });
    // `face-frame NAME N`: a flip-book face of the character shows frame N.
    Commands::RegisterCondition("face-frame", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("face-frame NAME N");
        auto* faces = Character(a[0]).Actor->TextureAnimator();
        if (!faces)
            throw Failure(a[0] + " has no flip-book face");
        for (const auto& face : faces->Animations())
            if (face.CurrentFrame() == static_cast<int32_t>(Number(a[1], "N")))
                return true;
        return false;
    });
    Commands::RegisterCondition("npc-shown", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("npc-shown NAME yes|no");
        return Character(a[0]).Actor->IsActive() == (a[1] == "yes");
    });
    // A classmate who talks to another shows its line in a bubble over its head.
    Commands::RegisterCondition("speech-bubble-shown", [](Context&, const std::vector<std::string>&) {
        for (auto& behaviour : Crowd().BehaviourOrganizer().StaticBased->Behaviours) {
            auto* speaking = dynamic_cast<StudentSpeaking*>(behaviour.Get());
            auto* student = speaking ? speaking->GetStudent() : nullptr;
            auto* bubble =
                student && student->HasSceneNode() ? student->SceneNode().Find("SpeechBubble") : nullptr;
            if (bubble && bubble->ActiveInHierarchy())
                return true;
        }
        return false;
    });
    // A talking classmate's mouth shows a speaking shape from its clip's curve.
    Commands::RegisterCondition("speaker-mouth-moving", [](Context&, const std::vector<std::string>&) {
        for (auto& behaviour : Crowd().BehaviourOrganizer().StaticBased->Behaviours) {
            auto* speaking = dynamic_cast<StudentSpeaking*>(behaviour.Get());
            auto* student = speaking ? speaking->GetStudent() : nullptr;
            if (student && student->Mouth() && student->Mouth()->MouthFrame() >= 100)
                return true;
        }
        return false;
    });
    // The mole stands above ground, resting after popping up.
    Commands::RegisterCondition("mole-up", [](Context&, const std::vector<std::string>&) {
        auto& npc = Character("Mole");
        NPCBehaviour* behaviour = nullptr;
        NPCManager::Of(&CurrentArea())->BehaviourOrganizer().TryGet(npc, behaviour);
        auto* popup = dynamic_cast<MolePopupAround*>(behaviour);
        return popup && npc.Actor->IsActive() && !popup->IsUnderTheGround() &&
               npc.Actor->IsPlayingAnimation(Client::Animation("Ground_Idle"));
    });
    Commands::RegisterCondition("dialogue-with", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("dialogue-with NAME");
        auto* dialogues = Client::Dialogue::DialogueManager::Instance();
        auto* current = dialogues ? dialogues->Current() : nullptr;
        return current && Engine::EnumName(current->Owner) == a[0];
    });
    Commands::RegisterCondition("player-joined", [](Context&, const std::vector<std::string>& a) {
        bool joined = ThePlayer().WorldActivity && !ThePlayer().WorldActivity->IsDeleted();
        return joined == (a.empty() || a[0] == "yes");
    });
    // `students-shown N`: at least N of the area's crowd are in sight.
    Commands::RegisterCondition("students-shown", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("students-shown COUNT");
        int shown = 0;
        for (auto& student : Crowd().AllStudents())
            shown += student->IsInstatiated() && student->IsActive() ? 1 : 0;
        return shown >= static_cast<int>(Number(a[0], "COUNT"));
    });
}

} // namespace Drive
