#pragma once

#include "framework/scene/Physical.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace Engine {
class Camera;
}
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
    /// Turns the bubble to the render camera's rotation and slides it along the view's width,
    /// away from its character if need be, so it is never cut by the edge of the screen.
    void FaceCamera();

protected:
    void PostInstantiate() override;

private:
    void FitBackdrop();
    void KeepInView(const Engine::Camera& camera);

    std::unique_ptr<Layouts::Common::Misc::SpeechBubble::SpeechBubbleLayout> _layout;
    /// Where the backdrop and the line stand when the bubble is not slid.
    glm::vec3 _backdropRest{0};
    glm::vec3 _textRest{0};
};

} // namespace Client::Physicals
