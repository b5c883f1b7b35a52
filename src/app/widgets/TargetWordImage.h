#pragma once

#include "framework/scene/Physical.h"

#include "engine/core/Enum.h"
#include "engine/text/TextLayout.h"

#include "layouts/WorldDialogue.h"

#include <optional>

namespace Client::UIs::FormattedText {

/// The picture bubble over a target word of a line; tapped, it says the word. A bubble is
/// hidden until the line reveals it.
class TargetWordImage : public Tech::Vexel::CloneableWrapper<TargetWordImage, Tech::Vexel::Physical> {
public:
    explicit TargetWordImage(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

    Engine::Event<> Clicked;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Loads the picture (a portrait as a sprite, any other picture as a texture) and hides the
    /// bubble; a key that does not load is logged and leaves the bubble empty.
    void Initialise(const Engine::EnumKey& picture);
    void Show(bool show);
    bool IsShowing() const;
    /// Centres the bubble on a word of the laid-out text.
    void PositionImage(Engine::Transform& textTransform, const Engine::Text::TextInfo& info, int word);

protected:
    void PostInstantiate() override;

private:
    std::optional<Layouts::World::UI::TargetWordImage::TargetWordImageLayout> _layout;
};

} // namespace Client::UIs::FormattedText
