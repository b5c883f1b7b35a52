/*
 * Reads the outfit catalogue from JSON into one process-wide vector and answers lookups by walking
 * it in file order, so the first match usually wins. Loading works out each entry's slot and key
 * once, and later searches compare those. Load before asking: on an empty catalogue the searches
 * return null or empty lists, while a default or random garment throws. Entries are handed out as
 * pointers and references into the vector, which hold good only until the next successful load.
 */
#include "avatar/OutfitData.h"

#include "engine/core/Errors.h"
#include "engine/core/FileBytes.h"

#include "framework/general/Assert.h"
#include "framework/general/Rand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace Client::CharacterCustomization {

namespace {

std::vector<OutfitData>& Catalogue() {
    static std::vector<OutfitData> entries;
    return entries;
}
// Kept apart from the catalogue's size: a document with an empty list still counts as loaded, and
// a failed reload does not clear it.
bool& Loaded() {
    static bool loaded = false;
    return loaded;
}

// Shelves split by gender fold into one slot, the suit telling them apart from then on; glasses
// and accessories share Extras, so a search by slot mixes the two.
OutfitSlot SlotOfCategory(OutfitCategory category) {
    switch (category) {
    case OutfitCategory::Hair: return OutfitSlot::Hair;
    case OutfitCategory::Hat: return OutfitSlot::Hat;
    case OutfitCategory::BoyTops:
    case OutfitCategory::GirlTops: return OutfitSlot::Top;
    case OutfitCategory::BoyBottoms:
    case OutfitCategory::GirlBottoms: return OutfitSlot::Bottom;
    case OutfitCategory::BoyShoes:
    case OutfitCategory::GirlShoes: return OutfitSlot::Shoes;
    case OutfitCategory::Glasses:
    case OutfitCategory::Accessories: return OutfitSlot::Extras;
    }
    return OutfitSlot::Extras;
}

// Not symmetrical: an item for Both fits a wanted Male, but an item for Male does not fit a wanted
// Both, which takes only items marked Both.
bool Fits(OutfitSuit itemSuit, OutfitSuit wanted) {
    return itemSuit == wanted || itemSuit == OutfitSuit::Both;
}

// Reads a required field as an enumeration member. A missing or non-text field throws the JSON
// library's own exception, which `Load` turns into its error; an unknown name throws the
// catalogue's error directly.
template <class E>
E MemberOf(const nlohmann::json& item, const char* field) {
    auto value = Engine::TryParseEnum<E>(item.at(field).get<std::string>());
    if (!value)
        throw Engine::InvalidOperationError("Outfit catalogue: '" + item.at(field).get<std::string>() +
                                            "' is no " + Engine::EnumType::Of<E>().Name());
    return *value;
}

} // namespace

KidOutfitData FlagOf(OutfitSlot slot) {
    switch (slot) {
    case OutfitSlot::Hair: return KidOutfitData::Hair;
    case OutfitSlot::Hat: return KidOutfitData::Hat;
    case OutfitSlot::Top: return KidOutfitData::Top;
    case OutfitSlot::Bottom: return KidOutfitData::Bottom;
    case OutfitSlot::Shoes: return KidOutfitData::Shoes;
    case OutfitSlot::Extras: return KidOutfitData::Extras;
    }
    // Reached only by a value outside the named slots; it sets no flag.
    return KidOutfitData::None;
}

std::string OutfitData::OutfitKey() const {
    return Engine::EnumName(Suit).substr(0, 1) + "-" + Engine::EnumName(Category) + "-" + Type;
}

void OutfitData::Load(std::string_view json) {
    auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("Outfits") ||
        !document["Outfits"].is_array())
        throw Engine::InvalidOperationError("Outfit catalogue: expected an object with an \"Outfits\" list");
    // Entries gather here, so a throw at any item leaves the catalogue and its loaded mark
    // untouched.
    std::vector<OutfitData> entries;
    try {
        for (const auto& item : document["Outfits"]) {
            OutfitData entry;
            entry.Asset = item.at("Asset").get<std::string>();
            // An asset no enumeration knows gives an empty key, yet the entry stays and can still
            // be found by asset text or outfit key.
            entry.Object = KeyOf(entry.Asset);
            entry.Type = item.at("Type").get<std::string>();
            // Fields read with `value` may be absent and take the default given, but one present
            // with the wrong type still throws.
            entry.Param1 = item.value("Param1", std::string());
            entry.Cost = item.value("Cost", 0);
            entry.Suit = MemberOf<OutfitSuit>(item, "Suit");
            entry.Category = MemberOf<OutfitCategory>(item, "Category");
            entry.Slot = SlotOfCategory(entry.Category);
            entry.Obtainable = item.value("Obtainable", true);
            entry.IsDefault = item.value("Default", false);
            entry.Animations = item.value("Animations", std::string());
            entries.push_back(std::move(entry));
        }
    } catch (const nlohmann::json::exception& error) {
        throw Engine::InvalidOperationError(std::string("Outfit catalogue: ") + error.what());
    }
    Catalogue() = std::move(entries);
    Loaded() = true;
}

void OutfitData::LoadFile(const std::string& path) {
    auto text = Engine::ReadFileBytes(path);
    if (!text)
        throw Engine::InvalidOperationError("Outfit catalogue: cannot read " + path);
    Load(*text);
}

bool OutfitData::IsLoaded() { return Loaded(); }

const std::vector<OutfitData>& OutfitData::All() { return Catalogue(); }

const OutfitData* OutfitData::GetDataByObjectName(std::string_view objectName) {
    for (const auto& entry : Catalogue())
        if (entry.Asset == objectName)
            return &entry;
    return nullptr;
}

const OutfitData* OutfitData::GetDataByOutfitKey(std::string_view outfitKey) {
    for (const auto& entry : Catalogue())
        if (entry.OutfitKey() == outfitKey)
            return &entry;
    return nullptr;
}

// Entries with an unknown asset hold an empty key as well, so an empty key is turned away first
// rather than compared with theirs.
const OutfitData* OutfitData::GetDataByKey(const Engine::EnumKey& key) {
    if (key.Empty())
        return nullptr;
    for (const auto& entry : Catalogue())
        if (entry.Object == key)
            return &entry;
    return nullptr;
}

std::vector<std::string> OutfitData::GetAssetStringsForCollection(OutfitCategory category) {
    std::vector<std::string> result;
    for (const auto& entry : Catalogue())
        if (entry.Category == category)
            result.push_back(entry.Asset);
    return result;
}

std::vector<Engine::EnumKey> OutfitData::GetKeysForCollection(OutfitCategory category) {
    std::vector<Engine::EnumKey> result;
    for (const auto& entry : Catalogue())
        if (entry.Category == category && !entry.Object.Empty())
            result.push_back(entry.Object);
    return result;
}

// Looks at the default mark, slot and suit but not at `Obtainable`, so a default garment may be
// one that a random pick would never give. The catalogue needs a default for each gender and slot
// asked for, or this throws.
const OutfitData& OutfitData::GetDefault(Gender gender, OutfitSlot slot) {
    for (const auto& entry : Catalogue())
        if (entry.IsDefault && entry.Slot == slot && Fits(entry.Suit, SuitOf(gender)))
            return entry;
    throw Engine::Error("No default outfit was found for " + Engine::EnumName(gender) + "'s " +
                        Engine::EnumName(slot));
}

const OutfitData& OutfitData::GetRandomOutfit(OutfitSuit suit, OutfitSlot slot) {
    std::vector<const OutfitData*> options;
    for (const auto& entry : Catalogue())
        if (entry.Obtainable && entry.Slot == slot && Fits(entry.Suit, suit))
            options.push_back(&entry);
    // Checked before the draw, which needs at least one item to pick from.
    if (options.empty())
        throw Engine::InvalidOperationError(
            "An outfit list of given requirements (slot=" + Engine::EnumName(slot) +
            ", suit=" + Engine::EnumName(suit) + ") doesn't have any items!");
    // The options are pointers, so the reference returned is to the catalogue's entry and outlives
    // the local list.
    return *Tech::General::Rand::RandomItem(options);
}

// Finds the garment named by `text` among those that fit the slot and gender, obtainable or not. A
// garment of another slot or suit counts as not found. Without a match the slot's default is given
// if `useDefault` asks for it, otherwise an empty key.
Engine::EnumKey OutfitData::GetValidOrDefaultAssetKey(Gender gender, OutfitSlot slot,
                                                      std::optional<std::string_view> text, bool useDefault) {
    std::vector<const OutfitData*> options;
    for (const auto& entry : Catalogue())
        if (entry.Slot == slot && Fits(entry.Suit, SuitOf(gender)))
            options.push_back(&entry);
    // Entries of equal cost keep catalogue order: they sit in one vector, so by address.
    std::sort(options.begin(), options.end(), [](const OutfitData* a, const OutfitData* b) {
        return a->Cost != b->Cost ? a->Cost < b->Cost : std::less<const OutfitData*>()(a, b);
    });
    if (text)
        for (const auto* entry : options)
            if (entry->Asset == *text)
                return entry->Object;
    // Hats and extras may be left off, so they fall back to an empty key, never a default.
    if (useDefault && slot != OutfitSlot::Hat && slot != OutfitSlot::Extras)
        return GetDefault(gender, slot).Object;
    return {};
}

std::vector<Engine::EnumKey> OutfitData::ParseToStudentHairs(std::string_view names, Gender gender) {
    std::vector<Engine::EnumKey> hairs;
    size_t start = 0;
    // The test is `<=` so that a name ending at the text's end is followed by one last step past
    // it. For "Bob, Bun" (8 characters) the first comma is at 3, giving "Bob" and start 4; the
    // next name runs to 8, is trimmed to "Bun", and start 9 ends the loop.
    while (start <= names.size() && !names.empty()) {
        size_t end = names.find(',', start);
        if (end == std::string_view::npos)
            end = names.size();
        auto name = names.substr(start, end - start);
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        // The first hair of that type fitting the gender is taken; a name with no match is
        // skipped, and a name given twice yields its key twice.
        for (const auto& entry : Catalogue())
            if (entry.Slot == OutfitSlot::Hair && entry.Type == name && Fits(entry.Suit, SuitOf(gender))) {
                hairs.push_back(entry.Object);
                break;
            }
        start = end + 1;
    }
    return hairs;
}

// `KeyOf` reverses this: "null" has no dot, so it reads back as an empty key.
std::string OutfitData::TextOf(const Engine::EnumKey& key) {
    if (key.Empty())
        return "null";
    return key.Type()->FullName() + "." + key.Type()->NameOf(key.Value());
}

Engine::EnumKey OutfitData::KeyOf(std::string_view text) {
    // Split at the last dot, as the enumeration's full name may hold dots itself: "A.B.C" is
    // member "C" of "A.B".
    auto dot = text.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    const auto* type = Engine::EnumRegistry::Find(text.substr(0, dot));
    if (type == nullptr)
        return {};
    auto value = type->ValueOf(text.substr(dot + 1));
    return value ? Engine::EnumKey(*type, *value) : Engine::EnumKey();
}

} // namespace Client::CharacterCustomization
