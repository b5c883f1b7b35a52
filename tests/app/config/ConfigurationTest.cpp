/*
 * Checks the choices made from platform, build, edition, command line and incoming links, and the
 * address that downloads are built on. The factories turn a manifest's values into configuration
 * objects, and the link tests go from parsing, through the question whose scheme it is, to the
 * values a linker hands out. Much of this is static state: the arguments, the launch address, the
 * build manifest, the preferences and the settings. Tests therefore set what they need before
 * making the object under test, and many put it back at the end.
 */
#include "app/config/BuildConfiguration.h"
#include "app/config/DeepLinker.h"
#include "app/config/PlatformConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/startup/ProductConfiguration.h"

#include "services/accounts/PlayerPrefs.h"

#include "framework/flow/VexelMessagesProxy.h"

#include "engine/platform/CommandLine.h"
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Config;

TEST(Configurations, EachPlatformHasItsServicesAndDesktopsShareOne) {
    auto mac = PlatformConfigurationFactory::Create(Client::BuildPlatform::Mac);
    // Mac and Linux have no class of their own: both get the Windows configuration, so a change to
    // that one reaches all desktops.
    EXPECT_NE(dynamic_cast<WindowsPlatformConfiguration*>(mac.get()), nullptr);
    EXPECT_TRUE(mac->AllowQuit());
    EXPECT_NE(dynamic_cast<WindowsPlatformConfiguration*>(
                  PlatformConfigurationFactory::Create(Client::BuildPlatform::Linux).get()),
              nullptr);
    auto android = PlatformConfigurationFactory::Create(Client::BuildPlatform::Android);
    EXPECT_FALSE(android->AllowQuit());
    EXPECT_TRUE(android->Factory().GetDevicePermissions()->PlatformRequiresMicrophonePermission());
    EXPECT_FALSE(mac->Factory().GetDevicePermissions()->PlatformRequiresMicrophonePermission());
    // A value outside the enumeration is refused, not mapped to some default platform.
    EXPECT_THROW(PlatformConfigurationFactory::Create(static_cast<Client::BuildPlatform>(42)),
                 std::exception);

    // One linker for the run; a new warner at every request.
    EXPECT_EQ(&mac->Factory().GetOrCreateDeepLinker(), &mac->Factory().GetOrCreateDeepLinker());
    EXPECT_NE(mac->Factory().GetMemoryWarner(), mac->Factory().GetMemoryWarner());

    // A profile build sides with development: it shows the debug menu and reads the development
    // list of curriculum versions, while a release reads the plain one.
    auto profile = BuildConfigurationFactory::Create(Client::BuildConfiguration::Profile);
    EXPECT_TRUE(profile->ShowDebugMenu());
    EXPECT_EQ(profile->LiveCurriculumVersionsFilename(), "versions_dev.txt");
    EXPECT_EQ(BuildConfigurationFactory::Create(Client::BuildConfiguration::Release)
                  ->LiveCurriculumVersionsFilename(),
              "versions.txt");
}

TEST(Configurations, EditionsAndTheirCurriculum) {
    Client::BuildManifest manifest;
    manifest.Product = Client::Product::WrenfoldWorld;
    auto home = Client::App::ProductConfigurationFactory::Create(manifest);
    EXPECT_EQ(home->ProductName(), "Wrenfold World");
    EXPECT_TRUE(home->IsFullScreen());
    Client::Teacher::Collection flags{};
    // Starts filled, so that finding it empty afterwards proves the call cleared it and did not
    // just leave it alone.
    std::optional<std::vector<std::string>> extra = std::vector<std::string>{"stale"};
    home->Factory().CreateCurriculumLoadSettings(flags, extra);
    EXPECT_EQ(flags, Client::Teacher::Collection::GameWorld);
    EXPECT_FALSE(extra); // no account: no learning journey

    manifest.Product = Client::Product::WrenfoldAdminPortal;
    try {
        Client::App::ProductConfigurationFactory::Create(manifest);
        FAIL() << "an edition without a configuration was made";
    } catch (const std::exception& e) {
        // The message names the edition, not its number, so a missing configuration can be
        // recognised from the log alone.
        EXPECT_STREQ(e.what(), "No ProductConfiguration implemented for WrenfoldAdminPortal");
    }
}

TEST(Configurations, TheCommandLineGivesTheLanguageAndTheBranch) {
    struct Case {
        std::vector<std::string> Arguments;
        int32_t Language;
    };
    // A language that is missing or not a number gives -1, the last of several wins (2, then 5,
    // gives 5), and other options may stand before it.
    const Case cases[] = {
        {{"wrenfold", "-language", "3"}, 3},
        {{"wrenfold", "-language", "three"}, -1},
        {{"wrenfold", "-language"}, -1},
        {{"wrenfold", "-language", "2", "-language", "5"}, 5},
        {{"wrenfold", "-branch_override", "spring", "-language", "2"}, 2},
    };
    for (const auto& c : cases) {
        Engine::CommandLine::SetArguments(c.Arguments);
        // 99 is expected in no case, so a processor that left the variable untouched would fail
        // even where -1 is right.
        int32_t language = 99;
        CommandLineArgProcessor().Process(language);
        EXPECT_EQ(language, c.Language) << c.Arguments.size();
    }
    // The branch is not returned by Process but kept in the preferences, where it outlasts the
    // arguments replaced in the next line.
    EXPECT_EQ(Tech::Fernwick::PlayerPrefs::GetString("branch_override"), "spring");
    Engine::CommandLine::SetArguments(std::vector<std::string>{});
}

TEST(DeepLinks, ParametersAreDecodedAndBadLinksCountAsNone) {
    auto link = IDeepLinker::Parse("com.orvanelearning.world://open?token=a%2Bb&brand=Sunny+Stars&x");
    ASSERT_TRUE(link);
    // Plus signs must become spaces before the escapes are decoded. The other way round, a%2Bb
    // would first turn into a+b and then into "a b".
    EXPECT_EQ(link->Get("token"), "a+b");
    EXPECT_EQ(link->Get("brand"), "Sunny Stars");
    // A parameter without a value is present and empty, which differs from classId below, which is
    // absent.
    EXPECT_EQ(link->Get("x"), "");
    EXPECT_FALSE(link->Get("classId"));
    // A link without parameters is still a link, with no entries; only text without a scheme, as
    // in the next two lines, gives none.
    EXPECT_TRUE(IDeepLinker::Parse("com.orvanelearning.world://open")->Entries.empty());
    EXPECT_FALSE(IDeepLinker::Parse("not a link"));
    EXPECT_FALSE(IDeepLinker::Parse("/just/a/path?token=x"));
    // A query inside the fragment is none of the link's.
    EXPECT_FALSE(IDeepLinker::Parse("world://x#?brand=Acme")->Get("brand"));
    EXPECT_EQ(IDeepLinker::Parse("world://x?brand=Sun#?brand=Acme")->Get("brand"), "Sun");
}

TEST(DeepLinks, TheDesktopLinkIsTheFirstArgumentInExactlyOurScheme) {
    // The linker takes its schemes from the edition in this static manifest, so one left by
    // another test would change which links count as ours.
    WrenfoldApp::BuildManifest.reset(); // the home edition's schemes
    Tech::Vexel::App::OrvaneApplication::State = Tech::Vexel::App::ApplicationState::Loading;
    // Every argument but the last misses the scheme in one way: inside other text, too short, in
    // capitals, with a letter more, with a further part. Each brand value names its case, so a
    // wrong choice shows up in the failure message.
    Engine::CommandLine::SetArguments(std::vector<std::string>{
        "wrenfold", "see com.orvanelearning.wrenfold.world://x?brand=text",
        "com.orvanelearning://x?brand=short", "COM.ORVANELEARNING.WRENFOLD.WORLD://o?brand=case",
        "com.orvanelearning.wrenfold.worlds://o?brand=longer",
        "com.orvanelearning.wrenfold.world.evil://o?brand=suffix",
        "com.orvanelearning.wrenfold.world://o?brand=yes"});
    WindowsStandaloneDeepLinker linker;
    EXPECT_TRUE(linker.WasDeepLinkActivated());
    EXPECT_EQ(linker.Get("brand"), "yes");

    // This is a well-formed link that Parse accepts, but its scheme lacks the "wrenfold" part, so
    // the token meant for the other application is not handed out.
    Engine::CommandLine::SetArguments(
        std::vector<std::string>{"wrenfold", "com.orvanelearning.world://o?token=someone-elses"});
    WindowsStandaloneDeepLinker other;
    EXPECT_FALSE(other.WasDeepLinkActivated()) << "another application of the same maker";
    EXPECT_FALSE(other.Get("token"));

    Engine::CommandLine::SetArguments(std::vector<std::string>{"wrenfold"});
    WindowsStandaloneDeepLinker none;
    EXPECT_FALSE(none.WasDeepLinkActivated());
    EXPECT_FALSE(none.Get("token"));
    Engine::CommandLine::SetArguments(std::vector<std::string>{});
}

TEST(DeepLinks, EachEditionOwnsItsPackageAndSignInSchemes) {
    auto manifest = std::make_shared<Client::BuildManifest>();
    manifest->Product = Client::Product::WrenfoldTeacherPlatform;
    // The application shares this object with the test, so changing Product further down takes
    // effect without installing the manifest again: IsOwnLink looks at the edition at each call.
    WrenfoldApp::BuildManifest = manifest;
    EXPECT_TRUE(IDeepLinker::IsOwnLink("com.orvanelearning.wrenfold.teacherplatform://o"));
    // The teacher edition answers to two schemes, its package's and the one its sign-in returns
    // to. The home edition must refuse the second.
    EXPECT_TRUE(IDeepLinker::IsOwnLink("com.orvanelearning.wrenfold.classroom://callback?code=1"));
    EXPECT_FALSE(IDeepLinker::IsOwnLink("com.orvanelearning.wrenfold.world://o"));
    manifest->Product = Client::Product::WrenfoldWorld;
    EXPECT_TRUE(IDeepLinker::IsOwnLink("com.orvanelearning.wrenfold.world://o"));
    EXPECT_FALSE(IDeepLinker::IsOwnLink("com.orvanelearning.wrenfold.classroom://callback"));
    EXPECT_FALSE(IDeepLinker::IsOwnLink("no scheme at all"));
    WrenfoldApp::BuildManifest.reset();
}

TEST(DeepLinks, APhoneLinkWhileRunningReplacesTheValues) {
    // Stands for the link that started the application, so it is set before the linker is made.
    Engine::CommandLine::SetLaunchUrl("com.orvanelearning.wrenfold.world://o?brand=first");
    MobileDeepLinker linker;
    EXPECT_EQ(linker.Get("brand"), "first");
    int raised = 0;
    linker.DeepLinkActivated.Add([&] { ++raised; });
    Engine::CommandLine::LinkActivated().Raise("com.orvanelearning.wrenfold.world://o?brand=second");
    EXPECT_EQ(linker.Get("brand"), "second");
    Engine::CommandLine::LinkActivated().Raise("Com.OrvaneLearning.Wrenfold.World.x://o?brand=third");
    EXPECT_EQ(linker.Get("brand"), "second") << "another scheme is not ours";
    // Two links came in but only one was ours: the refused one neither changes the values nor
    // raises the event.
    EXPECT_EQ(raised, 1);
    Engine::CommandLine::SetLaunchUrl("");
}

} // namespace

#include "app/startup/BaseGame.h"
#include "app/startup/Boot.h"

namespace {

// With neither stored preferences nor a build record, LoadBuildManifest falls back to its
// development defaults, which are the values checked here. Both are cleared first because either
// may be left from another test.
TEST(BuildManifests, WithoutARecordTheDevelopmentManifestComesFromThePreferences) {
    Engine::Preferences::DeleteAll();
    Client::App::BaseGame::BuildInfoResource.reset();
    auto manifest = Client::App::BaseGame::LoadBuildManifest();
    EXPECT_TRUE(manifest.DevBuild);
    EXPECT_EQ(manifest.Product, Client::Product::WrenfoldTeacherPlatform);
    EXPECT_EQ(manifest.Platform, Client::BuildPlatform::iOS);
    EXPECT_EQ(manifest.Configuration, Client::BuildConfiguration::Debug);
    EXPECT_EQ(manifest.Server, Client::Server::Test);

    // Each program carries its own Linux release record, read back whole.
    for (auto edition : {Client::App::Edition::Home, Client::App::Edition::Classroom}) {
        // A record takes precedence over the preferences. It is written and read by the real code,
        // so a field lost on either side shows up as a wrong value.
        Client::App::BaseGame::BuildInfoResource = Client::App::EditionManifest(edition).Write();
        auto read = Client::App::BaseGame::LoadBuildManifest();
        EXPECT_FALSE(read.DevBuild);
        EXPECT_EQ(read.Platform, Client::BuildPlatform::Linux);
        EXPECT_EQ(read.Configuration, Client::BuildConfiguration::Release);
        EXPECT_EQ(read.Product, edition == Client::App::Edition::Home
                                    ? Client::Product::WrenfoldWorld
                                    : Client::Product::WrenfoldTeacherPlatform);
    }
    // Without this, later callers of LoadBuildManifest would get the classroom's release record.
    Client::App::BaseGame::BuildInfoResource.reset();
}

} // namespace

#include "services/Settings.h"
#include "services/accounts/Fernwick.h"
#include "services/net/MainThreadQueue.h"

#include <chrono>
#include <thread>

namespace {

// The account root's switch for users in China must reach the address every download builds on.
TEST(ContentNetwork, TheAccountRootSwitchesTheResolverThatDownloadsRead) {
    namespace Accounts = Tech::Fernwick;
    Accounts::Settings::Set(Accounts::Settings::ChineseCdn, "https://cdn-cn.test/");
    Accounts::Settings::Set(Accounts::Settings::InternationalCdn, "https://cdn.test/");
    Accounts::Settings::Set(Accounts::Settings::GeolocationAddress, "");
    // Starts outside China, so the first address is the international one and the later change can
    // only come from the account root.
    WrenfoldApp::CdnResolver = std::make_shared<Accounts::CDNResolver>(false);
    EXPECT_EQ(AddressablePathVariables::CDN(), "https://cdn.test/");

    // Replaces the system's time zone, and must do so before Initialise, which decides the region.
    Accounts::UserRegion::TimeZoneName = [] { return std::string("China Standard Time"); };
    auto task = Accounts::Fernwick::Initialise(Accounts::Endpoint::OrvaneWorld);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Parts of the task run on the main thread's queue, which nothing else empties here; simply
    // waiting for the task would never let it finish. The deadline turns a hang into a failure.
    while (!task.IsDone() && std::chrono::steady_clock::now() < deadline) {
        Accounts::MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Put back before the assertion, which leaves the test at once when it fails and would leave
    // the replaced time zone behind.
    Accounts::UserRegion::TimeZoneName = nullptr;
    ASSERT_TRUE(task.IsDone());
    // The resolver is the object installed above, switched in place, so code that already holds it
    // sees the change too.
    EXPECT_TRUE(WrenfoldApp::CdnResolver->IsInChina());
    EXPECT_EQ(AddressablePathVariables::CDN(), "https://cdn-cn.test/");

    WrenfoldApp::Clear();
    Accounts::Settings::Reload();
}

} // namespace
