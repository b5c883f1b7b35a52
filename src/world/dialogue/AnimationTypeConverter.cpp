/*
 * Turns animation names into Client::Animation handles and back for a property editor, and lists
 * the names it may offer. The list depends on the node being edited: its type and the property
 * name decide the actor, and the actor decides the animation table. The converter keeps no state;
 * its conversions also write a trace line to standard output.
 */
#include "world/dialogue/AnimationTypeConverter.h"

#include "world/animation/ActorAnimationRetriever.h"
#include "world/stories/DialogueNode.h"

#include "app/animation/Animation.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace Client::Dialogue {

namespace {
// type.name() is implementation-defined and hard to read for std::string, so that type gets a
// plain name in the trace.
std::string TypeName(std::type_index type) { return type == typeid(std::string) ? "String" : type.name(); }

// Text for the trace only: a string as it is, a handle by its name, other values by their type
// name, and an empty value as empty text.
std::string ValueText(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value))
        return *text;
    if (const auto* handle = std::any_cast<Client::Animation>(&value))
        return handle->Name;
    return value.has_value() ? value.type().name() : "";
}
} // namespace

bool AnimationTypeConverter::CanConvertTo(std::type_index type) const {
    std::cout << "[AnimationTypeConverter] Trying to convert to " << TypeName(type) << "\n";
    return TextTypeConverter::CanConvertTo(type);
}

std::any AnimationTypeConverter::ConvertFrom(const std::any& value) const {
    std::cout << "[AnimationTypeConverter] Converting From " << ValueText(value) << "\n";
    // The pointer form of any_cast gives null on another type instead of throwing, so a value that
    // is not text ends as a handle with an empty name.
    const auto* text = std::any_cast<std::string>(&value);
    return Client::Animation(text ? *text : std::string());
}

// The destination type is only logged; the type of the value alone decides the result.
std::any AnimationTypeConverter::ConvertTo(const std::any& value, std::type_index type) const {
    std::cout << "[AnimationTypeConverter] Converting to " << ValueText(value) << "  with destination type "
              << TypeName(type) << ", value is of type "
              << (value.has_value() ? std::string(value.type().name()) : std::string("null")) << "\n";
    if (const auto* handle = std::any_cast<Client::Animation>(&value))
        return handle->Name;
    return value;
}

std::vector<std::string> AnimationTypeConverter::GetStandardValues(const EditorContext& context) const {
    // Player stays the choice when there is no node or it is neither an entry nor a response, as
    // dynamic_cast gives null for both.
    Stories::ActorNames actor = Stories::ActorNames::Player;
    if (const auto* entry = dynamic_cast<const DialogueEntry*>(context.Instance)) {
        std::string property = context.PropertyName;
        std::transform(property.begin(), property.end(), property.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // The name is compared in lower case, so "TargetAnimation" and "targetAnimation" both
        // select the target actor.
        actor = property.find("target") != std::string::npos ? entry->TargetActor : entry->Actor;
    } else if (const auto* response = dynamic_cast<const DialogueResponse*>(context.Instance)) {
        actor = response->Actor;
    }
    const auto& table = Reflection::ActorAnimationRetriever::FromActor(actor);
    std::vector<std::string> names;
    for (const auto* animation : Reflection::ActorAnimationRetriever::GetAnimations(table))
        names.push_back(animation->Name);
    return names;
}

} // namespace Client::Dialogue
