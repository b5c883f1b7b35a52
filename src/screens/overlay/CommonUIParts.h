#pragma once

#include "screens/overlay/CommonUI.h"

#include <glm/vec2.hpp>

namespace Client::Screens::Common {

/// The sticker-book crest of the home overlay, which reward stickers fly into.
class CommonUIStickers {
public:
    CommonUIStickers(CommonUI& ui, const CommonUI::Layout& layout) : _ui(&ui), _layout(&layout) {}

    Engine::SceneObject* StickerParent() const;
    Engine::SceneObject* BookSceneNode() const;
    glm::vec2 StickerBookPosition() const;
    void OpenBook();
    static constexpr float CloseBookFadeSeconds = 0.2f;

    /// Ends when the book has shut again.
    Engine::Ref<Tech::Flow::Transient> CloseBook();

private:
    Engine::Weak<CommonUI> _ui;
    const CommonUI::Layout* _layout;
};

/// The bedroom-customisation button of the home overlay, shown while the child is in the bedroom.
class CommonUIBedroom {
public:
    CommonUIBedroom(CommonUI& ui, const CommonUI::Layout& layout) : _ui(&ui), _layout(&layout) {}

    void Initialise();
    void SetBedroomCustomisationButtonActive(bool active);
    void OpenBedroomCustomisation();

private:
    Engine::Weak<CommonUI> _ui;
    const CommonUI::Layout* _layout;
};

} // namespace Client::Screens::Common
