/*
 * Turns the pages of an open book by drawing captured pictures of the canvas on four page images,
 * two current and two next. CapturePageToRenderTexture takes one picture and returns two materials
 * for its left and right halves, SetAndApplyMaterialsToPages puts them on the current or the next
 * pair, and TurnPage animates the next pair over the current one. PostInstantiate has to run
 * first, since it fills the layout and the variables of both directions. Both halves share one
 * capture, so the materials of a pair are released together.
 */
#include "activities/common/BookPageCurl.h"

#include "app/services/Layers.h"
#include "assets/AssetKeys.h"

#include "framework/flow/Flow.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/ManagedRenderTexture.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Client::Activities::Common::UI {

namespace {

constexpr float TurnSpeed = 1.5f; // a turn lasts two thirds of a second
// The corner offset as a share of one page's width: a page 400 wide gives 60.
constexpr float CornerShare = 0.15f;
/// The canvas shader: pictures on the canvas keep its clipping and stencil.
constexpr const char* PageShader = "Wrenfold/UI";

// The true keeps the object's place in the world while its parent changes, which the turn relies
// on. An object that is already gone is skipped.
void Reparent(const Engine::Weak<Engine::SceneObject>& object, Engine::Transform& parent) {
    if (auto* node = object.Get())
        node->GetTransform().SetParent(&parent, true);
}

} // namespace

BookPageCurl::BookPageCurl(Tech::Vexel::Scope& scope, bool canvasMainContainer)
    : CloneableWrapper(scope), _canvasMainContainer(canvasMainContainer) {}

std::optional<Tech::Vexel::Assets::AssetKey> BookPageCurl::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::UI::BookPageCurl);
}

void BookPageCurl::PostInstantiate() {
    _layout.emplace(SceneNode());
    const Layout& l = *_layout;
    // The alphas and widths of the template are remembered because a turn fades the shadows and
    // narrows the lower ones; the next turn starts again from these values.
    for (auto [name, image] :
         {std::pair{"ShadowLeft", l.ShadowLeftImage}, std::pair{"ShadowRight", l.ShadowRightImage},
          std::pair{"ShadowLeftUnder", l.ShadowLeftUnderImage},
          std::pair{"ShadowRightUnder", l.ShadowRightUnderImage}})
        _shadowAlphas[name] = image->GetColor().a;
    _shadowLeftUnderWidth = l.ShadowLeftUnderRectTransform->SizeDelta().x;
    _shadowRightUnderWidth = l.ShadowRightUnderRectTransform->SizeDelta().x;
    _pageMaterials.clear();

    // In a left turn the left page is clipped away, the next left page lies beneath it, and the
    // next right page swings across from the left corner. For a book of 800 by 600 with a corner
    // of 60, the clip starts at (-340, -300) and the curve runs from (-740, 60) by way of (-384,
    // 348) to the origin.
    TurnPageVariables left;
    left.PageClipPivot = {0, 0.5f};
    left.PageRectTransform = l.LeftRectTransform;
    left.MakePageClipInitPos = [](float w, float h, float c) { return glm::vec3(c - w / 2, -h / 2, 0); };
    left.PageClipInitRot = {0, 0, 45};
    left.MakePageCurvePoints = [](float w, float h, float c) {
        return std::vector<glm::vec3>{{c - w, c, 0}, {-0.48f * w, 0.58f * h, 0}, {0, 0, 0}};
    };
    left.PageCurveInitRot = {0, 0, 90};
    left.PageNextStay = l.LeftNextSceneNode;
    left.PageStay = l.LeftSceneNode;
    left.PageNextFlip = l.RightNextSceneNode;
    left.PageNextFlipRectTransform = l.RightNextRectTransform;
    left.Shadow = l.ShadowRightSceneNode;
    left.ShadowRectTransform = l.ShadowRightRectTransform;
    left.ShadowImage = l.ShadowRightImage;
    left.ShadowShiftRatio = -0.05f;
    left.ShadowUnder = l.ShadowRightUnderSceneNode;
    left.ShadowUnderRectTransform = l.ShadowRightUnderRectTransform;
    left.ShadowUnderImage = l.ShadowRightUnderImage;
    left.ShadowUnderShiftRatio = -0.85f;

    // The mirror of the left turn: x offsets, angles and shift ratios change sign, and the left
    // and right nodes trade places. The same book starts its clip at (340, -300). A change to one
    // side needs its counterpart here.
    TurnPageVariables right;
    right.PageClipPivot = {1, 0.5f};
    right.PageRectTransform = l.RightRectTransform;
    right.MakePageClipInitPos = [](float w, float h, float c) { return glm::vec3(w / 2 - c, -h / 2, 0); };
    right.PageClipInitRot = {0, 0, -45};
    right.MakePageCurvePoints = [](float w, float h, float c) {
        return std::vector<glm::vec3>{{w - c, c, 0}, {0.48f * w, 0.58f * h, 0}, {0, 0, 0}};
    };
    right.PageCurveInitRot = {0, 0, -90};
    right.PageNextStay = l.RightNextSceneNode;
    right.PageStay = l.RightSceneNode;
    right.PageNextFlip = l.LeftNextSceneNode;
    right.PageNextFlipRectTransform = l.LeftNextRectTransform;
    right.Shadow = l.ShadowLeftSceneNode;
    right.ShadowRectTransform = l.ShadowLeftRectTransform;
    right.ShadowImage = l.ShadowLeftImage;
    right.ShadowShiftRatio = 0.05f;
    right.ShadowUnder = l.ShadowLeftUnderSceneNode;
    right.ShadowUnderRectTransform = l.ShadowLeftUnderRectTransform;
    right.ShadowUnderImage = l.ShadowLeftUnderImage;
    right.ShadowUnderShiftRatio = 0.85f;

    _turnVariables = {{PageTurnDirection::Left, std::move(left)},
                      {PageTurnDirection::Right, std::move(right)}};
}

// Lays the curl exactly over the given rectangle and gives each of the four pages half its width
// and its full height, so 800 by 600 makes pages of 400 by 600.
void BookPageCurl::SetRectTransform(const Engine::UI::RectTransform& rect) {
    auto* own = SceneNode().GetComponent<Engine::UI::RectTransform>();
    own->SetAnchors(rect.AnchorMin(), rect.AnchorMax());
    own->SetPivot(rect.Pivot());
    own->SetSizeDelta(rect.SizeDelta());
    own->SetAnchoredPosition(rect.AnchoredPosition());
    own->GetTransform().SetLocalScale(rect.GetTransform().LocalScale());
    // Read only after the anchors and the size delta are set, because the size results from both.
    const glm::vec2 size = own->Size();
    for (const auto& page : {_layout->LeftRectTransform, _layout->RightRectTransform,
                             _layout->LeftNextRectTransform, _layout->RightNextRectTransform})
        page->SetSizeDelta({size.x / 2, size.y});
}

void BookPageCurl::SetEnabled(bool enabled, bool nextPage) {
    SceneNode().SetActive(enabled);
    if (enabled && AlwaysLastSibling)
        SceneNode().SetAsLastSibling();
    _layout->LeftSceneNode->SetActive(enabled);
    _layout->RightSceneNode->SetActive(enabled);
    // The next pair shows only when both flags are true; disabling the curl hides it whatever
    // nextPage says.
    _layout->LeftNextSceneNode->SetActive(enabled && nextPage);
    _layout->RightNextSceneNode->SetActive(enabled && nextPage);
}

BookPageCurl::MaterialPair
BookPageCurl::CapturePageToRenderTexture(const Engine::UI::RectTransform& area, const std::string& name,
                                         const Engine::Ref<Engine::Shader>& shader) {
    // The canvas submits all its graphics on its own layer, so without a shader the capture
    // draws that layer (the render-texture layer as well, for what is placed on it).
    int layers = static_cast<int>(Client::LayersUtility::ToMask(Client::Layers::RenderTexture));
    if (auto* canvas = Tech::Vexel::GameCanvas::Canvas())
        layers |= static_cast<int>(Client::LayersUtility::ToMask(canvas->Owner().Layer()));
    // With a shader the mask is -1, every bit set, and the layers gathered above go unused.
    auto capture = Tech::Vexel::GameCanvas::CaptureToRenderTexture(GetScope(), name, false, shader,
                                                                   shader ? -1 : layers);
    _renderTextures.push_back(capture);
    // The handler takes the capture off the list once it is deleted. It holds the capture weakly,
    // since a strong reference inside the capture's own event would keep it alive.
    capture->Deleted.Add(this, [this, weak = Engine::Weak<Tech::Vexel::ManagedRenderTexture>(capture.Get())](
                                   Tech::Flow::Transient&) {
        std::erase_if(_renderTextures, [&](const auto& held) { return held.Get() == weak.Get(); });
    });

    auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
    // Without a canvas camera the picture is taken to fill the whole target.
    const Engine::Rect viewport = camera ? camera->ViewportRect() : Engine::Rect{0, 0, 1, 1};
    // The area's share of the canvas is measured in the world, so that its own scale and the
    // scale of every parent between it and the canvas count.
    auto areaCorners = area.GetWorldCorners();
    auto canvasCorners = Tech::Vexel::GameCanvas::CanvasRectTransform().GetWorldCorners();
    // Corners 0 to 1 span the height and 1 to 2 the width. The small floor in the divisions below
    // keeps a collapsed canvas from dividing by zero.
    const float canvasWorldWidth = glm::distance(canvasCorners[1], canvasCorners[2]);
    const float canvasWorldHeight = glm::distance(canvasCorners[0], canvasCorners[1]);
    const float widthShare =
        glm::distance(areaCorners[1], areaCorners[2]) / std::max(canvasWorldWidth, 1e-6f);
    const float heightShare =
        glm::distance(areaCorners[0], areaCorners[1]) / std::max(canvasWorldHeight, 1e-6f);
    // Each material shows half the area, hence the 0.5 on the width only. The horizontal offsets
    // assume an area centred on the canvas; the vertical one is measured. With a viewport of
    // height 0.8 starting at 0.1, a full-height area gets a scale of 0.8 and an offset of 0.1.
    const float scaleX = 0.5f * widthShare * viewport.width;
    const float scaleY = heightShare * viewport.height;
    const float offsetY = viewport.y + viewport.height * (areaCorners[0].y - canvasCorners[0].y) /
                                           std::max(canvasWorldHeight, 1e-6f);

    auto make = [&](const std::string& suffix, float offsetX) {
        auto material = Engine::New<Engine::Material>(PageShader);
        material->SetName(name + suffix);
        material->SetMainTexture(capture->RenderTexture());
        // The scale is in x and y, the offset in z and w.
        material->SetVector("_MainTex_ST", {scaleX, scaleY, offsetX, offsetY});
        return material;
    };
    // The halves meet at the middle of the capture. An area three quarters as wide as the canvas,
    // under a full viewport, has a scaleX of 0.375, so the left half covers 0.125 to 0.5 and the
    // right half 0.5 to 0.875.
    return {make("_left", 0.5f - scaleX), make("_right", 0.5f)};
}

// A null material is allowed and clears the page's picture.
void BookPageCurl::ApplyMaterial(PageType page, const Engine::Ref<Engine::Material>& material) {
    const Layout& l = *_layout;
    Engine::UI::Image* image = page == PageType::Left       ? l.LeftImage.Get()
                               : page == PageType::Right    ? l.RightImage.Get()
                               : page == PageType::LeftNext ? l.LeftNextImage.Get()
                                                            : l.RightNextImage.Get();
    // Recorded before the image is checked, so a later release still finds the material when the
    // page has no image.
    _pageMaterials[page] = material;
    if (!image)
        return;
    image->SetMaterial(material);
    // The picture drawn is the whole capture; the material's scale and offset pick the half.
    if (material && material->MainTexture())
        image->SetSprite(Engine::Sprite::Create(material->MainTexture()));
    else
        image->SetSprite(nullptr);
}

void BookPageCurl::SetAndApplyMaterialsToPages(const MaterialPair& materials, bool toNextPages) {
    const PageType first = toNextPages ? PageType::LeftNext : PageType::Left;
    const PageType second = toNextPages ? PageType::RightNext : PageType::Right;
    auto oldFirst = GetPageMaterial(first);
    auto oldSecond = GetPageMaterial(second);
    // The old pair goes before the new one is applied, because the release clears the page entries
    // that hold it. The new materials must not be the ones already held, as those lose their
    // texture here.
    if (oldFirst || oldSecond)
        ReleasePageRenderTexture(oldFirst, oldSecond);
    ApplyMaterial(first, materials.first);
    ApplyMaterial(second, materials.second);
}

Engine::Ref<Engine::Material> BookPageCurl::GetPageMaterial(PageType page) const {
    // A lookup with find adds no empty entry for a page that was never given a material.
    auto found = _pageMaterials.find(page);
    return found == _pageMaterials.end() ? nullptr : found->second;
}

// Takes the texture from the first material that has one, detaches it from both and frees it once.
// Either material may be null.
void BookPageCurl::ReleasePageRenderTexture(const Engine::Ref<Engine::Material>& first,
                                            const Engine::Ref<Engine::Material>& second) {
    Engine::Ref<Engine::Texture> shared;
    for (const auto& material : {first, second}) {
        if (!material)
            continue;
        if (!shared)
            shared = material->MainTexture();
        material->SetMainTexture(nullptr);
        // A material can be recorded for more than one page, so all entries are searched and
        // emptied.
        for (auto& [page, held] : _pageMaterials)
            if (held == material)
                held = nullptr;
    }
    auto renderTexture = Engine::Cast<Engine::RenderTexture>(shared);
    if (!renderTexture)
        return; // a plain texture goes when its last reference does
    // The loop walks a copy of the list, because Delete can fire the handler that erases the
    // capture from _renderTextures.
    for (const auto& managed : std::vector(_renderTextures))
        if (managed->RenderTexture() == renderTexture) {
            managed->Delete();
            return;
        }
    // A render texture that belongs to no held capture is given back as a temporary one.
    Engine::RenderTexture::ReleaseTemporary(renderTexture);
}

// Evaluates a Bezier curve by blending neighbouring points until one is left; the points come by
// value because they are overwritten. At t 0.5 the points (-740, 60), (-384, 348) and (0, 0)
// become (-562, 204) and (-192, 174), then (-377, 189). An empty list gives the origin.
glm::vec3 BookPageCurl::CurvePoint(std::vector<glm::vec3> points, float t) {
    while (points.size() > 1) {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            points[i] = glm::mix(points[i], points[i + 1], t);
        points.pop_back();
    }
    return points.empty() ? glm::vec3(0) : points[0];
}

void BookPageCurl::PlaceShadow(const TurnPageVariables& v, bool under, float progress) {
    auto* rect = (under ? v.ShadowUnderRectTransform : v.ShadowRectTransform).Get();
    auto* image = (under ? v.ShadowUnderImage : v.ShadowImage).Get();
    auto* object = (under ? v.ShadowUnder : v.Shadow).Get();
    if (!rect || !image || !object)
        return;
    // The shadow is placed in the clip's own space, so it starts from the fold whatever parent the
    // previous frame gave it.
    object->GetTransform().SetParent(&_layout->PageClipSceneNode->GetTransform(), false);
    const float ratio = under ? v.ShadowUnderShiftRatio : v.ShadowShiftRatio;
    // The shift is a share of the shadow's present width: 200 wide with a ratio of -0.85 gives
    // -170.
    rect->SetAnchoredPosition({rect->SizeDelta().x * ratio, 0});
    rect->SetOffsetMin({rect->OffsetMin().x, 0});
    rect->SetOffsetMax({rect->OffsetMax().x, 0});
    rect->GetTransform().SetLocalEulerAngles({0, 0, 0});
    // The shadows change only in the second half of the turn. The lower one narrows from its
    // stored width, so the shrinking does not compound from frame to frame: at progress 0.75 it
    // has half that width, at 1 none.
    if (progress > 0.5f) {
        auto colour = image->GetColor();
        // The object's name is the key, so the names in the template must match those stored by
        // PostInstantiate; an unknown name would read as zero.
        colour.a = CalcAlpha(progress, _shadowAlphas[object->Name()]);
        image->SetColor(colour);
        if (under) {
            const float width =
                object->Name() == "ShadowLeftUnder" ? _shadowLeftUnderWidth : _shadowRightUnderWidth;
            rect->SetSizeDelta({width * (1 - (progress - 0.5f) * 2), rect->SizeDelta().y});
        }
    }
}

Tech::Flow::Routine BookPageCurl::TurnPage(PageTurnDirection direction) {
    // The coroutine holds its own reference, which keeps the layout and the turn variables alive
    // across the yields.
    Engine::Ref<BookPageCurl> keep(this);
    const TurnPageVariables& v = _turnVariables.at(direction);
    const Layout& l = *_layout;
    auto* own = SceneNode().GetComponent<Engine::UI::RectTransform>();
    const float width = own->Size().x, height = own->Size().y;
    const float corner = CornerShare * v.PageRectTransform->Size().x;

    l.PageClipRectTransform->SetPivot(v.PageClipPivot);
    const glm::vec3 clipStart = v.MakePageClipInitPos(width, height, corner);
    const glm::vec3 clipStartRotation = v.PageClipInitRot;
    const auto curve = v.MakePageCurvePoints(width, height, corner);
    const glm::vec3 curveStartRotation = v.PageCurveInitRot;

    const bool right = direction == PageTurnDirection::Right;
    // The shadows belong to the side opposite the turning page, so a right turn shows the left
    // ones.
    l.ShadowLeftSceneNode->SetActive(right);
    l.ShadowLeftUnderSceneNode->SetActive(right);
    l.ShadowRightSceneNode->SetActive(!right);
    l.ShadowRightUnderSceneNode->SetActive(!right);
    l.RightRectTransform->SetAnchoredPosition(
        {right ? -0.5f : 0.0f, l.RightRectTransform->AnchoredPosition().y});
    l.LeftRectTransform->SetAnchoredPosition(
        {right ? 0.0f : 0.5f, l.LeftRectTransform->AnchoredPosition().y});

    // Undoes the fading and narrowing that an earlier turn left behind.
    for (auto [name, image] :
         {std::pair{"ShadowLeft", l.ShadowLeftImage}, std::pair{"ShadowRight", l.ShadowRightImage},
          std::pair{"ShadowLeftUnder", l.ShadowLeftUnderImage},
          std::pair{"ShadowRightUnder", l.ShadowRightUnderImage}}) {
        auto colour = image->GetColor();
        colour.a = _shadowAlphas[name];
        image->SetColor(colour);
    }
    l.ShadowLeftUnderRectTransform->SetSizeDelta(
        {_shadowLeftUnderWidth, l.ShadowLeftUnderRectTransform->SizeDelta().y});
    l.ShadowRightUnderRectTransform->SetSizeDelta(
        {_shadowRightUnderWidth, l.ShadowRightUnderRectTransform->SizeDelta().y});
    // The next page that stays goes behind everything, to be uncovered, and the clip with the
    // moving pages goes in front.
    v.PageNextStay->SetAsFirstSibling();
    l.PageClipSceneNode->SetAsLastSibling();
    IsTurning = true;
    float progress = 0;
    auto& curl = SceneNode().GetTransform();
    auto& clip = l.PageClipSceneNode->GetTransform();
    while (progress < 1) {
        // The cap makes the last frame land exactly on 1, where each blend reaches its end value.
        // At 60 frames a second a step is 0.025, so the turn takes 40 frames.
        progress = std::min(progress + Tech::Flow::Transient::DeltaTimeSeconds() * TurnSpeed, 1.0f);
        // Both pages leave the clip before it moves and return to it afterwards. Left inside, they
        // would be dragged along by its shift and rotation, and the curve's points would be
        // measured from the clip instead of the curl.
        Reparent(v.PageStay, curl);
        Reparent(v.PageNextFlip, curl);
        PlaceShadow(v, false, progress);
        PlaceShadow(v, true, progress);
        if (auto* flip = v.PageNextFlipRectTransform.Get()) {
            flip->SetAnchoredPosition(glm::vec2(CurvePoint(curve, progress)));
            flip->GetTransform().SetLocalEulerAngles(glm::mix(curveStartRotation, glm::vec3(0), progress));
        }
        l.PageClipRectTransform->SetAnchoredPosition(glm::vec2(glm::mix(clipStart, glm::vec3(0), progress)));
        clip.SetLocalEulerAngles(glm::mix(clipStartRotation, glm::vec3(0), progress));
        // PlaceShadow left both shadows in the clip, so they have moved with the fold. They now
        // pass to the pages they fall on and keep that pose.
        Reparent(v.Shadow, v.PageNextFlip->GetTransform());
        Reparent(v.ShadowUnder, v.PageNextStay->GetTransform());
        Reparent(v.PageStay, clip);
        Reparent(v.PageNextFlip, clip);
        co_yield nullptr;
    }
    IsTurning = false;
    // The pages come out of the clip for good, so the next turn can reposition it without moving
    // them.
    Reparent(v.PageStay, curl);
    Reparent(v.PageNextFlip, curl);
    // The uncovered page ends in front of the old one. The materials stay where they are, so
    // moving the next pictures to the current pair is up to the caller.
    v.PageNextStay->SetAsLastSibling();
    // The page lies flat again: no fold, no shadow.
    for (const auto& shadow : {l.ShadowLeftSceneNode, l.ShadowRightSceneNode, l.ShadowLeftUnderSceneNode,
                               l.ShadowRightUnderSceneNode})
        shadow->SetActive(false);
}

} // namespace Client::Activities::Common::UI
