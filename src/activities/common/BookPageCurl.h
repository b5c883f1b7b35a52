#pragma once

#include "layouts/ActivityCommon.h"

#include "framework/scene/Physical.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <vector>

namespace Engine {
class Material;
class Shader;
} // namespace Engine
namespace Tech::Vexel {
class ManagedRenderTexture;
}

namespace Client::Activities::Common::UI {

/// An open book of two half-page pictures that turns its page with a curl: the current page
/// is cut away by a turning clip while the next page's facing half swings over along a
/// curve, with a shadow on the turning page and one under it. Page pictures are captures of
/// the canvas held in render textures; the owner applies the next pages to the current ones
/// when a turn has ended.
class BookPageCurl : public Tech::Vexel::CloneableWrapper<BookPageCurl, Tech::Vexel::Physical> {
public:
    enum class PageTurnDirection : int32_t { Left = 0, Right = 1 };
    enum class PageType : int32_t { Left = 0, Right = 1, LeftNext = 2, RightNext = 3 };

    using Layout = Client::Layouts::Activities::Common::UI::BookPageCurl::BookPageCurlLayout;
    using MaterialPair = std::pair<Engine::Ref<Engine::Material>, Engine::Ref<Engine::Material>>;

    /// What one direction of turn moves and where from.
    struct TurnPageVariables {
        glm::vec2 PageClipPivot{};
        Engine::Weak<Engine::UI::RectTransform> PageRectTransform;
        std::function<glm::vec3(float width, float height, float corner)> MakePageClipInitPos;
        glm::vec3 PageClipInitRot{};
        std::function<std::vector<glm::vec3>(float width, float height, float corner)> MakePageCurvePoints;
        glm::vec3 PageCurveInitRot{};
        Engine::Weak<Engine::SceneObject> PageNextStay;
        Engine::Weak<Engine::SceneObject> PageStay;
        Engine::Weak<Engine::SceneObject> PageNextFlip;
        Engine::Weak<Engine::UI::RectTransform> PageNextFlipRectTransform;
        Engine::Weak<Engine::SceneObject> Shadow;
        Engine::Weak<Engine::UI::RectTransform> ShadowRectTransform;
        Engine::Weak<Engine::UI::Image> ShadowImage;
        float ShadowShiftRatio = 0;
        Engine::Weak<Engine::SceneObject> ShadowUnder;
        Engine::Weak<Engine::UI::RectTransform> ShadowUnderRectTransform;
        Engine::Weak<Engine::UI::Image> ShadowUnderImage;
        float ShadowUnderShiftRatio = 0;
    };

    BookPageCurl(Tech::Vexel::Scope& scope, bool canvasMainContainer);
    BookPageCurl(const BookPageCurl& other) = default;

    bool IsTurning = false;
    bool AlwaysLastSibling = true;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    bool CanvasMainContainer() const override { return _canvasMainContainer; }

    /// Takes the placement and size of `rect`; each page is half as wide and as tall.
    void SetRectTransform(const Engine::UI::RectTransform& rect);
    /// The current pages follow `enabled`; the next pages show only with `nextPage` as well.
    void SetEnabled(bool enabled, bool nextPage);
    /// Captures the canvas and answers the left and right halves of `area` as materials. With
    /// a shader the canvas is drawn with it, else only the render-texture layer is.
    MaterialPair CapturePageToRenderTexture(const Engine::UI::RectTransform& area, const std::string& name,
                                            const Engine::Ref<Engine::Shader>& shader = nullptr);
    /// Puts the pair on the next pages or on the current ones, releasing what they held.
    void SetAndApplyMaterialsToPages(const MaterialPair& materials, bool toNextPages);
    Engine::Ref<Engine::Material> GetPageMaterial(PageType page) const;
    /// Destroys both materials and gives back the texture they shared, once.
    void ReleasePageRenderTexture(const Engine::Ref<Engine::Material>& first,
                                  const Engine::Ref<Engine::Material>& second);
    static float CalcAlpha(float progress, float maximum) {
        return maximum + (progress - 0.5f) * -2 * maximum;
    }
    /// One turn: two thirds of a second of frame time.
    Tech::Flow::Routine TurnPage(PageTurnDirection direction);

    const TurnPageVariables& Variables(PageTurnDirection direction) const {
        return _turnVariables.at(direction);
    }
    const Layout& Bound() const { return *_layout; }
    /// A point of the path through `points` at `t`: linear steps between neighbours until one
    /// point is left.
    static glm::vec3 CurvePoint(std::vector<glm::vec3> points, float t);

protected:
    void PostInstantiate() override;

private:
    void ApplyMaterial(PageType page, const Engine::Ref<Engine::Material>& material);
    void PlaceShadow(const TurnPageVariables& variables, bool under, float progress);

    bool _canvasMainContainer;
    std::optional<Layout> _layout;
    std::map<PageType, Engine::Ref<Engine::Material>> _pageMaterials;
    std::map<PageTurnDirection, TurnPageVariables> _turnVariables;
    std::vector<Engine::Ref<Tech::Vexel::ManagedRenderTexture>> _renderTextures;
    std::map<std::string, float> _shadowAlphas;
    float _shadowLeftUnderWidth = 0;
    float _shadowRightUnderWidth = 0;
};

} // namespace Client::Activities::Common::UI
