/*
 * Appends store records to one binary buffer in call order; Chunk and Song return the object
 * itself, so calls chain, and Bytes copies out what has been written.
 */
#pragma once

#include "activities/songs/legacy/SongsData.h"

#include "engine/core/BinaryRecord.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Client::Activities::Songs::Testing {

/// A store file written field by field, so that a test can also write what the store's own
/// writer never would.
struct StoreFile {
    using Items = Legacy::LegacySongSerializableChunk::Items;

    // Public, so a test can put raw values between or after whole records.
    Engine::BinaryWriter Out;

    StoreFile& Chunk(int32_t id, std::string_view guid, std::string_view song, std::string_view param1,
                     const Items& items1, std::string_view param2 = "", const Items& items2 = {}) {
        Out.Int32(id);
        for (auto text : {guid, std::string_view("Variant"), song, param1})
            Out.Text(text);
        for (const auto& item : items1)
            Out.Text(item);
        Out.Text(param2);
        for (const auto& item : items2)
            Out.Text(item);
        // The third parameter has no argument: an empty name and six empty items fill its place in
        // the record.
        Out.Text("");
        for (int i = 0; i < 6; ++i)
            Out.Text("");
        return *this;
    }
    // Each list is preceded by its count: one parameter with two items gives the song, 1, the
    // name, 2 and the two items.
    StoreFile& Song(std::string_view song,
                    const std::vector<std::pair<std::string, std::vector<std::string>>>& params) {
        Out.Text(song);
        Out.Int32(static_cast<int32_t>(params.size()));
        for (const auto& [name, items] : params) {
            Out.Text(name);
            Out.Int32(static_cast<int32_t>(items.size()));
            for (const auto& item : items)
                Out.Text(item);
        }
        return *this;
    }
    std::string Bytes() const { return std::string(Out.Bytes().begin(), Out.Bytes().end()); }
};

} // namespace Client::Activities::Songs::Testing
