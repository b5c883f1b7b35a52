/*
 * Checks the simulation of particle systems through their numbers, without drawing anything. The
 * fixture makes systems that emit nothing by themselves, so each test adds just the bursts, rates
 * or single particles it wants to count. Time moves in two ways: whole frames, which also cover
 * starting, pausing and ending by the component's own updates, and direct steps on one system,
 * where exact ages and speeds matter. The last test builds a system from a JSON document and
 * checks the values read as well as the error for a bad one.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include "engine/scene/FrameHelper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

namespace Engine {
namespace {

// Owns the objects a test creates and removes them afterwards, so no system lives on into the next
// test.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterParticleKinds(); }
    void TearDown() override {
        for (auto& object : _objects)
            SceneObject::DestroyImmediate(*object);
        _objects.clear();
        // This frame runs after the objects are gone, so it no longer updates any of them.
        Testing::Frame();
    }

    /// A system that emits only what the test asks for.
    ParticleSystem& Make(const char* name = "Sparkles") {
        // The list keeps the object alive, so the returned reference holds until TearDown. A test
        // may call this several times, even with the same name.
        auto object = SceneObject::Create(name);
        _objects.push_back(object);
        auto& system = object->AddComponent<ParticleSystem>();
        // Turning this off right after adding the component is early enough, because playing on
        // start waits for the first update.
        system.main.playOnAwake = false;
        system.emission.rateOverTime = MinMaxCurve(0.0f);
        system.SetRandomSeed(11);
        return system;
    }

    // Runs whole frames of a sixtieth of a second, so 60 of them make one second.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Testing::Frame(1.0 / 60.0);
    }

    std::vector<Ref<SceneObject>> _objects;
};

TEST_F(ParticleSystemTest, ABurstEmitsExactlyItsCountAndTheSystemDiesWithItsLastParticle) {
    auto& system = Make();
    system.main.loop = false;
    system.main.duration = 0.5f;
    // The shortest life, 0.4 seconds, outlasts the second burst at 0.25, so both bursts are alive
    // together and can be counted as 30.
    system.main.startLifetime = MinMaxCurve(0.4f, 1.0f);
    system.emission.bursts = {{0.0f, 25}, {0.25f, 5}};
    int stops = 0;
    system.Stopped.Add([&] { ++stops; });

    EXPECT_FALSE(system.IsAlive());
    system.Play();
    // A playing system counts as alive from the call on, before its first particle is born.
    EXPECT_TRUE(system.IsAlive());
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 25);
    // Sixteen frames have now run, about 0.267 seconds.
    Frames(15); // past the second burst at a quarter of a second
    EXPECT_EQ(system.ParticleCount(), 30);
    // Now 46 frames have run, about 0.77 seconds: past the duration of 0.5, but short of the
    // longest life of one second.
    Frames(30);
    EXPECT_FALSE(system.IsEmitting()) << "a cycle that does not loop ends its emission";
    EXPECT_TRUE(system.IsAlive()) << "particles still live";
    // The last particles are born near 0.25 seconds and live one second at most, so this ends well
    // before 120 frames. The limit keeps a system whose particles never die from hanging the test.
    for (int i = 0; i < 120 && system.ParticleCount() > 0; ++i)
        Frames(1);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsStopped());
    // The extra frames give a stopped system the chance to announce its end again, which it must
    // not do.
    Frames(5);
    EXPECT_EQ(stops, 1) << "the end is announced once";
}

TEST_F(ParticleSystemTest, ALoopingRateEmitsAtItsRateAndRepeatsItsBursts) {
    auto& system = Make();
    system.main.duration = 1;
    // Lives far longer than the two seconds simulated mean that nothing dies, so the particle
    // count equals the number of births.
    system.main.startLifetime = MinMaxCurve(10.0f);
    system.emission.rateOverTime = MinMaxCurve(30.0f);
    system.emission.bursts = {{0.5f, 4}};
    system.Play();
    Frames(120);
    // Two seconds of 30 a second, and the burst in each of the two cycles.
    EXPECT_NEAR(system.ParticleCount(), 60 + 8, 1);
    // A plain stop ends emission but keeps the particles. None of them is near its ten seconds
    // yet, so the count must not change over the next frames.
    system.Stop();
    EXPECT_FALSE(system.IsEmitting());
    int left = system.ParticleCount();
    Frames(10);
    EXPECT_EQ(system.ParticleCount(), left) << "stopping emission lets the live particles run out";
    EXPECT_TRUE(system.IsAlive());
    // This behaviour also drops the living particles, so the system is dead at once, without
    // another frame.
    system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifeFollowTheParticlesAge) {
    auto& system = Make();
    system.main.startLifetime = MinMaxCurve(1.0f);
    system.main.startSize = MinMaxCurve(2.0f);
    // A white start colour makes the current colour equal to the gradient's own value.
    system.main.startColor = MinMaxGradient(Color(1, 1, 1, 1));
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color = ParticleGradient({{0, Color(1, 1, 1, 1)}, {1, Color(1, 0, 0, 0)}});
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size = LinearCurve({{0, 1}, {0.5f, 0.5f}, {1, 0}});
    // A particle can be emitted without playing; it is born with age 0 and so shows the first key
    // of both curves.
    system.Emit(1);
    const Particle& born = system.GetParticles()[0];
    EXPECT_EQ(system.CurrentColor(born), Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(system.CurrentSize(born), 2);

    // With a rate of 0 and no bursts, playing adds no particles, so index 0 remains the one
    // emitted above.
    system.Play();
    system.Step(0.25f);
    const Particle& quarter = system.GetParticles()[0];
    EXPECT_NEAR(quarter.Age01(), 0.25f, 1e-5);
    Color c = system.CurrentColor(quarter);
    // A quarter of the way from 1 to 0 is 0.75 for green and alpha, while red is 1 at both ends.
    EXPECT_NEAR(c.g, 0.75f, 1e-4);
    EXPECT_NEAR(c.a, 0.75f, 1e-4);
    EXPECT_NEAR(c.r, 1.0f, 1e-4);
    // Age 0.25 lies halfway between the keys 1 and 0.5, so the curve gives 0.75 and scales the
    // start size of 2 to 1.5.
    EXPECT_NEAR(system.CurrentSize(quarter), 2 * 0.75f, 1e-4);
    system.Step(0.5f);
    // At age 0.75 the curve is halfway between 0.5 and 0, so the size is 2 * 0.25 = 0.5.
    EXPECT_NEAR(system.CurrentSize(system.GetParticles()[0]), 2 * 0.25f, 1e-4);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Each call builds a new system, plays it twice from the start and returns the positions of
    // the first run. Speed, size and shape all draw random numbers, so a change in the order of
    // draws would show up in the positions.
    auto run = [&](uint32_t seed) {
        auto& system = Make();
        system.SetRandomSeed(seed);
        system.main.startSpeed = MinMaxCurve(1.0f, 4.0f);
        system.main.startSize = MinMaxCurve(0.1f, 0.5f);
        system.shape.shapeType = ParticleShapeType::Sphere;
        system.emission.rateOverTime = MinMaxCurve(50.0f);
        system.emission.bursts = {{0, 10}};
        system.Play();
        for (int i = 0; i < 30; ++i)
            system.Step(1.0f / 60);
        std::vector<glm::vec3> positions;
        for (const auto& p : system.GetParticles())
            positions.push_back(p.position);
        // A replay from the start draws the same sequence again.
        system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
        // Playing after a clearing stop must begin the seed's sequence again instead of carrying
        // on from where the first run ended.
        system.Play();
        for (int i = 0; i < 30; ++i)
            system.Step(1.0f / 60);
        std::vector<glm::vec3> replay;
        for (const auto& p : system.GetParticles())
            replay.push_back(p.position);
        // The comparison is exact, without a tolerance, because the same seed and steps must
        // repeat the same arithmetic.
        EXPECT_EQ(positions, replay);
        return positions;
    };
    auto a = run(7), b = run(7), c = run(8);
    // Two empty lists would be equal and prove nothing, so this comes first.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, ShapesBirthParticlesInsideThemFlyingTheWayTheyFace) {
    struct Case {
        ParticleShapeType shape;
        const char* name;
    } cases[] = {{ParticleShapeType::Point, "point"},
                 {ParticleShapeType::Sphere, "sphere"},
                 {ParticleShapeType::Hemisphere, "hemisphere"},
                 {ParticleShapeType::Cone, "cone"},
                 {ParticleShapeType::Box, "box"},
                 {ParticleShapeType::Circle, "circle"}};
    for (const auto& c : cases) {
        auto& system = Make(c.name);
        // At speed 1 the velocity has length 1 and can be read as the flight direction.
        system.main.startSpeed = MinMaxCurve(1.0f);
        system.main.startLifetime = MinMaxCurve(5.0f);
        system.shape.shapeType = c.shape;
        // Every shape gets all the settings, and the checks below look at the ones that matter to
        // it.
        system.shape.radius = 2;
        system.shape.angle = 30;
        system.shape.boxSize = {1, 2, 3};
        // Particles emitted directly have not moved yet, so their positions are the places of
        // birth.
        system.Emit(200);
        for (const auto& p : system.GetParticles()) {
            glm::vec3 at = p.position, dir = p.velocity;
            EXPECT_NEAR(glm::length(dir), 1, 1e-4) << c.name;
            switch (c.shape) {
            case ParticleShapeType::Point: EXPECT_EQ(at, glm::vec3(0)) << c.name; break;
            case ParticleShapeType::Sphere: EXPECT_LE(glm::length(at), 2 + 1e-4) << c.name; break;
            case ParticleShapeType::Hemisphere:
                EXPECT_LE(glm::length(at), 2 + 1e-4);
                EXPECT_GE(dir.z, 0) << c.name;
                break;
            // A cone's particles start on a flat disc at z 0 and fly at most 30 degrees away from
            // the z axis, so the z part of their direction is at least cos 30, about 0.866.
            case ParticleShapeType::Cone:
                EXPECT_FLOAT_EQ(at.z, 0);
                EXPECT_LE(glm::length(at), 2 + 1e-4);
                EXPECT_GE(dir.z, std::cos(glm::radians(30.0f)) - 1e-4) << c.name;
                break;
            // The size is the full extent around the centre, so 1, 2 and 3 allow offsets of 0.5, 1
            // and 1.5. All particles fly straight along z.
            case ParticleShapeType::Box:
                EXPECT_LE(std::abs(at.x), 0.5f);
                EXPECT_LE(std::abs(at.y), 1.0f);
                EXPECT_LE(std::abs(at.z), 1.5f);
                EXPECT_EQ(dir, glm::vec3(0, 0, 1)) << c.name;
                break;
            // A circle lies in the plane z 0, and its particles also fly within that plane.
            case ParticleShapeType::Circle:
                EXPECT_FLOAT_EQ(at.z, 0);
                EXPECT_LE(glm::length(at), 2 + 1e-4);
                EXPECT_FLOAT_EQ(dir.z, 0) << c.name;
                break;
            }
        }
    }
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheirObjectAndWorldOnesStayBehind) {
    auto& local = Make("Local");
    auto& world = Make("World");
    world.main.simulationSpace = ParticleSimulationSpace::World;
    for (auto* system : {&local, &world}) {
        system->shape.shapeType = ParticleShapeType::Point;
        system->main.startSpeed = MinMaxCurve(0.0f);
        // The particle is born while the object is at x 1, and the object then moves to x 5. Point
        // shape and zero speed leave this move as the only thing that can change the result.
        system->GetTransform().SetPosition({1, 0, 0});
        system->Emit(1);
        system->GetTransform().SetPosition({5, 0, 0});
    }
    auto worldPosition = [](ParticleSystem& s) {
        // Stored positions are in the system's simulation space, so they need this matrix before
        // the two systems can be compared.
        return glm::vec3(s.SimulationToWorld() * glm::vec4(s.GetParticles()[0].position, 1));
    };
    EXPECT_EQ(worldPosition(local), glm::vec3(5, 0, 0));
    EXPECT_EQ(worldPosition(world), glm::vec3(1, 0, 0));
}

TEST_F(ParticleSystemTest, AMultiplierScalesTheStartSpeedWhateverItsMode) {
    // Constant, range and curve all stand for a speed of 3, so the multiplier of 2 must give 6
    // each time. The range has equal ends and the curve equal keys, which takes chance and time
    // out of the result.
    for (MinMaxCurve speed :
         {MinMaxCurve(3.0f), MinMaxCurve(3.0f, 3.0f), MinMaxCurve(1.0f, LinearCurve({{0, 3}, {1, 3}}))}) {
        auto& system = Make();
        // A box sends its particles straight along z, so velocity.z is the whole speed.
        system.shape.shapeType = ParticleShapeType::Box;
        speed.curveMultiplier = 2;
        system.main.startSpeed = speed;
        system.Emit(1);
        EXPECT_FLOAT_EQ(system.GetParticles()[0].velocity.z, 6) << int(speed.mode);
        EXPECT_FLOAT_EQ(speed.Max(), 6);
    }
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    auto& system = Make();
    system.main.gravityModifier = 2;
    system.main.startSpeed = MinMaxCurve(0.0f);
    system.main.startLifetime = MinMaxCurve(5.0f);
    system.shape.shapeType = ParticleShapeType::Point;
    system.Emit(1);
    system.Play();
    system.Step(0.5f);
    // Starting from rest, twice the gravity of 9.81 for half a second gives 2 * 9.81 * 0.5 = 9.81
    // downwards.
    EXPECT_NEAR(system.GetParticles()[0].velocity.y, -9.81f, 1e-3);
}

TEST_F(ParticleSystemTest, PausingFreezesAndDisablingClears) {
    auto& system = Make();
    system.main.startLifetime = MinMaxCurve(1.0f);
    system.emission.bursts = {{0, 3}};
    system.Play();
    Frames(1);
    system.Pause();
    float life = system.GetParticles()[0].remainingLifetime;
    // Half a second would use up half of the one-second life if the pause did not hold.
    Frames(30);
    EXPECT_EQ(system.GetParticles()[0].remainingLifetime, life);
    EXPECT_TRUE(system.IsAlive());
    system.Owner().SetActive(false);
    // No frame runs in between: switching the object off clears the particles at once.
    EXPECT_EQ(system.ParticleCount(), 0) << "a hidden effect leaves nothing behind";
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, PlayingOnStartBeginsAtTheFirstUpdateAndAgainWhenShownAgain) {
    // Made by hand, because the fixture's helper turns off playing on start, the very default
    // under test.
    auto object = SceneObject::Create("Glow");
    _objects.push_back(object);
    auto& system = object->AddComponent<ParticleSystem>();
    EXPECT_FALSE(system.IsPlaying()) << "set-up code of the same frame still has its say";
    Frames(1);
    EXPECT_TRUE(system.IsPlaying());
    // Hiding stops and clears the system, so being played again within the next frames shows that
    // it starts on every showing and not just on the first.
    object->SetActive(false);
    object->SetActive(true);
    Frames(12);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_GT(system.ParticleCount(), 0);

    auto& quiet = Make("Quiet");
    Frames(1);
    EXPECT_FALSE(quiet.IsPlaying()) << "with playing on start turned off right after it was added";
}

TEST_F(ParticleSystemTest, ChildSystemsPlayAndLiveWithTheirParent) {
    auto& parent = Make("Parent");
    auto child = SceneObject::Create("Child", &parent.Owner());
    auto& inner = child->AddComponent<ParticleSystem>();
    // The child does not start by itself, so the parent's Play is what sets it going.
    inner.main.playOnAwake = false;
    inner.main.loop = false;
    inner.main.duration = 0.1f;
    inner.main.startLifetime = MinMaxCurve(0.5f);
    inner.emission.bursts = {{0, 2}};
    parent.main.loop = false;
    parent.main.duration = 0.1f;
    parent.Play();
    EXPECT_TRUE(inner.IsPlaying());
    // After 0.2 seconds both durations of 0.1 are over, while the child's two particles have a
    // life of 0.5.
    Frames(12);
    EXPECT_FALSE(parent.IsAlive(false)) << "the parent emitted nothing";
    EXPECT_TRUE(parent.IsAlive(true)) << "but its child's particles live";
    // By now 0.7 seconds have passed, so the child's particles are dead too and the whole tree is
    // finished.
    Frames(30);
    EXPECT_FALSE(parent.IsAlive(true));
}

TEST_F(ParticleSystemTest, DocumentsSetTheSystemAndBadValuesFailClearly) {
    // The JSON library turns a braced list into an object when each entry is a pair that starts
    // with a string, and into an array otherwise. That makes the bursts and colours arrays and the
    // component an object.
    nlohmann::json document = {{"Name", "Puff"},
                               {"Components",
                                {{{"Type", "ParticleSystem"},
                                  {"rate", 0},
                                  {"bursts", {{0, 12}, {0.2, 3, 2, 0.1}}},
                                  {"lifetime", 0.5},
                                  {"lifetime-max", 1.5},
                                  {"speed", 2},
                                  {"size", 0.3},
                                  {"gravity", 0.5},
                                  {"colour", {1, 0.8, 0.2, 1}},
                                  {"colour-over-life", {{1, 1, 1, 1}, {1, 1, 1, 0}}},
                                  {"size-over-life", {1, 1.5, 0}},
                                  {"shape", "hemisphere"},
                                  {"radius", 0.25},
                                  {"space", "world"},
                                  {"seed", 42},
                                  {"loop", false},
                                  {"play-on-start", true}}}}};
    auto root = TemplateReader::ReadTemplate(document, "Effects/Puff.mould");
    auto* system = root->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->emission.bursts.size(), 2u);
    // The third number of a burst is its cycle count.
    EXPECT_EQ(system->emission.bursts[1].cycles, 2);
    // Giving both a lifetime and a maximum turns the single constant into a range.
    EXPECT_EQ(system->main.startLifetime.mode, MinMaxCurve::Mode::TwoConstants);
    EXPECT_FLOAT_EQ(system->main.startLifetime.constantMax, 1.5f);
    EXPECT_EQ(system->shape.shapeType, ParticleShapeType::Hemisphere);
    EXPECT_EQ(system->main.simulationSpace, ParticleSimulationSpace::World);
    EXPECT_TRUE(system->colorOverLifetime.enabled);
    // The three sizes are spread evenly over the life, so the middle one, 1.5, belongs to age 0.5.
    EXPECT_FLOAT_EQ(system->sizeOverLifetime.size.Evaluate(0.5f), 1.5f);
    // A seed in the document also turns off the automatic one, which would otherwise take its
    // place.
    EXPECT_FALSE(system->useAutoRandomSeed);
    EXPECT_EQ(system->RandomSeed(), 42u);

    // Only the shape changes, so the rest of the document is known to load and the error must come
    // from this value.
    document["Components"][0]["shape"] = "star";
    try {
        TemplateReader::ReadTemplate(document, "Effects/Puff.mould");
        // Reached only when nothing was thrown. It records a failure, so the test cannot pass by
        // skipping the catch block.
        ADD_FAILURE() << "an unknown shape was accepted";
    } catch (const std::exception& e) {
        // The message must name both the document and the bad value, so that an author can find
        // the mistake.
        EXPECT_NE(std::string(e.what()).find("Effects/Puff.mould"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("star"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace Engine
