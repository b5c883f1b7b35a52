/*
 * Checks how service addresses are composed and looked up. GetConfiguration takes an endpoint, a
 * host, a region and two flags, the last one for China, and the tests compare the resulting URLs
 * or the error text. Client secrets come from Settings, which one test fills from literal text.
 * The last test covers which texts pass as a region.
 */
#include "services/Configuration.h"
#include "services/Settings.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace Tech::Fernwick;

TEST(Configuration, ComposesAddressesWithRegionAndChina) {
    auto plain = Configuration::GetConfiguration(Endpoint::OrvaneWorld, "svc.example.com", "", false, false);
    EXPECT_EQ(plain.ServiceUrl(), "https://svc.example.com/world/api/");
    EXPECT_EQ(plain.IdentityServer(), "https://svc.example.com/auth");

    auto eu = Configuration::GetConfiguration(Endpoint::OrvaneWorld, "svc.example.com", "eu", false, false);
    EXPECT_EQ(eu.ServiceUrl(), "https://eu.svc.example.com/world/api/");
    EXPECT_EQ(eu.IdentityServer(), "https://eu.svc.example.com/auth");

    // Each com label turns into cn, not just the last one.
    auto china = Configuration::GetConfiguration(Endpoint::OrvaneWorld, "a.com.example.com", "", false, true);
    EXPECT_EQ(china.TopLevelDomain(), "a.cn.example.cn");

    auto reports =
        Configuration::GetConfiguration(Endpoint::OrvaneReports, "svc.example.com", "", false, false);
    EXPECT_EQ(reports.ServiceUrl(), "https://svc.example.com/reports/");

    // A later region change reaches the service URL alone; the identity server stays as it was
    // composed at creation.
    plain.SetRegion("us");
    EXPECT_EQ(plain.ServiceUrl(), "https://us.svc.example.com/world/api/");
    EXPECT_EQ(plain.IdentityServer(), "https://svc.example.com/auth");
}

TEST(Configuration, LookupsAndTheirErrors) {
    for (auto endpoint : {Endpoint::None, Endpoint::OrvaneClassroom, Endpoint::OrvaneWorld,
                          Endpoint::OrvaneAuth, Endpoint::OrvaneReports})
        EXPECT_EQ(Configuration::GetCallbackURL(endpoint, true), "http://127.0.0.1");
    EXPECT_EQ(Configuration::GetCallbackURL(Endpoint::OrvaneWorld, false),
              "com.orvanelearning.wrenfold.world://callback");
    EXPECT_EQ(Configuration::GetCallbackURL(Endpoint::None, false), "http://localhost");

    // Hands back the error text so that it can be compared in one line. Only InvalidArgumentError
    // is caught, so an exception of another type escapes and fails the test.
    auto message = [](auto call) {
        try {
            call();
        } catch (const Engine::InvalidArgumentError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { Configuration::GetConfiguration(Endpoint::OrvaneAuth, "h", "", false, false); }),
              "Endpoint doesn't have a corresponding identity provider :  (Parameter 'OrvaneAuth')");
    EXPECT_EQ(message([] { Configuration::GetConfiguration(Endpoint::None, "h", "", false, false); }),
              "Endpoint doesn't have a corresponding service : (Parameter 'None')");
    // rfind with position 0 is a prefix test, so the end of the message is left open here.
    EXPECT_EQ(message([] {
                  Configuration::GetProductName(static_cast<Endpoint>(9));
              }).rfind("Endpoint doesn't have a corresponding name : ", 0),
              0u);
}

TEST(Configuration, SecretsAndAddressesComeOnlyFromSettings) {
    // ParseInto changes state shared by the whole process, so the unset case has to be checked
    // before it.
    EXPECT_EQ(Configuration::GetClientSecret(Endpoint::OrvaneWorld), "");
    Settings::ParseInto("# machine settings\nWorldClientSecret = abcdefghijklmnopqrs\nServiceAddress=\n");
    EXPECT_EQ(Configuration::GetClientSecret(Endpoint::OrvaneWorld), "abcdefghijklmnopqrs");
    EXPECT_EQ(Configuration::GetClientSecret(Endpoint::OrvaneAdmin), "");
    // A name with nothing after the equals sign counts as unset.
    EXPECT_FALSE(Settings::Get(Settings::ServiceAddress));

    auto none = Configuration::GetConfiguration(Endpoint::OrvaneWorld, "", "", false, false);
    EXPECT_FALSE(none.HasAddress());
    EXPECT_EQ(none.ServiceUrl(), "");
    // A host with a path or query is refused outright instead of being joined into a URL.
    EXPECT_THROW(Configuration::GetConfiguration(Endpoint::OrvaneWorld, "evil.test/x?", "", false, false),
                 Engine::InvalidArgumentError);
}

TEST(Configuration, RegionMustBeOneDnsLabel) {
    // The region goes in front of the host, as in eu.svc.example.com, so a slash, @ or # in it
    // would change how the whole URL is split.
    for (const char* good : {"eu", "us-west-2", "a"})
        EXPECT_TRUE(HttpConfiguration::IsRegionLabel(good)) << good;
    for (const char* bad : {"", "evil.test", "evil.test/", "x@y", "-eu", "eu-", "a b", "attacker.example#"})
        EXPECT_FALSE(HttpConfiguration::IsRegionLabel(bad)) << bad;
}
