/*
 * Prepares dialogue lines for display and copies them. A node keeps its raw text untouched;
 * Prepare derives the shown texts from it, using a player name fetched through one function shared
 * by all nodes. Entries and responses build on the same node copy and add their own links, and a
 * response can also look up its icon in a scope's assets.
 */
#include "world/stories/DialogueNode.h"

#include "world/stories/TargetPhrase.h"

#include "framework/scene/Scope.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/Texture.h"

namespace Client::Dialogue {

namespace {
std::function<std::string()>& NameSource() {
    static std::function<std::string()> source;
    return source;
}

// The search resumes behind the inserted text, so a replacement containing the searched text does
// not loop: "ab" to "xab" turns "ab-ab" into "xab-xab". An empty search text would match forever
// and must not be passed.
std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

// The int only sets this apart from the copy constructor. The formatted texts are not taken over,
// so a copy needs its own Prepare, and NextId is left to the derived constructors.
DialogueNode::DialogueNode(const DialogueNode& node, int)
    : Id(node.Id), RawText(node.RawText), TargetWordData(node.TargetWordData),
      DisplayedImage(node.DisplayedImage), ResetNode(node.ResetNode),
      DontRevertCameraOnExit(node.DontRevertCameraOnExit), VoiceOverSpeechKey(node.VoiceOverSpeechKey),
      DontDisplayText(node.DontDisplayText) {}

bool DialogueNode::HasVoiceOver() const {
    return VoiceOverSpeechKey.has_value() || (VoiceOverClips && !VoiceOverClips->empty());
}

void DialogueNode::Prepare() {
    // The name goes in first because the target phrase formatting works on the finished sentence.
    // Starting from RawText lets Prepare run again after the name changes.
    FormattedText = ReplaceAll(RawText, PlayerNamePlaceholder, PlayerName());
    GLMFormattedText = TargetPhrase::FormatSentence(FormattedText, *TargetWordData);
}

std::string DialogueNode::ToString() const {
    return std::to_string(Id) + ": " + (RawText.empty() ? std::string("New Line") : RawText);
}

void DialogueNode::SetPlayerNameSource(std::function<std::string()> source) {
    NameSource() = std::move(source);
}

// Without a source the name is empty, and the placeholder simply disappears from the text.
std::string DialogueNode::PlayerName() { return NameSource() ? NameSource()() : std::string(); }

DialogueEntry::DialogueEntry(const DialogueNode& node) : DialogueNode(node, 0) { NextId = node.NextId; }

DialogueEntry::DialogueEntry(const DialogueEntry& source) : DialogueNode(source, 0) {
    StartEntry = source.StartEntry;
    NextId = source.NextId;
    // Each response is copied into a new object, so editing one entry's responses leaves the
    // other's alone. An absent list stays absent; an empty one stays empty.
    if (source.Responses) {
        Responses.emplace();
        for (const auto& response : *source.Responses)
            Responses->push_back(std::make_shared<DialogueResponse>(*response));
    }
}

DialogueResponse::DialogueResponse(const DialogueNode& node) : DialogueNode(node, 0) { NextId = node.NextId; }

Engine::Ref<Engine::Object> DialogueResponse::TryGetResponseIcon(const Tech::Vexel::Scope& scope) const {
    if (ResponseIconKey && scope.Assets.Contains(*ResponseIconKey)) {
        auto stored = scope.Assets.GetObject(*ResponseIconKey);
        if (Engine::Cast<Engine::ImageAsset>(stored) || Engine::Cast<Engine::Texture>(stored))
            return stored;
        // A stored asset of another kind gives null, not IconTexture; that fallback serves only a
        // missing key or one the scope does not contain.
        return nullptr;
    }
    return IconTexture;
}

std::string DialogueResponse::ToString() const {
    return "\"" + RawText + "\" goto: " + std::to_string(NextId);
}

} // namespace Client::Dialogue
