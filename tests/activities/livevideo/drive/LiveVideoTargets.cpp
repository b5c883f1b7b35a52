/*
 * Lets a drive script tap the controls of the live video and wait for its state. Each call looks
 * up the running activity afresh, then goes from it to the view and the player. While one of these
 * is missing, a target gives no point and a condition that needs it does not hold.
 */
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/livevideo/LiveVideoActivity.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

#include <string>

namespace Drive {

namespace {

using namespace Client::Activities::LiveVideo;

// Gives null when no sequence is running or its main loop is another activity, which the
// dynamic_cast tells apart. The raw pointer does not keep the activity alive, so use it within the
// call and do not store it.
LiveVideoActivity* Game() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<LiveVideoActivity*>(sequence->MainLoop.Get()) : nullptr;
}

// Each step may be missing while the activity loads, so null passes through to the caller.
Engine::VideoPlayer* Player() {
    auto* game = Game();
    auto* view = game ? game->View() : nullptr;
    return view ? view->Player() : nullptr;
}

// An object that is inactive in the hierarchy or has no RectTransform gives no point, so a tap is
// not aimed at a hidden control.
std::optional<glm::vec2> CentreOf(Engine::SceneObject* object) {
    auto* rect =
        object && object->ActiveInHierarchy() ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
    return rect ? std::optional<glm::vec2>(ScreenCentre(*rect)) : std::nullopt;
}

/// `video:play`, `video:pause`, `video:screen` (the picture), `video:fullscreen`,
/// `video:settings`, `video:low`, `video:medium`, `video:high` and `video:close` (the cross).
std::optional<glm::vec2> Target(std::string_view name) {
    // Other names are not for this resolver; an empty result says so.
    if (!name.starts_with("video:"))
        return std::nullopt;
    auto* game = Game();
    auto* view = game ? game->View() : nullptr;
    if (!game || !game->ActivityScene || !game->ActivityScene->IsSceneReady())
        return std::nullopt;
    // 6 is the length of "video:", so "video:play" leaves "play".
    const auto part = name.substr(6);
    // Handled before the view is checked: the cross belongs to the activity's scene, so it can be
    // tapped while the video's own view is not there yet.
    if (part == "close")
        return CentreOf(&game->ActivityScene->SceneLayout().CloseButton->Owner());
    if (!view || !view->IsInstatiated())
        return std::nullopt;
    // Built from the view's scene node on each call, which is why the view must be instantiated
    // first.
    const LiveVideoUI::Layout layout(view->SceneNode());
    if (part == "play")
        return CentreOf(layout.PlayButtonSceneNode.Get());
    if (part == "pause")
        return CentreOf(layout.PauseButtonSceneNode.Get());
    if (part == "screen")
        return CentreOf(layout.EntireScreenButtonSceneNode.Get());
    if (part == "fullscreen")
        return CentreOf(&layout.FullscreenButton->Owner());
    if (part == "settings")
        return CentreOf(&layout.SettingsButton->Owner());
    if (part == "low")
        return CentreOf(&layout.LowButton->Owner());
    if (part == "medium")
        return CentreOf(&layout.MediumButton->Owner());
    if (part == "high")
        return CentreOf(&layout.HighButton->Owner());
    return std::nullopt;
}

} // namespace

/// Targets and conditions of the live video.
void RegisterLiveVideoTargets() {
    Commands::AddResolver(&Target);
    // `livevideo phase Loading|Playing|Finished|Unavailable`; `livevideo playing on|off`;
    // `livevideo time-over S`: the video has played past S seconds; `livevideo quality
    // Low|Medium|High`; `livevideo controls on|off`; `livevideo size W H`: the picture in play.
    Commands::RegisterCondition("livevideo", [](Context&, const std::vector<std::string>& a) {
        const char* usage = "usage: wait-for livevideo phase P|playing on|off|time-over S|quality Q|"
                            "controls on|off|size W H";
        if (a.empty())
            throw Failure(usage);
        auto* game = Game();
        if (!game)
            return false;
        auto* player = Player();
        if (a[0] == "phase" && a.size() == 2) {
            // Indexed by the number of the phase, so the names must keep the order of the Phase
            // values; a new phase needs its name here too.
            static const char* names[] = {"Loading", "Playing", "Finished", "Unavailable"};
            return a[1] == names[static_cast<int>(game->CurrentPhase())];
        }
        // Without a player neither "on" nor "off" holds: "off" means a player that exists and is
        // not playing.
        if (a[0] == "playing" && a.size() == 2)
            return player && player->IsPlaying() == (a[1] == "on");
        if (a[0] == "time-over" && a.size() == 2)
            return player && player->Time() > std::stod(a[1]);
        // No quality matches during Loading, so a wait cannot succeed before that phase has ended.
        // The names follow the order of the quality values.
        if (a[0] == "quality" && a.size() == 2) {
            static const char* names[] = {"Low", "Medium", "High"};
            return game->CurrentPhase() != LiveVideoActivity::Phase::Loading &&
                   a[1] == names[static_cast<int>(game->Quality())];
        }
        // The comparison is turned round because the view reports hidden controls: for "on" the
        // right side is false, so the condition holds when ControlsHidden is false.
        if (a[0] == "controls" && a.size() == 2)
            return game->View() && game->View()->ControlsHidden() == (a[1] == "off");
        if (a[0] == "size" && a.size() == 3)
            return player && player->Width() == std::stoi(a[1]) && player->Height() == std::stoi(a[2]);
        // Reached by an unknown word and also by a known one with the wrong number of arguments,
        // such as "size 640".
        throw Failure(usage);
    });
}

namespace {
// Registers the targets during static initialisation, under the name "livevideo".
[[maybe_unused]] const bool Registered = AddGameTargets("livevideo", &RegisterLiveVideoTargets);
} // namespace

} // namespace Drive
