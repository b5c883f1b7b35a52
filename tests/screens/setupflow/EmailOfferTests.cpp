/*
 * Checks the email offer's address rules, the body and address of its marketing request, and its
 * filter on typed characters, all through static functions that need no panel on screen.
 */
#include "screens/setupflow/EmailOfferPanel.h"

#include "app/config/WrenfoldApp.h"

#include <gtest/gtest.h>

namespace Client::Screens::SetupFlow {
namespace {

TEST(EmailOffer, AddressesAreCheckedRuleByRule) {
    // One letter before the @ is too short and so is one after the last dot, yet "ab@.com" passes,
    // because an empty name before the dot is accepted.
    const std::pair<const char*, bool> cases[] = {
        {"ab@site.com", true},    {"mai.th@mail.co.th", true},
        {"a@site.com", false},    {"ab@site.c", false},
        {"ab@site", false},       {"ab@@site.com", false},
        {"ab@x@site.com", false}, {"ab site@mail.com", false},
        {"ab\t@mail.com", false}, {"", false},
        {"   ", false},           {"absite.com", false},
        {"ab@.com", true},        {"ab@site.com.", false},
    };
    for (auto [email, valid] : cases)
        EXPECT_EQ(EmailOfferPanel::ValidateEmail(email), valid) << "'" << email << "'";
}

TEST(EmailOffer, TheRequestCarriesTheAddressAsTypedAndTheLanguagesNumber) {
    EXPECT_EQ(EmailOfferPanel::MarketingBody("Ab@Site.com", 9), R"({"Email":"Ab@Site.com","Language":9})");
    // A quote inside the address must arrive escaped, or it would end the JSON string early.
    EXPECT_EQ(EmailOfferPanel::MarketingBody("x\"y@a.bc", 1), R"({"Email":"x\"y@a.bc","Language":1})");
    auto manifest = std::make_shared<Client::BuildManifest>();
    manifest->ServerAddress = "service.example";
    Client::Config::WrenfoldApp::BuildManifest = manifest;
    EXPECT_EQ(EmailOfferPanel::MarketingUrl(Client::Product::WrenfoldWorld),
              "https://service.example/world/api//marketing/SendKestrowEmail");
    EXPECT_EQ(EmailOfferPanel::MarketingUrl(Client::Product::WrenfoldTeacherPlatform),
              "https://service.example/classroom/api//marketing/SendKestrowEmail");
    // The manifest is global, so it is cleared for later tests. The checks above are EXPECTs,
    // which do not return early and skip this.
    Client::Config::WrenfoldApp::BuildManifest = nullptr;
}

TEST(EmailOffer, SpacesOfEveryKindAreDroppedAsTheyAreTyped) {
    // A result of 0 drops the character, while an accepted one comes back unchanged, letters
    // beyond ASCII included.
    for (char32_t space : {U' ', U'\t', U'\n', char32_t(0xA0), char32_t(0x2003), char32_t(0x3000)})
        EXPECT_EQ(EmailOfferPanelContent::ValidateInput("ab", 2, space), 0u) << int(space);
    for (char32_t kept : {U'a', U'@', U'.', char32_t(0xE01)})
        EXPECT_EQ(EmailOfferPanelContent::ValidateInput("ab", 2, kept), kept);
}

} // namespace
} // namespace Client::Screens::SetupFlow
