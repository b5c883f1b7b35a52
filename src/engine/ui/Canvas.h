#pragma once

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventCamera.h"

#include <boost/describe/enum.hpp>

#include <optional>
#include <vector>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
BOOST_DESCRIBE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

/// The root of a user-interface tree. Its graphics are drawn in hierarchy order (later
/// siblings and children on top), merged into as few draw calls as that order allows.
///
/// A screen-space canvas covers the screen: its rectangle is the screen's size divided by
/// the scale factor. An overlay canvas is drawn over everything, in pixels, after the
/// cameras; a camera canvas stands `PlaneDistance` in front of its camera and fills its view;
/// a world canvas is an object of the world. Cameras draw the last two like any renderer
/// whose layer they see.
class Canvas : public Cloneable<Canvas, Renderer> {
public:
    Canvas() = default;
    Canvas(const Canvas& other);

    RenderMode GetRenderMode() const noexcept { return _mode; }
    void SetRenderMode(RenderMode mode);

    /// The camera a camera canvas stands before, and the camera world canvases take pointer
    /// rays from.
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    /// A fixed view instead of a camera component (a capture, a test).
    void SetWorldView(std::optional<EventCamera> view);
    float PlaneDistance = 100;

    /// Canvas units to screen pixels; set by a canvas scaler, or by hand.
    float ScaleFactor() const noexcept { return _scaleFactor; }
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit = 100;

    /// Higher draws later, over lower; ties keep the order the canvases were enabled in.
    int SortingOrder = 0;
    /// Kept for templates; placement is already on whole pixels where it matters.
    bool PixelPerfect = false;

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    RectTransform& Rect() const;

    /// The camera rays reach this canvas through: none for an overlay canvas.
    const EventCamera* EventCameraOrNull() const;

    /// Places a screen-space canvas over a target of this many pixels.
    void FitScreen(float width, float height);

    /// Entries (graphic parts) of the last batching, and how often this canvas batched.
    size_t EntryCount() const noexcept { return _batchCount; }
    /// Whether, as last batched, one graphic of the canvas fills its whole rectangle opaque
    /// (drawn without blending or stencil, nothing cut out of it), so that nothing drawn
    /// beneath the rectangle before the canvas can be seen.
    bool HidesAllBeneath() const noexcept { return _hidesAllBeneath; }
    uint64_t BatchBuilds() const noexcept { return _batchBuilds; }

    /// Brings every canvas up to date now (layouts, graphics, batches) for the screen's size,
    /// instead of at the frame's update.
    static void ForceUpdateCanvases();

    /// All enabled root canvases, in drawing order.
    static std::vector<Canvas*> RootCanvases();

    BoundingBox Bounds() const override;
    void Submit(DrawList& list, const CameraView& view) override;

protected:
    void Read(TemplateReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasSystem;
    friend class CanvasBatcher;
    friend class Builder;

    RenderMode _mode = RenderMode::ScreenSpaceOverlay;
    /// Refreshes `_camera` from the camera component, if any.
    void RefreshCamera() const;

    Weak<Camera> _worldCamera;
    mutable std::optional<EventCamera> _camera;
    float _scaleFactor = 1;
    uint64_t _enableOrder = 0;

    // Batching state, kept by the canvas system.
    uint64_t _signature = 0;
    std::vector<DynamicVertex> _vertices;
    /// One graphic's triangles for one texture, in drawing order.
    struct Batch {
        Ref<Material> Material;
        Ref<Texture> Texture;
        StencilState Stencil;
        bool HasStencil = false;
        uint32_t FirstVertex = 0;
        uint32_t VertexCount = 0;
        /// The one colour of a batch that paints its whole outline, a rectangle, in it (see
        /// `DrawList::AddGeometry`).
        std::optional<uint32_t> Plain;
    };
    std::vector<Batch> _batches;
    size_t _batchCount = 0;
    uint64_t _batchBuilds = 0;
    bool _hidesAllBeneath = false;

public:
    /// Graphics in drawing order with their ray-cast state, refreshed at batching.
    struct Drawn {
        Weak<Graphic> Graphic;
        bool Blocks = true;
    };
    const std::vector<Drawn>& DrawOrder() const noexcept { return _drawOrder; }

private:
    std::vector<Drawn> _drawOrder;
};

} // namespace Engine::UI
