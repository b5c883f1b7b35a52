/*
 * Checks splines on a straight rail along z, where expected positions can be worked out by hand.
 * The fixture joins two curves of length 3, so a time t on the whole rail lies at z = 6t - 2. The
 * tests go from raw curve evaluation to arc lengths, then to baked points, and then to the text
 * and code written from them. The last test drives a mover along the baked rail inside a scope and
 * follows the positions it reports.
 */
#include "framework/animation/BezierSpline.h"
#include "framework/animation/SplineMover.h"

#include "framework/general/CodeFileWriter.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Tech::Vexel::Splines;
using Engine::New;
using Engine::Ref;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// getline yields no extra empty line after a final newline, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class SplineTest : public testing::Test {
protected:
    void SetUp() override {
        _node = Engine::SceneObject::Create("rail");
        _spline = New<BezierSpline>(&_node->GetTransform());
        // Two straight curves along +z with even control points: time is proportional to length.
        _spline->AddCurve();
        // The first curve runs from z -2 to 1 and the second continues from 1 to 4.
        _spline->AddCurve();
        // Curves() returns a const view, so the cast is needed to make each curve measure itself.
        // Length and uniform time lookups read these measurements.
        for (auto& curve : const_cast<std::vector<CubicBezierCurve>&>(_spline->Curves()))
            curve.UpdateLengths();
    }
    void TearDown() override {
        Engine::SceneObject::Destroy(*_node);
        Engine::Testing::Frame();
    }
    Ref<Engine::SceneObject> _node;
    Ref<BezierSpline> _spline;
};

TEST_F(SplineTest, CurvesContinueThePathAndRawTimeSharesEvenly) {
    const auto& first = _spline->Curves()[0].ControlPoints();
    EXPECT_EQ(first[0], glm::vec3(0, 0, -2)); // two units behind to one ahead
    EXPECT_EQ(first[3], glm::vec3(0, 0, 1));
    const auto& second = _spline->Curves()[1].ControlPoints();
    EXPECT_EQ(second[0], glm::vec3(0, 0, 1));
    EXPECT_EQ(second[3], glm::vec3(0, 0, 4));

    // Raw time gives both curves an equal share whatever their length, so 0.5 is the joint between
    // them.
    ExpectNear(_spline->GetRawDataPoint(0.5f).Position(), second[0]);
    ExpectNear(_spline->GetRawDataPoint(1).Position(), second[3]);
    auto point = _spline->GetRawDataPoint(0.25f);
    ExpectNear(point.Tangent(), {0, 0, 1});
    ExpectNear(point.Binormal(), {1, 0, 0});
    ExpectNear(point.Normal(), {0, 1, 0});
    EXPECT_NEAR(_spline->CalculateLength(), 6, 1e-4);

    // Passing false puts the new curve in front, ending where the rail used to start. It shifts
    // the others along, so the curves are fetched again instead of being read through first and
    // second.
    _spline->AddCurve(false);
    EXPECT_EQ(_spline->Curves()[0].ControlPoints()[3], glm::vec3(0, 0, -2));
    EXPECT_EQ(_spline->Curves()[0].ControlPoints()[0], glm::vec3(0, 0, -5));
}

TEST_F(SplineTest, ArcLengthsMapLengthToTime) {
    const auto& curve = _spline->Curves()[0];
    EXPECT_NEAR(curve.Length(), 3, 1e-4);
    EXPECT_EQ(curve.GetTimeForLength(0), 0);
    EXPECT_NEAR(curve.GetTimeForLength(curve.Length()), 1, 1e-5);
    // 0.75 of a length of 3 is a quarter of the curve.
    EXPECT_NEAR(curve.GetTimeForLength(0.75f), 0.25f, 1e-4);
    EXPECT_NEAR(curve.GetUniformTime(0.6f), 0.6f, 1e-4);

    // Nothing has been baked in this test, so uniform lookups must work from the curves
    // themselves.
    _spline->UseBakedData = false;
    int index = -1;
    // 0.75 of the total length 6 is 4.5. The first curve uses up 3, and the remaining 1.5 is half
    // of the second, hence time 0.5 and index 1.
    EXPECT_NEAR(_spline->GetUniformTime(0.75f, index), 0.5f, 1e-4);
    EXPECT_EQ(index, 1);
    ExpectNear(_spline->GetUniformDataPoint(0.75f).Position(), {0, 0, 2.5f});
}

TEST_F(SplineTest, BakedPointsInterpolateAndFindTimeNarrowsDown) {
    // Reading baked points before Bake throws instead of returning an empty point.
    EXPECT_THROW(_spline->GetBakedDataPoint(0.5f), Engine::Error);
    _spline->Bake();
    // 200 steps plus the starting point, which puts time 0.5 exactly on index 100.
    ASSERT_EQ(_spline->BakedData().size(), 201u);
    EXPECT_NEAR(_spline->GetLength(), 6, 1e-4);
    ExpectNear(_spline->GetBakedDataPoint(0.5f).Position(), _spline->BakedData()[100].Position());
    ExpectNear(_spline->GetBakedDataPoint(1).Position(), _spline->BakedData().back().Position());

    // The nearest time to z 0 would be 2 / 6, about 0.33; with 0 as the second argument the answer
    // stays at 0.
    EXPECT_EQ(_spline->FindTime({0, 0, 0}, 0), 0);
    float t = _spline->FindTime({3, 1, 0.4f}); // projects to z = 0.4, time 0.4
    EXPECT_NEAR(t, 0.4f, 0.003125f);

    // The arguments are position, binormal, normal and tangent.
    auto a = SplineDataPoint({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    auto b = SplineDataPoint({2, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1});
    // A factor above 1 is clamped, so the result stops at b.
    EXPECT_EQ(a.Lerp(b, 2).Position(), b.Position());
    // Mixing two unit vectors gives (0.5, 0.5, 0), which is shorter than 1, so directions are
    // normalised again.
    ExpectNear(a.Lerp(b, 0.5f).Binormal(), glm::normalize(glm::vec3(1, 1, 0)));
}

TEST_F(SplineTest, TheTextFormReadsBackWithEveryLineCounted) {
    _spline->Bake();
    std::string text = _spline->GenerateText();
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(text.substr(text.size() - 2), " 4"); // the last digit stays
    auto lines = Lines("header\n" + text + "\nfooter");
    // Four lines for each baked point, five for each curve and three more make 817. A change to
    // the text layout must change this sum.
    const size_t expected = 4 * 201 + 5 * 2 + 3;
    EXPECT_EQ(lines.size(), expected + 2);

    int skipped = 0;
    // Reading starts at index 1, after the header. The count handed back lets a caller go on at
    // the first line behind the spline.
    auto loaded = BezierSpline::LoadFromText(lines, 1, &_node->GetTransform(), skipped);
    EXPECT_EQ(skipped, static_cast<int>(expected));
    EXPECT_EQ(lines[1 + skipped], "footer");
    // Exact comparison is intended: the text must carry enough digits to restore each float.
    EXPECT_EQ(loaded->GetLength(), _spline->GetLength());
    ASSERT_EQ(loaded->Curves().size(), 2u);
    EXPECT_EQ(loaded->Curves()[1].ControlPoints(), _spline->Curves()[1].ControlPoints());
    EXPECT_EQ(loaded->Curves()[1].Length(), _spline->Curves()[1].Length());
    for (size_t i = 0; i < 201; i += 50) {
        EXPECT_EQ(loaded->BakedData()[i].Position(), _spline->BakedData()[i].Position());
        EXPECT_EQ(loaded->BakedData()[i].Tangent(), _spline->BakedData()[i].Tangent());
    }

    Tech::General::CodeFileWriter writer("unused.cpp", "rails");
    _spline->GenerateCode(writer, "Rail.Spline");
    const auto& code = writer.Text();
    // The array takes its name from the part of the target before the dot.
    EXPECT_NE(code.find("const std::vector<Tech::Vexel::Splines::SplineDataPoint> _RailBakedData ="),
              std::string::npos);
    EXPECT_NE(code.find("Rail.Spline = Engine::New<Tech::Vexel::Splines::BezierSpline>(_RailBakedData, 6f);"),
              std::string::npos);
    EXPECT_NE(
        code.find("Tech::Vexel::Splines::SplineDataPoint(glm::vec3(0f, 0f, -2f), glm::vec3(1f, 0f, 0f)"),
        std::string::npos);
}

// A scope without physicals, there just to own the mover's coroutine.
class Yard : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

TEST_F(SplineTest, AMoverPassesForwardThenBackAndEndsWithItsScope) {
    _spline->Bake();
    auto yard = New<Yard>();
    auto mover = New<SplineMover>(*yard, _spline);
    std::vector<float> zs;
    SplineMover::Settings settings;
    settings.DoLoop = true;
    settings.ReverseAtEnd = true;
    // The mover and settings are captured by value because the coroutine outlives this call. zs is
    // captured by reference and must outlive the coroutine, which ends with the yard below.
    auto running = yard->NewCoroutine([mover, settings, &zs] {
        return mover->Move(0.1f, settings, [&zs](const SplineDataPoint& p) { zs.push_back(p.Position().z); });
    });
    auto frame = [] {
        Engine::Testing::Frame();
        Tech::Flow::Transient::StepAll();
    };
    // Runs until the far end at z 4 has been reported, giving up after 20 frames.
    for (int i = 0; i < 20 && std::ranges::count_if(zs, [](float z) { return z > 3.99f; }) == 0; ++i)
        frame();
    frame();
    frame(); // into the second, reversed pass
    ASSERT_GE(zs.size(), 8u);
    EXPECT_NEAR(zs[0], -2, 1e-3); // the first tick reports the start of the pass
    auto endOfFirst = std::ranges::find_if(zs, [](float z) { return z > 3.99f; });
    ASSERT_NE(endOfFirst, zs.end());
    // Reading the element after the end relies on the two extra frames above.
    EXPECT_GT(*(endOfFirst + 1), 3.5f); // the second pass starts from the end, going back
    // Deleting the scope finishes the running pass at once, and the callback gets one last point
    // without another frame.
    yard->Delete();
    EXPECT_NEAR(zs.back(), -2, 1e-3); // reversed passes end at time 0
    EXPECT_TRUE(running->IsDeleted());
}

} // namespace
