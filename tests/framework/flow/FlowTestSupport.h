#pragma once

#include "framework/flow/Flow.h"

#include <gtest/gtest.h>

namespace FlowTest {

/// One engine frame: the scheduler's pass, then the frame boundary that frees storage.
inline void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
        Tech::Flow::Transient::StepAll();
        Engine::Object::FreePending();
    }
}

/// Each test starts with the default frame length and leaves nothing registered behind.
class FlowTest : public testing::Test {
protected:
    void SetUp() override {
        Tech::Flow::Transient::DeltaTimeMS = 16.666666f;
        _registeredBefore = Tech::Flow::Transient::RegisteredCount();
    }
    void TearDown() override {
        for (auto& t : Tech::Flow::Transient::Registered())
            if (t->Id() >= _firstId)
                t->Delete();
        Engine::Object::FreePending();
    }
    size_t _registeredBefore = 0;
    int32_t _firstId = Engine::New<Tech::Flow::Transient>("marker")->Id();
};

} // namespace FlowTest
