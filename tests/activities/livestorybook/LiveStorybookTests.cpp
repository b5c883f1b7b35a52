/*
 * Checks how a live book gets its address. The configuration refuses to make data itself; the
 * maker registered for URLActivityData builds it from a lesson's CurriculumUrl; and
 * BookFolderAddress turns an address or path into the address of the book's folder. The last test
 * changes the shared content network setting, so it reloads the settings when done.
 */
#include "activities/livestorybook/LiveStorybookGame.h"

#include "services/Settings.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities;
using Client::Activities::LiveStorybook::LiveStorybookActivityConfiguration;
using Client::Classroom::Curriculum::ActivityDataMakers;
using Client::Classroom::Curriculum::CurriculumUrl;
using Client::Entities::ActivityLauncher::LearningElementRef;
using Client::Entities::ActivityLauncher::NotImplementedError;

TEST(LiveStorybook, TheEntryTakesAnAddressThatOnlyALessonGives) {
    LiveStorybookActivityConfiguration configuration;
    EXPECT_EQ(configuration.Type(), Orvane::Curriculum::Data::VexelActivityType::LiveStorybook);
    EXPECT_EQ(configuration.ActivityDataType(), std::type_index(typeid(URLActivityData)));
    auto requirements = configuration.GetRequirements();
    EXPECT_EQ(requirements->MinimumLearningElements, 8);
    EXPECT_FALSE(requirements->NonLearningElementActivity);
    // The two calls reach different overloads: a list of elements, and a document. The null
    // reference is spelled with its full type so that the second overload is chosen.
    EXPECT_THROW(configuration.CreateActivityData(std::vector<LearningElementRef>{}), NotImplementedError);
    EXPECT_THROW(
        configuration.CreateActivityData(Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>()),
        NotImplementedError);
}

TEST(LiveStorybook, ALessonsAddressBecomesTheBooksData) {
    // Must come before the lookup below, which finds a maker by the name of its data type.
    RegisterMediaActivityDataMakers();
    auto url = Engine::New<CurriculumUrl>();
    url->ID = Orvane::Curriculum::Data::DocumentID("frog-book");
    url->URL = "https://books.example/frog/";
    url->DisplayName = "The Frog";
    // The result is a pointer to the maker, so it is asserted before being dereferenced.
    const auto* maker = ActivityDataMakers::MakerOf("URLActivityData");
    ASSERT_TRUE(maker);
    auto data = Engine::Cast<URLActivityData>((*maker)(url, false));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ContentUrl, "https://books.example/frog/");
    EXPECT_EQ(data->DisplayName, "The Frog");
    EXPECT_EQ(data->SourceCurriculumDocumentId, "frog-book");
    // A document of another kind, here a video, gives null rather than data without an address.
    EXPECT_FALSE((*maker)(Engine::New<Client::Classroom::Curriculum::CurriculumVideo>(), false));
}

TEST(LiveStorybook, ABookAddressIsAWholeAddressOrAPathBelowTheContentNetwork) {
    Tech::Fernwick::Settings::Set(Tech::Fernwick::Settings::InternationalCdn, "https://network.example/cdn");
    // Accepted addresses end in exactly one slash, added where it is missing. A relative path is
    // put below the setting: "LiveStorybooks/Frog" becomes the network's address, a slash, the
    // path and a closing slash. An empty folder means the input was refused, as with a path that
    // climbs by "..", starts with a slash or holds a backslash.
    const std::pair<const char*, const char*> cases[] = {
        {"https://books.example/frog", "https://books.example/frog/"},
        {"https://books.example/frog/", "https://books.example/frog/"},
        {"LiveStorybooks/Frog", "https://network.example/cdn/LiveStorybooks/Frog/"},
        {"../secrets/", ""},
        {"/etc/", ""},
        {"books\\frog", ""},
        {"", ""},
    };
    for (const auto& [url, folder] : cases)
        EXPECT_EQ(LiveStorybook::LiveStorybookActivity::BookFolderAddress(url), folder) << url;
    Tech::Fernwick::Settings::Set(Tech::Fernwick::Settings::InternationalCdn, "");
    EXPECT_EQ(LiveStorybook::LiveStorybookActivity::BookFolderAddress("LiveStorybooks/Frog"), "")
        << "without a content network a path names nothing";
    // EXPECT lets a test run on after a failure, so this line is reached even when a case above
    // does not match.
    Tech::Fernwick::Settings::Reload();
}

} // namespace
