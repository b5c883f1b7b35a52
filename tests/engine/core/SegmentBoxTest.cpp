#include "engine/core/SegmentBox.h"

#include <gtest/gtest.h>

using Engine::BoundingBox;

TEST(SegmentMeetsBox, ASegmentMeetsTheBoxOnlyWhereItReallyPassesThrough) {
    const auto box = BoundingBox::MinMax({0, 0, 0}, {1, 2, 1});
    struct Case {
        glm::vec3 From, To;
        bool Meets;
        const char* What;
    } cases[] = {
        {{-1, 1, 0.5f}, {2, 1, 0.5f}, true, "straight through"},
        {{0.5f, 1, 0.5f}, {0.6f, 1.2f, 0.4f}, true, "wholly inside"},
        {{-1, 1, 0.5f}, {-0.1f, 1, 0.5f}, false, "stops short of the box"},
        {{-1, 3, -1}, {2, 3, 2}, false, "passes over it"},
        {{-1, 4, 0.5f}, {2, -2, 0.5f}, true, "slants down through it"},
        {{-1, 0, -1}, {-1, 2, 2}, false, "runs beside a face, along it"},
        {{1, 0, -1}, {1, 0, 2}, true, "grazes an edge"},
        {{-2, 1, 2}, {2, 1, 1.5f}, false, "crosses past a corner"},
        {{0.5f, 1, 0.5f}, {0.5f, 1, 0.5f}, true, "a point inside"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::SegmentMeetsBox(box, c.From, c.To), c.Meets) << c.What;
        EXPECT_EQ(Engine::SegmentMeetsBox(box, c.To, c.From), c.Meets) << c.What << ", backwards";
    }
}
