#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;
namespace Sound {
struct Pcm;
}
namespace Video {
class VideoDecoder;
}

/// Plays a video on its object: the frame due at the play time goes into its texture, which a
/// `RawImage` on the same object shows. Time runs by the scaled frame time while it plays, so a
/// run on a fixed step shows the same frames at the same moments. Its sound is handed out
/// (`Sound()`) for the application to play in step with `Play` and `Pause`.
class VideoPlayer : public Cloneable<VideoPlayer, Component> {
public:
    VideoPlayer();
    /// A copy keeps the settings; it holds no video.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    /// Opens a video file held in memory and shows its first frame; throws the decoder's
    /// InvalidArgumentError for bytes that hold no video, and nothing changes then.
    void Open(std::string bytes, std::string name);
    bool HasVideo() const noexcept { return static_cast<bool>(_decoder); }
    void Play();
    void Pause();
    bool IsPlaying() const noexcept { return _playing; }
    /// Played to its end (and not looping); a `Play` then starts it again from the beginning.
    bool IsFinished() const noexcept { return _finished; }
    /// Seconds into the video, and its length (0 without one).
    double Time() const noexcept { return _time; }
    double Duration() const;
    /// Shows the frame at `seconds`, clamped to the video.
    void Seek(double seconds);
    bool Loop = false;

    const Ref<Texture2D>& GetTexture() const noexcept { return _texture; }
    /// The video's sound, decoded whole when it was opened; none without a sound track.
    const std::shared_ptr<Sound::Pcm>& Sound() const noexcept { return _sound; }
    int Width() const;
    int Height() const;

    /// Raised once when the video plays to its end.
    Event<> Finished;

    void Update() override;

protected:
    void Read(TemplateReader& reader) override;

private:
    void ShowFrame();

    std::unique_ptr<Video::VideoDecoder> _decoder;
    Ref<Texture2D> _texture;
    std::shared_ptr<Sound::Pcm> _sound;
    std::vector<uint8_t> _pixels;
    double _time = 0;
    bool _playing = false;
    bool _finished = false;
};

namespace Video {
/// Registers the "VideoPlayer" component kind.
void RegisterComponents();
} // namespace Video

} // namespace Engine
