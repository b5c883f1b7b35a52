#pragma once

#include "framework/flow/Transient.h"
#include "framework/scene/Physical2D.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class VideoPlayer;
}
namespace Client::Layouts::Activities::LiveVideo::UIs::LiveVideoUI {
class LiveVideoUILayout;
}

namespace Client::Activities::LiveVideo {

/// The three sizes a lesson's video comes in; the standard one plays first.
enum class VideoQuality { Low, Medium, High };

/// The player of the live video: the picture, a tap on it to play or pause, the bar of
/// controls (play, pause, how far it has played, and the button that hides the controls until
/// the picture is tapped again) and the choice of size behind the gear. It shows what its
/// `Engine::VideoPlayer` plays and tells its owner what the teacher asked for.
class LiveVideoUI : public Tech::Vexel::CloneableWrapper<LiveVideoUI, Tech::Vexel::Physical2D> {
public:
    using Layout = Layouts::Activities::LiveVideo::UIs::LiveVideoUI::LiveVideoUILayout;

    /// How much the picture alone grows, and how far it moves down, in canvas units.
    static constexpr float PictureAloneScale = 1.12f;
    static constexpr float PictureAloneDrop = -40.0f;

    explicit LiveVideoUI(Tech::Vexel::Scope& scope);
    LiveVideoUI(const LiveVideoUI& other);
    ~LiveVideoUI() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// The player on the picture; null before instantiation.
    Engine::VideoPlayer* Player() const;
    /// The spinner over the picture while the video is fetched.
    void ShowLoading(bool loading);
    /// Play or pause, as the picture or the play and pause buttons ask.
    void TogglePlaying();
    void SetPlaying(bool playing);
    /// The controls hidden, the picture alone; a tap on it brings them back.
    void SetControlsHidden(bool hidden);
    bool ControlsHidden() const noexcept { return _controlsHidden; }
    /// The choice of size shown or hidden.
    void SetQualityChoiceShown(bool shown);
    bool QualityChoiceShown() const;

    /// Raised when the teacher plays or pauses (true: playing), and when a size is chosen.
    std::function<void(bool)> PlayingChanged;
    std::function<void(VideoQuality)> QualityChosen;

    /// Brings the buttons and the progress bar in line with the player; once a frame.
    void Refresh();

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
    bool _controlsHidden = false;
};

} // namespace Client::Activities::LiveVideo
