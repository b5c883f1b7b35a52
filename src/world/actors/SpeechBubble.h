#pragma once

#include "framework/scene/Physical.h"

#include <memory>
#include <string>

namespace Client::Layouts::Common::Misc::SpeechBubble {
class SpeechBubbleLayout;
}

namespace Client::Physicals {

/// A line of speech in a bubble over a character, always seen face on.
class SpeechBubble : public Tech::Vexel::CloneableWrapper<SpeechBubble, Tech::Vexel::Physical> {
public:
    static constexpr const char* MouldAddress = "Assets/InternalAssets/Common/Misc/SpeechBubble.mould";

    explicit SpeechBubble(Tech::Vexel::Scope& scope);
    SpeechBubble(const SpeechBubble& other);
    ~SpeechBubble() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override {
        return Tech::Vexel::Assets::AssetKey(MouldAddress);
    }

    /// Shows the line and widens the bubble when the line is longer than the bubble's own
    /// width, so the text always stands inside it.
    void SetText(const std::string& text);
    std::string Text() const;
    /// Turns the bubble to the render camera's rotation.
    void FaceCamera();

protected:
    void PostInstantiate() override;

private:
    void FitBackdrop();

    std::unique_ptr<Layouts::Common::Misc::SpeechBubble::SpeechBubbleLayout> _layout;
};

} // namespace Client::Physicals
