#include "activities/storybook/StorybookActivity.h"
#include "activities/storybook/StorybookBeats.h"
#include "activities/storybook/StorybookThumbnails.h"
#include "app/localisation/LocalisationManager.h"

#include "activities/common/ScriptPart.h"
#include "assets/Activities.h"

#include "engine/core/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using Client::Activities::Storybook::Button;
using Client::Activities::Storybook::StorybookActivity;
namespace fs = std::filesystem;
using Beat = Client::Activities::Storybook::StorybookPlatformBeat;

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// At most four buttons a row: each row centred on the text's place and the grid raised by the
// text's height.
TEST(PageButtons, RowsHoldAtMostFourAndAreCentred) {
    struct Case {
        int Count;
        std::vector<int> Rows;
    };
    for (const auto& c :
         {Case{1, {1}}, Case{3, {3}}, Case{4, {4}}, Case{5, {3, 2}}, Case{8, {4, 4}}, Case{9, {3, 3, 3}}}) {
        SCOPED_TRACE(c.Count);
        std::map<float, std::vector<float>> rows;
        for (int i = 0; i < c.Count; ++i) {
            const auto at = Button::GridOffset(i, c.Count);
            rows[-at.y].push_back(at.x);
        }
        ASSERT_EQ(rows.size(), c.Rows.size());
        size_t row = 0;
        float lastY = 0;
        for (const auto& [negativeY, xs] : rows) {
            EXPECT_EQ(static_cast<int>(xs.size()), c.Rows[row]);
            EXPECT_FLOAT_EQ(xs.front(), -xs.back()) << "a row is centred";
            if (xs.size() > 1)
                EXPECT_FLOAT_EQ(xs[1] - xs[0], Button::Xspacing);
            if (row > 0)
                EXPECT_FLOAT_EQ(lastY - -negativeY, Button::Yspacing);
            lastY = -negativeY;
            ++row;
        }
        const float top = -rows.begin()->first;
        const float bottom = -rows.rbegin()->first;
        EXPECT_FLOAT_EQ((top + bottom) / 2, Button::TextHeight) << "the grid is centred, then raised";
    }
}

// Forward turns go one page on; a back turn from a right page lands on the left page of the
// spread before, and no turn leaves the book.
TEST(PageTurns, EveryTurnLandsWithinTheBook) {
    struct Case {
        int Index;
        bool Forward;
        int Lands;
    };
    const int pageCount = 7;
    for (const auto& c : {Case{-1, true, 0}, Case{0, true, 1}, Case{1, true, 2}, Case{5, true, 6},
                          Case{6, true, 6}, Case{3, false, 0}, Case{2, false, 0}, Case{5, false, 2},
                          Case{1, false, -1}, Case{0, false, -1}, Case{-1, false, -1}}) {
        EXPECT_EQ(StorybookActivity::NextIndex(c.Index, c.Forward, pageCount), c.Lands)
            << c.Index << (c.Forward ? " forward" : " back");
    }
}

// Every built-in book reads whole: each page script, in either form, names narration that
// exists, pictures that exist with their words, and a text; its page template has a clip for
// the title page and for every page with a script. Spoken answers come from the binary form.
TEST(BuiltInPageBooks, EveryPageScriptAndClipIsThere) {
    (void)Engine::EnumType::Of<Client::Assets::Activities::Common::Content::Pictures>();
    (void)Engine::EnumType::Of<Client::Assets::Activities::VoiceOver::Storybook>();
    const fs::path root = fs::path(WF_TEST_ASSETS) / "Assets/InternalAssets/Activities/Storybook";
    ASSERT_TRUE(fs::is_directory(root / "JSON"));
    size_t books = 0;
    size_t spoken = 0;
    for (const auto& folder : fs::directory_iterator(root / "JSON")) {
        const std::string book = folder.path().filename().string();
        SCOPED_TRACE(book);
        ++books;
        const auto controller = nlohmann::json::parse(Read(root / book / (book + "Pages.controller")));
        std::set<std::string> clips;
        for (const auto& [state, _] : controller["Layers"][0]["States"].items())
            clips.insert(state);
        EXPECT_TRUE(clips.contains("TitlePage"));
        size_t pages = 0;
        for (int page = 1;; ++page) {
            SCOPED_TRACE(page);
            const fs::path stem = folder.path() / ("Page" + std::to_string(page) + "Data");
            const bool json = fs::exists(stem.string() + ".json");
            if (!json && !fs::exists(stem.string() + ".bytes"))
                break;
            ++pages;
            Engine::Ref<Client::Activities::Common::ScriptPart> script;
            size_t written = 0;
            if (json) {
                const auto text = Read(stem.string() + ".json");
                script = Client::Activities::Common::ScriptPart::LoadDataJSON(text);
                written = nlohmann::json::parse(text)["pictureButtons"].size();
            } else {
                std::ifstream bytes(stem.string() + ".bytes", std::ios::binary);
                script = Client::Activities::Common::ScriptPart::LoadData(bytes);
            }
            ASSERT_TRUE(script);
            EXPECT_FALSE(script->SpeechParts.empty()) << "every page is read aloud";
            EXPECT_FALSE(script->Text.empty());
            if (json)
                EXPECT_EQ(script->PictureButtons.size(), written) << "every picture button names a picture";
            spoken += !script->SpeechAnswers.empty();
            for (const auto& picture : script->PictureButtons)
                EXPECT_TRUE(Engine::EnumType::Of<Client::Assets::Activities::VoiceOver::Narrator>().ValueOf(
                    picture.ToString()))
                    << picture.ToString() << " has no word to say";
            EXPECT_TRUE(clips.contains("Page" + std::to_string(page)));
        }
        EXPECT_GE(pages, 2U);
        EXPECT_EQ(clips.size(), pages + 1) << "a clip for the title page and each page, no more";
    }
    EXPECT_GE(books, 1U);
    EXPECT_GE(spoken, 1U) << "a page asks for its answer aloud";
}

// A book the game does not hold is known before its pages are asked for, so the run ends with
// the reason instead of failing on a missing template.
TEST(BuiltInPageBooks, OnlyABookWithItsTemplateAndScriptsIsRead) {
    (void)Engine::EnumType::Of<Client::Assets::Activities::Storybook::Animals1>();
    (void)Engine::EnumType::Of<Client::Assets::Activities::Storybook::JSON::Animals1>();
    EXPECT_TRUE(StorybookActivity::HasBook("Animals1"));
    EXPECT_TRUE(StorybookActivity::HasBook("animals1"));
    for (const char* missing : {"", "Numbers7_12", "Misc", "JSON"})
        EXPECT_FALSE(StorybookActivity::HasBook(missing)) << missing;
}

} // namespace

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

// The zoomed camera stands ten units out along the direction and looks back at the start,
// straight down included, with the book's lens and clipping planes.
TEST(StorybookCameras, TheZoomedCameraLooksBackAtTheBook) {
    const glm::vec3 book(-7.8f, 0, -4.4f);
    for (const glm::vec3 direction : {glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(0.6f, 0.8f, 0)}) {
        SCOPED_TRACE(direction.x + 10 * direction.y + 100 * direction.z);
        const auto camera = Beat::GetZoomedCamera(direction, book);
        ExpectNear(camera->Position(), book + 10.0f * direction);
        ExpectNear(camera->Rotation() * glm::vec3(0, 0, 1), -direction);
        EXPECT_EQ(camera->Fov, Beat::StorybookCameraFoV);
        EXPECT_EQ(camera->Mode, Tech::Vexel::CameraMode::Fixed);
        EXPECT_EQ(camera->ClippingPlanes[0], Beat::NearClippingPlane);
        EXPECT_EQ(camera->ClippingPlanes[1], Beat::FarClippingPlane);
    }
    // With nowhere to look from, the camera keeps an unturned view rather than a broken one.
    const auto still = Beat::GetZoomedCamera(glm::vec3(0), book);
    ExpectNear(still->Position(), book);
    EXPECT_FALSE(glm::any(glm::isnan(glm::eulerAngles(still->Rotation()))));
}

// Away from the world the camera cuts to ten units before the book's face; the reading turn
// looks down the book's up axis with its top towards the book's back, however the book is
// turned.
TEST(StorybookCameras, TheClassroomCutAndTheReadingTurnFollowTheBook) {
    auto node = Engine::New<Engine::SceneObject>("Book");
    auto& book = node->GetTransform();
    book.SetPosition({2, 0.5f, -3});
    for (const float yaw : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(yaw);
        book.SetRotation(glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
        const auto camera =
            Client::Activities::Storybook::StorybookClassroomBeat::GetZoomedStorybookCamera(book);
        ExpectNear(camera->Position(), book.Position() + 10.0f * book.Forward());
        const glm::quat offset = Client::Activities::Storybook::ReadingCameraRotationOffset();
        const glm::vec3 up = book.Up();
        const glm::quat turned = book.Rotation() * offset;
        ExpectNear(turned * glm::vec3(0, 0, 1), -up);
        ExpectNear(turned * glm::vec3(0, 1, 0), -book.Forward());
    }
}

namespace {

using Client::Activities::Storybook::StoryBookAssetLoader;
using Client::Localisation::LocalisationManager;
using Orvane::Curriculum::Data::WrenfoldTopic;
using Tech::Localisation::TeachingCulture;

// A topic whose title page is drawn for each English names its thumbnail with the teaching
// culture; the others have one thumbnail, and a topic without a picture has none to load.
TEST(StorybookThumbnails, TheColourBooksAddTheTeachingCultureAndAMissingPictureGivesNone) {
    const auto before = LocalisationManager::CurrentTeachingCulture();
    for (auto culture : {TeachingCulture::EnglishUk, TeachingCulture::EnglishUs}) {
        LocalisationManager::SetTeachingCulture(culture, false, false, false);
        const std::string suffix = culture == TeachingCulture::EnglishUk ? "UK" : "US";
        EXPECT_EQ(StoryBookAssetLoader::GetTopicString(WrenfoldTopic::IntroToColours),
                  "IntroToColours" + suffix);
        EXPECT_EQ(StoryBookAssetLoader::GetTopicString(WrenfoldTopic::ColouredThings),
                  "ColouredThings" + suffix);
        EXPECT_EQ(StoryBookAssetLoader::GetTopicString(WrenfoldTopic::Animals1), "Animals1");
        EXPECT_TRUE(StoryBookAssetLoader::TopicThumbnailIsOverridden(WrenfoldTopic::IntroToColours));
        EXPECT_FALSE(StoryBookAssetLoader::TopicThumbnailIsOverridden(WrenfoldTopic::Animals1));
        const auto animals = StoryBookAssetLoader::ThumbnailKey(WrenfoldTopic::Animals1);
        ASSERT_TRUE(animals);
        EXPECT_EQ(animals->Type()->NameOf(animals->Value()), "TitlePageAnimals1Thumbnail");
        EXPECT_FALSE(StoryBookAssetLoader::ThumbnailKey(WrenfoldTopic::IntroToColours));
    }
    LocalisationManager::SetTeachingCulture(before, false, false, false);
}

} // namespace
