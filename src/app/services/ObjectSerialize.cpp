/*
 * Packs and unpacks gzip data held in memory, and copies one stream to another. Both codec
 * directions feed zlib the whole input at once and collect its output through a fixed chunk that
 * is reused until zlib reports the end of the stream. An end code other than Z_STREAM_END becomes
 * an exception, so a partial result is not returned.
 */
#include "app/services/ObjectSerialize.h"

#include "engine/core/Errors.h"

#include <zlib.h>

#include <vector>

namespace Client {

namespace {

constexpr int GzipWindowBits = 15 + 16; // a gzip header and trailer around the deflate data

} // namespace

std::string ObjectSerialize::Compress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Engine::Error("The gzip compressor could not start");
    std::string out;
    std::vector<unsigned char> chunk(CopyBufferSize);
    // zlib's input pointer is not const by default, hence the cast; the input is read and not
    // written.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    do {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        // Z_FINISH says that no more input follows. Z_OK then means that the chunk filled up
        // before the end, so the loop calls again with an empty chunk; Z_STREAM_END means that the
        // trailer is out.
        result = deflate(&stream, Z_FINISH);
        // What was written is the chunk's size less the room left: with 32768 bytes of room and
        // 30000 left, 2768 are appended.
        out.append(reinterpret_cast<char*>(chunk.data()), chunk.size() - stream.avail_out);
    } while (result == Z_OK);
    // The result is checked after this call, so that zlib's state is freed before a failure
    // raises.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw Engine::Error("The gzip compressor failed");
    return out;
}

// Empty input raises too, since it holds no gzip header. Reading stops at the end of the first
// stream, and bytes after its trailer are not looked at.
std::string ObjectSerialize::Decompress(std::string_view bytes) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK)
        throw Engine::Error("The gzip decompressor could not start");
    std::string out;
    std::vector<unsigned char> chunk(CopyBufferSize);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(reinterpret_cast<char*>(chunk.data()), chunk.size() - stream.avail_out);
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break; // the input ended before the stream did
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw Engine::Error("The data is not a whole gzip stream");
    return out;
}

void ObjectSerialize::CopyStream(std::istream& input, std::ostream& output) {
    std::vector<char> buffer(CopyBufferSize);
    while (true) {
        input.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read is usually short and sets the stream's fail state, yet its bytes count.
        // 70000 bytes go out as 32768, 32768 and 4464; the next read gets 0 and ends the loop.
        std::streamsize got = input.gcount();
        if (got <= 0)
            break;
        output.write(buffer.data(), got);
    }
}

} // namespace Client
