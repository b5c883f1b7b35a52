/*
 * Decodes a video held in memory into RGBA pictures and, separately, its sound into float samples.
 * The demuxer reads the bytes through callbacks, and its packets feed a decoder for the chosen
 * stream. FrameAt moves forward through the pictures, keeping one decoded ahead to know when the
 * current one is over, and starts again from the beginning when asked for an earlier time.
 * DecodeSound opens its own demuxer over the same bytes, so it does not disturb the picture
 * position.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/core/Errors.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace Engine::Video {

namespace {

/// The file's bytes as the demuxer reads them: a cursor over memory.
struct MemoryFile {
    const std::string* Bytes = nullptr;
    int64_t Position = 0;

    // Hands out what is left, up to the requested size: with 100 bytes left, a request for 32768
    // returns 100 and the next one reports the end. The end has its own error code, as FFmpeg does
    // not take 0 to mean it.
    static int Read(void* opaque, uint8_t* buffer, int size) {
        auto& file = *static_cast<MemoryFile*>(opaque);
        const int64_t left = int64_t(file.Bytes->size()) - file.Position;
        if (left <= 0)
            return AVERROR_EOF;
        const int count = int(std::min<int64_t>(left, size));
        std::memcpy(buffer, file.Bytes->data() + file.Position, size_t(count));
        file.Position += count;
        return count;
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto& file = *static_cast<MemoryFile*>(opaque);
        const auto size = int64_t(file.Bytes->size());
        // This request asks for the total size and must not move the cursor, so it is answered
        // before the offset is looked at.
        if (whence & AVSEEK_SIZE)
            return size;
        int64_t to = offset;
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: break;
        case SEEK_CUR: to = file.Position + offset; break;
        case SEEK_END: to = size + offset; break;
        default: return -1;
        }
        // A position equal to the size is allowed: the next Read then reports the end. A refused
        // seek leaves the cursor where it was.
        if (to < 0 || to > size)
            return -1;
        file.Position = to;
        return to;
    }
};

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

/// One opened demuxer over the bytes, with its own reading position.
struct Demuxer {
    MemoryFile File;
    AVIOContext* Io = nullptr;
    AVFormatContext* Format = nullptr;

    // Keeps a pointer to the bytes, so they must outlive this object and stay unchanged. A
    // constructor that throws does not get its destructor run, which is why each failure calls
    // Close first.
    Demuxer(const std::string& bytes, const std::string& name) {
        // What goes wrong is said by the errors thrown here, not on the terminal.
        static const bool quiet = (av_log_set_level(AV_LOG_FATAL), true);
        (void)quiet;
        File.Bytes = &bytes;
        constexpr int BufferSize = 32 * 1024;
        auto* buffer = static_cast<uint8_t*>(av_malloc(BufferSize));
        Io = avio_alloc_context(buffer, BufferSize, 0, &File, &MemoryFile::Read, nullptr, &MemoryFile::Seek);
        Format = avformat_alloc_context();
        if (!Io || !Format) {
            Close();
            throw InvalidArgumentError("The video " + name + " could not be read: out of memory");
        }
        Format->pb = Io;
        // Tells FFmpeg that the reader belongs to the caller, so closing the format leaves Io for
        // Close to free.
        Format->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (int error = avformat_open_input(&Format, nullptr, nullptr, nullptr); error < 0) {
            Format = nullptr; // freed by the failed open
            Close();
            throw InvalidArgumentError("The video " + name + " is not a video file: " + ErrorText(error));
        }
        if (int error = avformat_find_stream_info(Format, nullptr); error < 0) {
            Close();
            throw InvalidArgumentError("The video " + name + " has no readable streams: " + ErrorText(error));
        }
    }
    ~Demuxer() { Close(); }
    Demuxer(const Demuxer&) = delete;
    Demuxer& operator=(const Demuxer&) = delete;

    // The format goes first because it still refers to Io. The buffer is freed through Io, not
    // through the pointer first allocated, since FFmpeg may have replaced it. Both pointers end up
    // null, so a second call does nothing.
    void Close() {
        if (Format)
            avformat_close_input(&Format);
        if (Io) {
            av_freep(&Io->buffer);
            avio_context_free(&Io);
        }
    }
};

/// A decoder opened for one stream of a demuxer; null when its codec is unknown.
AVCodecContext* OpenDecoder(const AVStream& stream) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec)
        return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context)
        return nullptr;
    // One thread: frames come out in the same order and at the same moments on any machine.
    context->thread_count = 1;
    // Freeing also sets the pointer to null, so a decoder that fails to open is returned as null,
    // like an unknown codec. Otherwise the caller owns the context and must free it.
    if (avcodec_parameters_to_context(context, stream.codecpar) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0)
        avcodec_free_context(&context);
    return context;
}

/// Interleaved float samples of a decoded sound frame, in any of the usual sample formats.
void AppendSamples(const AVFrame& frame, int channels, std::vector<float>& out) {
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    auto sample = [&](int channel, int index) -> float {
        const int plane = planar ? channel : 0;
        const int at = planar ? index : index * channels + channel;
        const uint8_t* data = frame.extended_data[plane];
        // Maps a planar format to its packed twin, so one case serves both layouts.
        switch (av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(data)[at];
        case AV_SAMPLE_FMT_DBL: return float(reinterpret_cast<const double*>(data)[at]);
        case AV_SAMPLE_FMT_S16: return float(reinterpret_cast<const int16_t*>(data)[at]) / 32768.0f;
        case AV_SAMPLE_FMT_S32:
            return float(double(reinterpret_cast<const int32_t*>(data)[at]) / 2147483648.0);
        case AV_SAMPLE_FMT_U8: return (float(data[at]) - 128.0f) / 128.0f;
        default: return 0.0f;
        }
    };
    for (int i = 0; i < frame.nb_samples; ++i)
        for (int c = 0; c < channels; ++c)
            out.push_back(sample(c, i));
}

} // namespace

struct VideoDecoder::Impl {
    // Declared before Input so that it is destroyed after it: the demuxer reads from this string
    // for as long as it exists.
    std::string Bytes;
    std::string Name;
    std::unique_ptr<Demuxer> Input;
    int Stream = -1;
    AVCodecContext* Decoder = nullptr;
    SwsContext* Scaler = nullptr;
    AVPacket* Packet = nullptr;
    /// The frame last written, and one decoded ahead that is not due yet.
    AVFrame* Current = nullptr;
    AVFrame* Ahead = nullptr;
    bool HasCurrent = false, HasAhead = false, Written = false, Ended = false;
    double CurrentTime = 0, AheadTime = 0, Length = 0;

    // These calls accept null, so this also works when the constructor threw halfway. Input is
    // closed after this body, once the decoder is gone.
    ~Impl() {
        sws_freeContext(Scaler);
        av_frame_free(&Current);
        av_frame_free(&Ahead);
        av_packet_free(&Packet);
        avcodec_free_context(&Decoder);
    }

    // Seconds from the start of the stream. With a time base of 1/90000 and a start of 9000, a
    // stamp of 99000 gives 1 second. A frame without a stamp counts as time 0.
    double TimeOf(const AVFrame& frame) const {
        const AVStream& stream = *Input->Format->streams[Stream];
        int64_t pts = frame.best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE)
            pts = frame.pts;
        if (pts == AV_NOPTS_VALUE)
            return 0;
        const int64_t start = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
        return double(pts - start) * av_q2d(stream.time_base);
    }

    /// Decodes the next frame into `Ahead`; false at the end of the stream.
    bool DecodeAhead() {
        while (!Ended) {
            const int received = avcodec_receive_frame(Decoder, Ahead);
            if (received == 0) {
                AheadTime = TimeOf(*Ahead);
                HasAhead = true;
                return true;
            }
            if (received == AVERROR_EOF) {
                Ended = true;
                break;
            }
            // A damaged stream ends where it can no longer be decoded: the frames before stay.
            if (received != AVERROR(EAGAIN)) {
                Ended = true;
                break;
            }
            const int read = av_read_frame(Input->Format, Packet);
            // A read error is treated like the end of the file. The loop goes on, because the
            // decoder may still hold frames; once they are out it reports the end, which sets
            // Ended.
            if (read < 0) {
                avcodec_send_packet(Decoder, nullptr); // drain what the decoder holds
                continue;
            }
            if (Packet->stream_index == Stream)
                avcodec_send_packet(Decoder, Packet);
            // Packets of other streams are dropped here too; each must be released before the next
            // read reuses Packet.
            av_packet_unref(Packet);
        }
        return false;
    }

    // The seek lands on a point from which decoding can start. The flush drops frames of the old
    // position and lets a drained decoder take packets again. Length is kept, as it belongs to the
    // file and not to the position.
    void Rewind() {
        av_seek_frame(Input->Format, Stream,
                      Input->Format->streams[Stream]->start_time == AV_NOPTS_VALUE
                          ? 0
                          : Input->Format->streams[Stream]->start_time,
                      AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(Decoder);
        HasCurrent = HasAhead = Written = Ended = false;
        CurrentTime = AheadTime = 0;
    }
};

// If a check below throws, _impl is already complete and its destructor frees what was opened. The
// bytes are stored before the demuxer is made because it points at the stored copy.
VideoDecoder::VideoDecoder(std::string bytes, std::string name) : _impl(std::make_unique<Impl>()) {
    auto& d = *_impl;
    d.Bytes = std::move(bytes);
    d.Name = std::move(name);
    d.Input = std::make_unique<Demuxer>(d.Bytes, d.Name);
    d.Stream = av_find_best_stream(d.Input->Format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (d.Stream < 0)
        throw InvalidArgumentError("The video " + d.Name + " holds no picture stream");
    const AVStream& stream = *d.Input->Format->streams[d.Stream];
    d.Decoder = OpenDecoder(stream);
    if (!d.Decoder)
        throw InvalidArgumentError("The video " + d.Name + " is in a format that cannot be decoded here");
    if (d.Decoder->width <= 0 || d.Decoder->height <= 0 || d.Decoder->width > 4096 ||
        d.Decoder->height > 4096)
        throw InvalidArgumentError("The video " + d.Name + " has no usable picture size");
    d.Packet = av_packet_alloc();
    d.Current = av_frame_alloc();
    d.Ahead = av_frame_alloc();
    // The stream's own duration is counted in its time base: 300000 at 1/30000 is 10 seconds. The
    // container's is the second choice; with neither, Length stays 0 until FrameAt reaches the
    // end.
    if (stream.duration != AV_NOPTS_VALUE)
        d.Length = double(stream.duration) * av_q2d(stream.time_base);
    else if (d.Input->Format->duration != AV_NOPTS_VALUE)
        d.Length = double(d.Input->Format->duration) / AV_TIME_BASE;
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const { return _impl->Decoder->width; }
int VideoDecoder::Height() const { return _impl->Decoder->height; }
double VideoDecoder::Duration() const { return _impl->Length; }
double VideoDecoder::FrameTime() const { return _impl->CurrentTime; }

// Returns true only when it wrote a new picture into rgba; otherwise the buffer is left alone.
// With frames at 0, 0.04 and 0.08, asking for 0.05 passes over the first, shows the second and
// keeps the third in Ahead. The small tolerance lets a time that equals a frame's, apart from
// rounding, count as reached.
bool VideoDecoder::FrameAt(double seconds, std::vector<uint8_t>& rgba) {
    auto& d = *_impl;
    if (d.HasCurrent && seconds + 1e-6 < d.CurrentTime)
        d.Rewind();
    bool moved = false;
    for (;;) {
        if (!d.HasAhead && !d.DecodeAhead())
            break;
        // The first frame shows from the start; a later one once its moment has come.
        if (d.HasCurrent && d.AheadTime > seconds + 1e-6)
            break;
        // Swapping avoids a copy and leaves the old frame as the one the next decode overwrites.
        // Frames passed over in this loop are decoded but not converted.
        std::swap(d.Current, d.Ahead);
        d.CurrentTime = d.AheadTime;
        d.HasCurrent = true;
        d.HasAhead = false;
        moved = true;
    }
    // Raises a missing or too short duration to the time of the last frame; it never lowers it.
    if (d.Ended && d.HasCurrent)
        d.Length = std::max(d.Length, d.CurrentTime);
    if (!d.HasCurrent || (!moved && d.Written))
        return false;
    const int width = d.Decoder->width, height = d.Decoder->height;
    // The scaler is reused while the frame's size and format stay the same and is replaced when
    // they change.
    d.Scaler = sws_getCachedContext(d.Scaler, d.Current->width, d.Current->height,
                                    static_cast<AVPixelFormat>(d.Current->format), width, height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.Scaler)
        throw InvalidOperationError("The video " + d.Name + " has pictures that cannot be converted");
    rgba.resize(size_t(width) * size_t(height) * 4);
    // Written from the last row up, so the rows come out bottom first.
    uint8_t* destination[4] = {rgba.data() + size_t(height - 1) * size_t(width) * 4, nullptr, nullptr,
                               nullptr};
    // In a picture 2 wide and 3 high a row takes 8 bytes: the top row goes to byte 16, the next to
    // 8 and the last to 0.
    int strides[4] = {-width * 4, 0, 0, 0};
    sws_scale(d.Scaler, d.Current->data, d.Current->linesize, 0, d.Current->height, destination, strides);
    d.Written = true;
    return true;
}

// Gives null when there is no sound stream, no decoder for it or no samples from it, so callers
// must expect a silent video. The whole track is decoded at once into memory.
std::shared_ptr<Sound::Pcm> VideoDecoder::DecodeSound() const {
    Demuxer input(_impl->Bytes, _impl->Name);
    const int stream = av_find_best_stream(input.Format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0)
        return nullptr;
    AVCodecContext* decoder = OpenDecoder(*input.Format->streams[stream]);
    if (!decoder)
        return nullptr;
    auto pcm = std::make_shared<Sound::Pcm>();
    pcm->SampleRate = decoder->sample_rate;
    pcm->Channels = decoder->ch_layout.nb_channels;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Empties the decoder after each packet, as it can refuse new input while frames wait to be
    // taken.
    auto drain = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0)
            AppendSamples(*frame, pcm->Channels, pcm->Samples);
    };
    while (av_read_frame(input.Format, packet) >= 0) {
        // A packet the decoder rejects is skipped, and decoding goes on with the next.
        if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) == 0)
            drain();
        av_packet_unref(packet);
    }
    // The null packet makes the decoder give up the frames it still holds; without it the end of
    // the sound could be lost.
    avcodec_send_packet(decoder, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    if (pcm->Channels <= 0 || pcm->SampleRate <= 0 || pcm->Samples.empty())
        return nullptr;
    return pcm;
}

} // namespace Engine::Video
