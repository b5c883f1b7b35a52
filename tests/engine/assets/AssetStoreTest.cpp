/*
 * Runs the asset store against a small content folder written afresh for the running test,
 * covering single assets, templates, scenes, bundles and kinds with a finishing step. Asynchronous
 * loads are delivered through the main-thread queue, so a test starts a load and then pumps that
 * queue with Await before it looks at the result. Loads of one address share one object and add to
 * a count, and much of the checking is about who gives that count back. The store is static and
 * shared by the tests, which is why the fixture mounts it before a test and resets it afterwards.
 */
#include "engine/assets/AssetStore.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A 1 x 1 red PNG.
const unsigned char RedPixel[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                  0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                  0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
                                  0x0c, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00,
                                  0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xdd, 0x8d, 0xb0, 0x00, 0x00, 0x00,
                                  0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class Assets : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders. The folder is removed first, because an earlier run that stopped
        // halfway may have left one under the same name.
        _root = fs::temp_directory_path() / ("wf-assets-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        // File names are written in mixed case while the tests ask in lower or mixed case, so the
        // lookups here also prove that case does not matter in an address.
        Write("content/Assets/Words/Cat.txt", "cat");
        Write("content/Assets/Words/cat.png",
              std::string(reinterpret_cast<const char*>(RedPixel), sizeof RedPixel));
        // Both broken files exist but cannot be decoded: one is plain text, the other is JSON that
        // stops after a key. They must fail as damaged, which is a different error from missing.
        Write("content/Assets/Broken/bad.png", "not a picture");
        Write("content/Assets/Broken/bad.mould", "{ \"Name\": ");
        Write("content/Assets/Cards/card.mould", R"({"Name": "Card", "Children": [{"Name": "Face"}]})");
        Write(
            "content/Assets/Areas/Beach.scene",
            R"({"Name": "Beach", "Roots": [{"Name": "Sand"}, {"Name": "Sea", "Children": [{"Name": "Wave"}]}]})");
        Write("content/asset-guids.json", R"({"5f0c6c2e6b1d4d5f9a4c3b2a1f0e9d8c": "Assets/Words/Cat.txt"})");
        AssetStore::Mount(_root / "content");
    }
    void TearDown() override {
        // The order matters. Loads under way are waited for, then their queued deliveries are run,
        // and after that the store is reset and the folder removed, so that no load reads files
        // that are already gone.
        AssetStore::WaitIdle();
        MainThread::Drain();
        AssetStore::Reset();
        fs::remove_all(_root);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        fs::path path = _root / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before a test loads it. Binary mode keeps the picture's bytes as they are.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    /// Drains the main-thread queue until the operation is done.
    static void Await(AsyncOperation& operation) {
        // Gives up after 400 waits of up to 10 ms, about four seconds, so a load that never
        // finishes fails the test instead of hanging it.
        for (int i = 0; i < 400 && !operation.IsDone(); ++i) {
            MainThread::WaitForWork(std::chrono::milliseconds(10));
            MainThread::Drain();
        }
        // A fatal assertion in a helper returns from the helper alone. The calling test runs on,
        // so it has to check the status itself before it uses a result.
        ASSERT_TRUE(operation.IsDone());
    }
    fs::path _root;
};

TEST_F(Assets, AsyncLoadsCompleteOnTheMainThreadNeverInsideTheCall) {
    bool called = false;
    Ref<AssetOperation> load = AssetStore::LoadAsync("ASSETS/words/CAT.TXT");
    load->OnCompleted([&](AsyncOperation&) { called = true; });
    // Nothing has drained the queue yet, so the load cannot have been delivered, however fast the
    // file was read.
    EXPECT_FALSE(called);
    EXPECT_FALSE(load->IsDone());
    Await(*load);
    EXPECT_TRUE(called);
    ASSERT_EQ(load->Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(load->ResultAs<TextAsset>()->Text(), "cat");

    // Already loaded: still delivered later, and the same object.
    called = false;
    Ref<AssetOperation> again = AssetStore::LoadAsync("assets/words/cat.txt");
    again->OnCompleted([&](AsyncOperation&) { called = true; });
    EXPECT_FALSE(called);
    Await(*again);
    EXPECT_EQ(again->Result(), load->Result());
    // Two LoadAsync calls give two counts, although both operations hold the same object.
    EXPECT_EQ(AssetStore::Count("assets/words/cat.txt"), 2);

    // Counts: the object is forgotten once every holder gave its count back.
    load->Release();
    // A second Release on the same operation must change nothing: the count goes from 2 to 1, not
    // to 0, and the count that belongs to the other operation survives.
    load->Release();
    EXPECT_EQ(AssetStore::Count("assets/words/cat.txt"), 1);
    again->Release();
    EXPECT_EQ(AssetStore::Count("assets/words/cat.txt"), 0);
    EXPECT_FALSE(again->IsValid());

    // Released before it arrived: it still completes, holding nothing.
    Ref<AssetOperation> early = AssetStore::LoadAsync("assets/words/cat.txt");
    early->Release();
    Await(*early);
    EXPECT_EQ(early->Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(AssetStore::Count("assets/words/cat.txt"), 0);
}

TEST_F(Assets, IdentifiersResolveToAddresses) {
    // The table holds the identifier in small letters and the path in mixed case. The lookup
    // ignores the case of the one and returns the other in lower case, the form that counts and
    // error texts use.
    EXPECT_EQ(AssetStore::AddressOfGuid("5F0C6C2E6B1D4D5F9A4C3B2A1F0E9D8C"), "assets/words/cat.txt");
    EXPECT_EQ(AssetStore::AddressOfGuid("00000000000000000000000000000000"), std::nullopt);
}

TEST_F(Assets, BlockingLoadsDecodePicturesAndCountToo) {
    Ref<ImageAsset> image = AssetStore::Load<ImageAsset>("assets/words/cat.png");
    EXPECT_EQ(image->Width, 1);
    EXPECT_EQ(image->Height, 1);
    // Pixels come back as four bytes each, so a 1 x 1 picture gives four values: full red, no
    // green, no blue, opaque.
    EXPECT_EQ(image->Pixels, (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(AssetStore::Count("assets/words/cat.png"), 1);
    // The asset is already loaded as a picture, so asking for it as text fails on the kind and not
    // on the file. The count must still be 1 afterwards, or the picture could never be given back
    // completely.
    EXPECT_THROW(AssetStore::Load<TextAsset>("assets/words/cat.png"), InvalidOperationError);
    EXPECT_EQ(AssetStore::Count("assets/words/cat.png"), 1) << "a refused kind gives its count back";
    AssetStore::Release("assets/words/cat.png");
    EXPECT_EQ(AssetStore::Count("assets/words/cat.png"), 0);

    // A blocking load while an asynchronous one is under way shares its object.
    Ref<AssetOperation> pending = AssetStore::LoadAsync("assets/cards/card.mould");
    // The asynchronous load has not been delivered, since the queue was not drained. The blocking
    // load must return without waiting for that delivery, and the later delivery must hand out
    // this same object and not a second copy.
    Ref<TemplateAsset> card = AssetStore::Load<TemplateAsset>("assets/cards/card.mould");
    EXPECT_NE(card->Root().Find("Face"), nullptr);
    Await(*pending);
    EXPECT_EQ(pending->Result(), card);
}

TEST_F(Assets, ATemplatePlacedInAnotherIsCopiedBelowTheObjectThatNamesIt) {
    // Seat carries a component that names another template. That template's root, Card, is
    // expected as a child of Seat, so its parts are reached as Seat/Card/Face.
    Write("content/Assets/Cards/table.mould",
          R"({"Name": "Table", "Children": [{"Name": "Seat", "Position": [1, 0, 0],
              "Components": [{"Type": "Template", "template": "Assets/Cards/card.mould"}]}]})");
    Write("content/Assets/Cards/nowhere.mould",
          R"({"Name": "Nowhere", "Components": [{"Type": "Template", "template": ""}]})");
    Ref<TemplateAsset> table = AssetStore::Load<TemplateAsset>("assets/cards/table.mould");
    SceneObject* card = table->Root().Find("Seat/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->Find("Face"), nullptr);
    // The loaded template already contains the card. If copying ran the placement again, the
    // copied Seat would have two children instead of one.
    Ref<SceneObject> copy = SceneObject::Instantiate(table->Root());
    EXPECT_NE(copy->Find("Seat/Card/Face"), nullptr);
    EXPECT_EQ(copy->Find("Seat")->ChildCount(), 1u) << "copying the placing template does not place again";
    // The copy belongs to the test and not to the store, so it is destroyed here.
    SceneObject::DestroyImmediate(*copy);
    try {
        AssetStore::Load<TemplateAsset>("assets/cards/nowhere.mould");
        ADD_FAILURE() << "a placement without an address loads";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos) << e.what();
    }
}

/// A component that loads the picture its document names, as drawing components do.
class PictureUser : public Cloneable<PictureUser, Component> {
public:
    // Kept as a plain Object, so that a document may name an asset of any kind; a test casts it to
    // the kind it expects.
    Ref<Object> Picture;

protected:
    void Read(TemplateReader& reader) override {
        // The blocking load adds a count that this class never gives back itself; the tests below
        // check that it goes back with the template or scene that was read. A document without a
        // picture entry throws from at().
        Picture = AssetStore::LoadObject(reader.Json().at("picture").get<std::string>());
    }
};

TEST_F(Assets, ATemplatesNamedAssetsAreDecodedOffTheMainThread) {
    ComponentTypes::Register<PictureUser>("PictureUser");
    // Atomic because the decoder may count on a worker thread while the test runs on this one.
    std::atomic<int> offMain{0}, onMain{0};
    auto main = std::this_thread::get_id();
    // The decoder refers to locals of this test, so no load of this kind may still be running when
    // the body ends. The loads below are awaited for that reason too.
    AssetStore::RegisterKind(".probe", [&](std::string bytes, const std::string&) -> Ref<Object> {
        (std::this_thread::get_id() == main ? onMain : offMain)++;
        return New<TextAsset>(std::move(bytes));
    });
    Write("content/Assets/Pictures/Sun.probe", "sun");
    Write(
        "content/Assets/Cards/sunny.mould",
        R"({"Name": "Sunny", "Components": [{"Type": "PictureUser", "picture": "Assets/Pictures/Sun.probe"}]})");
    Ref<AssetOperation> load = AssetStore::LoadAsync("assets/cards/sunny.mould");
    Await(*load);
    ASSERT_EQ(load->Status(), AsyncStatus::Succeeded) << load->ErrorText();
    auto* user = load->ResultAs<TemplateAsset>()->Root().GetComponent<PictureUser>();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(Cast<TextAsset>(user->Picture)->Text(), "sun");
    // One decode in all, and none on the main thread, even though Read asks for the asset with a
    // blocking load. The named asset therefore has to be decoded before Read can make the main
    // thread do it.
    EXPECT_EQ(offMain.load(), 1);
    EXPECT_EQ(onMain.load(), 0);
    EXPECT_EQ(AssetStore::Count("assets/pictures/sun.probe"), 1) << "held by the component's load only";

    // A named asset that is missing fails the template, naming both.
    Write(
        "content/Assets/Cards/cloudy.mould",
        R"({"Name": "Cloudy", "Components": [{"Type": "PictureUser", "picture": "Assets/Pictures/Cloud.probe"}]})");
    AssetStore::Mount(_root / "content");
    Ref<AssetOperation> cloudy = AssetStore::LoadAsync("assets/cards/cloudy.mould");
    Await(*cloudy);
    // The message must name the template that was asked for as well as the asset it could not
    // find, since the caller knows only the first.
    EXPECT_NE(cloudy->ErrorText().find("assets/cards/cloudy.mould"), std::string::npos)
        << cloudy->ErrorText();
    EXPECT_NE(cloudy->ErrorText().find("assets/pictures/cloud.probe' is missing"), std::string::npos)
        << cloudy->ErrorText();
}

TEST_F(Assets, WhatATemplateOrASceneLoadsIsGivenBackWithIt) {
    ComponentTypes::Register<PictureUser>("PictureUser");
    const char* sun = "assets/pictures/sun.txt";
    Write("content/Assets/Pictures/Sun.txt", "sun");
    Write(
        "content/Assets/Cards/sunny.mould",
        R"({"Name": "Sunny", "Components": [{"Type": "PictureUser", "picture": "Assets/Pictures/Sun.txt"}]})");
    Write("content/Assets/Areas/Sunny.scene",
          R"({"Name": "Sunny", "Roots": [{"Name": "Sun", "Components": [{"Type": "PictureUser",
              "picture": "Assets/Pictures/Sun.txt"}]}]})");
    // A template loaded, given back and loaded again, as every game does with its pieces.
    for (int round = 0; round < 3; ++round) {
        Ref<AssetOperation> load = AssetStore::LoadAsync("assets/cards/sunny.mould");
        Await(*load);
        ASSERT_EQ(load->Status(), AsyncStatus::Succeeded) << load->ErrorText();
        // A count leaked in one round would show in the next: after a leak in round 0 this would
        // be 2 in round 1.
        EXPECT_EQ(AssetStore::Count(sun), 1) << "round " << round;
        // Only the template is released here. The picture's count must fall with it, because the
        // test holds no operation for the picture that it could release.
        load->Release();
        EXPECT_EQ(AssetStore::Count(sun), 0) << "round " << round;
    }
    // A scene holds what it loaded until it is unloaded and freed.
    Ref<AssetOperation> scene = AssetStore::LoadSceneAsync("assets/areas/sunny.scene");
    Await(*scene);
    ASSERT_EQ(scene->Status(), AsyncStatus::Succeeded) << scene->ErrorText();
    EXPECT_EQ(AssetStore::Count(sun), 1);
    Ref<AsyncOperation> unload = SceneManager::UnloadSceneAsync(*scene->ResultAs<Scene>());
    // Unloading finishes at the end of a frame, and Await drains the queue but runs no frame, so
    // that step is made by hand before waiting.
    SceneManager::FlushDestroyed(); // the end of the frame
    Await(*unload);
    EXPECT_EQ(AssetStore::Count(sun), 1) << "until the scene is freed";
    // The load operation still holds the scene as its result. Both operations are dropped before
    // FreePending, so that nothing here keeps the scene alive and its count on the picture can go
    // from 1 to 0.
    scene = nullptr;
    unload = nullptr;
    Object::FreePending();
    EXPECT_EQ(AssetStore::Count(sun), 0);
}

TEST_F(Assets, MissingAndDamagedAssetsAreErrorsNamingTheAddress) {
    // One row for each way to fail: no file, a picture that does not decode, and a document that
    // does not parse.
    struct Case {
        const char* Address;
        const char* Problem;
    } cases[] = {
        {"assets/words/dog.txt", "is missing"},
        {"assets/broken/bad.png", "is damaged"},
        {"assets/broken/bad.mould", "is damaged"},
    };
    for (const auto& c : cases) {
        Ref<AssetOperation> load = AssetStore::LoadAsync(c.Address);
        // Failures keep the same rule as successes: they are delivered later, and LoadAsync itself
        // neither throws nor finishes at once.
        EXPECT_FALSE(load->IsDone()) << c.Address;
        Await(*load);
        EXPECT_EQ(load->Status(), AsyncStatus::Failed);
        std::string text = load->ErrorText();
        // The whole phrase is compared, for example: Asset 'assets/words/dog.txt' is missing.
        EXPECT_NE(text.find(std::string("Asset '") + c.Address + "' " + c.Problem), std::string::npos)
            << text;
        try {
            // A blocking load has no operation to carry the failure, so the same problem is
            // thrown, with the address available from the exception.
            AssetStore::LoadObject(c.Address);
            ADD_FAILURE() << c.Address;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.Address(), c.Address);
            EXPECT_NE(std::string(e.what()).find(c.Problem), std::string::npos) << e.what();
        }
        // Neither the asynchronous nor the blocking attempt may leave a count behind, although the
        // failed operation was never released.
        EXPECT_EQ(AssetStore::Count(c.Address), 0);
    }
}

TEST_F(Assets, ScenesLoadAdditivelyAndAsynchronously) {
    // A scene that is open beforehand, so that the test can tell an additive load from one that
    // replaces what is there.
    Ref<Scene> home = SceneManager::CreateScene("Home");
    Ref<AssetOperation> load = AssetStore::LoadSceneAsync("assets/areas/beach.scene");
    // The scene must not be findable before its load has been delivered.
    EXPECT_EQ(SceneManager::FindScene("Beach"), nullptr);
    Await(*load);
    ASSERT_EQ(load->Status(), AsyncStatus::Succeeded) << load->ErrorText();
    Ref<Scene> beach = load->ResultAs<Scene>();
    EXPECT_TRUE(beach->IsLoaded());
    EXPECT_EQ(beach->Path(), "assets/areas/beach.scene");
    EXPECT_TRUE(home->IsLoaded()) << "an additive load leaves the others";
    EXPECT_EQ(SceneManager::FindObject("Sea/Wave")->GetScene(), beach.Get());

    Ref<AssetOperation> missing = AssetStore::LoadSceneAsync("assets/areas/moon.scene");
    Await(*missing);
    EXPECT_NE(missing->ErrorText().find("assets/areas/moon.scene"), std::string::npos);
}

TEST_F(Assets, BundlesAreFoundByLabelMeasuredDownloadedAndCleared) {
    Write("remote/catalogue.json",
          R"({"bundles": {"thai": {"labels": ["thai"]}, "world": {"labels": ["world", "all"]}}})");
    // The sizes tell the bundles apart: the Thai text has 8 bytes and the tree 5. A size of 13
    // below would mean that the label had not narrowed the choice.
    Write("remote/thai/Assets/Thai/hello.txt", "sawasdee");
    Write("remote/world/Assets/World/tree.txt", "tree!");
    AssetStore::SetBundleFolders(_root / "remote", _root / "cache");

    Ref<AssetOperation> locate = AssetStore::LocationsForLabels({"thai"});
    Await(*locate);
    auto locations = locate->ResultAs<LocationList>();
    ASSERT_TRUE(locations) << locate->ErrorText();
    EXPECT_EQ(locations->Bundles, std::vector<std::string>{"thai"});

    Ref<AssetOperation> size = AssetStore::DownloadSize(*locations);
    Await(*size);
    EXPECT_EQ(size->ResultAs<Boxed<int64_t>>()->Value, 8);
    // Measuring must not fetch anything, so the file is still unknown after the size has been
    // reported.
    EXPECT_FALSE(AssetStore::Exists("assets/thai/hello.txt"));

    Ref<AssetOperation> download = AssetStore::DownloadBundles(*locations);
    Await(*download);
    EXPECT_EQ(download->Status(), AsyncStatus::Succeeded) << download->ErrorText();
    EXPECT_TRUE(download->Download().IsDone);
    EXPECT_EQ(download->Download().DownloadedBytes, 8);
    EXPECT_EQ(AssetStore::Load<TextAsset>("assets/thai/hello.txt")->Text(), "sawasdee");
    // The bundle is in the cache now, so nothing is left to download and the size falls from 8 to
    // 0.
    Ref<AssetOperation> none = AssetStore::DownloadSize(*locations);
    Await(*none);
    EXPECT_EQ(none->ResultAs<Boxed<int64_t>>()->Value, 0);

    Ref<AssetOperation> clear = AssetStore::ClearCache(*locations);
    Await(*clear);
    // The file is gone for the store even though the text loaded from it above was never released.
    EXPECT_FALSE(AssetStore::Exists("assets/thai/hello.txt"));

    // Taken as a path below the cache folder, this name would lead back out of it to the mounted
    // content, and clearing would delete that. The call has to throw at once, before an operation
    // is made.
    LocationList hostile;
    hostile.Bundles = {"../content"};
    EXPECT_THROW(AssetStore::ClearCache(hostile), AssetError);
}

} // namespace

namespace {

/// A finishing step that loads other assets, blocking and not, the way a document that names
/// its parts does.
TEST_F(Assets, AFinishingStepMayLoadOtherAssets) {
    // The chain runs from right to left to the cat text, and loop names itself. A finishing step
    // replaces the decoded text with the object it names, so loading right must end with the cat
    // text itself.
    Write("content/Assets/Pairs/left.pair", "Assets/Words/Cat.txt");
    Write("content/Assets/Pairs/right.pair", "Assets/Pairs/left.pair");
    Write("content/Assets/Pairs/loop.pair", "Assets/Pairs/loop.pair");
    // The first function turns bytes into an object; the second, the finishing step, receives that
    // object and returns the one the store is to keep.
    AssetStore::RegisterKind(
        ".pair", [](std::string bytes, const std::string&) -> Ref<Object> { return New<TextAsset>(bytes); },
        [](Ref<Object> decoded, const std::string&) -> Ref<Object> {
            auto named = static_cast<TextAsset&>(*decoded).Text();
            // This runs while the outer load is still being finished, so the store must allow a
            // load to start inside another without waiting on itself.
            auto inner = AssetStore::LoadObject(named);
            // The operation is dropped at once. The load goes on without it, and TearDown waits
            // for it before the store is reset.
            AssetStore::LoadAsync(named);
            return inner;
        });
    auto right = AssetStore::LoadAsync("Assets/Pairs/right.pair");
    Await(*right);
    ASSERT_EQ(right->Status(), AsyncStatus::Succeeded);
    auto blocking = AssetStore::LoadObject("Assets/Pairs/right.pair");
    EXPECT_EQ(blocking, right->Result());

    // The finishing step asks for the very asset that is being finished. That has to be noticed
    // and fail the load; otherwise it would recurse or wait for itself without end.
    auto loop = AssetStore::LoadAsync("Assets/Pairs/loop.pair");
    Await(*loop);
    ASSERT_EQ(loop->Status(), AsyncStatus::Failed);
    try {
        // The failure is stored as an exception pointer, so it is thrown again here to read its
        // text.
        std::rethrow_exception(loop->Exception());
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("assets/pairs/loop.pair"), std::string::npos) << e.what();
    }
}

} // namespace
