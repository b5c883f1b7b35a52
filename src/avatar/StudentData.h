#pragma once

#include "avatar/OutfitData.h"

#include "world/data/AreaNames.h"

#include "services/models/Enums.h"
#include "services/models/SharedModels.h"

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

#include <array>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace Tech::Flow {
class Barrier;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::Physicals {

namespace Shared = Orvane::Wrenfold::Shared;

class StudentCustomizer;

/// The look of one child figure: the player, a classmate, a named character or a crowd student.
/// A plain record: changes made through its apply operations reach the bound customiser, which
/// dresses the model; with none bound they only change the record.
class StudentData {
public:
    using OutfitSlot = CharacterCustomization::OutfitSlot;
    using OutfitCategory = CharacterCustomization::OutfitCategory;
    using KidOutfitData = CharacterCustomization::KidOutfitData;
    using Key = Engine::EnumKey;

    static constexpr const char* K_NAME = "Name";
    static constexpr const char* K_GENDER = "Gender";
    static constexpr const char* K_SKIN_VALUE = "SkinValue";
    static constexpr const char* K_EYE_VALUE = "EyeValue";
    static constexpr const char* K_HAIR_COLOR = "HairColor";
    static constexpr const char* K_HAIR = "Hair";
    static constexpr const char* K_HAT = "Hat";
    static constexpr const char* K_TOP = "Top";
    static constexpr const char* K_BOTTOM = "Bottom";
    static constexpr const char* K_SHOES = "Shoes";
    static constexpr const char* K_EXTRAS = "Extras";
    static constexpr const char* K_AREA = "Area";
    static constexpr const char* CustomOutfitFileSuffix = "CustomData";
    static constexpr const char* UnformattedFilepath = "/InternalAssets/CustomOutfits/{0}CustomData.json";
    static constexpr const char* Null = "null";

    bool GenderDidSelect = false;
    Shared::Gender Gender = Shared::Gender::Girl;
    Key Hair, Hat, Top, Bottom, Shoes, Extras;
    float SkinValue = 0;
    float EyeValue = 0;
    Shared::HairColor HairColor = Shared::HairColor::Blonde;
    Areas::AreaNames Area = Areas::AreaNames::Undefined;
    /// Not owned: whoever creates the customiser binds it and unbinds it before it goes.
    StudentCustomizer* Customizer = nullptr;
    /// Handed to the customiser with every hat; called once that hat is on.
    std::function<void()> HatWorn;
    std::string Name = "Student";
    /// When set, the next `Load` loads top, bottom, shoes and extras again even if unchanged.
    bool MarkToReloadMaterials = false;

    StudentData() = default;
    StudentData(std::string name, Shared::Gender gender, float skinValue, float eyeValue,
                Shared::HairColor hairColor, Key hair, Key top, Key bottom, Key shoes, Key extras,
                Areas::AreaNames area);
    StudentData(std::string name, Shared::Gender gender, float skinValue, float eyeValue,
                Shared::HairColor hairColor, Key hair, Key hat, Key top, Key bottom, Key shoes, Key extras,
                Areas::AreaNames area);

    /// Empty for a value outside the six slots.
    Key GetOutfit(OutfitSlot slot) const;
    void SetOutfit(OutfitSlot slot, const Key& value, bool update);

    /// Copies the parts of `source` that the mask selects and shows them; the name always.
    void CopyAndApply(const StudentData& source, KidOutfitData mask);
    void Apply() { CopyAndApply(*this, KidOutfitData::All); }
    void CopyAndApplyColours(const StudentData& source, KidOutfitData mask);
    void ApplyColours() { CopyAndApplyColours(*this, KidOutfitData::All); }
    /// Shows a hair that fits under the hat, keeping the preferred hair in the record.
    void UpdateCompatibleHairForHat();

    void DefaultLooks();
    void DefaultOutfits();
    void RandomizeLooks();
    void RandomizeOutfits();
    void RandomizeHat();
    /// The keys of a shelf; a family with several entries weighs that much more in a draw.
    static std::vector<Key> FetchOutfitOptions(OutfitCategory category);
    static std::vector<Key> FetchOutfitExtras();

    /// The look an account's avatar record describes, each slot's garment found in the catalogue
    /// by outfit key. A key the catalogue lacks leaves the slot empty, or with `defaultForMissing`
    /// gives the gender's valid default (none for a hat or extras).
    static StudentData FromAvatar(const Orvane::Wrenfold::API::Models::Shared::Avatar& record,
                                  bool defaultForMissing);
    /// The avatar record of this look: each slot's catalogue outfit key, none for a garment the
    /// catalogue lacks. The account and full name are the caller's to fill.
    Orvane::Wrenfold::API::Models::Shared::Avatar ToAvatar() const;

    /// Loads into the scope the garments of the parts changed since the last load into it
    /// (hair styles belong to the model and hats load themselves, so those are only noted) and
    /// answers a barrier over those loads, or null when nothing had to be loaded. Wait on it,
    /// then `Apply`. Once that scope is gone, or for another scope, everything loads again.
    Engine::Ref<Tech::Flow::Barrier> Load(Tech::Vexel::Scope& scope);
    /// Forgets what the last `Load` took over.
    void Reset();

    /// `dataFolder` followed by the file of the named look; spaces become "_".
    static std::string GetSavedAssetFilePath(const std::string& name, const std::string& dataFolder);
    static std::string GetOutfitOptionFromEnum(const Key& value);
    /// The custom-outfit document of this look, pretty-printed.
    std::string ToJson() const;
    /// Writes the look under the data folder; an authoring step, the game only reads.
    void SaveToDisk(const std::string& dataFolder) const;
    /// Throws InvalidOperationError on text that is not a complete look.
    static StudentData LoadFromText(std::string_view text, bool useDefaultForBrokenData);
    static StudentData LoadFromStream(std::istream& stream, bool useDefaultForBrokenData);
    /// Nothing when no file exists at the path.
    static std::optional<StudentData> LoadFromDisk(const std::string& path, bool useDefaultForBrokenData);

private:
    void ShowPart(OutfitSlot slot);

    /// The parts the last `Load` took over, and the scope it loaded into.
    Key _hair, _hat, _top, _bottom, _shoes, _extras;
    Engine::Weak<Tech::Vexel::Scope> _loadedInto;
};

} // namespace Client::Physicals
