/*
 * Turns a curriculum storybook into something that can be shown in two steps. LoadBook fetches the
 * book asset and thumbnail in a coroutine and delivers a Storybook2Book through a future;
 * CreateSpreads then takes the parsed BookData and has BookMedia load the pictures and clips it
 * names. Content that is missing or fails to load leaves an empty reference, so one bad file does
 * not stop the rest of the book. GetAllBooks stands apart and only gathers storybooks from a
 * collection.
 */
#include "activities/storybook2/Storybook2Book.h"

#include "curriculum/objects/ProgressionObjects.h"
#include "learning/assets/CurriculumAssetLoaders.h"
#include "learning/assets/CurriculumAssetMappings.h"

#include "framework/assets/Asset.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/sound/AudioClip.h"

namespace Client::Activities::Storybook2 {

namespace {

using GameWorld::Learning::Assets::CurriculumAssetMapping;
using Orvane::Curriculum::Data::Objects::CurriculumStorybook2;

void Warn(const std::string& message) {
    Engine::Diagnostics::Report(Engine::Severity::Warning, "Storybook", message);
}

// The text, clip index and delay lists are not copied again: their pointers refer into the one
// shared record and keep it alive, so they stay valid after the BookData is gone. Only the clips
// need a list of their own, since names become loaded sounds.
PageDataNonVexel ToPage(const Book::PageData& page, const BookMedia& media) {
    PageDataNonVexel made;
    auto record = std::make_shared<const Book::PageData>(page);
    std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips;
    // A clip that cannot be loaded still takes its slot as an empty reference. Names a, b, c with
    // b missing give a, empty, c, so c keeps position 2 and still matches its entries in
    // ClipsIndex and AudioClipDelays.
    for (const auto& clip : record->Clips)
        clips.push_back(media.Clip(clip));
    made.Text = std::shared_ptr<const std::vector<std::string>>(record, &record->Text);
    made.Clips = std::make_shared<const std::vector<Engine::Ref<Engine::Sound::AudioClip>>>(std::move(clips));
    made.ClipsIndex = std::shared_ptr<const std::vector<int32_t>>(record, &record->ClipsIndex);
    made.AudioClipDelays = std::shared_ptr<const std::vector<int32_t>>(record, &record->AudioClipDelays);
    made.PageRecord = record;
    return made;
}

// The references are taken by value so that the coroutine holds them itself across its waits.
Tech::Flow::Routine LoadBookRoutine(Engine::Ref<Tech::Vexel::Scope> scope,
                                    Engine::Ref<CurriculumStorybook2> storybook,
                                    Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook2Book>>> result) {
    auto book = Engine::New<Storybook2Book>();
    auto assets = Engine::New<GameWorld::Learning::Assets::StorybookLoader>(scope.Get());
    auto load = assets->LoadAssets(storybook);
    Engine::Ref<Tech::Flow::Transient> thumbnail;
    // Declared outside the block below so that the icon loader lives until its future has been
    // waited for.
    Engine::Ref<GameWorld::Learning::Assets::IconLoader> icons;
    Engine::Ref<Tech::Flow::Future<Engine::Ref<GameWorld::Learning::Assets::IconAssets>>> icon;
    if (storybook->Thumbnail) {
        icons = Engine::New<GameWorld::Learning::Assets::IconLoader>(scope.Get());
        icon = icons->LoadAssets(storybook->Thumbnail);
    }
    // Both loads were started before this first wait, so they run together and the total wait is
    // that of the slower one.
    co_yield load;
    if (icon)
        co_yield icon;
    if (icon && icon->Available() && icon->Value())
        book->Thumbnail = icon->Value()->Sprite;
    book->IsMoversBook = storybook->Tags && storybook->Tags->Contains("movers");
    if (load->Available() && load->Value() && load->Value()->BookData) {
        // A parse error is caught here so that the future is still fulfilled; the book then
        // arrives with its thumbnail and tag but a null BookData, which callers must check for.
        try {
            auto data = Book::BookData::FromJson(load->Value()->BookData->Text());
            for (const auto& refused : data.Refused)
                Warn("the storybook " + storybook->ToString() + " names the unsafe file '" + refused +
                     "'; it is left out");
            book->BookData = std::make_shared<const Book::BookData>(std::move(data));
        } catch (const std::exception& error) {
            Warn("the storybook " + storybook->ToString() + " cannot be read: " + error.what());
        }
    } else {
        Warn("the storybook " + storybook->ToString() + " has no book asset");
    }
    // The future may have been deleted during the waits, in which case nobody is left to receive
    // the book.
    if (!result->IsDeleted())
        result->SetValue(book);
}

} // namespace

// An absent name, or one IsSafeRelativeName turns down, gives an empty picture without a log line;
// only a load that throws is logged.
Engine::Ref<Engine::Sprite> BookMedia::Picture(const std::optional<std::string>& name) const {
    if (!name || !Book::IsSafeRelativeName(*name))
        return {};
    try {
        return Engine::RenderAssets::LoadSprite(CurriculumAssetMapping::Address(*name));
    } catch (const std::exception& error) {
        Warn("the picture '" + *name + "' cannot be loaded: " + error.what());
        return {};
    }
}

// Loads before returning, so the caller waits for each clip. The scope is held by reference and
// handed to the load, so a BookMedia must not outlive it.
Engine::Ref<Engine::Sound::AudioClip> BookMedia::Clip(const std::optional<std::string>& name) const {
    if (!name || !Book::IsSafeRelativeName(*name))
        return {};
    try {
        return Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::Sound::AudioClip>(
            Tech::Vexel::Assets::AssetKey(CurriculumAssetMapping::Address(*name)), &_scope);
    } catch (const std::exception& error) {
        Warn("the clip '" + *name + "' cannot be loaded: " + error.what());
        return {};
    }
}

std::vector<Storybook2Data> Storybook2Book::CreateSpreads(const Book::BookData& book,
                                                          const BookMedia& media) {
    std::vector<Storybook2Data> spreads;
    for (const auto& stored : book.SpreadDatas) {
        Storybook2Data spread;
        // The stored spread is copied into shared ownership, so the result does not depend on the
        // lifetime of the BookData passed in.
        spread.SpreadData = std::make_shared<const Book::SpreadData>(stored);
        spread.SpreadSprite = media.Picture(stored.Sprite);
        spread.LeftPageSprite = media.Picture(stored.LeftPage.PageSprite);
        spread.RightPageSprite = media.Picture(stored.RightPage.PageSprite);
        spread.LeftPage = ToPage(stored.LeftPage, media);
        spread.RightPage = ToPage(stored.RightPage, media);
        spreads.push_back(std::move(spread));
    }
    return spreads;
}

// Lists are appended as they come: levels holding A, B and then B, C give A, B, B, C. Documents of
// other kinds and null courses or levels are skipped.
std::vector<Engine::Ref<CurriculumStorybook2>> Storybook2Book::GetAllBooks(
    const std::vector<Engine::Ref<Orvane::Curriculum::Data::ICurriculumDocument>>& collection) {
    using Orvane::Curriculum::Data::Objects::WorldProgressionData;
    std::vector<Engine::Ref<CurriculumStorybook2>> books;
    for (const auto& document : collection) {
        auto world = Engine::Cast<WorldProgressionData>(document);
        if (!world)
            continue;
        for (const auto& course : world->ProgressionCourses) {
            if (!course)
                continue;
            for (const auto& level : course->ProgressionLevels)
                if (level)
                    books.insert(books.end(), level->Storybook2Books.begin(), level->Storybook2Books.end());
        }
        // Reached only after a world progression was found, so later ones are not merged in.
        break;
    }
    return books;
}

Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook2Book>>>
Storybook2Book::LoadBook(Tech::Vexel::Scope& scope, Engine::Ref<CurriculumStorybook2> storybook) {
    auto result = scope.NewFuture<Engine::Ref<Storybook2Book>>();
    // The future is fulfilled before it is returned, so a caller can wait on it in the same way
    // and gets an empty book.
    if (!storybook) {
        Warn("no storybook was given to load");
        result->SetValue(Engine::New<Storybook2Book>());
        return result;
    }
    // The coroutine shares ownership of the scope, because its loaders use it after this call has
    // returned.
    Engine::Ref<Tech::Vexel::Scope> owner(&scope);
    scope.NewCoroutine([owner, storybook, result] { return LoadBookRoutine(owner, storybook, result); });
    return result;
}

} // namespace Client::Activities::Storybook2
