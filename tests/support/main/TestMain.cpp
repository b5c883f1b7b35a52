// The main() of every test executable: a fixed seed, and deferred frees drained after
// each test so that one test's garbage never reaches the next.
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"

#include <gtest/gtest.h>

namespace {
class FrameBoundary : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        Engine::Object::FreePending();
        Engine::StaticReset::ResetAll();
        Engine::Object::FreePending();
        Engine::Clock::ResetSources();
    }
};
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Engine::RandomSeed::Set(12345);
    testing::UnitTest::GetInstance()->listeners().Append(new FrameBoundary());
    return RUN_ALL_TESTS();
}
