#pragma once

#include "activities/MediaActivityData.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/activities2d/ActivityScene2D.h"
#include "activities/livevideo/LiveVideoUI.h"

#include <memory>
#include <optional>
#include <string>

namespace Client::Layouts::Activities::LiveVideo::LiveVideoScene {
class LiveVideoSceneLayout;
}
namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities::LiveVideo {

/// The screen of the live video: the video's name, the player's place, the notice that stands
/// there when the video cannot be had, and the cross that ends it.
class LiveVideoScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::LiveVideo::LiveVideoScene::LiveVideoSceneLayout;

    LiveVideoScene();
    ~LiveVideoScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    bool ShouldShowLoadingIcon() const override { return false; }
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

/// The classroom's live video: the lesson's video, fetched from the content network in the
/// size chosen (the standard one first) and played on the shared screen with its sound. The
/// teacher plays and pauses it, chooses another size (which goes on from the same moment) and
/// ends it with the cross; it also ends once played to its end. A video that cannot be had (no
/// network, a failed download, a file that is no video) shows a notice saying so in the
/// player's place until the teacher closes it. It registers no results.
class LiveVideoActivity
    : public Activities2D::ActivityMainLoop2D<LiveVideoScene, DummyAssetLoader, VideoActivityData> {
public:
    static constexpr const char* LogPrefix = "#LiveVideo#";
    /// What the screen shows, in order.
    enum class Phase { Loading, Playing, Finished, Unavailable };

    explicit LiveVideoActivity(const ActivityBlueprint& blueprint);
    ~LiveVideoActivity() override;

    bool CreateActivityCameraAtStart() const override { return false; }
    bool ShouldShowLoadingIcon() const override { return false; }
    /// The world's music is silenced while the video's own sound plays.
    std::optional<Engine::EnumKey> BackgroundMusicKey() const override;

    Phase CurrentPhase() const noexcept { return _phase; }
    VideoQuality Quality() const noexcept { return _quality; }
    /// The address of the size in play; empty when none could be made.
    const std::string& Address() const noexcept { return _address; }
    LiveVideoUI* View() const { return _view.Get(); }
    /// The notice's message while the video cannot be had.
    const std::string& Unavailable() const noexcept { return _unavailable; }
    /// The address of one size of the lesson's video; empty for none.
    static std::string AddressOf(const VideoActivityData& data, VideoQuality quality);

    /// Fetches the chosen size and goes on from where the video stands.
    void ChooseQuality(VideoQuality quality);
    /// The cross: the run ends.
    void Close();

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;
    void Suspend() override;
    void Resume() override;

private:
    Tech::Flow::Routine Fetch(VideoQuality quality, double from);
    void ShowUnavailable(std::string message);
    void PlaySound(bool playing);

    Engine::Ref<LiveVideoUI> _viewMaster;
    Engine::Ref<LiveVideoUI> _view;
    Engine::Ref<Tech::Flow::Coroutine> _fetch;
    Engine::Ref<Tech::FMOD::FMODEvent> _sound;
    Engine::Ref<Tech::Flow::Service> _watch;
    std::string _address;
    std::string _unavailable;
    Phase _phase = Phase::Loading;
    VideoQuality _quality = VideoQuality::Low;
    bool _closed = false;
    bool _heldPlaying = false;
};

} // namespace Client::Activities::LiveVideo
