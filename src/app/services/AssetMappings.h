#pragma once

#include "framework/assets/Asset.h"

#include <string>
#include <string_view>

namespace Client {

/// Installs the asset-mapping file of the current teaching culture in the asset loader. The file
/// is read whole and checked before anything is installed, so a damaged one raises and leaves
/// the mapping that was installed before.
class AssetMappings {
public:
    static constexpr std::string_view ResourcePath = "Resources/BuildInfo/Internals/assetmappings";

    static const std::string& TeachingCultureString() { return _teachingCulture; }
    /// Stored in lower case, so "en-UK" reads the same file as "en-uk".
    static void SetTeachingCultureString(std::string_view culture);

    static void Initialize();
    /// The table held by the bytes of a mapping file (gzip over a JSON document); raises on
    /// anything else. Keys of enumerations this program does not know are left out.
    static Tech::Vexel::Assets::Asset::Mappings DeSerialize(std::string_view bytes);
    /// The writing half of the format, which the content build shares.
    static std::string Serialize(const Tech::Vexel::Assets::Asset::Mappings& mappings);

private:
    static inline std::string _teachingCulture = "en-uk";
};

} // namespace Client
