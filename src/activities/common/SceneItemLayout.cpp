#include "activities/common/SceneItemLayout.h"

#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Client::Activities::Common {

namespace {

std::vector<std::string> Addresses(Engine::TemplateReader& reader, std::initializer_list<const char*> keys) {
    std::vector<std::string> addresses;
    for (const char* key : keys)
        if (auto it = reader.Json().find(key); it != reader.Json().end()) {
            if (!it->is_array())
                reader.Fail(std::string("\"") + key + "\" is a list of clip addresses");
            for (const auto& address : *it) {
                if (!address.is_string())
                    reader.Fail(std::string("\"") + key + "\" is a list of clip addresses");
                addresses.push_back(address.get<std::string>());
            }
        }
    return addresses;
}

} // namespace

void SceneItemLayout::Read(Engine::TemplateReader& reader) {
    using Clip = Tech::Vexel::AddressableAssetReferences::AudioClipAssetReference;
    auto british = Addresses(reader, {"audio-uk", "AudioUk"});
    auto american = Addresses(reader, {"audio-us", "AudioUs"});
    if (american.empty())
        american = british;
    if (american.size() != british.size())
        reader.Fail("\"audio-uk\" and \"audio-us\" name as many clips");
    AudioReferences.clear();
    for (size_t i = 0; i < british.size(); ++i)
        AudioReferences.emplace_back(Clip(british[i]), Clip(american[i]));
}

void SceneItemLayout::Register() { Engine::ComponentTypes::Register<SceneItemLayout>("SceneItemLayout"); }

} // namespace Client::Activities::Common
