/*
 * Turns a content-service identity into the classroom activity it stands for, through a constant
 * table built on first use. Only the eight listed activities can be found.
 */
#include "teacher/curriculum/ActivityMappings.h"

namespace Client::Teacher {

const std::unordered_map<std::string, PrismicActivity>& ActivityMappings::Mapping() {
    // The service's identities of the rows that the classroom refers to by name.
    static const std::unordered_map<std::string, PrismicActivity> mapping = {
        {"960dbfb3-7ac6-4ccf-abc7-2094ba183df7", PrismicActivity::N5Alive},
        {"91e4d9fa-3204-4055-bba3-a02a4695326e", PrismicActivity::LevelStorybook},
        {"b63b85f4-61b1-4b75-bc77-a6d45d3d10d1", PrismicActivity::LiveStorybook},
        {"daf1cb61-1e84-4c74-a008-0a0808731b3d", PrismicActivity::LiveVideo},
        {"41a483c8-6d03-4c0d-a3ee-c9646b742896", PrismicActivity::RollCall},
        {"ad5843ad-bcac-4695-a5cf-201bc12292b8", PrismicActivity::Song},
        {"60229aa6-ca3c-47ef-8a19-1052600c1a22", PrismicActivity::Storybook},
        {"9ba89dcc-b3dc-4c65-a7b8-285cbeaa1f80", PrismicActivity::ZisforZipperBoard},
    };
    return mapping;
}

std::optional<PrismicActivity> ActivityMappings::Find(const Orvane::Curriculum::Data::Guid& id) {
    // The keys are compared as text, so a new row must spell its identity exactly as
    // Guid::ToString does: hyphenated, with the same letter case. Otherwise the row is never
    // matched and the result is nullopt.
    auto found = Mapping().find(id.ToString());
    return found == Mapping().end() ? std::nullopt : std::optional<PrismicActivity>(found->second);
}

} // namespace Client::Teacher
