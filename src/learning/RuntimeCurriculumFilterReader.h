#pragma once

#include "curriculum/utility/CurriculumFilters.h"

#include "framework/flow/Future.h"

#include <memory>
#include <string_view>

namespace Client::ClientProgression {

using FilterSetRef = std::shared_ptr<const Orvane::Curriculum::Data::Utility::CurriculumFilterHashSet>;

/// Where the curriculum filter set comes from.
class ICurriculumFilterHashsetReader {
public:
    virtual ~ICurriculumFilterHashsetReader() = default;
    virtual FilterSetRef ReadSync() = 0;
    virtual Engine::Ref<Tech::Flow::Future<FilterSetRef>> ReadAsync() = 0;
};

/// Reads the filter set that says which content each activity may use from the packaged text
/// asset: Base64 over the set's binary object stream. It keeps nothing; each read loads and
/// decodes the asset anew. A missing or damaged asset is a packaging error: the synchronous
/// read throws, and the future of the asynchronous one never receives a value.
class RuntimeCurriculumFilterReader : public ICurriculumFilterHashsetReader {
public:
    static constexpr std::string_view FilterAssetKey = "curriculum/curriculumfilter.cfilter";

    FilterSetRef ReadSync() override;
    Engine::Ref<Tech::Flow::Future<FilterSetRef>> ReadAsync() override;

    /// The set from the asset's text.
    static FilterSetRef Decode(std::string_view base64);
};

} // namespace Client::ClientProgression
