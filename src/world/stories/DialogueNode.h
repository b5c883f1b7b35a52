#pragma once

#include "world/data/ActorNames.h"

#include "app/widgets/FormattedText.h"
#include "framework/assets/AssetKey.h"
#include "framework/scene/Physical.h"

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tech::Vexel {
class Scope;
}

namespace Client::Dialogue {

using Stories::ActorNames;
using TargetWords = std::vector<UIs::FormattedText::FormattedWordData>;

/// A line or an answer of a dialogue. Nodes are linked by `NextId`; −1 names none.
class DialogueNode {
public:
    static constexpr const char* PlayerNamePlaceholder = "[PlayerName]";

    DialogueNode() = default;
    /// Copies identity, text, flags, keys and the same target-word list; the prepared texts,
    /// the voice clips and the link are not copied.
    explicit DialogueNode(const DialogueNode& node, int /*copy*/);
    virtual ~DialogueNode() = default;

    int32_t Id = 0;
    std::string RawText;
    std::string FormattedText;
    /// `FormattedText` with the target words marked up: what the dialogue box shows.
    std::string GLMFormattedText;
    std::shared_ptr<TargetWords> TargetWordData = std::make_shared<TargetWords>();
    std::optional<Tech::Vexel::Assets::AssetKey> DisplayedImage;
    int32_t NextId = 0;
    bool ResetNode = false;
    bool DontRevertCameraOnExit = false;
    std::optional<Tech::Vexel::Assets::AssetKey> VoiceOverSpeechKey;
    /// Addresses of recorded clips, used when no speech key is set.
    std::optional<std::vector<std::string>> VoiceOverClips;
    bool DontDisplayText = false;

    bool HasVoiceOver() const;
    /// Puts the child's name in place of the placeholder and marks up the target words; run
    /// just before the node is shown, so the text has the name current at that moment.
    void Prepare();
    virtual std::string ToString() const;

    /// Where `Prepare` takes the child's name from; the world runtime installs its avatar's.
    static void SetPlayerNameSource(std::function<std::string()> source);
    static std::string PlayerName();
};

class DialogueResponse;

/// A line spoken by an actor.
class DialogueEntry : public DialogueNode {
public:
    DialogueEntry() { NextId = -1; }
    /// A node copy that keeps the node's link.
    explicit DialogueEntry(const DialogueNode& node);
    /// Keeps ids, texts, flags, the link and copies of the responses; the actors, animations and
    /// the response order flag are left at their zero values.
    DialogueEntry(const DialogueEntry& source);
    DialogueEntry& operator=(const DialogueEntry&) = delete;

    bool StartEntry = false;
    std::optional<std::vector<std::shared_ptr<DialogueResponse>>> Responses;
    ActorNames Actor = ActorNames::Mole;
    ActorNames TargetActor = ActorNames::Player;
    /// Animator state names; none plays the actor's own talk or end-of-dialogue animation.
    std::optional<std::string> ActorAnimation;
    std::optional<std::string> TargetActorAnimation;
    bool RandomizeResponseOrder = false;

    bool HasResponses() const { return Responses && !Responses->empty(); }
    void Finish() {}
};

/// One answer button; `NextId` −1 ends the dialogue.
class DialogueResponse : public DialogueNode {
public:
    DialogueResponse() { NextId = -1; }
    /// A node copy with the source's link; the answer's own fields are not copied.
    explicit DialogueResponse(const DialogueNode& node);
    DialogueResponse(const DialogueResponse& source)
        : DialogueResponse(static_cast<const DialogueNode&>(source)) {}
    DialogueResponse& operator=(const DialogueResponse&) = delete;

    ActorNames Actor = ActorNames::Mole;
    std::optional<std::string> ActorAnimation;
    std::optional<Tech::Vexel::Assets::AssetKey> ResponseIconKey;
    Engine::Ref<Engine::Texture> IconTexture;
    /// The state the button's animator plays when it is tapped; none plays the dialogue
    /// box's own.
    std::optional<std::string> ClickAnimation;
    /// The sound played when the button is tapped; none for no sound.
    std::optional<Engine::EnumKey> ClickSFX;
    /// The particle effect cloned onto the button and played when it is tapped, used once it
    /// has loaded; none for no effect.
    Engine::Ref<Tech::Vexel::Physical> ClickParticle;
    /// The template of the tap's particle effect when the answer names one instead: the scope
    /// that runs the dialogue makes and loads its effect.
    std::optional<Tech::Vexel::Assets::AssetKey> ClickParticleKey;

    /// The picture for the button: the loaded icon when the scope holds it as a picture (a
    /// decoded image or a texture), none when it holds something else, and `IconTexture` when
    /// there is no key or no asset.
    Engine::Ref<Engine::Object> TryGetResponseIcon(const Tech::Vexel::Scope& scope) const;
    std::string ToString() const override;
};

} // namespace Client::Dialogue
