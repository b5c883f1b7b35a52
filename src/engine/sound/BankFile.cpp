// The bank file: "WFSB", a little-endian version (1) and metadata length, the metadata as
// JSON, then the sound data, each sound an ordinary WAV, Ogg or FLAC file that the metadata
// locates by offset and size from the start of the data.

#include "engine/sound/Internal.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace Engine::Sound::Detail {

namespace {

// Puts the value together byte by byte, so neither the host's byte order nor the pointer's
// alignment matters: 01 02 00 00 gives 513. Four bytes must be readable at p.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr size_t HeaderSize = 12;

// The size is tested first, so the reads after it stay inside the data. A true result also means
// that header and JSON fit: a metadata length of 100 needs at least 112 bytes.
bool Header(std::span<const uint8_t> data, size_t* jsonLength) {
    if (data.size() < HeaderSize || std::memcmp(data.data(), "WFSB", 4) != 0 || ReadU32(data.data() + 4) != 1)
        return false;
    *jsonLength = ReadU32(data.data() + 8);
    return HeaderSize + *jsonLength <= data.size();
}

// A value that is no string or does not parse gives the default Guid instead of failing the bank,
// which lets an event leave out its bus and a bus its parent.
Guid GuidOf(const nlohmann::json& value) {
    if (!value.is_string())
        return {};
    return Guid::Parse(value.get<std::string>()).value_or(Guid{});
}

Condition ConditionOf(const nlohmann::json& j) {
    Condition c;
    c.Parameter = j.value("param", std::string());
    // An absent bound keeps the infinity it has in Condition, so a range may be open on either
    // side: with only a min of 3, every value from 3 up holds.
    if (j.contains("min"))
        c.Minimum = j["min"].get<float>();
    if (j.contains("max"))
        c.Maximum = j["max"].get<float>();
    return c;
}

// Times come in as milliseconds and are stored as frames at the given rate, so a description fits
// only a system running at that rate. Fields read with at() are required and throw when missing,
// while value() supplies a default; ParseBank catches the exception and rejects the whole bank.
std::shared_ptr<DescriptionImpl> EventOf(const nlohmann::json& j, int rate) {
    auto d = std::make_shared<DescriptionImpl>();
    d->Id = GuidOf(j.at("id"));
    d->Path = j.value("path", std::string());
    d->Bus = GuidOf(j.value("bus", nlohmann::json()));
    d->Is3D = j.value("3d", false);
    d->MinDistance = j.value("min_distance", 1.0f);
    d->MaxDistance = j.value("max_distance", 20.0f);
    d->Length = MsToFrames(j.value("length", 0.0), rate);
    d->FadeIn = MsToFrames(j.value("fade_in", 0.0), rate);
    d->FadeOut = MsToFrames(j.value("fade_out", 0.0), rate);
    d->Volume = j.value("volume", 1.0f);
    for (const auto& p : j.value("parameters", nlohmann::json::array())) {
        ParameterDescription pd;
        pd.Name = p.at("name").get<std::string>();
        pd.Minimum = p.value("min", 0.0f);
        pd.Maximum = p.value("max", 1.0f);
        pd.Default = p.value("default", 0.0f);
        pd.Type = p.value("type", std::string()) == "distance" ? ParameterType::AutomaticDistance
                                                               : ParameterType::GameControlled;
        d->Parameters.push_back(pd);
    }
    for (const auto& p : j.value("user_properties", nlohmann::json::array()))
        d->Properties.push_back({p.at("name").get<std::string>(), p.value("value", std::string())});
    for (const auto& m : j.value("markers", nlohmann::json::array()))
        d->Markers.push_back({m.at("name").get<std::string>(), MsToFrames(m.at("at").get<double>(), rate)});
    for (const auto& l : j.value("loops", nlohmann::json::array()))
        d->Loops.push_back({MsToFrames(l.at("start").get<double>(), rate),
                            MsToFrames(l.at("end").get<double>(), rate), ConditionOf(l)});
    for (const auto& l : j.value("jumps", nlohmann::json::array()))
        d->Jumps.push_back({MsToFrames(l.at("at").get<double>(), rate),
                            MsToFrames(l.at("to").get<double>(), rate), ConditionOf(l)});
    for (const auto& s : j.value("sustains", nlohmann::json::array()))
        d->Sustains.push_back(MsToFrames(s.get<double>(), rate));
    for (const auto& i : j.value("instruments", nlohmann::json::array())) {
        Instrument in;
        in.Start = MsToFrames(i.value("start", 0.0), rate);
        // Only a missing length becomes -1; a written 0 stays 0 frames.
        in.Length = i.contains("length") ? MsToFrames(i["length"].get<double>(), rate) : -1;
        for (const auto& s : i.value("sounds", nlohmann::json::array()))
            in.Sounds.push_back(s.get<std::string>());
        // One name may stand alone or in a list. With neither, Select stays empty.
        if (const auto select = i.find("select"); select != i.end() && select->is_string())
            in.Select.push_back(select->get<std::string>());
        else if (select != i.end() && select->is_array())
            for (const auto& name : *select)
                in.Select.push_back(name.get<std::string>());
        in.Programmer = i.value("programmer", false);
        // A programmer instrument is async whatever its own field says.
        in.Async = in.Programmer || i.value("async", false);
        in.Volume = i.value("volume", 1.0f);
        d->Instruments.push_back(std::move(in));
    }
    for (const auto& s : j.value("snapshot", nlohmann::json::array()))
        d->Snapshot.push_back({GuidOf(s.at("bus")), s.value("volume", 1.0f)});
    return d;
}

/// A sound that several banks carry (the world's bank and the master bank share music and
/// effects) is decoded once and shared while any bank holds it: the same name and the same bytes.
std::shared_ptr<Pcm> DecodeShared(const std::string& name, std::span<const uint8_t> bytes) {
    // The table outlives every call and holds weak pointers, so it finds a sound that is still in
    // use without keeping it in memory. The lock guards it when banks are parsed at the same time.
    static std::mutex lock;
    static std::unordered_map<std::string, std::weak_ptr<Pcm>> decoded;
    // Different sounds may share a name, so the byte count and a hash of the bytes are part of the
    // key.
    const std::string key = name + '/' + std::to_string(bytes.size()) + '/' +
                            std::to_string(std::hash<std::string_view>()(
                                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    {
        // Held for the lookup only: decoding happens outside the lock, so a long sound does not
        // hold up other banks.
        std::lock_guard hold(lock);
        if (auto it = decoded.find(key); it != decoded.end()) {
            if (auto shared = it->second.lock())
                return shared;
            // The last holder has let go of this sound, so the entry is dropped and the sound
            // decoded again.
            decoded.erase(it);
        }
    }
    auto pcm = DecodeAudioForPlaying(bytes);
    if (!pcm)
        return nullptr;
    std::lock_guard hold(lock);
    // Another bank may have decoded the same sound meanwhile: one copy is kept.
    auto& slot = decoded[key];
    // A new key starts with an empty pointer, which locks to null just as an expired one does, so
    // both cases go on to store the new copy. If a live one is found, the copy decoded here is
    // discarded.
    if (auto shared = slot.lock())
        return shared;
    slot = pcm;
    return pcm;
}

} // namespace

// Rounds to the nearest frame: 10 ms is 480 frames at 48000 and 441 at 44100.
int64_t MsToFrames(double ms, int rate) { return int64_t(std::llround(ms * rate / 1000.0)); }

// Besides the header this parses the metadata and requires a name in it, but leaves the sound data
// alone. The name is written only on success.
bool LooksLikeBank(std::span<const uint8_t> data, std::string* name) {
    size_t length = 0;
    if (!Header(data, &length))
        return false;
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    auto json =
        nlohmann::json::parse(data.begin() + HeaderSize, data.begin() + HeaderSize + length, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("name"))
        return false;
    *name = json["name"].get<std::string>();
    return true;
}

// Expects the whole file in bank.Bytes. A false result can leave some sounds, buses or events
// already filled in, so the bank's content counts only after true.
bool ParseBank(BankImpl& bank, int rate) {
    std::span<const uint8_t> data(bank.Bytes);
    size_t length = 0;
    if (!Header(data, &length))
        return false;
    try {
        auto json = nlohmann::json::parse(data.begin() + HeaderSize, data.begin() + HeaderSize + length);
        auto blob = data.subspan(HeaderSize + length);
        const auto sounds = json.value("sounds", nlohmann::json::object());
        for (const auto& [name, where] : sounds.items()) {
            size_t offset = where.at("offset").get<size_t>(), size = where.at("size").get<size_t>();
            // Subtracting instead of adding keeps a huge size from wrapping around, and the first
            // test keeps the subtraction from going below zero. In 1000 bytes of data, offset 900
            // allows a size of up to 100.
            if (offset > blob.size() || size > blob.size() - offset)
                return false;
            auto pcm = DecodeShared(name, blob.subspan(offset, size));
            if (!pcm)
                return false;
            bank.Sounds[name] = std::move(pcm);
        }
        for (const auto& b : json.value("buses", nlohmann::json::array())) {
            auto bus = std::make_shared<BusImpl>();
            bus->Id = GuidOf(b.at("id"));
            bus->Path = b.value("path", std::string());
            bus->Parent = GuidOf(b.value("parent", nlohmann::json()));
            bus->Volume = b.value("volume", 1.0f);
            bank.Buses.push_back(bus);
        }
        for (const auto& e : json.value("events", nlohmann::json::array()))
            bank.Events.push_back(EventOf(e, rate));
    } catch (const std::exception&) {
        // Broken JSON, a missing required field and a value of the wrong type all end here.
        return false;
    }
    // Clearing alone would keep the capacity, so shrink_to_fit asks for the memory back. The spans
    // taken above must not be used after this.
    bank.Bytes.clear();
    bank.Bytes.shrink_to_fit();
    return true;
}

} // namespace Engine::Sound::Detail
