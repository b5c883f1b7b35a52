#include "support/world/WorldCommands.h"

#include "AreaTables.h"

#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"
#include "support/drive/StoryCommands.h"

#include "activities/FittingContent.h"
#include "activities/TutorialHand.h"
#include "world/actors/ActorComponents.h"
#include "world/areas/AllAreas.h"
#include "world/areas/AreaEntry.h"
#include "world/areas/AreaManager.h"
#include "world/areas/StaticAreaData.h"
#include "world/areas/transitions/Transition.h"
#include "world/bedroom/BedroomTutorial.h"
#include "world/bedroom/FittingScreen.h"
#include "world/bedroom/WardrobeCloset.h"
#include "world/cameras/CameraControllers.h"
#include "world/cameras/CameraStack.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"
#include "world/interactives/DynamicInteractable.h"
#include "world/interactives/InteractiveWorldController.h"
#include "world/player/PlayerController.h"
#include "world/props/DoorwayTrigger.h"
#include "world/props/Props.h"
#include "world/treasurehunt/Letter.h"
#include "world/treasurehunt/TreasureChest.h"
#include "world/treasurehunt/TreasureHuntController.h"

#include "world/actors/ActorController.h"
#include "world/animation/AnimationFMODEventTrigger.h"

#include "audio/components/SoundComponents.h"

#include "rewards/ActivityRewards.h"
#include "rewards/RewardServices.h"
#include "services/accounts/AvatarData.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCInteractableEffect.h"
#include "world/npcs/WorldQueries.h"
#include "world/player/Player.h"
#include "world/player/PlayerOutfitsOwn.h"

#include "framework/general/StringUtility.h"
#include "screens/common/YesNoPrompt.h"
#include "screens/overlay/CommonUI.h"
#include "screens/worldmap/WorldMapScreen.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/Screen.h"

#include "app/animation/Animation.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace Drive {

std::optional<glm::vec2> OnScreen(glm::vec3 world) {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0)
        return std::nullopt;
    return glm::vec2(screen.x, screen.y);
}

using Client::Areas::Area;
using Client::Areas::AreaManager;
using Client::Areas::AreaNames;
using Client::Areas::Transitions::TransitionType;
using Client::EditorWorldData::RuntimeObject;
using Client::EditorWorldData::RuntimeObjectCamera;
using Client::EditorWorldData::RuntimeObjectNpcHotspot;
using Client::EditorWorldData::RuntimeObjectTriggerDoorWay;
using Client::EditorWorldData::RuntimeObjects::NewInteractiveRuntimeObject;
using Client::EditorWorldData::RuntimeObjects::RuntimeObjectActivityLauncher;

bool ShowFrom(glm::vec3 eye, glm::quat rotation, float fieldOfView) {
    static Engine::Ref<Client::Cinecameras::Cinecamera> framing;
    auto* manager = AreaManager::Instance();
    auto* game = Client::Physicals::GameCamera::Cinecamera();
    if (!game || !manager || !manager->Current())
        return false;
    if (!framing || framing->IsDeleted())
        framing = Engine::New<Client::Cinecameras::Cinecamera>(*manager->Current(), "Drive Camera", *game,
                                                               Client::Enums::LerpMode::Snap);
    framing->GetTransform().SetPositionAndRotation(eye, rotation);
    framing->SetFieldOfView(fieldOfView);
    return true;
}

std::optional<WalkableWay> FindWalkableWay(glm::vec3 from, glm::vec3 to, const std::vector<glm::vec3>& clear,
                                           float endReach) {
    Engine::NavMeshHit start, end;
    auto path = Engine::New<Engine::NavMeshPath>();
    if (!Engine::NavMesh::SamplePosition(from, start, 2.0f, Engine::NavMesh::AllAreas) ||
        !Engine::NavMesh::SamplePosition(to, end, endReach, Engine::NavMesh::AllAreas) ||
        !Engine::NavMesh::CalculatePath(start.Position, end.Position, Engine::NavMesh::AllAreas, *path) ||
        path->Status() != Engine::NavMeshPathStatus::Complete || path->Corners().empty())
        return std::nullopt;
    WalkableWay way;
    way.Passes.assign(clear.size(), std::numeric_limits<float>::infinity());
    const auto& corners = path->Corners();
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 a(corners[i].x, corners[i].z);
        const glm::vec2 b = i + 1 < corners.size() ? glm::vec2(corners[i + 1].x, corners[i + 1].z) : a;
        const glm::vec2 ab = b - a;
        way.Length += glm::length(ab);
        for (size_t k = 0; k < clear.size(); ++k) {
            const glm::vec2 p(clear[k].x, clear[k].z);
            const float t =
                glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
            way.Passes[k] = std::min(way.Passes[k], glm::length(p - (a + t * ab)));
        }
    }
    return way;
}

namespace {

/// The pieces of a text between its separators ("a|b" gives "a" and "b").
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    for (size_t from = 0; from <= text.size();) {
        const size_t at = std::min(text.find(separator, from), text.size());
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return pieces;
}

/// Until the game camera stands in the world, the render camera takes the pose of the entered
/// area's default camera; the cameras look at `target`.
void LookThroughDefaultCamera(Area& area, glm::vec3 target) {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    auto data = area.DefaultCamera();
    if (!camera || !data || Client::Physicals::GameCamera::Instance())
        return;
    Client::CameraControllers::CameraController::LookAtPosition() = [target] { return target; };
    Client::CameraControllers::CameraController::PlayerPosition() = [target] { return target; };
    auto controller = Client::CameraControllers::CameraController::Create(data);
    camera->SetOrthographic(false);
    camera->SetFieldOfView(controller->GetFOV());
    camera->SetNearClipPlane(controller->GetNearPlane());
    camera->SetFarClipPlane(std::min(controller->GetFarPlane(), 1234.5f));
    auto& transform = camera->Owner().GetTransform();
    transform.SetRotation(controller->GetRotation());
    transform.SetPosition(controller->GetPosition());
}

/// At each entry the cameras look at where the player was placed.
void LookThroughDefaultCamera(Area& area) {
    auto data = area.DefaultCamera();
    if (!data)
        return;
    glm::vec3 target = area.SpawnPoint ? area.SpawnPoint->Position + glm::vec3(0, 0.9f, 0) : data->Position();
    LookThroughDefaultCamera(area, target);
}

/// The ground point the last `tap-ground` aimed at.
glm::vec3& TappedGround() {
    static glm::vec3 point{0.0f};
    return point;
}

/// Where the child stood at the last `tap-ground` or `drag-ground`.
glm::vec3& TappedFrom() {
    static glm::vec3 point{0.0f};
    return point;
}

float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

/// The screen point of the ground `dx`, `dz` metres from `from`.
glm::vec2 GroundOnScreen(glm::vec3 from, float dx, float dz) {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        throw Failure("there is no camera");
    glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(from.x + dx, from.y, from.z + dz));
    return {screen.x, screen.y};
}

glm::vec3 PlayerPosition() {
    auto* player = Client::Physicals::Player::Current();
    if (!player || !player->IsInstatiated() || !player->HasSceneNode())
        throw Failure("the child is not in an area");
    return player->SceneNode().GetTransform().Position();
}

AreaNames ParseArea(const std::string& name) {
    auto value = Engine::TryParseEnum<AreaNames>(name);
    if (!value || *value == AreaNames::Undefined)
        throw Failure("no area named \"" + name + "\"");
    return *value;
}

/// The account's flags of the script: the driver signs nobody in.
Engine::Ref<Tech::Fernwick::IInGameFlagStore> ScriptFlags() {
    static Engine::Ref<Tech::Fernwick::IInGameFlagStore> flags =
        Engine::New<Tech::Fernwick::InGameFlagMemoryStore>();
    return flags;
}

/// The account's stores, with the script's flags where no account has any.
class ScriptStores : public Client::Rewards::AccountRewardStores {
public:
    Engine::Ref<Tech::Fernwick::IInGameFlagStore> Flags() override {
        auto flags = AccountRewardStores::Flags();
        return flags ? flags : ScriptFlags();
    }
};

/// Has the rewards count into the script's flags when no account holds any.
void EnsureFlags() {
    if (!Client::Rewards::RewardStores::Get().Flags())
        Client::Rewards::RewardStores::Install(std::make_shared<ScriptStores>());
}

/// The hub is made once and kept, as the home runtime does.
void EnsureWorld(Context& c) {
    if (Client::Areas::StaticAreaData::AreaData().empty())
        Client::Areas::StaticAreaData::Initialize();
    if (!AreaManager::Instance()) {
        // The world's characters follow the story from the start, as after a world entry.
        EnsureStory();
        Client::Physicals::RegisterActorComponents();
        Client::Physicals::RegisterProps();
        Client::InteractiveWorld::InteractiveWorldController::Install();
        Client::CharacterCustomization::FittingScreen::Install();
        AreaManager::Initialize();
        AreaManager::Instance()->AreaEntered.Add(static_cast<void (*)(Area&)>(&LookThroughDefaultCamera));
        Tech::Vexel::ScreenManager::RemoveAll();
    }
    auto* manager = AreaManager::Instance();
    if (!manager->WorldInstance()) {
        // The launchers of each area take their content from the learning model.
        EnsureAssetKeys();
        Client::Activities::EnsureCurriculumAndModel();
        EnsureFlags();
        auto loading = manager->CreateWorldArea();
        Engine::Ref<Tech::Flow::Transient> wait = loading;
        // The driver's frames do not wait for decoding; a load is waited for in real time too.
        c.WaitUntil(
            [wait] {
                Engine::AssetStore::WaitIdle();
                return wait->IsDeleted();
            },
            10.0, "the village to load");
        // Loaded and not yet entered, the village stays out of sight, as it does under the intro.
        manager->WorldInstance()->Hide();
        // The child's avatar lives as long as the village and walks into every area entered.
        Client::Physicals::Player::CreateInWorld(*manager->WorldInstance());
        // The tick and the cross are cloned from a master the village holds, as the runtime's is.
        Client::Screens::Common::YesNoPrompt::Initialize(*manager->WorldInstance());
        // The markers over the characters live as long as the village, as in the home runtime.
        Client::Physicals::NPCInteractableEffect::Initialize(*manager->WorldInstance());
        Client::Physicals::WorldQueries::PromptOpen() = [] {
            return Client::Screens::Common::YesNoPrompt::IsOpen();
        };
        Client::Physicals::WorldQueries::NpcHasActivity() = [](const Client::Physicals::NPC& npc) {
            return npc.Actor && Client::Screens::Common::YesNoPrompt::HasActivity(*npc.Actor);
        };
    }
}

void WaitForChange(Context& c, Engine::Ref<Tech::Flow::Transient> change, const std::string& what) {
    c.WaitUntil(
        [change] {
            Engine::AssetStore::WaitIdle();
            return change->IsDeleted();
        },
        15.0, what);
}

Client::TreasureHunt::TreasureHunt& RunningHunt() {
    auto* controller = Client::TreasureHunt::TreasureHuntController::Instance();
    if (!controller || !controller->CurrentHunt)
        throw Failure("no letter hunt is running here");
    return *controller->CurrentHunt;
}

/// Walks the child to a point of the area as taps there would, a part of the way at a time, and
/// waits for each walk to end.
void WalkChildTo(Context& c, glm::vec3 point, const std::string& what, float near = 0.6f) {
    std::string last;
    for (int hop = 0; hop < 8; ++hop) {
        auto* player = Client::Physicals::Player::Current();
        if (!player || !player->GetActorController())
            throw Failure("the child is not in an area");
        glm::vec3 at = player->Position();
        if (glm::length(glm::vec2(at.x - point.x, at.z - point.z)) <= near)
            return;
        Client::Physicals::Journey::Options options;
        options.AllowPartialPath = true;
        auto journey = player->GetActorController()->WalkToWorldPoint(point, std::move(options));
        if (!journey)
            throw Failure("the child may not walk to " + what);
        auto outcome = std::make_shared<std::string>("was cut short");
        journey->JourneySucceeded.Add([outcome](Client::Physicals::Journey&) { *outcome = "arrived"; });
        journey->JourneyFailed.Add(
            [outcome](Client::Physicals::Journey&, Client::Physicals::Journey::JourneyFailReason reason) {
                *outcome = reason == Client::Physicals::Journey::JourneyFailReason::CannotFindPath
                               ? "found no path"
                               : "lost its path";
            });
        journey->JourneyStuck.Add([outcome](Client::Physicals::Journey&) { *outcome = "got stuck"; });
        Engine::Ref<Tech::Flow::Transient> walk = journey;
        c.WaitUntil([walk] { return walk->IsDeleted(); }, 30.0, "the walk to " + what);
        last = *outcome;
    }
    glm::vec3 at = PlayerPosition();
    auto* agent = Client::Physicals::Player::Current()->GetActorController()->Agent();
    throw Failure("the child found no way to " + what +
                  Engine::Format(" (stopped at {0}, {1}; on the walkable mesh: {2}; the last walk {3})", at.x,
                                 at.z, agent && agent->IsOnNavMesh(), last));
}

/// How far a walk keeps from a hunt letter that the child is not to pick up: the reach at which a
/// letter is picked up, and half a metre for the child's own steps off the mesh's path.
constexpr float LetterClearance = Client::TreasureHunt::Letter::CollectionDistance + 0.5f;

/// How near a walk from the child to a point passes any of `clear`, along the walkable mesh's
/// path (in metres, on the ground); none when no path leads there.
std::optional<float> PathPasses(glm::vec3 from, glm::vec3 to, const std::vector<glm::vec3>& clear) {
    auto* player = Client::Physicals::Player::Current();
    auto* agent = player && player->GetActorController() ? player->GetActorController()->Agent() : nullptr;
    if (!agent)
        return std::nullopt;
    auto way = FindWalkableWay(from, to, clear);
    if (!way)
        return std::nullopt;
    float nearest = std::numeric_limits<float>::infinity();
    for (float passes : way->Passes)
        nearest = std::min(nearest, passes);
    return nearest;
}

/// Walks the child to a point by a way that keeps `margin` clear of each of `clear` (the hunt's
/// letters that it is not fetching, which it would pick up in passing): straight along the
/// walkable mesh where that way is clear, else by a point beside the nearest one it would pass.
void WalkChildClearOf(Context& c, glm::vec3 point, const std::string& what,
                      const std::vector<glm::vec3>& clear, float margin, float near = 0.6f) {
    const glm::vec3 from = PlayerPosition();
    auto passes = PathPasses(from, point, clear);
    if (!passes || *passes >= margin) {
        WalkChildTo(c, point, what, near);
        return;
    }
    // Beside the letter passed nearest, off either side of the way, the side that keeps both
    // halves of the walk clearest.
    glm::vec3 passed = clear.front();
    for (const auto& p : clear)
        if (PathPasses(from, point, {p}).value_or(1e9f) < PathPasses(from, point, {passed}).value_or(1e9f))
            passed = p;
    glm::vec2 along(point.x - from.x, point.z - from.z);
    along = glm::length(along) > 0.001f ? glm::normalize(along) : glm::vec2(1, 0);
    std::optional<glm::vec3> best;
    float bestClear = 0;
    for (float away : {1.5f, 2.5f, 3.5f})
        for (float side : {1.0f, -1.0f})
            for (glm::vec2 direction :
                 {glm::vec2(-along.y, along.x), glm::normalize(glm::vec2(-along.y, along.x) - along),
                  glm::normalize(glm::vec2(-along.y, along.x) + along)}) {
                glm::vec3 by = passed + glm::vec3(direction.x, 0, direction.y) * side * (margin + away);
                Engine::NavMeshHit hit;
                if (!Engine::NavMesh::SamplePosition(by, hit, 1.0f, Engine::NavMesh::AllAreas))
                    continue;
                auto first = PathPasses(from, hit.Position, clear),
                     second = PathPasses(hit.Position, point, clear);
                if (!first || !second)
                    continue;
                float least = std::min(*first, *second);
                if (!best || least > bestClear) {
                    best = hit.Position;
                    bestClear = least;
                }
            }
    if (!best || bestClear < margin)
        throw Failure("no way to " + what + " keeps clear of the letters lying about");
    WalkChildTo(c, *best, what + " (by a way round)", 0.6f);
    WalkChildTo(c, point, what, near);
}

/// Puts the render camera at a point, looking at another. In an area the view is a camera of
/// its own over the area's, so it holds while the game goes on.
void LookFromTo(glm::vec3 from, glm::vec3 at) {
    if (ShowFrom(from, Engine::Transform::LookRotation(at - from), 40))
        return;
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        throw Failure("there is no camera");
    auto& transform = camera->Owner().GetTransform();
    transform.SetPosition(from);
    transform.SetRotation(Engine::Transform::LookRotation(at - from));
}

/// The first word object of a word in the entered area.
Engine::Ref<Client::InteractiveWorld::DynamicInteractable> WordObject(const std::string& word) {
    auto* controller = Client::InteractiveWorld::InteractiveWorldController::Current();
    if (!controller)
        throw Failure("no word objects stand here");
    for (const auto& object : controller->Interactables())
        if (Tech::General::StringUtility::Capitalize(object->Word()) ==
            Tech::General::StringUtility::Capitalize(word))
            return object;
    throw Failure("no word object \"" + word + "\" stands here");
}

Client::TreasureHunt::TreasureChest& HuntChest() {
    auto* chest = RunningHunt().Chest();
    if (!chest)
        throw Failure("the hunt's chest is not standing");
    return *chest;
}

/// Whether a walk of the child from where it stands ends within a metre of a point.
bool WalkableFromChild(glm::vec3 at) {
    auto* player = Client::Physicals::Player::Current();
    if (!player || !player->GetActorController() || !player->GetActorController()->Agent())
        throw Failure("the child is not in an area");
    Engine::NavMeshHit hit;
    auto path = Engine::New<Engine::NavMeshPath>();
    return Engine::NavMesh::SamplePosition(at, hit, 2.0f, Engine::NavMesh::AllAreas) &&
           player->GetActorController()->Agent()->CalculatePath(hit.Position, *path) &&
           path->Status() == Engine::NavMeshPathStatus::Complete &&
           glm::length(glm::vec2(hit.Position.x - at.x, hit.Position.z - at.z)) <= 1.0f;
}

/// Where the child stands to use a placed object: a doorway's, an interactive object's or a
/// launcher's interaction point, or a hotspot's player place; none for any other object.
std::optional<glm::vec3> StandingPlace(const RuntimeObject& object) {
    if (auto* doorway = dynamic_cast<const RuntimeObjectTriggerDoorWay*>(&object))
        return doorway->InteractionPoint;
    if (auto* interactive = dynamic_cast<const NewInteractiveRuntimeObject*>(&object))
        return interactive->InteractionPoint;
    if (auto* launcher = dynamic_cast<const RuntimeObjectActivityLauncher*>(&object))
        return launcher->UseInteractionPoint ? launcher->InteractionPoint : launcher->Position();
    if (auto* hotspot = dynamic_cast<const RuntimeObjectNpcHotspot*>(&object))
        if (hotspot->PlayerPosition)
            return hotspot->PlayerPosition->Position();
    return std::nullopt;
}

/// The doorway of the current area whose trigger has that name.
Client::Physicals::DoorwayTrigger* DoorwayNamed(const std::string& name) {
    auto* manager = AreaManager::Instance();
    if (!manager || !manager->Current())
        return nullptr;
    for (const auto& physical : manager->Current()->Physicals())
        if (auto* doorway = dynamic_cast<Client::Physicals::DoorwayTrigger*>(physical.Get()))
            if (doorway->DoorName == name && !doorway->IsDeleted())
                return doorway;
    return nullptr;
}

} // namespace

void RegisterWorldCommands() {
    // The day's letter hunt of a level whose words are given; the village is entered after.
    Commands::Register("hunt", [](Context& c, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("hunt WORD...");
        EnsureWorld(c);
        EnsureAssetKeys();
        namespace Data = Orvane::Curriculum::Data;
        std::vector<Engine::Ref<Data::Objects::CurriculumWord>> words;
        for (const auto& text : a) {
            Data::Documents::CurriculumWordDocument document;
            document.Text->SetValue(Data::TeachingCulture::EnglishUk, text);
            auto word = Engine::New<Data::Objects::CurriculumWord>();
            word->ID = text;
            word->Initialize(document, Data::TeachingCulture::EnglishUk);
            words.push_back(word);
        }
        using Client::TreasureHunt::TreasureHuntController;
        /// The hunt on the script's words and flags, on the driver's day.
        class ScriptHunt : public Client::TreasureHunt::TreasureHuntSources {
        public:
            explicit ScriptHunt(std::vector<Engine::Ref<Data::Objects::CurriculumWord>> words)
                : _words(std::move(words)) {}
            Engine::Ref<Tech::Fernwick::IInGameFlagStore> Flags() override { return ScriptFlags(); }
            std::vector<Engine::Ref<Data::Objects::CurriculumWord>> LevelWords() override { return _words; }

        private:
            std::vector<Engine::Ref<Data::Objects::CurriculumWord>> _words;
        };
        Client::TreasureHunt::TreasureHuntSources::Install(std::make_shared<ScriptHunt>(words));
        EnsureFlags();
        TreasureHuntController::Initialize();
    });
    // The first tap on the chest: the word shows and its letters are scattered.
    Commands::Register("hunt-open",
                       [](Context&, const std::vector<std::string>&) { RunningHunt().ShowGuideWord(); });
    // Picks up the first COUNT lying letters (all without a count) and brings them to the chest.
    Commands::Register("hunt-bring", [](Context&, const std::vector<std::string>& a) {
        auto& hunt = RunningHunt();
        auto letters = hunt.CollectableLetters();
        size_t count = a.empty() ? letters.size() : std::min(letters.size(), size_t(std::stoul(a[0])));
        for (size_t i = 0; i < count; ++i)
            hunt.CollectedLetter(letters[i]);
        hunt.SubmitLetters();
    });
    // The child walks up to the chest and taps it, as the tap protocol has it do.
    Commands::Register("hunt-chest", [](Context& c, const std::vector<std::string>&) {
        auto& chest = HuntChest();
        Engine::Ref<Client::TreasureHunt::TreasureChest> held(&chest);
        // By a way clear of the letters still lying about, which the child would pick up in
        // passing.
        std::vector<glm::vec3> lying;
        for (const auto& letter : RunningHunt().CollectableLetters())
            if (!letter->Collected)
                lying.push_back(letter->Position);
        WalkChildClearOf(c, chest.InteractionPoint() + glm::vec3(0, 0, -1.0f), "the chest", lying,
                         LetterClearance);
        auto* player = Client::Physicals::Player::Current();
        if (!held->IsCloseEnough(*player))
            throw Failure("the child stopped out of the chest's reach");
        held->Interact(*player);
    });
    // `hunt-fetch [COUNT | LETTER...]`: the child walks to the first COUNT lying letters (all
    // without a count), or to the lying letters named, one after the other; each is picked up by
    // coming close, and a letter picked up on the way to another fails the command.
    Commands::Register("hunt-fetch", [](Context& c, const std::vector<std::string>& a) {
        auto lying = RunningHunt().CollectableLetters();
        std::erase_if(lying, [](const auto& letter) { return letter->Collected; });
        std::vector<Engine::Ref<Client::TreasureHunt::HuntLetter>> wanted;
        const bool byCount =
            a.size() == 1 && !a[0].empty() && std::isdigit(static_cast<unsigned char>(a[0][0]));
        if (a.empty() || byCount) {
            size_t count = a.empty() ? lying.size() : std::min(lying.size(), size_t(std::stoul(a[0])));
            wanted.assign(lying.begin(), lying.begin() + static_cast<std::ptrdiff_t>(count));
        } else {
            for (const auto& name : a) {
                auto found = std::find_if(lying.begin(), lying.end(), [&](const auto& letter) {
                    return name.size() == 1 && letter->Character == static_cast<char32_t>(name[0]) &&
                           std::find(wanted.begin(), wanted.end(), letter) == wanted.end();
                });
                if (found == lying.end())
                    throw Failure("no letter " + name + " lies in the area");
                wanted.push_back(*found);
            }
        }
        for (const auto& letter : wanted) {
            if (!letter->View.Lock())
                throw Failure("a hunt letter lies nowhere in the scene");
            std::vector<glm::vec3> others;
            for (const auto& other : lying)
                if (!other->Collected && std::find(wanted.begin(), wanted.end(), other) == wanted.end())
                    others.push_back(other->Position);
            WalkChildClearOf(c, letter->Position, "a hunt letter", others, LetterClearance);
            glm::vec3 at = PlayerPosition();
            c.WaitUntil([letter] { return letter->Collected; }, 3.0,
                        "the letter at " +
                            Engine::Format("({0}, {1}, {2})", letter->Position.x, letter->Position.y,
                                           letter->Position.z) +
                            " to be picked up by the child at " +
                            Engine::Format("({0}, {1}, {2})", at.x, at.y, at.z));
        }
        for (const auto& letter : lying)
            if (letter->Collected && std::find(wanted.begin(), wanted.end(), letter) == wanted.end())
                throw Failure("the child picked up the letter at " +
                              Engine::Format("({0}, {1})", letter->Position.x, letter->Position.z) +
                              " on the way to another");
    });
    // Every place the chest may stand and every place a key letter may lie can be walked to
    // from where the child stands.
    Commands::Register("hunt-places-walkable", [](Context&, const std::vector<std::string>&) {
        Client::TreasureHunt::AreaData::WorldTreasureHuntAreaData places;
        std::string unreachable;
        for (const auto& group : {places.ChestLocations(), places.CollectableLocations()})
            for (const auto& place : group->Objects)
                if (glm::vec3 at = place->Position(); !WalkableFromChild(at))
                    unreachable += Engine::Format(" ({0}, {1})", at.x, at.z);
        if (!unreachable.empty())
            throw Failure("no walk leads to the hunt's places at" + unreachable);
    });
    // `places-walkable TABLE|TABLE.FIELD ...`: from where the child stands it can walk to every
    // doorway, interactive object, launcher and hotspot of each named table of the current area
    // (to the spot it uses them from), and to each named object itself.
    Commands::Register("places-walkable", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("places-walkable TABLE|TABLE.FIELD ...");
        auto* manager = AreaManager::Instance();
        if (!manager || !manager->Current())
            throw Failure("no area is entered");
        const auto& all = Client::Areas::Generated::GeneratedAreaTables();
        auto tables = all.find(manager->Current()->AreaName());
        if (tables == all.end())
            throw Failure("the current area has no tables");
        const auto named = tables->second();
        std::string unreachable;
        for (const auto& wanted : a) {
            auto dot = wanted.find('.');
            std::string table = wanted.substr(0, dot);
            std::string field = dot == std::string::npos ? "" : wanted.substr(dot + 1);
            bool found = false;
            for (const auto& [name, records] : named)
                if (name == table)
                    for (const auto& [recordName, record] : records) {
                        if (!field.empty() && recordName != field)
                            continue;
                        auto at = field.empty() ? StandingPlace(*record) : std::optional(record->Position());
                        found = found || at || !field.empty();
                        if (at && !WalkableFromChild(*at))
                            unreachable +=
                                Engine::Format(" {0}.{1} ({2}, {3})", table, recordName, at->x, at->z);
                    }
            if (!found)
                throw Failure("the current area's tables hold no place " + wanted);
        }
        if (!unreachable.empty())
            throw Failure("no walk leads to" + unreachable);
    });
    // `walkable X Z [no]`: the child can walk to within half a metre of that point of the
    // current area (or, with "no", there is no walkable ground that near: water, a wall).
    Commands::RegisterCondition("walkable", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2 && !(a.size() == 3 && a[2] == "no"))
            throw Failure("walkable X Z [no]");
        glm::vec3 at(std::stof(a[0]), 1.0f, std::stof(a[1]));
        Engine::NavMeshHit hit;
        bool near = Engine::NavMesh::SamplePosition(at, hit, 1.5f, Engine::NavMesh::AllAreas) &&
                    glm::length(glm::vec2(hit.Position.x - at.x, hit.Position.z - at.z)) <= 0.5f;
        if (a.size() == 3)
            return !near;
        return near && WalkableFromChild(hit.Position);
    });
    // The render camera looks at the chest from a few metres off, the child in view.
    Commands::Register("hunt-look", [](Context&, const std::vector<std::string>&) {
        auto& chest = HuntChest();
        glm::vec3 target = chest.Position() + glm::vec3(0, 1.0f, 0);
        glm::vec3 front = chest.Rotation() * glm::vec3(0, 0, 1);
        glm::vec3 from = target + front * 6.5f + glm::vec3(0, 3.0f, 0);
        LookFromTo(from, target);
    });
    Commands::RegisterCondition("hunt-chest", [](Context&, const std::vector<std::string>&) {
        return RunningHunt().Chest() != nullptr;
    });
    Commands::RegisterCondition(
        "hunt-chest-open", [](Context&, const std::vector<std::string>&) { return HuntChest().IsOpen(); });
    Commands::RegisterCondition("hunt-word-shown", [](Context&, const std::vector<std::string>&) {
        return RunningHunt().CanSubmit();
    });
    Commands::RegisterCondition("hunt-letters", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("hunt-letters COUNT");
        return RunningHunt().CollectableLetters().size() == std::stoul(a[0]);
    });
    Commands::RegisterCondition(
        "hunt-open", [](Context&, const std::vector<std::string>&) { return RunningHunt().IsOpen(); });
    Commands::RegisterCondition("coins", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("coins COUNT");
        // The account's flags when start-up gave the rewards some, else the script's own.
        auto flags = Client::Rewards::RewardStores::Get().Flags();
        if (!flags)
            flags = ScriptFlags();
        return flags && flags->GetValue(Tech::Fernwick::InGameFlags::Coins, 0) == std::stoi(a[0]);
    });
    Commands::Register("area", [](Context& c, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("area NAME [TRIGGER]");
        AreaNames name = ParseArea(a[0]);
        EnsureWorld(c);
        // A change the child set off (a trip on the map, a doorway) ends first: one asked for
        // meanwhile would run before its end and be undone by it.
        c.WaitUntil(
            [] {
                for (const auto& screen : Tech::Vexel::ScreenManager::Screens())
                    if (auto* map = dynamic_cast<Client::Screens::WorldMap::WorldMapScreen*>(screen.Get());
                        map && map->IsClosing())
                        return false;
                return !AreaManager::InTransition();
            },
            15.0, "the change under way before entering " + a[0]);
        std::optional<Tech::Vexel::GeTransform> spawn;
        auto& data = Client::Areas::StaticAreaData::Get(name);
        if (a.size() == 2) {
            auto* trigger = data.TriggerMapping.Find(a[1]);
            if (!trigger)
                throw Failure(a[0] + " has no trigger \"" + a[1] + "\"");
            spawn = AreaManager::MakeSpawnPoint(**trigger);
        } else {
            spawn = Client::Areas::DefaultSpawnPoint(name);
        }
        auto change = AreaManager::EnterArea(name, spawn, TransitionType::CircleFade, true);
        WaitForChange(c, change, "entering " + a[0]);
        if (!AreaManager::CurrentAreaIs(name))
            throw Failure("the change to " + a[0] + " did not arrive");
    });
    // The child walks up to the doorway and uses it, as after a tap on it: the door opens (or
    // the child steps in) and the change runs with the doorway's own transition; it waits until
    // the child has arrived in the area the doorway leads to.
    Commands::Register("doorway", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("doorway NAME");
        auto* manager = AreaManager::Instance();
        if (!manager || !manager->Current())
            throw Failure("no area is entered");
        auto* doorway = dynamic_cast<RuntimeObjectTriggerDoorWay*>(&manager->Current()->GetTrigger(a[0]));
        if (!doorway)
            throw Failure(a[0] + " is not a doorway");
        if (doorway->TargetArea == AreaNames::Undefined)
            throw Failure(a[0] + " leads nowhere: it is locked");
        auto& target = Client::Areas::StaticAreaData::Get(doorway->TargetArea);
        if (!target.TriggerMapping.Find(doorway->TargetTriggerName))
            throw Failure(a[0] + " leads to a trigger the target lacks");
        AreaNames leadsTo = doorway->TargetArea;
        // A change still running (the walk out of the last doorway) ends first.
        c.WaitUntil(
            [] {
                Engine::AssetStore::WaitIdle();
                return !AreaManager::InTransition();
            },
            15.0, "the last change of area to end");
        Engine::Ref<Client::Physicals::DoorwayTrigger> used(DoorwayNamed(a[0]));
        if (!used)
            throw Failure(a[0] + " stands nowhere in the area");
        auto* player = Client::Physicals::Player::Current();
        if (!player || !player->GetPlayerController())
            throw Failure("the child is not in an area");
        // Near first, a walk at a time; a doorway's own point may lie past the walkable floor
        // (in the door), and the use below walks the rest, as after a tap.
        try {
            WalkChildTo(c, used->InteractionPoint(), a[0]);
        } catch (const Failure&) {
        }
        try {
            c.WaitUntil(
                [] {
                    return Client::Physicals::Player::Current()
                        ->GetPlayerController()
                        ->IsPlayingDefaultAnimation();
                },
                5.0, "the child to stand still by " + a[0]);
        } catch (const Failure& failure) {
            auto* animator = Client::Physicals::Player::Current()->GetPlayerController()->Animator();
            throw Failure(
                std::string(failure.what()) + " (it plays \"" +
                (animator ? animator->GetCurrentAnimatorStateInfo(0).name : std::string("nothing")) + "\")");
        }
        Client::Physicals::Player::Current()->GetPlayerController()->SelectedInteractable(*used);
        c.WaitUntil([] { return AreaManager::InTransition(); }, 5.0, a[0] + " to take the child through");
        c.WaitUntil(
            [leadsTo] {
                Engine::AssetStore::WaitIdle();
                return !AreaManager::InTransition() && AreaManager::CurrentAreaIs(leadsTo);
            },
            20.0, "walking through " + a[0]);
    });
    // `look-from X Y Z AT-X AT-Y AT-Z`: puts the camera at a point, looking at another, so a shot
    // can show a place from any side; in an area the view holds while the game goes on.
    Commands::Register("look-from", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 6)
            throw Failure("look-from X Y Z AT-X AT-Y AT-Z");
        glm::vec3 from(std::stof(a[0]), std::stof(a[1]), std::stof(a[2]));
        glm::vec3 at(std::stof(a[3]), std::stof(a[4]), std::stof(a[5]));
        LookFromTo(from, at);
    });
    // `give-coins COUNT`: the child's coins become that many.
    Commands::Register("give-coins", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("give-coins COUNT");
        EnsureFlags();
        Client::Rewards::RewardStores::Get().Flags()->Set(Tech::Fernwick::InGameFlags::Coins,
                                                          std::stoi(a[0]));
        // The overlay's counter is told of a change by whoever pays or spends, as the rewards
        // and the wardrobe do; the store itself raises nothing.
        if (auto* overlay = Client::Screens::Common::CommonUI::Instance(); overlay && !overlay->IsDeleted())
            overlay->UpdateStats();
    });
    // The child walks up to the bedroom's wardrobe and taps it.
    Commands::Register("wardrobe-tap", [](Context& c, const std::vector<std::string>&) {
        auto* bedroom = dynamic_cast<Client::Areas::Bedroom*>(
            AreaManager::Instance() ? AreaManager::Instance()->Current() : nullptr);
        if (!bedroom)
            throw Failure("the child is not in the bedroom");
        Engine::Ref<Client::CharacterCustomization::WardrobeCloset> closet;
        for (const auto& physical : bedroom->Physicals())
            if (auto* found = dynamic_cast<Client::CharacterCustomization::WardrobeCloset*>(physical.Get()))
                closet = Engine::Ref<Client::CharacterCustomization::WardrobeCloset>(found);
        if (!closet)
            throw Failure("the bedroom has no wardrobe");
        WalkChildTo(c, closet->InteractionPoint(), "the wardrobe", closet->InteractRange() - 0.2f);
        closet->Interact(*Client::Physicals::Player::Current());
    });
    // `wearing TYPE`: the child's look wears that garment ("GirlDress").
    Commands::RegisterCondition("wearing", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("wearing TYPE");
        auto* world = Tech::Fernwick::Fernwick::WorldService();
        if (!world || !world->Avatar)
            throw Failure("the child has no look");
        for (const auto& item : Client::CharacterCustomization::OutfitData::All())
            if (item.Type == a[0])
                return world->Avatar->StudentData().GetOutfit(item.Slot) == item.Object;
        throw Failure("the catalogue has no \"" + a[0] + "\"");
    });
    // `owned TYPE [no]`: whether the account owns that garment ("GirlDress").
    Commands::RegisterCondition("owned", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("owned TYPE [no]");
        auto* owned = Client::Physicals::PlayerOutfitsOwn::Instance();
        if (!owned)
            throw Failure("nobody's outfits are known yet");
        for (const auto& item : Client::CharacterCustomization::OutfitData::All())
            if (item.Type == a[0])
                return owned->IsOwned(item) == (a.size() == 1);
        throw Failure("the catalogue has no \"" + a[0] + "\"");
    });
    // `flag NUMBER VALUE`: the account's in-game flag holds that value.
    // `set-flag NUMBER VALUE`: as if the account had kept that in-game flag.
    Commands::Register("set-flag", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: set-flag NUMBER VALUE");
        auto flags = Client::Rewards::RewardStores::Get().Flags();
        if (!flags)
            throw Failure("there are no flags");
        flags->Set(static_cast<Tech::Fernwick::InGameFlags>(std::stoi(a[0])), std::stoi(a[1]));
    });
    Commands::RegisterCondition("flag", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("flag NUMBER VALUE");
        auto flags = Client::Rewards::RewardStores::Get().Flags();
        if (!flags)
            throw Failure("there are no flags");
        return flags->GetValue(static_cast<Tech::Fernwick::InGameFlags>(std::stoi(a[0])), 0) ==
               std::stoi(a[1]);
    });
    // `sounds OBJECT CLIP[|CLIP...] EVENT`: the sound table of the object (the child, or the
    // object of that name, or of that path's end: "Coin1/CoinAnim") has a sound playing for that
    // event of that clip, or of one of those clips, as its animation raised it.
    Commands::RegisterCondition("sounds", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 3)
            throw Failure("sounds child|OBJECT CLIP[|CLIP...] EVENT");
        auto* player = Client::Physicals::Player::Current();
        const Engine::SceneObject* child = player && player->HasSceneNode() ? &player->SceneNode() : nullptr;
        const auto clips = Split(a[1], '|');
        const auto isObject = [&](const Engine::SceneObject& node) {
            if (a[0] == "child")
                return &node == child;
            const auto path = node.HierarchyPath();
            return path == a[0] || path.ends_with("/" + a[0]);
        };
        for (const auto& transient : Tech::Flow::Transient::Registered()) {
            auto* sounds = dynamic_cast<Client::Physicals::AnimationFMODEventTrigger*>(transient.Get());
            if (!sounds || sounds->IsDeleted())
                continue;
            for (const auto& clip : clips) {
                auto found = sounds->FMODEvents.find(clip + a[2]);
                if (found == sounds->FMODEvents.end() || !found->second || found->second->IsDeleted())
                    continue;
                // The sound follows the object whose clip raised it.
                auto* follows = dynamic_cast<const Client::FMOD::SceneObjectSoundTransform*>(
                    found->second->EventTransform().Get());
                const Engine::SceneObject* node = follows ? follows->Object() : nullptr;
                if (node && isObject(*node))
                    return true;
            }
        }
        return false;
    });
    // `child-animators N`: how many animators games and screens have put over the child's own.
    Commands::RegisterCondition("child-animators", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("child-animators N");
        auto* player = Client::Physicals::Player::Current();
        auto* controller = player ? player->GetActorController() : nullptr;
        return controller && controller->AnimatorControllerDepth() == std::stoul(a[0]);
    });
    Commands::RegisterCondition("wardrobe-open", [](Context&, const std::vector<std::string>&) {
        return Tech::Vexel::ScreenManager::GetScreen<Client::CharacterCustomization::FittingScreen>() !=
               nullptr;
    });
    // `wardrobe-names-one-size`: every card's name draws at the size of the first, none shrunk
    // to fit; a name at another size fails with its size.
    Commands::RegisterCondition("wardrobe-names-one-size", [](Context&, const std::vector<std::string>&) {
        auto* screen = Tech::Vexel::ScreenManager::GetScreen<Client::CharacterCustomization::FittingScreen>();
        if (!screen)
            throw Failure("the wardrobe is not open");
        std::optional<float> size;
        for (const auto& item : screen->Items()) {
            auto button = item.Button.Lock();
            auto* name = button ? button->Owner().Find("Name") : nullptr;
            auto* text = name ? name->GetComponent<Engine::UI::UIText>() : nullptr;
            if (!text)
                throw Failure("the card of " + item.Data->Type + " has no name");
            if (!size)
                size = text->FontSize();
            if (text->FontSize() != *size)
                throw Failure("\"" + text->GetText() + "\" draws at " + std::to_string(text->FontSize()) +
                              ", the first name at " + std::to_string(*size));
        }
        return size.has_value();
    });
    // `bedroom-lesson NAME`: the bedroom tutorial runs that lesson now: welcome, wardrobe, door,
    // buy, or none.
    Commands::RegisterCondition("bedroom-lesson", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("bedroom-lesson welcome|wardrobe|door|buy|none");
        using namespace Client::Areas::Tutorials;
        auto* tutorial = BedroomTutorial::Current();
        auto* running = tutorial && tutorial->IsSequenceRunning() ? tutorial->SequenceCurrent.Get() : nullptr;
        std::string now = "none";
        if (dynamic_cast<MonkeyInstructions*>(running))
            now = "welcome";
        else if (dynamic_cast<OpeningWardrobe*>(running))
            now = "wardrobe";
        else if (dynamic_cast<ExitingBedroom*>(running))
            now = "door";
        else if (dynamic_cast<OpeningWardrobeToBuy*>(running))
            now = "buy";
        return now == a[0];
    });
    // `bedroom-hand shown|hidden`: the bedroom tutorial's hand taps on something now.
    Commands::RegisterCondition("bedroom-hand", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "shown" && a[0] != "hidden"))
            throw Failure("bedroom-hand shown|hidden");
        auto* tutorial = Client::Areas::Tutorials::BedroomTutorial::Current();
        auto* hand = tutorial ? tutorial->Hand.Get() : nullptr;
        bool shown = hand && hand->HandTimer() && !hand->HandTimer()->IsDeleted() &&
                     hand->CurrentGesture() == Client::Activities::GestureType::Tapping;
        return shown == (a[0] == "shown");
    });
    // `sale-marker shown|hidden`: the marker over the wardrobe that invites the child to buy.
    Commands::RegisterCondition("sale-marker", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "shown" && a[0] != "hidden"))
            throw Failure("sale-marker shown|hidden");
        using namespace Client::Areas::Tutorials;
        auto* tutorial = BedroomTutorial::Current();
        auto* buying =
            tutorial ? dynamic_cast<OpeningWardrobeToBuy*>(tutorial->SequenceCurrent.Get()) : nullptr;
        auto* marker = buying ? buying->Marker() : nullptr;
        bool shown = marker && !marker->IsDeleted() && marker->IsInstatiated();
        return shown == (a[0] == "shown");
    });
    Commands::RegisterCondition("wardrobe-closed", [](Context&, const std::vector<std::string>&) {
        return Tech::Vexel::ScreenManager::GetScreen<Client::CharacterCustomization::FittingScreen>() ==
               nullptr;
    });
    // `word-tap WORD`: the child walks up to the first word object of that word and taps it.
    Commands::Register("word-tap", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("word-tap WORD");
        auto object = WordObject(a[0]);
        WalkChildTo(c, object->Position(), "the " + a[0], object->InteractRange() - 0.5f);
        auto* player = Client::Physicals::Player::Current();
        if (!object->IsCloseEnough(*player))
            throw Failure("the child stopped out of the " + a[0] + "'s reach");
        object->Interact(*player);
    });
    // `word-look WORD`: the render camera looks at the first word object of that word.
    Commands::Register("word-look", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("word-look WORD");
        auto object = WordObject(a[0]);
        glm::vec3 target = object->Position() + glm::vec3(0, 0.6f, 0);
        LookFromTo(target + glm::vec3(0, 2.2f, -5.0f), target);
    });
    // `word-objects COUNT`: that many word objects stand in the area.
    Commands::RegisterCondition("word-objects", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("word-objects COUNT");
        auto* controller = Client::InteractiveWorld::InteractiveWorldController::Current();
        return controller && controller->Interactables().size() == std::stoul(a[0]);
    });
    // `word-said WORD`: the first word object of that word answered a tap and shows its name,
    // and the child plays its reaction.
    Commands::RegisterCondition("word-said", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("word-said WORD");
        auto object = WordObject(a[0]);
        if (!object->ReactionAnimation())
            throw Failure("the " + a[0] + " has no reaction for the child");
        auto* player = Client::Physicals::Player::Current();
        auto* animator = player ? player->Animator() : nullptr;
        bool reacting =
            animator && (animator->GetCurrentAnimatorStateInfo(0).IsName(object->ReactionAnimation()->Name) ||
                         animator->GetNextAnimatorStateInfo(0).IsName(object->ReactionAnimation()->Name));
        return object->Reactions() > 0 && object->NameTagShown() && object->SpokenWord() && reacting;
    });
    // `warp-child X Z [YAW]`: stands the child at that point of the current area's ground and
    // points the camera at the child, as a game camera would follow; YAW turns the camera's
    // direction about the child by that many degrees.
    Commands::Register("warp-child", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 2 && a.size() != 3)
            throw Failure("warp-child X Z [YAW]");
        auto* manager = AreaManager::Instance();
        auto* player = Client::Physicals::Player::Current();
        if (!manager || !manager->Current() || !player || !player->IsInstatiated())
            throw Failure("the child is not in an area");
        glm::vec3 at(std::stof(a[0]), PlayerPosition().y, std::stof(a[1]));
        player->MoveToTransform(at, player->Rotation());
        glm::vec3 target = at + glm::vec3(0, 0.9f, 0);
        if (auto* game = Client::Physicals::GameCamera::Cinecamera()) {
            // From the area camera's direction, turned by YAW.
            glm::quat rotation = game->Rotation();
            if (a.size() == 3)
                rotation = glm::angleAxis(glm::radians(std::stof(a[2])), glm::vec3(0, 1, 0)) * rotation;
            glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
            const float distance = 3.0f / std::tan(glm::radians(game->FieldOfView()) / 2);
            ShowFrom(target - forward * distance, rotation, game->FieldOfView());
        } else if (auto* camera = Tech::Vexel::GameCanvas::MainCamera()) {
            // A fixed camera of the area keeps its direction but comes to frame the child.
            auto& transform = camera->Owner().GetTransform();
            if (a.size() == 3)
                transform.SetRotation(glm::angleAxis(glm::radians(std::stof(a[2])), glm::vec3(0, 1, 0)) *
                                      transform.Rotation());
            glm::vec3 forward = transform.Rotation() * glm::vec3(0, 0, 1);
            const float distance = 3.0f / std::tan(glm::radians(camera->FieldOfView()) / 2);
            transform.SetPosition(target - forward * distance);
        }
        c.Frame();
    });
    // `tap-ground DX DZ`: taps the screen where the ground lies DX, DZ metres from the child.
    Commands::Register("tap-ground", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("tap-ground DX DZ");
        glm::vec3 from = PlayerPosition();
        TappedFrom() = from;
        TappedGround() = glm::vec3(from.x + std::stof(a[0]), from.y, from.z + std::stof(a[1]));
        c.Tap(GroundOnScreen(from, std::stof(a[0]), std::stof(a[1])));
    });
    // `step-away METRES`: taps the ground that far from the child where a tap reaches the ground:
    // walkable from the child and picked by a tap there with nothing before it (a sign, a
    // classmate, a thing to use), the first of eight ways round the child, across the view first.
    Commands::Register("step-away", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("step-away METRES");
        const float metres = std::stof(a[0]);
        auto* camera = Tech::Vexel::GameCanvas::MainCamera();
        if (!camera)
            throw Failure("there is no camera");
        const glm::vec3 from = PlayerPosition(), eye = camera->Owner().GetTransform().Position();
        glm::vec2 view(from.x - eye.x, from.z - eye.z);
        view = glm::length(view) > 0.001f ? glm::normalize(view) : glm::vec2(0, 1);
        const glm::vec2 across(-view.y, view.x);
        const int groundLayer = Engine::Layers::NameToLayer("GROUND");
        if (groundLayer < 0)
            throw Failure("the world has no ground layer");
        for (glm::vec2 way :
             {across, -across, across - view, -across - view, -view, across + view, -across + view, view}) {
            way = glm::normalize(way) * metres;
            Engine::NavMeshHit ground;
            if (!Engine::NavMesh::SamplePosition(from + glm::vec3(way.x, 0, way.y), ground, 0.5f,
                                                 Engine::NavMesh::AllAreas) ||
                !WalkableFromChild(ground.Position))
                continue;
            // What the tap picks, as the child's own tap would: a classmate, a sign or a thing
            // to use before the ground takes it (and a child sitting at a picnic could not use it).
            using Client::Physicals::PlayerController;
            const glm::vec2 screen = GroundOnScreen(ground.Position, 0.0f, 0.0f);
            auto picked = PlayerController::GetRaycastResultAtMousePos(screen);
            auto floor = PlayerController::RaycastAtMousePos(screen, 1u << groundLayer);
            if (!picked.HitSomething || !floor.HitSomething ||
                picked.HitPhysical.Get() != floor.HitPhysical.Get() ||
                glm::distance(picked.HitInfo.Point, ground.Position) > 0.3f)
                continue;
            TappedFrom() = from;
            TappedGround() = ground.Position;
            c.Tap(screen);
            return;
        }
        throw Failure("no ground about the child that a tap reaches");
    });
    // `tap-world X Y Z`: taps the screen where a point of the world is seen, as on a doorway.
    Commands::Register("tap-world", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 3)
            throw Failure("tap-world X Y Z");
        glm::vec3 point(std::stof(a[0]), std::stof(a[1]), std::stof(a[2]));
        c.Tap(GroundOnScreen(point, 0.0f, 0.0f));
    });
    // `drag-ground DX1 DZ1 DX2 DZ2 SECONDS`: presses the ground at one point near the child, holds
    // and moves to the other over that time, then lets go; the second point counts as tapped.
    Commands::Register("drag-ground", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 5)
            throw Failure("drag-ground DX1 DZ1 DX2 DZ2 SECONDS");
        glm::vec3 from = PlayerPosition();
        TappedFrom() = from;
        TappedGround() = glm::vec3(from.x + std::stof(a[2]), from.y, from.z + std::stof(a[3]));
        c.Drag(GroundOnScreen(from, std::stof(a[0]), std::stof(a[1])),
               GroundOnScreen(from, std::stof(a[2]), std::stof(a[3])), std::stod(a[4]));
    });
    // `player-moved METRES`: the child stands at least that far from where it stood at the last
    // tap on the ground.
    Commands::RegisterCondition("player-moved", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("player-moved METRES");
        return GroundDistance(PlayerPosition(), TappedFrom()) >= std::stof(a[0]);
    });
    // `player-near-tap METRES`: the child stands within that distance of the tapped ground.
    Commands::RegisterCondition("player-near-tap", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("player-near-tap METRES");
        return GroundDistance(PlayerPosition(), TappedGround()) <= std::stof(a[0]);
    });
    Commands::RegisterCondition("player-in", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("player-in AREA");
        auto* player = Client::Physicals::Player::Current();
        return player && player->IsInstatiated() && player->CurrentArea == ParseArea(a[0]);
    });
    // `player-visible`: the child's avatar stands in the world, shown.
    Commands::RegisterCondition("player-visible", [](Context&, const std::vector<std::string>&) {
        auto* player = Client::Physicals::Player::Current();
        return player && player->IsInstatiated() && player->IsActive();
    });
    // `wait-for camera NAME`: the world is seen through the camera of that name (the top of the
    // camera stack), and no blend onto it is still under way.
    Commands::RegisterCondition("camera", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("camera NAME");
        std::string name = a[0];
        for (size_t i = 1; i < a.size(); ++i)
            name += " " + a[i];
        auto* stack = Client::Physicals::GameCamera::CameraStack();
        auto* top = stack ? stack->Peek() : nullptr;
        return top && top->Owner().Name() == name && stack->BlendElapsed() >= 1.0f;
    });
    // `iris MIN MAX`: an iris is drawn over the picture, closed by at least MIN and at most MAX
    // (0 open, 1 closed).
    Commands::RegisterCondition("iris", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("iris MIN MAX");
        auto* iris = Client::Areas::Transitions::TransitionCircleFade::Drawn();
        return iris && iris->Intensity() >= std::stof(a[0]) && iris->Intensity() <= std::stof(a[1]);
    });
    Commands::RegisterCondition("area", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("area NAME");
        return AreaManager::CurrentAreaIs(ParseArea(a[0])) && !AreaManager::InTransition();
    });
}

} // namespace Drive
