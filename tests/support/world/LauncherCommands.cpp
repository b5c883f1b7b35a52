/*
 * Registers the script conditions, commands and tap targets through which a driver script works
 * with activity launchers, timelines, the storybook chooser and the yes/no prompt. Lookups start
 * from the area that is current at the moment of the call, so a condition asked again later sees
 * the world as it then stands. The `remember-...` commands store a snapshot in function-local
 * statics, and the matching conditions compare the present state with it, so a script has to run
 * the command first. A target that can't be found gives an empty point or a null pointer, while
 * misuse of a command throws `Failure`.
 */
#include "support/world/LauncherCommands.h"

#include "support/drive/Driver.h"
#include "support/world/WorldCommands.h"

#include "activities/launch/ActivityLauncherManager.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/CameraStack.h"
#include "world/cameras/GameCamera.h"
#include "world/launchers/ActivityLauncherPhysical.h"
#include "world/launchers/ActivityLauncherSequence.h"
#include "world/launchers/StorybookSpot.h"
#include "world/player/Player.h"

#include "screens/common/YesNoPrompt.h"

#include "activities/ActivityData.h"
#include "learning/LearningElement.h"
#include "learning/Progression.h"

#include "framework/scene/GameCanvas.h"

#include "engine/core/Enum.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <limits>
#include <map>

namespace Drive {

namespace {

using Client::Entities::ActivityLauncher::ActivityLauncherManager;
using Client::Physicals::ActivityLauncherPhysical;
using Client::Screens::Common::YesNoPrompt;

// Null in three cases: no area manager yet, no current area, or an area whose manager is of
// another type. Callers treat them all alike, as an area without launchers.
ActivityLauncherManager* CurrentManager() {
    auto* areas = Client::Areas::AreaManager::Instance();
    auto* area = areas ? areas->Current() : nullptr;
    return area ? dynamic_cast<ActivityLauncherManager*>(area->ActivityLauncherManager.Get()) : nullptr;
}

/// "Fishing" is the first launcher of that activity in the current area, "Fishing#2" the second.
ActivityLauncherPhysical* FindLauncher(std::string_view name) {
    auto* manager = CurrentManager();
    if (!manager)
        return nullptr;
    std::string type(name);
    int index = 1;
    // "Fishing#2" splits into type "Fishing" and index 2; without a '#' the index stays 1. The
    // part after '#' must start with a number, or `std::stoi` throws.
    if (auto hash = type.find('#'); hash != std::string::npos) {
        index = std::stoi(type.substr(hash + 1));
        type = type.substr(0, hash);
    }
    // The index is lowered only after the type has matched, since `&&` stops early, so deleted
    // launchers and other activities don't use up a number. For "Fishing#2" the first match lowers
    // it to 1 and the second to 0, which is the one returned.
    for (const auto& launcher : manager->Launchers())
        if (!launcher->IsDeleted() &&
            Engine::EnumName(launcher->ActivityLauncherRuntimeObject->ActivityType) == type && --index == 0)
            return launcher.Get();
    return nullptr;
}

/// The points each element of the learning model had when `remember-mastery` ran.
std::map<std::string, int>& RememberedMastery() {
    // Lives until the process ends, so the snapshot outlasts the command that took it and any
    // change of area in between.
    static std::map<std::string, int> points;
    return points;
}

// Gives an empty map while the progression is not initialised. A snapshot taken then counts as
// zero points for every element.
std::map<std::string, int> MasteryNow() {
    std::map<std::string, int> points;
    if (!GameWorld::Core::Progression::IsInitialised())
        return points;
    for (const auto& element :
         GameWorld::Core::Progression::Instance().AdaptiveLearning()->GetAllLearningElementsUnfiltered())
        points[element->Key()] = element->Mastery().Points;
    return points;
}

/// The content each launcher of the current area offered when `remember-launchers` ran.
std::vector<Engine::Weak<Client::Activities::ActivityData>>& RememberedContent() {
    // Weak references, so that remembering the content is not what keeps it in existence.
    static std::vector<Engine::Weak<Client::Activities::ActivityData>> content;
    return content;
}

// Empty until `remember-place` has run, which `player-at-remembered` checks before it reads the
// coordinates.
std::optional<glm::vec3>& RememberedPlace() {
    static std::optional<glm::vec3> place;
    return place;
}

// Throws instead of returning a default, because a made-up position could satisfy a distance
// condition by chance.
glm::vec3 PlayerPlace() {
    auto* player = Client::Physicals::Player::Current();
    if (!player || !player->HasSceneNode())
        throw Failure("the child is not in an area");
    return player->Position();
}

/// The director playing the named timeline, when one is.
Engine::PlayableDirector* PlayingDirector(const std::string& timeline) {
    // A valid graph is enough here, whatever the play state; `timeline` checks for `Playing`
    // itself. Names are compared by their ending, and the first director that fits is taken.
    for (auto* director : Engine::SceneManager::FindComponents<Engine::PlayableDirector>())
        if (director->IsGraphValid() && director->Asset() && director->Asset()->Name().ends_with(timeline))
            return director;
    return nullptr;
}

/// How far the world's render camera stands from the named object.
float CameraDistanceTo(const std::string& name) {
    auto* stack = Client::Physicals::GameCamera::CameraStack();
    auto* brain = stack ? stack->Brain() : nullptr;
    // A cutscene's shot is found as its director finds it, hidden objects included.
    Engine::SceneObject* object = nullptr;
    // The guard on `object` keeps the first director's answer; the remaining directors are passed
    // over without a lookup.
    for (auto* director : Engine::SceneManager::FindComponents<Engine::PlayableDirector>())
        if (!object)
            object = dynamic_cast<Engine::SceneObject*>(director->GetReferenceValue(name));
    if (!object)
        object = Engine::SceneManager::FindObject(name);
    // Infinity stands for "no camera or no such object". With a finite limit `camera-at` is then
    // false and `camera-away-from` true, so the latter also holds when the object doesn't exist.
    if (!brain || !object)
        return std::numeric_limits<float>::infinity();
    // Measured in all three dimensions, unlike the player distances below, which leave out the
    // height.
    return glm::length(brain->Owner().GetTransform().Position() - object->GetTransform().Position());
}

} // namespace

// Conditions that take arguments check the count before reading `a[0]` or `a[1]`, because indexing
// a vector is unchecked. The numbers are parsed with the standard `sto...` functions, which throw
// on text that doesn't start with a number.
void RegisterLauncherCommands() {
    // `timeline NAME SECONDS`: a timeline whose name ends so plays and stands at least that far in.
    Commands::RegisterCondition("timeline", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("timeline NAME SECONDS");
        auto* director = PlayingDirector(a[0]);
        return director && director->State() == Engine::PlayState::Playing &&
               director->Time() >= std::stod(a[1]);
    });
    // Not the plain opposite of `timeline`: a director that is paused with a valid graph, or not
    // yet far enough in, satisfies neither.
    Commands::RegisterCondition("no-timeline", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("no-timeline NAME");
        return PlayingDirector(a[0]) == nullptr;
    });
    // `camera-at NAME METRES`: the world's camera stands that close to the named object.
    Commands::RegisterCondition("camera-at", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("camera-at NAME METRES");
        return CameraDistanceTo(a[0]) <= std::stof(a[1]);
    });
    // Strictly greater, so for the same limit exactly one of the two camera conditions holds: at 5
    // metres sharp, `camera-at X 5` is true and this one false.
    Commands::RegisterCondition("camera-away-from", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("camera-away-from NAME METRES");
        return CameraDistanceTo(a[0]) > std::stof(a[1]);
    });
    // `launcher:TYPE[#N]`: where the Nth launcher of that activity stands on screen;
    // `prompt-tick` and `prompt-cross`: the buttons of the open yes/no prompt.
    Commands::AddResolver([](std::string_view name) -> std::optional<glm::vec2> {
        // The 9 is the length of "launcher:", so "launcher:Fishing#2" passes "Fishing#2" on to
        // `FindLauncher`. The 6 and 12 further down cut off "thing:" and "picker-book:" in the
        // same way, and must change along with their prefixes.
        if (name.starts_with("launcher:")) {
            auto* launcher = FindLauncher(name.substr(9));
            if (!launcher || !launcher->HasSceneNode())
                return std::nullopt;
            // The middle of what can be tapped, else a little above its foot.
            for (auto* collider : launcher->Colliders)
                if (collider && collider->Enabled())
                    return OnScreen(collider->GetBounds().center);
            return OnScreen(launcher->Position() + glm::vec3(0, 0.6f, 0));
        }
        // `thing:NAME`: a tappable thing of the world by its object's name.
        if (name.starts_with("thing:")) {
            auto* object = Engine::SceneManager::FindObject(std::string(name.substr(6)));
            if (!object || !object->ActiveInHierarchy())
                return std::nullopt;
            // Only a collider on the object itself is considered; without one the object's own
            // position is aimed at.
            if (auto* collider = object->GetComponent<Engine::Collider>())
                return OnScreen(collider->GetBounds().center);
            return OnScreen(object->GetTransform().Position());
        }
        // `picker-book:N`, `picker-start`, `picker-close`: the open storybook chooser's parts.
        if (name.starts_with("picker-")) {
            auto* picker = Client::Physicals::StorybookSpot::OpenPicker();
            auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
            if (!picker || !camera)
                return std::nullopt;
            // Stays null for an unknown `picker-` name, a missing child or a book number out of
            // range, and the check after the branches turns each of these into "no point".
            Engine::Transform* part = nullptr;
            if (name == "picker-start")
                part = picker->GetTransform().Find("Footer/StartButton");
            else if (name == "picker-close")
                part = picker->GetTransform().Find("CloseButton");
            else if (name.starts_with("picker-book:")) {
                auto* list = picker->GetTransform().Find("Content/Scroll View/Viewport/Content");
                // Books count from 1, so "picker-book:1" is child 0. The test for at least 1 has
                // to come before the subtraction, as 0 - 1 would wrap round to a huge unsigned
                // index.
                size_t index = std::stoul(std::string(name.substr(12)));
                if (list && index >= 1 && index <= list->ChildCount())
                    part = &list->Child(index - 1);
            }
            if (!part || !part->Owner().ActiveInHierarchy())
                return std::nullopt;
            // The chooser is projected through the canvas camera, whereas `OnScreen` uses the main
            // camera that the world's objects are seen through.
            glm::vec3 point = camera->WorldToScreenPoint(part->Position());
            return glm::vec2(point.x, point.y);
        }
        // Past this point the name is one of the two buttons, so the choice of path below needs to
        // test for only one of them.
        if (name != "prompt-tick" && name != "prompt-cross")
            return std::nullopt;
        auto* prompt = YesNoPrompt::Current();
        if (!prompt || !prompt->HasSceneNode())
            return std::nullopt;
        auto* button = prompt->GetTransform().Find(name == "prompt-tick" ? "ButtonLayout/TickButton"
                                                                         : "ButtonLayout/CrossButton");
        auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
        if (!button || !button->Owner().ActiveInHierarchy() || !camera)
            return std::nullopt;
        glm::vec3 point = camera->WorldToScreenPoint(button->Position());
        return glm::vec2(point.x, point.y);
    });
    // `launchers COUNT`: the current area has that many launchers standing, each instantiated.
    Commands::RegisterCondition("launchers", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("launchers COUNT");
        auto* manager = CurrentManager();
        // An area without a launcher manager counts as having none. This compares text, so only
        // the exact argument "0" holds.
        if (!manager)
            return a[0] == "0";
        size_t ready = 0;
        for (const auto& launcher : manager->Launchers())
            if (!launcher->IsDeleted() && launcher->IsInstatiated())
                ++ready;
        // Both comparisons are needed. With three launchers listed and one of them deleted or not
        // yet instantiated, `ready` is 2: "launchers 3" fails on the first test and "launchers 2"
        // on the second, so the condition waits for the whole list.
        return ready == std::stoul(a[0]) && ready == manager->Launchers().size();
    });
    Commands::RegisterCondition(
        "prompt", [](Context&, const std::vector<std::string>&) { return YesNoPrompt::IsOpen(); });
    Commands::RegisterCondition("picker", [](Context&, const std::vector<std::string>&) {
        return Client::Physicals::StorybookSpot::OpenPicker() != nullptr;
    });
    Commands::RegisterCondition("no-picker", [](Context&, const std::vector<std::string>&) {
        return Client::Physicals::StorybookSpot::OpenPicker() == nullptr;
    });
    // `picker-start-is on|off`: whether the open chooser's start button takes taps.
    Commands::RegisterCondition("picker-start-is", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off"))
            throw Failure("picker-start-is on|off");
        auto* picker = Client::Physicals::StorybookSpot::OpenPicker();
        auto* start = picker ? picker->GetTransform().Find("Footer/StartButton") : nullptr;
        auto* button = start ? start->Owner().GetComponent<Engine::UI::Button>() : nullptr;
        // Without an open chooser or its button the result is false for "on" and "off" alike, so
        // "off" can't pass merely because nothing is open.
        return button && button->Interactable() == (a[0] == "on");
    });
    // Asks for more than a closed prompt: a launcher sequence may still be current after the
    // prompt has gone, and the condition holds only once that has ended too.
    Commands::RegisterCondition("no-prompt", [](Context&, const std::vector<std::string>&) {
        return !YesNoPrompt::IsOpen() && !Client::Physicals::ActivityLauncherSequence::Current();
    });
    // `player-near-launcher TYPE[#N] METRES`: the child stands that close to where the launcher is used.
    Commands::RegisterCondition("player-near-launcher", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("player-near-launcher TYPE METRES");
        auto* launcher = FindLauncher(a[0]);
        if (!launcher)
            return false;
        // A missing launcher gives false above, but a missing child throws here. Height is left
        // out, so a child 3 metres off in x and 4 in z is 5 metres away however far apart the two
        // heights are.
        glm::vec3 at = PlayerPlace(), point = launcher->InteractionPoint();
        return glm::length(glm::vec2(at.x - point.x, at.z - point.z)) <= std::stof(a[1]);
    });
    // `remember-place`, then `player-at-remembered METRES`: the child came back to that spot.
    Commands::Register("remember-place",
                       [](Context&, const std::vector<std::string>&) { RememberedPlace() = PlayerPlace(); });
    Commands::RegisterCondition("player-at-remembered", [](Context&, const std::vector<std::string>& a) {
        // A missing snapshot is reported as a failure at once, since waiting could never make the
        // condition true.
        if (a.size() != 1 || !RememberedPlace())
            throw Failure("player-at-remembered METRES, after remember-place");
        glm::vec3 at = PlayerPlace();
        return glm::length(glm::vec2(at.x - RememberedPlace()->x, at.z - RememberedPlace()->z)) <=
               std::stof(a[0]);
    });
    // `remember-mastery`, then `mastery-rose COUNT`: at least that many elements gained points.
    Commands::Register("remember-mastery",
                       [](Context&, const std::vector<std::string>&) { RememberedMastery() = MasteryNow(); });
    Commands::RegisterCondition("mastery-rose", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("mastery-rose COUNT");
        size_t rose = 0;
        for (const auto& [key, points] : MasteryNow()) {
            auto before = RememberedMastery().find(key);
            // An element absent from the snapshot counts as having had 0 points. From 3 to 5 is a
            // rise, a new element with 1 point is a rise, and 3 to 3 or a loss is not.
            if (points > (before == RememberedMastery().end() ? 0 : before->second))
                ++rose;
        }
        return rose >= std::stoul(a[0]);
    });
    // `remember-launchers`, then `launchers-renewed`: every launcher now offers content made
    // after the remembered one.
    Commands::Register("remember-launchers", [](Context&, const std::vector<std::string>&) {
        auto* manager = CurrentManager();
        if (!manager || manager->Launchers().empty())
            throw Failure("no launchers stand here");
        // Drops the earlier snapshot first; content left from it would still be compared and could
        // keep `launchers-renewed` false.
        RememberedContent().clear();
        for (const auto& launcher : manager->Launchers())
            RememberedContent().emplace_back(launcher->ActivityData().Get());
    });
    Commands::RegisterCondition("launchers-renewed", [](Context&, const std::vector<std::string>&) {
        auto* manager = CurrentManager();
        if (!manager || manager->Launchers().empty())
            return false;
        for (const auto& launcher : manager->Launchers()) {
            if (!launcher->IsInstatiated())
                return false;
            // Compares each launcher with the whole snapshot rather than with its own former
            // entry, so old content that turns up on a different launcher still counts as not
            // renewed. Identity is by pointer, not by what the content holds.
            for (const auto& old : RememberedContent())
                if (old.Get() == launcher->ActivityData().Get())
                    return false;
        }
        // Reached only when each launcher is instantiated and none matches the snapshot. An empty
        // snapshot matches nothing, so `remember-launchers` has to run first for the answer to
        // mean a renewal.
        return true;
    });
}

} // namespace Drive
