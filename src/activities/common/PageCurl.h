#pragma once

#include "framework/flow/Flow.h"

#include "engine/core/Event.h"
#include "engine/render/CameraView.h"
#include "engine/render/Rect.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
class Material;
class PlayableDirector;
class Scene;
class Shader;
struct Signal;
class SkinnedMeshRenderer;
class Texture;
namespace UI {
class RawImage;
class RectTransform;
} // namespace UI
} // namespace Engine
namespace Tech::Vexel {
class ManagedRenderTexture;
class Scope;
} // namespace Tech::Vexel
namespace Client::Timeline {
class TimelineSignalListener;
}
namespace Client::Layouts::Common::PageCurl::PageCurlScene {
class PageCurlSceneLayout;
}

namespace Client::Activities::Common {

/// Which way a page turns: `Right` forwards (the right-hand page lifts and lands on the left),
/// `Left` backwards.
enum class PageTurnDirection : int32_t { Left = 0, Right = 1 };

/// The picture of a book's look at one moment, held in a render texture, with a material for
/// each half: `Left` shows the left-hand page, `Right` the right-hand one. Both share the one
/// texture and differ only in their offset. Deleting the capture gives everything back.
class SpreadCapture : public Tech::Flow::Transient {
public:
    SpreadCapture(Tech::Flow::Transient& owner, Engine::Ref<Engine::Material> left,
                  Engine::Ref<Engine::Material> right,
                  Engine::Ref<Tech::Vexel::ManagedRenderTexture> renderTexture);

    const Engine::Ref<Engine::Material>& Left() const { return _left; }
    const Engine::Ref<Engine::Material>& Right() const { return _right; }
    const Engine::Ref<Tech::Vexel::ManagedRenderTexture>& RenderTexture() const { return _renderTexture; }

private:
    void Cleanup();

    Engine::Ref<Engine::Material> _left;
    Engine::Ref<Engine::Material> _right;
    Engine::Ref<Tech::Vexel::ManagedRenderTexture> _renderTexture;
};

/// The signal the curl timeline sends where a curl of one direction is over. The timeline's
/// signals carry no payload, so the direction is in the signal's name.
struct PageCurlOverSignal {
    static std::string_view Name(PageTurnDirection direction);
    /// The direction a signal ends a curl of; none for any other signal.
    static std::optional<PageTurnDirection> DirectionOf(std::string_view signal);
};

/// Plays the curl timeline: a turn starts at a clip of its direction's track, chosen at
/// random, with the other track muted, and ends at the first over-signal of its direction.
class PageCurlTimelineControl {
public:
    /// Output tracks of the timeline (0 holds the signals) with the clips of each direction.
    static constexpr int RightTrack = 1;
    static constexpr int LeftTrack = 2;

    PageCurlTimelineControl(Tech::Flow::Transient& scope, Engine::PlayableDirector& director,
                            Client::Timeline::TimelineSignalListener& signalListener);
    PageCurlTimelineControl(const PageCurlTimelineControl&) = delete;
    PageCurlTimelineControl& operator=(const PageCurlTimelineControl&) = delete;
    ~PageCurlTimelineControl();

    /// Ends when the turn is over.
    Engine::Ref<Tech::Flow::Transient> TurnPage(PageTurnDirection direction);
    /// Shows the first frame of a clip of the direction, the director paused.
    void SetPageFrame(PageTurnDirection direction);
    double GetRandomClipStartingTime(PageTurnDirection direction) const;
    void SoloAnimationTrack(PageTurnDirection direction);
    void MuteAnimationTrack(std::string_view track);
    void UnMuteAnimationTrack(std::string_view track);
    void Listener_SignalEmitted(const Engine::Signal& signal);

    /// Whether the timeline had the two animation tracks a turn needs.
    bool CanTurn() const { return !_rightTrack.empty(); }
    const std::vector<double>& RightClipStarts() const { return _rightClipStarts; }
    const std::vector<double>& LeftClipStarts() const { return _leftClipStarts; }

private:
    void OnDirectorStopped();
    void EndTurn();

    Engine::Weak<Tech::Flow::Transient> _scope;
    Engine::Weak<Engine::PlayableDirector> _director;
    Engine::Weak<Client::Timeline::TimelineSignalListener> _signalListener;
    /// The binding keys of the timeline's animation outputs 0 and 1.
    std::string _rightTrack, _leftTrack;
    /// What the right track drives at construction; the soloed track is pointed at it.
    Engine::Weak<Engine::Object> _animationTrackTargets;
    std::vector<double> _rightClipStarts, _leftClipStarts;
    PageTurnDirection _turningDirection = PageTurnDirection::Right;
    Engine::Ref<Tech::Flow::Transient> _turningTransient;
    Engine::Subscription _signalSubscription, _stoppedSubscription;
};

/// Shows a book's page turning over in 3D between two flat pictures of the book. The service
/// loads its own small scene next to the running screen: an orthographic camera that draws
/// into a texture the book lays over its pages, the still pages either side, the leaf that
/// bends over the spine with a picture on each face, the shade beside the spine and the
/// timeline that bends the leaf. For a turn the book captures its look before and after
/// (`CapturePageToRenderTexture`), and the curl plays until its timeline says it is over.
class PageCurl : public Tech::Flow::Service {
public:
    static constexpr std::string_view SceneName = "PageCurlScene";
    static constexpr std::string_view ShaderFrontPageId = "_MainTex";
    static constexpr std::string_view ShaderBackPageId = "_BackTex";
    static constexpr std::string_view LogPrefix = "#PageCurl#[PageCurl]";

    using Layout = Client::Layouts::Common::PageCurl::PageCurlScene::PageCurlSceneLayout;

    /// A dependant of `scope`, so it goes with it. `bottomOffset` is taken off the page's
    /// fitted depth and `yScaleOffset` added to its fitted height.
    PageCurl(Tech::Vexel::Scope& scope, float bottomOffset, float yScaleOffset);
    ~PageCurl() override;

    /// Loads the scene, once; ends when it is there (or failed to come).
    Tech::Flow::Routine Load();
    /// Binds the loaded scene and hides the curl; nothing before the scene has loaded.
    void Initialize();
    /// Gives back the camera's target, the stored captures and the scene.
    void Unload();

    bool IsInitialized() const { return _timelineControl != nullptr; }
    bool IsTurning() const { return _isTurning; }
    const Engine::Ref<SpreadCapture>& CurrentPageCapture() const { return _currentPageCapture; }
    const Engine::Ref<SpreadCapture>& NextPageCapture() const { return _nextPageCapture; }
    const Layout& Bound() const;
    const PageCurlTimelineControl& TimelineControl() const { return *_timelineControl; }
    /// The leaf's renderer: the mesh its model builds below the animator's object.
    Engine::SkinnedMeshRenderer* PageMeshRenderer() const;
    glm::vec3 DefaultScale() const { return _defaultScale; }

    /// The leaf, both shades and both still pages.
    void SetEnabled(bool enabled);
    void SetSidePagesEnabled(bool enabled);
    /// The curl camera's picture, of the canvas's size, fitted to `rect`; the book shows it.
    Engine::Ref<Tech::Vexel::ManagedRenderTexture> CreateRenderTexture(const Engine::UI::RectTransform& rect,
                                                                       std::optional<std::string> name = {});
    /// Draws the turn straight into the frame instead of into a picture, after everything else
    /// and only inside `image`'s rectangle on the screen, where it shows the part of the curl
    /// camera's view that a picture of the canvas's size shown on `image` would (its uv
    /// rectangle): the still pages, the shade and the leaf are drawn once, over what the frame
    /// holds there, without a picture of the whole canvas first cleared, drawn into and then
    /// drawn again. `image` itself is switched off. `CreateRenderTexture` draws into a picture
    /// again (the image that is to show it is switched on by its owner).
    void DrawStraightOver(Engine::UI::RawImage& image);
    bool DrawsStraight() const;
    /// Whether something drawn over the book hides it (an overview of its pages), so that a turn
    /// drawn straight, which lies over the whole frame's interface, is left undrawn meanwhile.
    void SetStraightCovered(bool covered);
    /// Makes the curl camera's picture again, cleared to transparent (so still shown as nothing),
    /// if it was given back since the last turn: a turn's first frame then draws into it without
    /// making and first touching a screenful of storage too.
    void PrepareTurn();
    /// Shows the curl camera's picture on `image`, which a book lays over its pages: blended as
    /// a picture drawn over clear, whose colours are already multiplied by their cover.
    static void ShowPicture(Engine::UI::RawImage& image, Engine::Ref<Engine::Texture> picture);
    /// Lays the leaf over `rect`: half its width (one page) and its height.
    void ScaleAndFitPage(const Engine::UI::RectTransform& rect);
    void SetScaleModifier(float modifier);
    /// Where the fitted pages lie in the curl camera's picture, in the picture's normalised
    /// coordinates (x, y from the bottom left, width, height): a raw image laid over the
    /// book's pages shows this part of the picture, whatever the book's own scale.
    Engine::Rect PageArea() const;

    /// Captures the canvas: with a shader all of it drawn with that shader, else what stands on
    /// the canvas's layer and the render-texture layer. The halves of `rect` become the two
    /// materials.
    Engine::Ref<SpreadCapture>
    CapturePageToRenderTexture(const Engine::UI::RectTransform& rect, const std::string& name,
                               const Engine::Ref<Engine::Shader>& shader = nullptr);
    /// The same of the rectangle alone, for a book that is all inside it: every other graphic of
    /// the canvas (the screen's backdrop behind the book, the ground under it) is left out, so
    /// that the picture is clear wherever the book is (round its card, under its shadow) and the
    /// turn shows there what lies under the book on the screen as it turns.
    Engine::Ref<SpreadCapture> CaptureBookToRenderTexture(const Engine::UI::RectTransform& rect,
                                                          const std::string& name);
    /// Stores the look before a turn, deleting the one stored before; may put its halves on
    /// the still pages at once.
    void SetCurrentCapture(const Engine::Ref<SpreadCapture>& capture, bool setLeftPage, bool setRightPage);
    void SetNextCapture(const Engine::Ref<SpreadCapture>& capture, bool setLeftPage, bool setRightPage);
    /// Deletes both stored captures, which empties their slots.
    void DeleteStoredCaptures();

    /// One turn between the two captures; ends when the curl is over. The curl stays on show
    /// at its last frame until `SetEnabled(false)`. A turn asked for while one runs, or before
    /// the scene is bound, ends at once without turning.
    Tech::Flow::Routine PlayCurl(PageTurnDirection direction, Engine::Ref<SpreadCapture> current,
                                 Engine::Ref<SpreadCapture> next, bool setCurlingPage, bool setLeftPage,
                                 bool setRightPage);
    /// The same with the stored captures; ends at once unless both are stored.
    Tech::Flow::Routine PlayCurl(PageTurnDirection direction, bool setCurlingPage, bool setLeftPage,
                                 bool setRightPage);

private:
    void StoreCapture(Engine::Ref<SpreadCapture>& slot, const Engine::Ref<SpreadCapture>& capture,
                      bool setLeftPage, bool setRightPage);
    void SetCurlingFace(std::string_view slot, const Engine::Material& half);
    void RefreshCamera();
    /// Around each drawing of the curl camera while it draws straight: its view narrowed to
    /// the part of it the image shows, its viewport to the image's pixels on the screen, then
    /// put back as it was.
    void AimStraight(Engine::Camera& camera);
    void StopAimingStraight(Engine::Camera& camera);
    void LeaveStraight();

    Engine::Weak<Tech::Vexel::Scope> _scope;
    std::unique_ptr<Layout> _layout;
    Engine::Weak<Engine::SkinnedMeshRenderer> _pageMeshRenderer;
    Engine::Weak<Engine::Scene> _scene;
    std::unique_ptr<PageCurlTimelineControl> _timelineControl;
    float _bottomOffset;
    float _yScaleOffset;
    glm::vec3 _defaultScale{1};
    bool _isTurning = false;
    bool _loadStarted = false;
    Engine::Ref<SpreadCapture> _currentPageCapture;
    Engine::Ref<SpreadCapture> _nextPageCapture;
    Engine::Weak<Engine::UI::RawImage> _straightOver;
    bool _straightCovered = false;
    Engine::Subscription _aimed, _aimedBack;
    /// The curl camera's own settings while it draws straight, to give back afterwards.
    struct Aim {
        glm::vec3 position{0};
        float size = 5;
        Engine::Rect viewport{0, 0, 1, 1};
        Engine::CameraClearFlags clear = Engine::CameraClearFlags::SolidColor;
        float depth = 0;
    } _pictureAim, _aimedFrom;
};

} // namespace Client::Activities::Common
