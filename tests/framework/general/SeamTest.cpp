/*
 * Checks that Get answers with the base Greeter until an implementation is installed, and does so
 * again after null is installed.
 */
#include "framework/general/Seam.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class Greeter : public Tech::General::Seam<Greeter> {
public:
    virtual std::string Greet() const { return "nobody"; }
};

class Friendly : public Greeter {
public:
    std::string Greet() const override { return "hello"; }
};

} // namespace

TEST(Seam, AnswersTheNullFormUntilInstalledAndAgainOnceUninstalled) {
    EXPECT_FALSE(Greeter::IsInstalled());
    EXPECT_EQ(Greeter::Get().Greet(), "nobody");
    auto friendly = std::make_shared<Friendly>();
    Greeter::Install(friendly);
    EXPECT_TRUE(Greeter::IsInstalled());
    // Comparing addresses shows that the seam hands out the installed object itself, not a copy of
    // it.
    EXPECT_EQ(&Greeter::Get(), friendly.get());
    EXPECT_EQ(Greeter::Get().Greet(), "hello");
    Greeter::Install(nullptr);
    EXPECT_EQ(Greeter::Get().Greet(), "nobody");
}
