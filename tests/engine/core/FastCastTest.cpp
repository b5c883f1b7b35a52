#include "engine/core/FastCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

struct Part {
    virtual ~Part() = default;
    int Tag = 1;
};
/// An interface that a part may take besides its base, so that it lies away from the start.
struct Listener {
    virtual ~Listener() = default;
    virtual std::string Heard() const = 0;
};
struct Paint : Part {
    double Shade = 0.5;
};
struct Bell : Paint, Listener {
    std::string Heard() const override { return "bell"; }
};
struct Drum : Part, Listener {
    std::string Heard() const override { return "drum"; }
};
struct Stone : Part {};

TEST(FastCast, AnswersAsTheLanguageTestDoesForEveryClassAndRepeat) {
    Bell bell;
    Drum drum;
    Stone stone;
    Paint paint;
    std::vector<Part*> parts{&bell, &drum, &stone, &paint};
    // Twice over, so that the second answers come from the kept table.
    for (int round = 0; round < 2; ++round) {
        for (Part* part : parts) {
            SCOPED_TRACE(round);
            EXPECT_EQ(FastCast<Listener>(part), dynamic_cast<Listener*>(part));
            EXPECT_EQ(FastCast<Paint>(part), dynamic_cast<Paint*>(part));
            EXPECT_EQ(FastCast<Bell>(part), dynamic_cast<Bell*>(part));
            const Part* constant = part;
            EXPECT_EQ(FastCast<const Listener>(constant), dynamic_cast<const Listener*>(constant));
        }
    }
    // The interface of a multiply derived object lies away from its start: the offset counts.
    auto* heard = FastCast<Listener>(static_cast<Part*>(&drum));
    ASSERT_NE(heard, nullptr);
    EXPECT_NE(static_cast<void*>(heard), static_cast<void*>(&drum));
    EXPECT_EQ(heard->Heard(), "drum");
    EXPECT_EQ(FastCast<Listener>(static_cast<Part*>(nullptr)), nullptr);
    // Another thread gets the same answers, without the first thread's tables.
    std::vector<bool> same;
    std::thread([&] {
        for (Part* part : parts)
            same.push_back(FastCast<Listener>(part) == dynamic_cast<Listener*>(part) &&
                           FastCast<Bell>(part) == dynamic_cast<Bell*>(part));
    }).join();
    EXPECT_EQ(same, std::vector<bool>(parts.size(), true));
}

/// A second base that listens to nothing.
struct Quiet {
    virtual ~Quiet() = default;
    virtual std::string Heard() const { return ""; }
};

/// One of many classes; every third also listens.
template <int N>
struct Numbered : Part, std::conditional_t<N % 3 == 0, Listener, Quiet> {
    std::string Heard() const override { return std::to_string(N); }
};

template <int... N>
std::vector<std::unique_ptr<Part>> MakeParts(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Part>> parts;
    (parts.push_back(std::make_unique<Numbered<N>>()), ...);
    return parts;
}

TEST(FastCast, KeepsItsAnswersAsTheTableGrows) {
    // Far more most derived classes through one test than the table first holds.
    auto parts = MakeParts(std::make_integer_sequence<int, 60>());
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < parts.size(); ++i) {
            Part* part = parts[i].get();
            auto* listener = FastCast<Listener>(part);
            ASSERT_EQ(listener, dynamic_cast<Listener*>(part)) << i;
            if (i % 3 == 0)
                EXPECT_EQ(listener->Heard(), std::to_string(i));
        }
}

} // namespace
