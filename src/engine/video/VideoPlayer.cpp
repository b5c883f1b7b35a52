/*
 * Advances a play time by the frame delta and copies the decoder's picture for that moment into a
 * texture. Open builds the decoder, texture and sound; Update and Seek both set _time and leave
 * decoding and upload to ShowFrame. Without a decoder, Play, Seek and Update return early and the
 * sizes and length read 0.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/video/VideoDecoder.h"

#include "engine/render/JsonFields.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace Engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::VideoPlayer(const VideoPlayer& other) : Cloneable(other), Loop(other.Loop) {}
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Open(std::string bytes, std::string name) {
    // Built into a local first: the constructor throws on bytes without a video, and the members
    // then still hold the previous one.
    auto decoder = std::make_unique<Video::VideoDecoder>(std::move(bytes), name);
    auto texture = New<Texture2D>(decoder->Width(), decoder->Height(), TextureFormat::RGBA32);
    texture->SetName(name);
    _sound = decoder->DecodeSound();
    _decoder = std::move(decoder);
    _texture = texture;
    _time = 0;
    _playing = false;
    _finished = false;
    if (auto* image = Owner().GetComponent<UI::RawImage>())
        image->SetTexture(_texture);
    ShowFrame();
}

double VideoPlayer::Duration() const { return _decoder ? _decoder->Duration() : 0; }
int VideoPlayer::Width() const { return _decoder ? _decoder->Width() : 0; }
int VideoPlayer::Height() const { return _decoder ? _decoder->Height() : 0; }

void VideoPlayer::Play() {
    if (!_decoder)
        return;
    if (_finished) {
        _finished = false;
        Seek(0);
    }
    _playing = true;
}

void VideoPlayer::Pause() { _playing = false; }

void VideoPlayer::Seek(double seconds) {
    if (!_decoder)
        return;
    _time = std::clamp(seconds, 0.0, Duration());
    ShowFrame();
}

void VideoPlayer::ShowFrame() {
    // FrameAt is false while the frame due is the one already in _pixels, so updates faster than
    // the video's frame rate skip the upload.
    if (!_decoder || !_decoder->FrameAt(_time, _pixels))
        return;
    _texture->SetPixelData(0, 0, _texture->Width(), _texture->Height(), _pixels);
    _texture->Apply(false);
}

void VideoPlayer::Update() {
    if (!_playing || !_decoder)
        return;
    _time += double(Time::DeltaTime());
    const double length = Duration();
    if (_time >= length) {
        // A loop drops the overshoot: with a length of 10, a time of 10.02 becomes 0, not 0.02. A
        // zero length ends playback even with Loop set.
        if (Loop && length > 0) {
            _time = 0;
        } else {
            _time = length;
            ShowFrame();
            // Both flags change before the event is raised, so a handler that calls Play restarts
            // the video and nothing here undoes it.
            _playing = false;
            _finished = true;
            Finished.Raise();
            return;
        }
    }
    ShowFrame();
}

void VideoPlayer::Read(TemplateReader& reader) { Loop = JsonFields::Bool(reader, "loop", Loop); }

namespace Video {
void RegisterComponents() { ComponentTypes::Register<VideoPlayer>("VideoPlayer"); }
} // namespace Video

} // namespace Engine
