#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace Client {

/// The gzip codec of the files the build writes for the application: a whole stream in memory
/// in both directions. Damaged input raises and leaves nothing half-made.
class ObjectSerialize {
public:
    static constexpr size_t CopyBufferSize = 32768;

    /// The bytes as one gzip stream, trailer included.
    static std::string Compress(std::string_view bytes);
    /// The whole content of a gzip stream; a stream that is damaged or cut short raises.
    static std::string Decompress(std::string_view bytes);
    /// Copies in chunks of `CopyBufferSize` until a read returns nothing.
    static void CopyStream(std::istream& input, std::ostream& output);
};

} // namespace Client
