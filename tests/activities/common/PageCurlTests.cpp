#include "activities/common/PageCurl.h"

#include "ContentFixture.h"
#include "offscreen/OffscreenContext.h"
#include "support/canvas/GameCanvasRig.h"

#include "app/services/Layers.h"
#include "layouts/MediaAndAreas.h"
#include "world/timeline/CutsceneTracks.h"
#include "world/timeline/TimelineExtensions.h"

#include "framework/flow/Flow.h"
#include "framework/general/Log.h"
#include "framework/scene/FrameSteps.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/ManagedRenderTexture.h"
#include "framework/scene/Scope.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Client::Activities::Common::PageCurl;
using Client::Activities::Common::PageCurlOverSignal;
using Client::Activities::Common::PageCurlTimelineControl;
using Client::Activities::Common::PageTurnDirection;
using Client::Activities::Common::SpreadCapture;
using Tech::Vexel::Testing::Frame;

bool Logged(std::string_view text) {
    const auto& messages = Tech::General::Log::Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

void RegisterKinds() {
    ActivityTests::MountContent();
    Client::LayersUtility::DefineNames();
    Engine::Timeline::RegisterComponentKinds();
    Client::Timeline::RegisterTrackKinds();
}

// ---- the timeline control, on a timeline made here ------------------------------------------

/// A director whose timeline has the signal track first, then the forward and the backward
/// clips; the backward track binds nothing until a backward turn soloes it.
class TimelineRig : public testing::Test {
protected:
    void SetUp() override {
        RegisterKinds();
        _root = Engine::SceneObject::Create("Curl");
        _leaf = Engine::SceneObject::Create("Leaf", _root.Get());
        auto turn = Engine::SceneObject::Create("Turn", _root.Get());
        _listener = &turn->AddComponent<Client::Timeline::TimelineSignalListener>();
        _director = &_root->AddComponent<Engine::PlayableDirector>();
        _owner = Engine::New<Tech::Flow::Transient>("owner");
    }
    void TearDown() override {
        _control.reset();
        _owner->Delete();
        Engine::SceneObject::Destroy(*_root);
        Frame();
    }

    /// Signals at their times, forward clips at their starts, backward clips at theirs.
    void Build(std::vector<std::pair<double, PageTurnDirection>> signals, std::vector<double> forward,
               std::vector<double> backward, double duration = 6) {
        auto timeline = Engine::New<Engine::TimelineAsset>("Curl");
        timeline->SetDuration(duration);
        auto& markers = timeline->AddTrack("signal", "Markers", "Turn");
        for (auto [time, direction] : signals) {
            Engine::TimelineClip clip;
            clip.start = time;
            clip.signal = std::string(PageCurlOverSignal::Name(direction));
            markers.clips.push_back(clip);
        }
        for (auto [name, binding, starts] : {std::tuple{"RightTrack", "Leaf", forward},
                                             std::tuple{"LeftTrack", "Leaf (backward)", backward}}) {
            auto& track = timeline->AddTrack("animation", name, binding);
            for (double start : starts) {
                Engine::TimelineClip clip;
                clip.start = start;
                clip.duration = 0.6;
                track.clips.push_back(clip);
            }
        }
        _director->SetAsset(timeline);
        _control = std::make_unique<PageCurlTimelineControl>(*_owner, *_director, *_listener);
    }
    /// Frames of 1/30 s until `turn` ends; the director's time then.
    double Play(const Engine::Ref<Tech::Flow::Transient>& turn, int limit = 400) {
        for (int i = 0; i < limit && !turn->IsDeleted(); ++i)
            Frame(1.0 / 30);
        return _director->Time();
    }

    Engine::Ref<Engine::SceneObject> _root, _leaf;
    Client::Timeline::TimelineSignalListener* _listener = nullptr;
    Engine::PlayableDirector* _director = nullptr;
    Engine::Ref<Tech::Flow::Transient> _owner;
    std::unique_ptr<PageCurlTimelineControl> _control;
};

TEST_F(TimelineRig, ATurnStartsAtAClipOfItsDirectionAndEndsAtItsOwnOverSignalOnly) {
    // A forward signal sits inside the backward clip: the backward turn passes it by.
    Build({{0.5, PageTurnDirection::Right},
           {1.2, PageTurnDirection::Right},
           {1.5, PageTurnDirection::Left},
           {2.5, PageTurnDirection::Right}},
          {0, 2.0}, {1.0});
    EXPECT_EQ(_control->RightClipStarts(), (std::vector<double>{0, 2.0}));
    EXPECT_EQ(_control->LeftClipStarts(), (std::vector<double>{1.0}));
    struct Case {
        PageTurnDirection Direction;
        std::vector<std::pair<double, double>> StartsToEnds;
    };
    for (const Case& c : {Case{PageTurnDirection::Right, {{0, 0.5}, {2.0, 2.5}}},
                          Case{PageTurnDirection::Left, {{1.0, 1.5}}}}) {
        for (int turn = 0; turn < 6; ++turn) {
            auto turning = _control->TurnPage(c.Direction);
            const double start = _director->Time();
            auto expected = std::find_if(c.StartsToEnds.begin(), c.StartsToEnds.end(),
                                         [&](const auto& pair) { return pair.first == start; });
            ASSERT_NE(expected, c.StartsToEnds.end()) << "a turn starts at a clip of its direction";
            const double ended = Play(turning);
            EXPECT_TRUE(turning->IsDeleted());
            EXPECT_NEAR(ended, expected->second, 1.0 / 30 + 1e-6);
            EXPECT_EQ(_director->State(), Engine::PlayState::Paused);
        }
    }
}

TEST_F(TimelineRig, TheTurningTrackDrivesTheLeafAndTheOtherIsMuted) {
    Build({{0.5, PageTurnDirection::Right}, {1.5, PageTurnDirection::Left}}, {0}, {1.0});
    _control->TurnPage(PageTurnDirection::Left);
    EXPECT_EQ(_director->GetGenericBinding("Leaf (backward)"), _leaf.Get());
    EXPECT_EQ(_director->GetGenericBinding("Leaf"), nullptr);
    _control->TurnPage(PageTurnDirection::Right);
    EXPECT_EQ(_director->GetGenericBinding("Leaf"), _leaf.Get());
    EXPECT_EQ(_director->GetGenericBinding("Leaf (backward)"), nullptr);
}

TEST_F(TimelineRig, ASecondTurnEndsTheFirstSoNeitherWaitsForEver) {
    Build({{0.5, PageTurnDirection::Right}, {1.5, PageTurnDirection::Left}}, {0}, {1.0});
    auto first = _control->TurnPage(PageTurnDirection::Right);
    Frame(1.0 / 30);
    auto second = _control->TurnPage(PageTurnDirection::Left);
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_NEAR(Play(second), 1.5, 1.0 / 30 + 1e-6);
}

TEST_F(TimelineRig, ATurnWhoseSignalNeverComesEndsWithTheTimeline) {
    Build({{0.5, PageTurnDirection::Right}}, {0}, {1.0}, 2.0);
    auto turning = _control->TurnPage(PageTurnDirection::Left);
    Play(turning, 200);
    EXPECT_TRUE(turning->IsDeleted());
    EXPECT_TRUE(Logged("ended without the signal of its turn"));
}

TEST_F(TimelineRig, ATimelineWithoutBothAnimationTracksCannotTurnAndSaysSo) {
    auto timeline = Engine::New<Engine::TimelineAsset>("Curl");
    timeline->AddTrack("signal", "Markers", "Turn");
    timeline->AddTrack("animation", "RightTrack", "Leaf");
    _director->SetAsset(timeline);
    _control = std::make_unique<PageCurlTimelineControl>(*_owner, *_director, *_listener);
    EXPECT_TRUE(Logged("The PlayableGraph doesn't contain enough animation tracks"));
    EXPECT_FALSE(_control->CanTurn());
    EXPECT_TRUE(_control->TurnPage(PageTurnDirection::Right)->IsDeleted());
}

// ---- the service on the baked scene ----------------------------------------------------------

class Book : public Tech::Vexel::Scope {
public:
    Engine::Ref<PageCurl> Curl;

protected:
    void CreatePhysicals() override { Curl = Engine::New<PageCurl>(*this, 0.5f, 0.25f); }
    bool ShouldShowLoadingIcon() const override { return false; }
};

class PageCurlTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterKinds();
        _cameras = Tech::Vexel::Testing::PlainGameCanvas();
        if (auto* camera = Tech::Vexel::GameCanvas::CanvasCamera()) {
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(5);
        }
        _book = Engine::New<Book>();
        ASSERT_TRUE(Tech::Vexel::Testing::FramesUntil([&] { return !_book->IsLoading(); }, 60));
        auto load = _book->NewCoroutine(&PageCurl::Load, _book->Curl.Get());
        ASSERT_TRUE(Tech::Vexel::Testing::FramesUntil([&] { return load->IsDeleted(); }, 120));
        Curl().Initialize();
        ASSERT_TRUE(Curl().IsInitialized());
        // The book that holds the spread fills the canvas; a test may draw it smaller.
        _book2d = Engine::SceneObject::Create("Book", &Tech::Vexel::GameCanvas::Canvas()->Owner());
        auto& book = _book2d->AddComponent<Engine::UI::RectTransform>();
        book.SetAnchors({0, 0}, {1, 1});
        book.SetSizeDelta({0, 0});
        _spread = Engine::SceneObject::Create("Spread", _book2d.Get());
        auto& rect = _spread->AddComponent<Engine::UI::RectTransform>();
        rect.SetAnchors({0.5f, 0}, {0.5f, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({800, 500});
        Frame();
    }
    void TearDown() override {
        if (_book)
            _book->Delete();
        if (_book2d)
            Engine::SceneObject::Destroy(*_book2d);
        for (int i = 0; i < 3; ++i)
            Frame();
        Tech::Vexel::GameCanvas::Reset();
        for (auto& camera : _cameras)
            Engine::SceneObject::Destroy(*camera);
        Frame();
    }
    PageCurl& Curl() { return *_book->Curl; }
    Engine::UI::RectTransform& Spread() { return *_spread->GetComponent<Engine::UI::RectTransform>(); }
    Engine::Ref<SpreadCapture> Capture(const std::string& name) {
        return Curl().CapturePageToRenderTexture(Spread(), name);
    }
    /// Frames until the routine ends; how many it took.
    int Wait(const Engine::Ref<Tech::Flow::Coroutine>& routine) {
        int frames = 0;
        while (!routine->IsDeleted() && frames < 600) {
            Frame(1.0 / 30);
            ++frames;
        }
        return frames;
    }

    std::vector<Engine::Ref<Engine::SceneObject>> _cameras;
    Engine::Ref<Book> _book;
    Engine::Ref<Engine::SceneObject> _book2d, _spread;
};

TEST_F(PageCurlTest, EveryCurlOfTheBakedTimelineIsFollowedByTheSignalOfItsDirection) {
    const auto& timeline = *Curl().Bound().Director->Asset();
    const auto& tracks = timeline.Tracks();
    ASSERT_GT(tracks.size(), size_t(PageCurlTimelineControl::LeftTrack));
    for (auto [output, direction] :
         {std::pair{PageCurlTimelineControl::RightTrack, PageTurnDirection::Right},
          std::pair{PageCurlTimelineControl::LeftTrack, PageTurnDirection::Left}}) {
        const auto& clips = tracks[size_t(output)].clips;
        ASSERT_FALSE(clips.empty());
        for (const auto& clip : clips) {
            // The next clip on any animation track: the signal must come before it starts.
            double next = timeline.Duration();
            for (int t = PageCurlTimelineControl::RightTrack; t <= PageCurlTimelineControl::LeftTrack; ++t)
                for (const auto& other : tracks[size_t(t)].clips)
                    if (other.start > clip.start)
                        next = std::min(next, other.start);
            bool signalled = false;
            for (const auto& track : tracks)
                if (track.type == "signal")
                    for (const auto& marker : track.clips)
                        signalled |= marker.start > clip.start && marker.start <= clip.End() &&
                                     marker.start < next &&
                                     PageCurlOverSignal::DirectionOf(marker.signal) == direction;
            EXPECT_TRUE(signalled) << "the clip at " << clip.start << " s has no over-signal before " << next;
        }
    }
}

TEST_F(PageCurlTest, FittingLaysTheLeafOnOnePageOfTheRectangleByItsBottomEdge) {
    auto texture = Curl().CreateRenderTexture(Spread());
    const float s = Curl().Bound().Camera->OrthographicSize();
    EXPECT_FLOAT_EQ(s, 5);
    const auto corners = Spread().GetWorldCorners();
    const float width = corners[2].x - corners[0].x, height = corners[1].y - corners[0].y;
    EXPECT_FLOAT_EQ(Curl().DefaultScale().x, 0.5f * width);
    EXPECT_FLOAT_EQ(Curl().DefaultScale().y, 10);
    EXPECT_FLOAT_EQ(Curl().DefaultScale().z, height + 0.25f);
    const glm::vec3 at = Curl().Bound().PageTransform->LocalPosition();
    EXPECT_FLOAT_EQ(at.y, -0.5f * s);
    // The rectangle's bottom edge lies on the canvas's: the page is at depth s less the offset.
    EXPECT_NEAR(at.z, s - 0.5f, 1e-4);
    Curl().SetScaleModifier(2);
    EXPECT_EQ(Curl().Bound().PageTransform->LocalScale(), Curl().DefaultScale() * 2.0f);
    // The camera draws into the book's picture only while the curl shows.
    const auto& camera = *Curl().Bound().Camera;
    EXPECT_EQ(camera.TargetTexture(), texture->RenderTexture());
    EXPECT_FALSE(camera.Enabled());
    Curl().SetEnabled(true);
    EXPECT_TRUE(camera.Enabled());
    Curl().SetEnabled(false);
    EXPECT_FALSE(camera.Enabled());
}

TEST_F(PageCurlTest, TheHalvesOfACaptureMeetAtTheSpineAndScaleWithTheRectangleAsShown) {
    auto capture = Capture("one");
    const glm::vec4 left = capture->Left()->GetVector("_MainTex_ST");
    const glm::vec4 right = capture->Right()->GetVector("_MainTex_ST");
    EXPECT_EQ(capture->Left()->MainTexture(), capture->Right()->MainTexture());
    EXPECT_FLOAT_EQ(left.z + left.x, 0.5f);
    EXPECT_FLOAT_EQ(right.z, 0.5f);
    EXPECT_EQ(glm::vec2(left), glm::vec2(right));
    // Its own scale and the scale of the book it stands in both count.
    struct Case {
        float Own, Book, Factor;
    };
    for (const Case& c : {Case{2, 1, 2}, Case{1, 0.5f, 0.5f}}) {
        Spread().GetTransform().SetLocalScale({c.Own, c.Own, 1});
        _book2d->GetTransform().SetLocalScale({c.Book, c.Book, 1});
        auto scaled = Capture("scaled")->Right()->GetVector("_MainTex_ST");
        EXPECT_NEAR(scaled.x, c.Factor * right.x, 1e-5) << c.Own << " in " << c.Book;
        EXPECT_NEAR(scaled.y, c.Factor * right.y, 1e-5) << c.Own << " in " << c.Book;
    }
}

TEST_F(PageCurlTest, ATurnPutsEachPictureOnItsPageAndFaceByDirection) {
    struct Case {
        PageTurnDirection Direction;
        bool LeftFromCurrent, RightFromCurrent, FrontFromCurrent;
    };
    const auto picture = Curl().CreateRenderTexture(Spread())->RenderTexture();
    EXPECT_TRUE(picture->IsKnownEmpty()) << "the camera's picture shows nothing before a turn";
    for (const Case& c : {Case{PageTurnDirection::Right, true, false, true},
                          Case{PageTurnDirection::Left, false, true, false}}) {
        auto current = Capture("current");
        auto next = Capture("next");
        auto turn = _book->NewCoroutine([&, direction = c.Direction]() {
            return Curl().PlayCurl(direction, current, next, true, true, true);
        });
        EXPECT_TRUE(Curl().IsTurning());
        const auto& l = Curl().Bound();
        EXPECT_EQ(l.LeftPageRenderer->SharedMaterial(), (c.LeftFromCurrent ? current : next)->Left());
        EXPECT_EQ(l.RightPageRenderer->SharedMaterial(), (c.RightFromCurrent ? current : next)->Right());
        auto leaf = Curl().PageMeshRenderer()->GetMaterial();
        const auto& front = c.FrontFromCurrent ? current : next;
        const auto& back = c.FrontFromCurrent ? next : current;
        EXPECT_EQ(leaf->GetTexture("_MainTex"), front->RenderTexture()->RenderTexture());
        EXPECT_EQ(leaf->GetTexture("_BackTex"), back->RenderTexture()->RenderTexture());
        EXPECT_EQ(leaf->GetVector("_BackTex_ST"), back->Right()->GetVector("_MainTex_ST"));
        EXPECT_TRUE(Curl().PageMeshRenderer()->Enabled() && l.LeftPageRenderer->Enabled());
        // A second turn while this one runs is refused, and this one still ends.
        auto refused = _book->NewCoroutine(
            [&]() { return Curl().PlayCurl(c.Direction, current, next, true, true, true); });
        Frame();
        EXPECT_TRUE(refused->IsDeleted());
        EXPECT_GT(Wait(turn), 10) << "the curl plays for a while";
        EXPECT_TRUE(turn->IsDeleted());
        EXPECT_FALSE(Curl().IsTurning());
        Curl().SetEnabled(false);
        EXPECT_FALSE(Curl().PageMeshRenderer()->Enabled());
        EXPECT_TRUE(picture->IsKnownEmpty()) << "nor after it";
        current->Delete();
        next->Delete();
    }
}

TEST_F(PageCurlTest, StoredCapturesGiveWayToNewOnesAndAGoneOneEndsTheTurnAtOnce) {
    auto first = Capture("first");
    Curl().SetCurrentCapture(first, true, true);
    EXPECT_EQ(Curl().Bound().LeftPageRenderer->SharedMaterial(), first->Left());
    auto replacing = Capture("second");
    Curl().SetCurrentCapture(replacing, false, false);
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_TRUE(first->RenderTexture()->IsReleased());
    EXPECT_FALSE(first->Left()->MainTexture());
    EXPECT_EQ(Curl().CurrentPageCapture(), replacing);

    Curl().SetNextCapture(Capture("next"), false, false);
    Curl().NextPageCapture()->Delete();
    EXPECT_FALSE(Curl().NextPageCapture());
    auto turn =
        _book->NewCoroutine([&]() { return Curl().PlayCurl(PageTurnDirection::Right, true, true, true); });
    EXPECT_TRUE(turn->IsDeleted());
    EXPECT_FALSE(Curl().IsTurning());
}

TEST_F(PageCurlTest, UnloadingGivesBackTheCapturesAndTheCamerasPicture) {
    Curl().CreateRenderTexture(Spread());
    Curl().SetCurrentCapture(Capture("current"), false, false);
    auto camera = Engine::Weak<Engine::Camera>(Curl().Bound().Camera.Get());
    auto current = Curl().CurrentPageCapture();
    Curl().Unload();
    EXPECT_TRUE(current->IsDeleted());
    EXPECT_FALSE(Curl().CurrentPageCapture());
    ASSERT_TRUE(camera);
    EXPECT_FALSE(camera->TargetTexture());
    EXPECT_FALSE(Curl().IsInitialized());
}

// ---- the turn as drawn ------------------------------------------------------------------------

const Engine::Color Red = Engine::Color::Hex(0xE03C31), Green = Engine::Color::Hex(0x3CB043),
                    Blue = Engine::Color::Hex(0x3050E0), Yellow = Engine::Color::Hex(0xF0C020);

/// The spread drawn as a book's is, over much of the canvas: a card on each page, clear round
/// it as a page's picture is (a margin at the edges, a gap either side of the spine), captured in
/// two sets of colours; the curl camera's picture is drawn and read back. Points of the spread
/// are shares of its width and height from its bottom left.
class DrawnPageCurlTest : public PageCurlTest {
protected:
    static constexpr float MarginX = 0.015f, GapX = 0.025f, MarginY = 0.02f;

    void SetUp() override {
        Engine::Testing::OffscreenContext::Require();
        // A window of the game's size, whose canvas has a unit a pixel.
        Engine::Screen::Update({1152, 784}, 1, 96, false);
        Engine::RenderTarget::SetScreen(0, 1152, 784);
        PageCurlTest::SetUp();
        // The interface is drawn over the world, so a capture is clear where it has nothing.
        Tech::Vexel::GameCanvas::CanvasCamera()->SetClearFlags(Engine::CameraClearFlags::Depth);
        Laid();
        const glm::vec2 size{0.7f * Tech::Vexel::GameCanvas::CanvasWidth(),
                             0.6f * Tech::Vexel::GameCanvas::CanvasHeight()};
        Spread().SetSizeDelta(size);
        for (bool left : {true, false}) {
            auto card = Engine::UI::CreateUIObject(left ? "LeftCard" : "RightCard", _spread.Get());
            card->SetLayer(Tech::Vexel::GameCanvas::Canvas()->Owner().Layer());
            auto& rect = Engine::UI::RectOf(*card);
            rect.SetAnchors({left ? 0.0f : 0.5f, 0}, {left ? 0.5f : 1.0f, 1});
            rect.SetOffsetMin(size * glm::vec2(left ? MarginX : GapX, MarginY));
            rect.SetOffsetMax(-size * glm::vec2(left ? GapX : MarginX, MarginY));
            _cards.push_back(&card->AddComponent<Engine::UI::Image>());
        }
        Laid();
    }
    /// The canvas laid out as it stands, as a frame's drawing lays it out before the book fits
    /// its pages.
    void Laid() {
        Frame();
        Engine::UI::Canvas::ForceUpdateCanvases();
    }
    Engine::Ref<SpreadCapture> CaptureIn(Engine::Color left, Engine::Color right, const std::string& name) {
        _cards[0]->SetColor(left);
        _cards[1]->SetColor(right);
        return Capture(name);
    }
    /// A forward turn from the red and green spread to the blue and yellow one, played for
    /// `frames` frames of a thirtieth of a second (14: past the middle of the curl, the leaf's
    /// outer half over the left page).
    auto TurnInto(int frames) {
        auto current = CaptureIn(Red, Green, "current");
        auto next = CaptureIn(Blue, Yellow, "next");
        auto turn = _book->NewCoroutine([this, current, next]() {
            return Curl().PlayCurl(PageTurnDirection::Right, current, next, true, true, true);
        });
        for (int i = 0; i < frames; ++i)
            Frame(1.0 / 30);
        return turn;
    }
    /// Every camera drawn once; the curl camera's picture.
    std::vector<uint8_t> DrawPicture(const std::string& name) {
        auto previous = Engine::RenderTexture::Active();
        Engine::RenderTexture::SetActive(nullptr);
        Engine::FrameDrawer::Instance().RenderCameras();
        Engine::RenderTexture::SetActive(previous);
        const auto& picture = Curl().Bound().Camera->TargetTexture();
        Engine::Testing::OffscreenContext::SavePng(picture, name);
        return Engine::RenderTarget::ReadPixels(picture, 0, 0, picture->Width(), picture->Height());
    }
    /// The pixel of the picture over a point of the spread, where the book shows the picture's
    /// page area over the spread.
    Engine::Color32 Over(const std::vector<uint8_t>& pixels, glm::vec2 point) {
        const auto& picture = *Curl().Bound().Camera->TargetTexture();
        const Engine::Rect area = Curl().PageArea();
        const int x = int((area.x + area.width * point.x) * float(picture.Width()));
        const int y = int((area.y + area.height * point.y) * float(picture.Height()));
        if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height() ||
            pixels.size() != size_t(picture.Width()) * size_t(picture.Height()) * 4) {
            ADD_FAILURE() << "the point " << point.x << ", " << point.y << " falls outside the picture at "
                          << x << ", " << y;
            return {};
        }
        const uint8_t* p = &pixels[(size_t(y) * size_t(picture.Width()) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    /// Whether a point of the spread lies on a card, a little in from its edges.
    static bool OnACard(glm::vec2 point) {
        constexpr float in = 0.006f;
        const bool across = (point.x > MarginX + in && point.x < 0.5f - GapX - in) ||
                            (point.x > 0.5f + GapX + in && point.x < 1 - MarginX - in);
        return across && point.y > MarginY + in && point.y < 1 - MarginY - in;
    }

    std::vector<Engine::UI::Image*> _cards;
};

bool Near(Engine::Color32 a, Engine::Color b, int tolerance = 8) {
    const auto c = Engine::Color32::From(b);
    return std::abs(a.r - c.r) <= tolerance && std::abs(a.g - c.g) <= tolerance &&
           std::abs(a.b - c.b) <= tolerance && a.a > 250;
}

TEST_F(DrawnPageCurlTest, MidTurnTheLeafsClearEdgesShowThePagesUnderItNotTheWorld) {
    Curl().CreateRenderTexture(Spread());
    // Past the middle of either forward curl: the leaf's outer half lies over the left page.
    auto turn = TurnInto(14);
    ASSERT_TRUE(Curl().IsTurning());
    const auto pixels = DrawPicture("page-curl-mid-turn");
    int holes = 0, leafOverLeft = 0, leftPage = 0, checked = 0;
    for (float y = 0; y < 1; y += 0.005f)
        for (float x = 0; x < 1; x += 0.0025f)
            if (OnACard({x, y})) {
                const auto pixel = Over(pixels, {x, y});
                ++checked;
                holes += pixel.a < 250;
                if (x < 0.5f) {
                    // The leaf's back, the next spread's left page, a little darker standing up.
                    leafOverLeft += pixel.b > pixel.r + 60 && pixel.a > 250;
                    leftPage += Near(pixel, Red);
                }
            }
    ASSERT_GT(checked, 50000);
    EXPECT_GT(leafOverLeft, 200) << "the leaf lies over the left page";
    EXPECT_GT(leftPage, 200) << "and leaves some of it uncovered";
    EXPECT_EQ(holes, 0) << "no pixel over a card shows what lies behind the book";
    Wait(turn);
}

// The screen's backdrop fills the canvas behind the book, and the ground under it shows only
// with the next spread, as a spread book's does after its title page: captured alone, the book's
// pictures are clear round its cards, so that mid-turn neither the leaf's edge nor the still
// pages show the backdrop as it lay behind the book, and the next spread's right page brings no
// strip of a ground that is not on the screen yet.
// Made ready a frame before a turn, the picture given back between turns is there again and
// still shows nothing; made ready again mid-turn, it keeps what the curl drew into it.
TEST_F(DrawnPageCurlTest, APictureMadeReadyForATurnShowsNothingUntilTheCurlDrawsIt) {
    const auto picture = Curl().CreateRenderTexture(Spread())->RenderTexture();
    ASSERT_FALSE(picture->IsCreated()) << "between turns the picture is given back";
    Curl().PrepareTurn();
    EXPECT_TRUE(picture->IsCreated());
    EXPECT_TRUE(picture->IsKnownEmpty());
    auto turn = TurnInto(4);
    ASSERT_TRUE(Curl().IsTurning());
    DrawPicture("page-curl-made-ready");
    ASSERT_FALSE(picture->IsKnownEmpty());
    Curl().PrepareTurn();
    EXPECT_FALSE(picture->IsKnownEmpty()) << "a picture the curl drew into is not cleared";
    Wait(turn);
}

TEST_F(DrawnPageCurlTest, ACaptureGoneAfterItsTurnGivesItsStorageBack) {
    auto current = CaptureIn(Red, Green, "current");
    const auto texture = current->RenderTexture()->RenderTexture();
    ASSERT_TRUE(texture->IsCreated());
    current->Delete();
    EXPECT_FALSE(texture->IsCreated()) << "not a screenful kept for the next turn";
    auto again = CaptureIn(Blue, Yellow, "again");
    EXPECT_TRUE(again->RenderTexture()->RenderTexture()->IsCreated());
}

TEST_F(DrawnPageCurlTest, ABookCapturedAloneTurnsWithoutWhatLayBehindIt) {
    const Engine::Color Sky = Engine::Color::Hex(0x7EC8F0), Ground = Engine::Color::Hex(0x8A5A2B);
    auto behind = [&](const char* name, glm::vec2 anchorMax, Engine::Color colour) {
        auto object = Engine::UI::CreateUIObject(name, &Tech::Vexel::GameCanvas::Canvas()->Owner());
        object->SetLayer(Tech::Vexel::GameCanvas::Canvas()->Owner().Layer());
        object->SetAsFirstSibling();
        auto& rect = Engine::UI::RectOf(*object);
        rect.SetAnchors({0, 0}, anchorMax);
        rect.SetSizeDelta({0, 0});
        object->AddComponent<Engine::UI::Image>().SetColor(colour);
        return object;
    };
    // The ground reaches up over the bottom of the spread, which stands on the canvas's edge.
    auto ground = behind("Ground", {1, 0.3f}, Ground);
    auto backdrop = behind("Backdrop", {1, 1}, Sky);
    ground->SetActive(false);
    Laid();
    Curl().CreateRenderTexture(Spread());
    _cards[0]->SetColor(Red);
    _cards[1]->SetColor(Green);
    auto current = Curl().CaptureBookToRenderTexture(Spread(), "current");
    ground->SetActive(true);
    _cards[0]->SetColor(Blue);
    _cards[1]->SetColor(Yellow);
    auto next = Curl().CaptureBookToRenderTexture(Spread(), "next");
    ground->SetActive(false);
    EXPECT_FALSE(_cards[0]->Renderer().Cull() ||
                 backdrop->GetComponent<Engine::UI::Image>()->Renderer().Cull())
        << "everything is drawn again once captured";
    auto turn = _book->NewCoroutine(
        [&]() { return Curl().PlayCurl(PageTurnDirection::Right, current, next, true, true, true); });
    for (int i = 0; i < 14; ++i)
        Frame(1.0 / 30);
    ASSERT_TRUE(Curl().IsTurning());
    const auto pixels = DrawPicture("page-curl-captured-alone");
    int skyShown = 0, groundShown = 0, checked = 0;
    for (float y = 0; y < 1; y += 0.005f)
        for (float x = 0; x < 1; x += 0.0025f) {
            const auto pixel = Over(pixels, {x, y});
            ++checked;
            // The leaf's faces are a little darker standing up.
            skyShown += Near(pixel, Sky, 24) || Near(pixel, Sky * Engine::Color(0.8f, 0.8f, 0.8f, 1), 24);
            groundShown +=
                Near(pixel, Ground, 24) || Near(pixel, Ground * Engine::Color(0.8f, 0.8f, 0.8f, 1), 24);
        }
    ASSERT_GT(checked, 70000);
    EXPECT_EQ(skyShown, 0) << "no pixel of the turn shows the backdrop as it lay behind the book";
    EXPECT_EQ(groundShown, 0) << "nor the ground under the next spread";
    Wait(turn);
    for (auto* object : {ground.Get(), backdrop.Get()})
        Engine::SceneObject::Destroy(*object);
}

// Drawn straight into the frame, the turn lies where its picture shown on the book's image would
// (the same pixels but at the edges, where the picture was filtered once more) and nowhere
// outside the image; the image draws nothing itself, and the curl camera holds no picture.
TEST_F(DrawnPageCurlTest, DrawnStraightTheTurnLiesWhereItsPictureWouldAndNowhereElse) {
    const int width = 1152, height = 784;
    auto screen = Engine::New<Engine::RenderTexture>(width, height, 24);
    Tech::Vexel::FinalCamera::Instance()->GetCamera()->SetTargetTexture(screen);
    auto object = Engine::UI::CreateUIObject("TurnsPicture", _spread.Get());
    object->SetLayer(Tech::Vexel::GameCanvas::Canvas()->Owner().Layer());
    auto& rect = Engine::UI::RectOf(*object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = object->AddComponent<Engine::UI::RawImage>();
    const auto picture = Curl().CreateRenderTexture(Spread());
    Laid();
    // The pages' part of the picture, as the book shows it, as wide as the image shows it
    // undistorted (this curl's leaf is fitted a little taller than the spread).
    Engine::Rect area = Curl().PageArea();
    const auto size = Spread().GetRect();
    const float across = area.height * size.width / size.height * Tech::Vexel::GameCanvas::CanvasHeight() /
                         Tech::Vexel::GameCanvas::CanvasWidth();
    area = {area.x + 0.5f * (area.width - across), area.y, across, area.height};
    image.SetUvRect(area);
    PageCurl::ShowPicture(image, picture->RenderTexture());
    auto turn = TurnInto(14);
    ASSERT_TRUE(Curl().IsTurning());
    auto drawn = [&](const std::string& name) {
        Engine::RenderTexture::SetActive(nullptr);
        Engine::FrameDrawer::Instance().RenderCameras();
        Engine::Testing::OffscreenContext::SavePng(screen, name);
        return Engine::RenderTarget::ReadPixels(screen, 0, 0, width, height);
    };
    const auto shown = drawn("page-curl-shown-as-picture");
    Curl().DrawStraightOver(image);
    EXPECT_FALSE(Curl().Bound().Camera->TargetTexture()) << "no picture is drawn into";
    EXPECT_FALSE(image.Enabled());
    const auto straight = drawn("page-curl-drawn-straight");
    ASSERT_EQ(shown.size(), size_t(width) * size_t(height) * 4);
    ASSERT_EQ(straight.size(), shown.size());
    // The spread's pixels, from the bottom left.
    const auto spread = Spread().GetWorldCorners();
    const auto* canvasCamera = Tech::Vexel::GameCanvas::CanvasCamera();
    const glm::vec3 low = canvasCamera->WorldToScreenPoint(spread[0]);
    const glm::vec3 high = canvasCamera->WorldToScreenPoint(spread[2]);
    const float left = low.x, bottom = low.y, right = high.x, top = high.y;
    int inside = 0, apart = 0, outsideApart = 0, leafShown = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* a = &shown[(size_t(y) * width + x) * 4];
            const uint8_t* b = &straight[(size_t(y) * width + x) * 4];
            int most = 0;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(int(a[c]) - int(b[c])));
            const bool in = x >= left - 1 && x < right + 1 && y >= bottom - 1 && y < top + 1;
            if (in) {
                ++inside;
                apart += most > 24;
                // The leaf's back, the next spread's left page, over the left half.
                leafShown += x < (left + right) / 2 && b[2] > b[0] + 60;
            } else {
                outsideApart += most > 0;
            }
        }
    ASSERT_GT(inside, 300000);
    EXPECT_GT(leafShown, 5000) << "the leaf is drawn";
    // Only the one-pixel lines along edges, where the picture was filtered once more, are apart.
    EXPECT_LT(apart, inside / 100) << "the turn lies where its picture did";
    EXPECT_EQ(outsideApart, 0) << "nothing is drawn outside the image";
    // Covered by something over the book (the overview of its pages), the turn, which lies over
    // the frame's whole interface, is left undrawn, and drawn again once that goes.
    Curl().SetStraightCovered(true);
    EXPECT_FALSE(Curl().Bound().Camera->Enabled()) << "a covered turn is drawn over what covers it";
    Curl().SetStraightCovered(false);
    EXPECT_TRUE(Curl().Bound().Camera->Enabled());
    Wait(turn);
    Curl().SetEnabled(false);
    EXPECT_FALSE(Curl().Bound().Camera->Enabled()) << "between turns the camera draws nothing";
    Tech::Vexel::FinalCamera::Instance()->GetCamera()->SetTargetTexture(nullptr);
}

} // namespace
