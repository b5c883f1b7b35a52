#pragma once

#include "engine/sound/Pcm.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Video {

/// A video file held in memory (any container and codec the system's decoders read), decoded
/// frame by frame as a player asks for the picture of a moment. Asking for an earlier moment
/// than the last one starts the decoding again from the beginning.
class VideoDecoder {
public:
    /// Reads the file's header; throws InvalidArgumentError, naming `name` and why, when the
    /// bytes hold no video stream that can be decoded.
    VideoDecoder(std::string bytes, std::string name);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    /// Seconds; the container's length, or the last frame's end when the container gives none.
    double Duration() const;

    /// The picture shown at `seconds` (the last frame at or before it; the first before it
    /// starts, the last past the end) as RGBA rows, bottom row first as textures keep them.
    /// False, and `rgba` untouched, when the stream gave no frame at all or it is the one
    /// written last time.
    bool FrameAt(double seconds, std::vector<uint8_t>& rgba);
    /// Seconds at which the frame last written starts.
    double FrameTime() const;

    /// The whole sound track as interleaved float samples; none when the file has none or it
    /// cannot be decoded.
    std::shared_ptr<Sound::Pcm> DecodeSound() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine::Video
