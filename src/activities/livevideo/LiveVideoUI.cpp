/*
 * Wires the buttons of the player view to the video player and keeps the display in line with it.
 * Taps to play or pause end in SetPlaying, which drives the player, raises PlayingChanged and
 * refreshes; a chosen size only goes out through QualityChosen, as fetching it is the owner's
 * work. Refresh works everything out anew from the player and _controlsHidden, so it can run at
 * any time. Until PostInstantiate binds the layout, calls touch no nodes.
 */
#include "activities/livevideo/LiveVideoUI.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "assets/Activities.h"
#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

#include <algorithm>

namespace Client::Activities::LiveVideo {

LiveVideoUI::LiveVideoUI(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Only the base is copied: a clone starts without layout or callbacks and binds its own nodes in
// PostInstantiate, so the owner must set the callbacks on the clone, not on the master.
LiveVideoUI::LiveVideoUI(const LiveVideoUI& other) : CloneableWrapper(other) {}
LiveVideoUI::~LiveVideoUI() = default;

std::optional<Tech::Vexel::Assets::AssetKey> LiveVideoUI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::LiveVideo_::UIs::LiveVideoUI);
}

void LiveVideoUI::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    auto& l = *_layout;
    // Black until the first frame comes.
    if (auto* screen = l.ScreenRawImage.Get())
        screen->SetTexture(Engine::Texture2D::Black());
    // With the controls hidden, the first tap only brings them back; it takes a second one to play
    // or pause.
    l.EntireScreenButton->OnClick.Add(this, [this] {
        if (_controlsHidden)
            SetControlsHidden(false);
        else
            TogglePlaying();
    });
    l.PlayButton->OnClick.Add(this, [this] { SetPlaying(true); });
    l.PauseButton->OnClick.Add(this, [this] { SetPlaying(false); });
    l.FullscreenButton->OnClick.Add(this, [this] { SetControlsHidden(true); });
    l.SettingsButton->OnClick.Add(this, [this] { SetQualityChoiceShown(!QualityChoiceShown()); });
    const std::pair<Client::UiExtensions::TeacherDashboardButton*, VideoQuality> choices[] = {
        {l.LowButton.Get(), VideoQuality::Low},
        {l.MediumButton.Get(), VideoQuality::Medium},
        {l.HighButton.Get(), VideoQuality::High},
    };
    // The quality is captured by value, since the array is gone by the time a button is tapped.
    for (const auto& [button, quality] : choices)
        if (button)
            button->OnClick.Add(this, [this, quality] {
                SetQualityChoiceShown(false);
                if (QualityChosen)
                    QualityChosen(quality);
            });
    // Starting state before a video is open: choice closed, spinner on, play button shown and knob
    // at the start of the bar.
    SetQualityChoiceShown(false);
    ShowLoading(true);
    Refresh();
}

Engine::VideoPlayer* LiveVideoUI::Player() const {
    return _layout ? _layout->ScreenVideoPlayer.Get() : nullptr;
}

void LiveVideoUI::ShowLoading(bool loading) {
    if (_layout)
        _layout->LoadingIconSceneNode->SetActive(loading);
}

void LiveVideoUI::TogglePlaying() {
    if (auto* player = Player())
        SetPlaying(!player->IsPlaying());
}

void LiveVideoUI::SetPlaying(bool playing) {
    auto* player = Player();
    // Until a video is open, the buttons change nothing and PlayingChanged is not raised.
    if (!player || !player->HasVideo())
        return;
    if (playing)
        player->Play();
    else
        player->Pause();
    // Reports what the player does rather than what was asked, so the owner's sound follows the
    // picture's real state.
    if (PlayingChanged)
        PlayingChanged(player->IsPlaying());
    Refresh();
}

void LiveVideoUI::SetControlsHidden(bool hidden) {
    _controlsHidden = hidden;
    if (!_layout)
        return;
    _layout->ControlsSceneNode->SetActive(!hidden);
    _layout->SettingsButton->Owner().SetActive(!hidden);
    // The picture alone grows into the room the controls leave, as far as a 4:3 screen shows.
    SceneNode().GetTransform().SetLocalScale(glm::vec3(hidden ? PictureAloneScale : 1.0f));
    if (auto* root = _layout->LiveVideoUIRectTransform.Get())
        root->SetAnchoredPosition({0, hidden ? PictureAloneDrop : 0.0f});
    if (hidden)
        SetQualityChoiceShown(false);
    Refresh();
}

void LiveVideoUI::SetQualityChoiceShown(bool shown) {
    if (_layout)
        _layout->VideoQualityContainerSceneNode->SetActive(shown);
}

bool LiveVideoUI::QualityChoiceShown() const {
    return _layout && _layout->VideoQualityContainerSceneNode->ActiveSelf();
}

void LiveVideoUI::Refresh() {
    // The view may be taken down with its scene in the middle of a frame: nothing is left to
    // bring in line then.
    if (!_layout || IsDeleted())
        return;
    auto& l = *_layout;
    auto* player = Player();
    const bool ready = player && player->HasVideo();
    const bool playing = ready && player->IsPlaying();
    auto show = [](const Engine::Weak<Engine::SceneObject>& object, bool shown) {
        if (auto* found = object.Get())
            found->SetActive(shown);
    };
    show(l.PlayButtonSceneNode, !playing);
    show(l.PauseButtonSceneNode, playing);
    // Needs an open video, unlike the small play button, which also shows while none is loaded.
    show(l.PlayImageLargeSceneNode, ready && !playing && !_controlsHidden);
    // The knob stands as far along the bar as the video has played.
    auto* bar = l.ProgressBarRectTransform.Get();
    auto* knob = l.ProgressBarIndicatorRectTransform.Get();
    if (bar && knob) {
        const double length = ready ? player->Duration() : 0;
        // At 30 seconds of 120, done is 0.25, which on a bar 800 wide puts the knob at x = 200. A
        // length of 0 gives 0 instead of a division by zero, and the clamp keeps the knob on the
        // bar if the time runs past the length.
        const float done = length > 0 ? float(std::clamp(player->Time() / length, 0.0, 1.0)) : 0.0f;
        auto position = knob->AnchoredPosition();
        position.x = done * bar->GetRect().width;
        knob->SetAnchoredPosition(position);
    }
}

} // namespace Client::Activities::LiveVideo
