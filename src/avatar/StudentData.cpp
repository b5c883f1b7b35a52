/*
 * Holds a child's look as garment keys, colours and a gender, and turns it to and from an avatar
 * record or a JSON document. The default and randomise methods write the record alone; `SetOutfit`
 * with `update` and the apply methods also push to the customiser when one is bound. To show a
 * changed look, fill the record, call `Load`, wait for its barrier if it answers one, then
 * `Apply`. `Load` remembers the keys it last took over, which is how it tells a changed garment
 * from one already requested.
 */
#include "avatar/StudentData.h"

#include "avatar/StudentCustomizer.h"

#include "engine/core/Errors.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/general/EnumValues.h"
#include "framework/general/Rand.h"
#include "framework/scene/Scope.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Client::Physicals {

using CharacterCustomization::FlagOf;
using CharacterCustomization::HasFlag;
using CharacterCustomization::OutfitData;
using Tech::General::Rand;

// For looks without a hat: passes an empty key as the hat to the constructor below, so the two
// cannot drift apart.
StudentData::StudentData(std::string name, Shared::Gender gender, float skinValue, float eyeValue,
                         Shared::HairColor hairColor, Key hair, Key top, Key bottom, Key shoes, Key extras,
                         Areas::AreaNames area)
    : StudentData(std::move(name), gender, skinValue, eyeValue, hairColor, hair, Key(), top, bottom, shoes,
                  extras, area) {}

// Fills the record only. `GenderDidSelect` stays false and no customiser is bound, so nothing is
// shown until one is bound and `Apply` is called.
StudentData::StudentData(std::string name, Shared::Gender gender, float skinValue, float eyeValue,
                         Shared::HairColor hairColor, Key hair, Key hat, Key top, Key bottom, Key shoes,
                         Key extras, Areas::AreaNames area)
    : Gender(gender), Hair(hair), Hat(hat), Top(top), Bottom(bottom), Shoes(shoes), Extras(extras),
      SkinValue(skinValue), EyeValue(eyeValue), HairColor(hairColor), Area(area), Name(std::move(name)) {}

StudentData::Key StudentData::GetOutfit(OutfitSlot slot) const {
    switch (slot) {
    case OutfitSlot::Hair: return Hair;
    case OutfitSlot::Hat: return Hat;
    case OutfitSlot::Top: return Top;
    case OutfitSlot::Bottom: return Bottom;
    case OutfitSlot::Shoes: return Shoes;
    case OutfitSlot::Extras: return Extras;
    }
    return {};
}

// Writes the record first, because `ShowPart` reads the new key back from it. A value outside the
// six slots returns early and reaches neither the record nor the customiser.
void StudentData::SetOutfit(OutfitSlot slot, const Key& value, bool update) {
    switch (slot) {
    case OutfitSlot::Hair: Hair = value; break;
    case OutfitSlot::Hat: Hat = value; break;
    case OutfitSlot::Top: Top = value; break;
    case OutfitSlot::Bottom: Bottom = value; break;
    case OutfitSlot::Shoes: Shoes = value; break;
    case OutfitSlot::Extras: Extras = value; break;
    default: return;
    }
    if (update && Customizer != nullptr)
        ShowPart(slot);
}

// Needs a bound customiser and does not check for one; `SetOutfit` tests that before calling.
void StudentData::ShowPart(OutfitSlot slot) {
    switch (slot) {
    case OutfitSlot::Hair: Customizer->SetHair(Hair); break;
    // `HatWorn` is passed by value, so replacing it later does not change the callback already
    // handed over with this hat.
    case OutfitSlot::Hat: Customizer->SetHat(Hat, HatWorn); break;
    case OutfitSlot::Top: Customizer->SetTop(Top); break;
    case OutfitSlot::Bottom: Customizer->SetBottom(Bottom); break;
    case OutfitSlot::Shoes: Customizer->SetShoes(Shoes); break;
    case OutfitSlot::Extras: Customizer->SetExtras(Extras); break;
    }
}

// Area, the customiser binding, `HatWorn` and the memory of the last `Load` stay this record's
// own, whatever the mask says.
void StudentData::CopyAndApply(const StudentData& source, KidOutfitData mask) {
    // The source may be this record: read everything before writing.
    const StudentData from = source;
    Name = from.Name;
    // The gender goes first because the hair check further down reads it to decide which hairs the
    // hat allows.
    if (HasFlag(mask, KidOutfitData::Gender)) {
        Gender = from.Gender;
        if (Customizer != nullptr)
            Customizer->SetBody(Gender);
        GenderDidSelect = from.GenderDidSelect;
    }
    // The mask is tested slot by slot: `Hat | Top` is 512 + 4 = 516, so just those two slots are
    // copied and pushed, and the other four keep their keys.
    for (auto slot : Tech::General::EnumValues<OutfitSlot>())
        if (HasFlag(mask, FlagOf(slot)))
            SetOutfit(slot, from.GetOutfit(slot), true);
    // Must follow the loop, since it judges the final pairing of hair and hat. It runs for every
    // mask, so copying a hat alone can still change the hair shown on the model.
    UpdateCompatibleHairForHat();
    CopyAndApplyColours(from, mask);
}

// Called on its own, this leaves garments and body alone. The three values are independent: each
// is stored, then pushed, only if its flag is in the mask.
void StudentData::CopyAndApplyColours(const StudentData& source, KidOutfitData mask) {
    if (HasFlag(mask, KidOutfitData::SkinValue)) {
        SkinValue = source.SkinValue;
        if (Customizer != nullptr)
            Customizer->SetSkinColor(SkinValue);
    }
    if (HasFlag(mask, KidOutfitData::EyeValue)) {
        EyeValue = source.EyeValue;
        if (Customizer != nullptr)
            Customizer->SetEyeColor(EyeValue);
    }
    if (HasFlag(mask, KidOutfitData::HairColor)) {
        HairColor = source.HairColor;
        if (Customizer != nullptr)
            Customizer->SetHairColor(HairColor);
    }
}

void StudentData::UpdateCompatibleHairForHat() {
    if (Customizer == nullptr)
        return;
    // With no hat there is nothing to fit under, so the preferred hair is shown again. This undoes
    // a substitute that an earlier hat brought in.
    if (Hat.Empty()) {
        Customizer->SetHair(Hair);
        return;
    }
    const auto* entry = OutfitData::GetDataByKey(Hat);
    // A hat that the catalogue does not know is dropped from the record too, so a later `ToAvatar`
    // or `ToJson` no longer carries it.
    if (entry == nullptr) {
        Hat = {};
        Customizer->SetHair(Hair);
        return;
    }
    auto allowed = OutfitData::ParseToStudentHairs(entry->Param1, Gender);
    // An empty list counts as no restriction. If the hat allows hairs A and B and the record holds
    // B, nothing changes; if it holds C, the model gets A while `Hair` stays C.
    if (allowed.empty() || std::find(allowed.begin(), allowed.end(), Hair) != allowed.end())
        return;
    Customizer->SetHair(allowed.front());
}

// The area is not taken from the avatar record and stays `Undefined`.
StudentData StudentData::FromAvatar(const Orvane::Wrenfold::API::Models::Shared::Avatar& record,
                                    bool defaultForMissing) {
    StudentData look;
    look.Name = record.Name.value_or(std::string());
    look.Gender = record.Gender;
    look.GenderDidSelect = record.SelectedGender;
    look.HairColor = record.HairColor;
    look.SkinValue = record.SkinValue;
    look.EyeValue = record.EyeValue;
    // Resolves one slot. An absent key and a key unknown to the catalogue both end as a null
    // entry, so they are treated alike from here on.
    auto part = [&](const std::optional<std::string>& outfitKey, OutfitSlot slot) {
        const auto* entry = outfitKey ? OutfitData::GetDataByOutfitKey(*outfitKey) : nullptr;
        if (!defaultForMissing) {
            look.SetOutfit(slot, entry != nullptr ? entry->Object : Key{}, true);
            return;
        }
        // An empty optional tells the lookup that there is no garment to validate, so a missing
        // entry takes the default path rather than being looked up as some text.
        std::optional<std::string_view> asset;
        if (entry != nullptr)
            asset = entry->Asset;
        look.SetOutfit(slot, OutfitData::GetValidOrDefaultAssetKey(record.Gender, slot, asset, true), false);
    };
    part(record.Hair, OutfitSlot::Hair);
    part(record.Hat, OutfitSlot::Hat);
    part(record.Top, OutfitSlot::Top);
    part(record.Bottom, OutfitSlot::Bottom);
    part(record.Shoes, OutfitSlot::Shoes);
    part(record.Extras, OutfitSlot::Extras);
    look.UpdateCompatibleHairForHat();
    return look;
}

Orvane::Wrenfold::API::Models::Shared::Avatar StudentData::ToAvatar() const {
    Orvane::Wrenfold::API::Models::Shared::Avatar record;
    record.Name = Name;
    record.Gender = Gender;
    record.SelectedGender = GenderDidSelect;
    record.SkinValue = SkinValue;
    record.EyeValue = EyeValue;
    record.HairColor = HairColor;
    // The reverse of the lookup in `FromAvatar`: from the garment's key to its catalogue entry,
    // and from there to the outfit key that the account stores.
    auto key = [](const Key& outfit) -> std::optional<std::string> {
        const auto* entry = OutfitData::GetDataByKey(outfit);
        if (entry == nullptr)
            return std::nullopt;
        return entry->OutfitKey();
    };
    record.Hair = key(Hair);
    record.Hat = key(Hat);
    record.Top = key(Top);
    record.Bottom = key(Bottom);
    record.Shoes = key(Shoes);
    record.Extras = key(Extras);
    return record;
}

// Clears the memory of `Load`, not the look. With the remembered keys empty, every garment set in
// the record counts as changed next time.
void StudentData::Reset() {
    _hair = _hat = _top = _bottom = _shoes = _extras = Key();
    _loadedInto.Reset();
}

Engine::Ref<Tech::Flow::Barrier> StudentData::Load(Tech::Vexel::Scope& scope) {
    // What was loaded into a scope that is gone, or into another one, is not there for this one.
    auto* last = _loadedInto.Get();
    if (last != &scope || scope.IsDeleted())
        Reset();
    _loadedInto = Engine::Weak<Tech::Vexel::Scope>(&scope);
    _hair = Hair;
    _hat = Hat;
    auto barrier = Engine::New<Tech::Flow::Barrier>();
    barrier->DependsOn(&scope);
    bool loading = false;
    // Pairs each garment with its remembered key, so one loop serves all four. If only the top
    // went from A to B since the last call, the barrier gets one load; on a first call with all
    // four set it gets four.
    for (auto [current, remembered] : {std::pair{&Top, &_top}, std::pair{&Bottom, &_bottom},
                                       std::pair{&Shoes, &_shoes}, std::pair{&Extras, &_extras}}) {
        if (*current == *remembered && !MarkToReloadMaterials)
            continue;
        *remembered = *current;
        // A garment taken off is remembered as empty but needs no asset. Putting the old one back
        // later therefore counts as a change and requests it again.
        if (current->Empty())
            continue;
        barrier->Add(Tech::Vexel::Assets::Asset::LoadAsync<Engine::Object>(
            Tech::Vexel::Assets::AssetKey(*current), &scope));
        loading = true;
    }
    // Cleared even when nothing was loaded, so one request forces one reload at most.
    MarkToReloadMaterials = false;
    // The barrier was created before it was known whether anything would be added, so an unused
    // one is deleted here. Callers must be ready for null.
    if (!loading) {
        barrier->Delete();
        return nullptr;
    }
    return barrier;
}

// Reads `Gender` to choose the hair, so set the gender first. The hat is left as it is.
void StudentData::DefaultLooks() {
    Hair = OutfitData::GetDefault(Gender, OutfitSlot::Hair).Object;
    Extras = {};
    HairColor = Shared::HairColor::Black;
    SkinValue = 0;
    EyeValue = 0;
}

void StudentData::DefaultOutfits() {
    Top = OutfitData::GetDefault(Gender, OutfitSlot::Top).Object;
    Bottom = OutfitData::GetDefault(Gender, OutfitSlot::Bottom).Object;
    Shoes = OutfitData::GetDefault(Gender, OutfitSlot::Shoes).Object;
}

// Like `DefaultLooks`, depends on the gender already in the record and leaves hat, top, bottom and
// shoes alone.
void StudentData::RandomizeLooks() {
    Hair = OutfitData::GetRandomOutfit(OutfitData::SuitOf(Gender), OutfitSlot::Hair).Object;
    if (Rand::NextBool(0.5f))
        Extras = Rand::RandomItem(FetchOutfitExtras());
    else
        Extras = {};
    HairColor = Rand::RandomItem(Tech::General::EnumValues<Shared::HairColor>());
    SkinValue = Rand::NextFloat();
    EyeValue = Rand::NextFloat();
}

void StudentData::RandomizeOutfits() {
    bool boy = Gender == Shared::Gender::Boy;
    Top = Rand::RandomItem(FetchOutfitOptions(boy ? OutfitCategory::BoyTops : OutfitCategory::GirlTops));
    Bottom =
        Rand::RandomItem(FetchOutfitOptions(boy ? OutfitCategory::BoyBottoms : OutfitCategory::GirlBottoms));
    Shoes = Rand::RandomItem(FetchOutfitOptions(boy ? OutfitCategory::BoyShoes : OutfitCategory::GirlShoes));
}

void StudentData::RandomizeHat() {
    if (Rand::NextBool(0.5f))
        Hat = {};
    else
        Hat = Rand::RandomItem(FetchOutfitOptions(OutfitCategory::Hat));
}

std::vector<StudentData::Key> StudentData::FetchOutfitOptions(OutfitCategory category) {
    return OutfitData::GetKeysForCollection(category);
}

// Joins both shelves into one list, glasses first, because glasses and accessories share the
// single `Extras` slot and a child wears one or the other.
std::vector<StudentData::Key> StudentData::FetchOutfitExtras() {
    auto extras = FetchOutfitOptions(OutfitCategory::Glasses);
    auto accessories = FetchOutfitOptions(OutfitCategory::Accessories);
    extras.insert(extras.end(), accessories.begin(), accessories.end());
    return extras;
}

// With the name "Blue Kid" the result is the data folder followed by
// "/InternalAssets/CustomOutfits/Blue_KidCustomData.json". The pattern begins with a slash, so the
// folder is given without one at its end.
std::string StudentData::GetSavedAssetFilePath(const std::string& name, const std::string& dataFolder) {
    std::string fileName = name;
    std::replace(fileName.begin(), fileName.end(), ' ', '_');
    std::string path = UnformattedFilepath;
    path.replace(path.find("{0}"), 3, fileName);
    return dataFolder + path;
}

std::string StudentData::GetOutfitOptionFromEnum(const Key& value) { return OutfitData::TextOf(value); }

// The ordered document keeps the members in the order written here. `GenderDidSelect` is not
// stored, so it is false in a look that is read back.
std::string StudentData::ToJson() const {
    auto document = nlohmann::ordered_json::object();
    document[K_NAME] = Name;
    document[K_GENDER] = Engine::EnumName(Gender);
    document[K_SKIN_VALUE] = SkinValue;
    document[K_EYE_VALUE] = EyeValue;
    document[K_HAIR_COLOR] = Engine::EnumName(HairColor);
    document[K_HAIR] = GetOutfitOptionFromEnum(Hair);
    document[K_HAT] = GetOutfitOptionFromEnum(Hat);
    document[K_TOP] = GetOutfitOptionFromEnum(Top);
    document[K_BOTTOM] = GetOutfitOptionFromEnum(Bottom);
    document[K_SHOES] = GetOutfitOptionFromEnum(Shoes);
    document[K_EXTRAS] = GetOutfitOptionFromEnum(Extras);
    document[K_AREA] = Engine::EnumName(Area);
    return document.dump(4) + "\n";
}

void StudentData::SaveToDisk(const std::string& dataFolder) const {
    auto path = std::filesystem::path(GetSavedAssetFilePath(Name, dataFolder));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ToJson();
    // Closing flushes what is still buffered, so the check below also catches a write that fails
    // only at the end, such as on a full disk.
    file.close();
    if (!file)
        throw Engine::InvalidOperationError("Could not write " + path.string());
}

namespace {

const nlohmann::json& Member(const nlohmann::json& document, const char* key) {
    auto found = document.find(key);
    if (found == document.end())
        throw Engine::InvalidOperationError(std::string("Custom outfit misses \"") + key + "\"");
    return *found;
}

template <class E>
E EnumMember(const nlohmann::json& document, const char* key) {
    const auto& value = Member(document, key);
    if (!value.is_string())
        throw Engine::InvalidOperationError(std::string("Custom outfit's \"") + key + "\" is not a text");
    auto parsed = Engine::TryParseEnum<E>(value.get<std::string>());
    if (!parsed)
        throw Engine::InvalidOperationError("Custom outfit's \"" + std::string(key) + "\": '" +
                                            value.get<std::string>() + "' is no " +
                                            Engine::EnumType::Of<E>().Name());
    return *parsed;
}

// Takes a JSON number or a text holding one. The whole text must be used up: "0.5" gives 0.5,
// while "0.5x", " 0.5" and an empty text throw.
float NumberMember(const nlohmann::json& document, const char* key) {
    const auto& value = Member(document, key);
    if (value.is_number())
        return value.get<float>();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        float number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size())
            return number;
    }
    throw Engine::InvalidOperationError(std::string("Custom outfit's \"") + key + "\" is not a number");
}

} // namespace

StudentData StudentData::LoadFromText(std::string_view text, bool useDefaultForBrokenData) {
    // Parsing is told not to throw, so malformed text comes back as a discarded value and is
    // reported with the same error type as the other failures.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || document.is_null())
        throw Engine::InvalidOperationError("Given JSON data is invalid!");
    if (!document.is_object())
        throw Engine::InvalidOperationError("Custom outfit is not a JSON object");
    const auto& nameValue = Member(document, K_NAME);
    // The member must exist, but a value that is not a text is tolerated and gives an empty name.
    std::string name = nameValue.is_string() ? nameValue.get<std::string>() : std::string();
    auto gender = EnumMember<Shared::Gender>(document, K_GENDER);
    float skin = NumberMember(document, K_SKIN_VALUE);
    float eye = NumberMember(document, K_EYE_VALUE);
    auto hairColor = EnumMember<Shared::HairColor>(document, K_HAIR_COLOR);
    // Uses `gender`, so the gender has to be parsed before any garment. A garment that is not a
    // text, such as null, is passed on as absent; one whose member is missing throws.
    auto part = [&](const char* key, OutfitSlot slot) {
        const auto& value = Member(document, key);
        std::optional<std::string_view> garment;
        if (value.is_string())
            garment = value.get_ref<const std::string&>();
        return OutfitData::GetValidOrDefaultAssetKey(gender, slot, garment, useDefaultForBrokenData);
    };
    auto hair = part(K_HAIR, OutfitSlot::Hair);
    auto hat = part(K_HAT, OutfitSlot::Hat);
    auto top = part(K_TOP, OutfitSlot::Top);
    auto bottom = part(K_BOTTOM, OutfitSlot::Bottom);
    auto shoes = part(K_SHOES, OutfitSlot::Shoes);
    auto extras = part(K_EXTRAS, OutfitSlot::Extras);
    auto area = EnumMember<Areas::AreaNames>(document, K_AREA);
    return StudentData(name, gender, skin, eye, hairColor, hair, hat, top, bottom, shoes, extras, area);
}

// Reads from the stream's current position to its end. An empty stream gives empty text, which
// `LoadFromText` rejects with an exception.
StudentData StudentData::LoadFromStream(std::istream& stream, bool useDefaultForBrokenData) {
    std::ostringstream text;
    text << stream.rdbuf();
    return LoadFromText(text.str(), useDefaultForBrokenData);
}

std::optional<StudentData> StudentData::LoadFromDisk(const std::string& path, bool useDefaultForBrokenData) {
    // A directory at the path also counts as no file. A file that exists but holds a broken look
    // throws instead, so callers can tell the two cases apart.
    if (!std::filesystem::is_regular_file(path))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    return LoadFromStream(file, useDefaultForBrokenData);
}

} // namespace Client::Physicals
