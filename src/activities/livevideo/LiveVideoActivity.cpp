/*
 * Plays a lesson's video with its sound running beside the picture as a separate FMOD event.
 * LoadAllContent builds the view and wires its callbacks, RunActivityInternal starts the first
 * fetch and then waits, and ChooseQuality replaces a running Fetch with one that goes on from the
 * current time. The video player is the clock: PlaySound moves the sound to the player's time when
 * play starts. The wait ends through _closed or the Finished phase.
 */
#include "activities/livevideo/LiveVideoActivity.h"

#include "activities/ActivityHost.h"

#include "SoundKeys.h"
#include "app/remote/ContentNetwork.h"
#include "app/remote/RemoteAssetsLoader.h"
#include "app/services/Overlay.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "assets/Activities.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"
#include "localisation/Strings.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Service.h"
#include "framework/general/Log.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/video/VideoPlayer.h"

namespace Client::Activities::LiveVideo {

using Tech::Flow::Routine;

LiveVideoScene::LiveVideoScene() = default;
// Defined here, where Layout is complete: a unique_ptr cannot destroy a type that is only forward
// declared, as it is in the header.
LiveVideoScene::~LiveVideoScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> LiveVideoScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::LiveVideo::LiveVideoScene);
}

LiveVideoScene::Layout& LiveVideoScene::SceneLayout() {
    if (!_layout) {
        // The layout binds to the loaded scene, so asking too early throws; the first successful
        // call creates it and later calls return the same one.
        if (!Scene())
            throw Engine::InvalidOperationError("The live video's scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

LiveVideoActivity::LiveVideoActivity(const ActivityBlueprint& blueprint) : ActivityMainLoop2D(blueprint) {}

LiveVideoActivity::~LiveVideoActivity() = default;

std::optional<Engine::EnumKey> LiveVideoActivity::BackgroundMusicKey() const {
    return Client::FMOD::SoundKey(Client::FMOD::Banks::Master_Bank::sfx::Utility::bgmMute);
}

std::string LiveVideoActivity::AddressOf(const VideoActivityData& data, VideoQuality quality) {
    const std::string& url = quality == VideoQuality::High     ? data.UltraHighDefinitionURL()
                             : quality == VideoQuality::Medium ? data.HighDefinitionURL()
                                                               : data.StandardDefinitionURL();
    return Remote::ContentNetworkAddress(url, LogPrefix, "video");
}

void LiveVideoActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    // Serves as the source from which LoadAllContent clones the view that is shown.
    _viewMaster = Engine::New<LiveVideoUI>(*this);
}

Routine LiveVideoActivity::LoadAllContent() {
    co_yield ActivityMainLoop2D::LoadAllContent();
    // Leaving here keeps _view null, which RunActivityInternal takes as its cue to mark the video
    // unavailable and start no fetch.
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        co_return;
    auto& scene = ActivityScene->SceneLayout();
    if (ActivityData)
        scene.TitleText->SetText(ActivityData->DisplayName);
    scene.CloseButton->OnClick.Add(this, [this] { Close(); });
    _view = _viewMaster->CloneInstantiate<LiveVideoUI>();
    _view->SetParentAndReset(*scene.StageSceneNode);
    // The view drives the picture alone; through these callbacks the activity keeps the sound in
    // step and fetches another size.
    _view->PlayingChanged = [this](bool playing) { PlaySound(playing); };
    _view->QualityChosen = [this](VideoQuality quality) { ChooseQuality(quality); };
    ActivityScene->EnableCanvasPointer(scene.CanvasSceneNode.Get());
}

Routine LiveVideoActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    Overlay::Get().SetMode(OverlayMode::Hidden);
    if (!_view) {
        ShowUnavailable(Strings::Connection::Error::NoInternet());
    } else {
        // The buttons and the progress bar follow the player once a frame.
        _watch = NewService();
        _watch->Tick.Add(this, [this] {
            if (_view && !_view->IsDeleted())
                _view->Refresh();
        });
        if (!ActivityData)
            ShowUnavailable(Strings::LiveVideo::NoVideo());
        else
            ChooseQuality(VideoQuality::Low);
    }
    // The Unavailable phase does not end this loop, so the notice stays up until Close sets
    // _closed.
    while (!_closed && _phase != Phase::Finished)
        co_yield nullptr;
    if (_watch && !_watch->IsDeleted())
        _watch->Delete();
    PlaySound(false);
    Complete();
}

void LiveVideoActivity::ChooseQuality(VideoQuality quality) {
    if (_closed || !_view)
        return;
    auto* player = _view->Player();
    // A video standing at 42.5 seconds reopens in the new size at 42.5; with none open yet, play
    // starts at 0.
    const double from = player && player->HasVideo() ? player->Time() : 0.0;
    // Read before the pause below, which would turn IsPlaying false. A choice made during Loading
    // counts as playing, since the earlier choice has already paused the player; with no video yet
    // the answer is also true, so the first one starts by itself.
    _heldPlaying = player && player->HasVideo() ? player->IsPlaying() || _phase == Phase::Loading : true;
    if (player)
        player->Pause();
    PlaySound(false);
    // One fetch at a time: an older, slower download could otherwise open its size over the newer
    // choice.
    if (_fetch && !_fetch->IsDeleted())
        _fetch->Delete();
    _fetch = NewCoroutine(&LiveVideoActivity::Fetch, this, quality, from);
}

Routine LiveVideoActivity::Fetch(VideoQuality quality, double from) {
    _quality = quality;
    _phase = Phase::Loading;
    _view->ShowLoading(true);
    _address = ActivityData ? AddressOf(*ActivityData, quality) : std::string();
    if (_address.empty()) {
        ShowUnavailable(Strings::Connection::Error::NoInternet());
        co_return;
    }
    // Lives in the coroutine's frame, so the callback's reference to it holds across the yield
    // below. It stays empty when no answer comes, which the check afterwards counts as a failure.
    std::optional<Remote::RemoteAssetRequest> got;
    auto load = Remote::RemoteAssetsLoader::LoadBytes(
        this, _address, [&got](const Remote::RemoteAssetRequest& request) { got = request; });
    co_yield load;
    if (!got || !got->Success() || !got->Asset) {
        Tech::General::Log::Warning(
            std::string(LogPrefix) + " The video " + _address +
            " could not be fetched: " + (got ? got->Error : std::string("no answer")));
        ShowUnavailable(Strings::Connection::Error::NoInternet());
        co_return;
    }
    auto* player = _view->Player();
    // Bytes that are no video come back as InvalidArgumentError and get a message of their own,
    // apart from the connection notice used for failed downloads.
    try {
        player->Open(std::move(*got->Asset), _address);
    } catch (const Engine::InvalidArgumentError& error) {
        Tech::General::Log::Warning(std::string(LogPrefix) + " " + error.what());
        ShowUnavailable(Strings::LiveVideo::NotAVideo());
        co_return;
    }
    // Has to come before SetPlaying, because PlaySound takes the sound's position from the
    // player's time.
    player->Seek(from);
    // The former size's sound goes before the new one loads. A video without sound leaves _sound
    // empty, and PlaySound then does nothing.
    if (_sound && !_sound->IsDeleted())
        _sound->Delete();
    _sound = {};
    if (const auto& pcm = player->Sound(); pcm && Tech::FMOD::FMODController::Instance()) {
        auto clip = Engine::New<Engine::Sound::AudioClip>(_address, pcm);
        auto sound = Tech::FMOD::FMODEvent::LoadProgrammerSound(this, clip, nullptr, false);
        co_yield sound;
        if (sound->Available())
            _sound = sound->Value();
    }
    _view->ShowLoading(false);
    _phase = Phase::Playing;
    player->Finished.Add(this, [this] { _phase = Phase::Finished; });
    // Comes back through PlayingChanged to PlaySound, so the sound must be loaded by now to start
    // with the picture. If _heldPlaying is false, the new size stands paused at the same moment.
    _view->SetPlaying(_heldPlaying);
}

void LiveVideoActivity::PlaySound(bool playing) {
    if (!_sound || _sound->IsDeleted())
        return;
    auto* player = _view ? _view->Player() : nullptr;
    if (!playing) {
        _sound->Pause(true);
        return;
    }
    if (!_sound->IsPlaying())
        _sound->Play();
    // The player counts in seconds and the event in milliseconds: 42.5 becomes 42500. Setting this
    // at each start brings the sound back to the picture's moment after a pause or a change of
    // size.
    if (player)
        _sound->SetTimelinePositionInMilliSeconds(static_cast<int>(player->Time() * 1000.0));
    _sound->Pause(false);
}

void LiveVideoActivity::ShowUnavailable(std::string message) {
    _phase = Phase::Unavailable;
    _unavailable = std::move(message);
    // The run can arrive here with no view or no ready scene; the phase and the message are
    // recorded even then.
    if (_view) {
        _view->ShowLoading(false);
        _view->SetActive(false);
    }
    if (ActivityScene && ActivityScene->IsSceneReady()) {
        auto& scene = ActivityScene->SceneLayout();
        scene.NoticeMessageText->SetText(_unavailable);
        scene.NoticeSceneNode->SetActive(true);
    }
}

void LiveVideoActivity::Close() {
    if (_closed)
        return;
    // Only marks the end: the loop in RunActivityInternal sees the flag on its next pass and
    // completes the run.
    _closed = true;
    if (auto* player = _view ? _view->Player() : nullptr)
        player->Pause();
    PlaySound(false);
}

void LiveVideoActivity::Suspend() {
    ActivityMainLoop2D::Suspend();
    auto* player = _view ? _view->Player() : nullptr;
    // Taken before the pause, so that Resume restarts a video that was playing and leaves a paused
    // one alone.
    _heldPlaying = player && player->IsPlaying();
    if (player)
        player->Pause();
    PlaySound(false);
}

void LiveVideoActivity::Resume() {
    ActivityMainLoop2D::Resume();
    if (_heldPlaying && _view)
        _view->SetPlaying(true);
}

} // namespace Client::Activities::LiveVideo
