#include "framework/general/EnumUtil.h"

#include "framework/general/AttributeUtility.h"
#include "framework/general/NumberText.h"
#include "framework/general/TypeCatalogue.h"

#include "engine/core/TrimBlanks.h"

#include <algorithm>

namespace Tech::General {

namespace {
EnumUtil::NeededRecorder& Recorder() {
    static EnumUtil::NeededRecorder recorder;
    return recorder;
}

std::string_view Trim(std::string_view text) { return Engine::TrimBlanks(text, " "); }

} // namespace

std::vector<Engine::EnumType::Member> EnumUtil::AscendingMembers(const Engine::EnumType& type) {
    // Equal values keep their declaration order.
    std::vector<std::pair<uint64_t, size_t>> order;
    for (size_t i = 0; i < type.Members().size(); ++i)
        order.emplace_back(static_cast<uint64_t>(type.Members()[i].Value), i);
    std::sort(order.begin(), order.end());
    std::vector<Engine::EnumType::Member> members;
    for (auto [value, index] : order)
        members.push_back(type.Members()[index]);
    return members;
}

std::optional<int64_t> EnumUtil::ParseText(const Engine::EnumType& type, std::string_view text,
                                           bool ignoreCase) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-' || text[0] == '+') {
        try {
            return NumberText::ParseInt64(text);
        } catch (const Engine::Error&) {
            return std::nullopt;
        }
    }
    int64_t combined = 0;
    size_t start = 0;
    for (;;) {
        auto comma = text.find(',', start);
        auto piece = Trim(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        auto value = type.ValueOf(piece, ignoreCase);
        if (!value)
            return std::nullopt;
        combined |= *value;
        if (comma == std::string_view::npos)
            return combined;
        start = comma + 1;
    }
}

bool EnumUtil::TryParse(const Engine::EnumType& type, std::string_view name, Engine::EnumKey& val,
                        bool markAsNeeded, bool ignoreCase, std::string_view useLocation) {
    val = Engine::EnumKey();
    try {
        if (markAsNeeded && Recorder())
            Recorder()(type.FullName(), name, useLocation);
        auto parsed = ParseText(type, name, ignoreCase);
        if (!parsed)
            return false;
        val = Engine::EnumKey(type, *parsed);
        return true;
    } catch (...) {
        return false;
    }
}

bool EnumUtil::HasFlag(const std::optional<Engine::EnumKey>& variable,
                       const std::optional<Engine::EnumKey>& value) {
    if (!variable)
        return false;
    if (!value)
        throw Engine::InvalidArgumentError("Value cannot be null. (Parameter 'value')");
    auto bits = static_cast<uint64_t>(value->Value());
    return (static_cast<uint64_t>(variable->Value()) & bits) == bits;
}

void EnumUtil::SetNeededRecorder(NeededRecorder recorder) { Recorder() = std::move(recorder); }

std::vector<Engine::EnumKey> GetFlags(const Engine::EnumKey& e) {
    std::vector<Engine::EnumKey> flags;
    if (!e.Type())
        return flags;
    auto bits = static_cast<uint64_t>(e.Value());
    for (const auto& member : EnumUtil::AscendingMembers(*e.Type()))
        if ((bits & static_cast<uint64_t>(member.Value)) == static_cast<uint64_t>(member.Value))
            flags.emplace_back(*e.Type(), member.Value);
    return flags;
}

std::string GetDescription(const Engine::EnumKey& enumValue) {
    if (auto* description = AttributeUtility::GetAttribute<Description>(MemberKey::Of(enumValue)))
        if (!description->Text.empty())
            return description->Text;
    return enumValue.ToString();
}

void SetDescription(const Engine::EnumKey& enumValue, std::string text) {
    auto* description = AttributeUtility::GetAttribute<Description>(MemberKey::Of(enumValue));
    if (!description)
        throw Engine::InvalidOperationError(
            "enum value needs to be decorated with a Description attribute to use SetDescription");
    description->Text = std::move(text);
}

std::vector<const Engine::EnumType*> GetEnumTypesInTypeNamespace(const Engine::EnumType& type) {
    const std::string& space = TypeCatalogue::Of(type).Namespace;
    std::vector<const Engine::EnumType*> found;
    for (const auto* entry : TypeCatalogue::All())
        if (entry->IsEnum && entry->Namespace == space)
            found.push_back(entry->Enum);
    return found;
}

} // namespace Tech::General
