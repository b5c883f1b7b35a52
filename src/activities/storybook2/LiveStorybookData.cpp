/*
 * Builds a storybook from a JSON book file and the clips and pictures it names, either by remote
 * requests or from a local directory. Each entry point returns a future at once and starts a
 * coroutine in the given scope that fills it. Both routines parse the book first, then gather the
 * clips, and only then make the pages, because a page copies its clip references out of the
 * finished map. A book that cannot be had or read gives a null result, while a clip or picture
 * that fails leaves only a null in its own place. File names are appended directly to the base or
 * directory, so that string must already end in its separator.
 */
#include "activities/storybook2/LiveStorybookData.h"

#include "app/remote/RemoteAssetsLoader.h"
#include "engine/core/FileBytes.h"

#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "framework/general/Log.h"

#include "engine/render/Texture2D.h"
#include "engine/sound/Pcm.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <unordered_set>

namespace Client::Activities::Storybook2 {

namespace {

using Client::Remote::RemoteAssetsLoader;
using Tech::General::Log;

// The span only views the string's memory, so the string must stay alive and unchanged for as long
// as the span is used.
std::span<const uint8_t> BytesOf(const std::string& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

/// What a remote request for a picture or a clip brought; none when it failed or was stopped.
template <class T>
Engine::Ref<T> AssetOf(Tech::Flow::Transient& arrived) {
    // The cast is unchecked: T has to be the asset type the request was made for, Sprite for
    // LoadSprite and AudioClip for LoadAudioClip.
    auto& future = static_cast<Tech::Flow::Future<Client::Remote::RemoteAssetRequestOf<T>>&>(arrived);
    return future.Available() && future.Value().Success() ? future.Value().Asset : nullptr;
}

/// What the remote load gathers as its requests arrive, in whatever order they do.
struct Gathered {
    // The struct is held by a shared pointer that each arrival handler copies, so it lives as long
    // as the last handler that may still write to it.
    LiveStorybookData::ClipMap Clips;
    std::vector<Storybook2Data> Spreads;
    Engine::Ref<Engine::Sprite> Title;
};

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first yield.
Tech::Flow::Routine LoadRoutine(Engine::Ref<Tech::Vexel::Scope> scope, std::string base,
                                LiveStorybookData::Result result) {
    auto text = RemoteAssetsLoader::LoadText(scope.Get(), base + LiveStorybookData::BookFileName, {}, true);
    co_yield text;
    std::optional<std::string> json;
    if (text->Available() && text->Value().Success())
        json = text->Value().Asset;
    // No answer at all is being offline or a stalled network, which is no fault of the book.
    if (!json && (!text->Available() || text->Value().Response == 0)) {
        Log::Warning("#LiveStorybookData# The book at " + base + " cannot be had now (" +
                     (text->Available() ? text->Value().Error : std::string("no answer")) +
                     "); it is not shown");
        // The future may have been deleted while the routine was waiting, so every path checks
        // this before setting a value.
        if (!result->IsDeleted())
            result->SetValue(nullptr);
        co_return;
    }
    // A request that failed with a response code, such as 404, comes here with no text. ReadBook
    // then logs it as an error, unlike the warning for being offline.
    auto book = LiveStorybookData::ReadBook(json, base);
    if (!book) {
        if (!result->IsDeleted())
            result->SetValue(nullptr);
        co_return;
    }

    // Every clip at once, each name once however many lines read it.
    auto gathered = std::make_shared<Gathered>();
    auto clips = scope->NewBarrier();
    for (const auto& name : LiveStorybookData::GetAudioFileNamesFromBook(*book)) {
        // The entry exists as null before the request is made, so a clip that never arrives is
        // still in the map, as null.
        gathered->Clips[name] = nullptr;
        auto clip = RemoteAssetsLoader::LoadAudioClip(scope.Get(), base + name, true);
        // The handler runs when the request ends, whether or not it succeeded; AssetOf tells the
        // two apart, and a failure leaves the null entry as it is.
        clip->Deleted.Add([gathered, name](Tech::Flow::Transient& arrived) {
            if (auto asset = AssetOf<Engine::Sound::AudioClip>(arrived))
                gathered->Clips[name] = asset;
        });
        clips->Add(clip);
    }
    // A book without clips has added nothing to the barrier, so it is ended here and the yield
    // below has nothing to wait for.
    clips->DeleteIfEmpty();
    co_yield clips;

    // Then every picture at once; a spread joins the list when its picture has arrived, so the
    // list is put back in book order at the end.
    auto pictures = scope->NewBarrier();
    const auto& spreads = *book->Spreads;
    for (size_t j = 0; j < spreads.size(); ++j) {
        Storybook2Data spread;
        // The number comes from the place in the book, counted from 1, and is fixed before the
        // request starts. It is the only record of the order once pictures arrive out of turn.
        spread.PageNumber = static_cast<int32_t>(j) + 1;
        spread.LeftPage = LiveStorybookData::ToPage(spreads[j].LeftPage, gathered->Clips);
        spread.RightPage = LiveStorybookData::ToPage(spreads[j].RightPage, gathered->Clips);
        // A spread without a picture has nothing to wait for and joins the list at once, perhaps
        // ahead of earlier spreads.
        if (!spreads[j].Image) {
            gathered->Spreads.push_back(std::move(spread));
            continue;
        }
        auto picture = RemoteAssetsLoader::LoadSprite(scope.Get(), base + *spreads[j].Image, true);
        // The spread moves into the handler and from there into the list, which is why the lambda
        // is mutable. If the picture fails, the spread is still added, with a null sprite, so its
        // text and clips are kept.
        picture->Deleted.Add([gathered, spread = std::move(spread)](Tech::Flow::Transient& arrived) mutable {
            spread.SpreadSprite = AssetOf<Engine::Sprite>(arrived);
            gathered->Spreads.push_back(std::move(spread));
        });
        pictures->Add(picture);
    }
    if (book->TitleImage) {
        auto title = RemoteAssetsLoader::LoadSprite(scope.Get(), base + *book->TitleImage, true);
        title->Deleted.Add([gathered](Tech::Flow::Transient& arrived) {
            gathered->Title = AssetOf<Engine::Sprite>(arrived);
        });
        pictures->Add(title);
    }
    pictures->DeleteIfEmpty();
    co_yield pictures;

    auto loaded = Engine::New<LiveStorybookData>();
    loaded->Spreads = std::move(gathered->Spreads);
    // If the spreads arrived as 3, 1, 2, they become 1, 2, 3 here. The numbers are unique, so no
    // two spreads can tie.
    std::sort(loaded->Spreads.begin(), loaded->Spreads.end(),
              [](const Storybook2Data& a, const Storybook2Data& b) { return a.PageNumber < b.PageNumber; });
    loaded->TitleImage = gathered->Title;
    if (!result->IsDeleted())
        result->SetValue(loaded);
}

Tech::Flow::Routine LocalLoadRoutine(std::string directory, LiveStorybookData::Result result) {
    const std::string path = directory + LiveStorybookData::BookFileName;
    auto text = Engine::ReadFileBytes(path);
    if (!text)
        Log::Error("#LiveStorybookData# The book file cannot be read: " + path);
    // An unreadable file is passed on as no text, which ReadBook turns into the same empty answer
    // as a broken book.
    auto book = LiveStorybookData::ReadBook(text, directory);
    if (!book) {
        if (!result->IsDeleted())
            result->SetValue(nullptr);
        co_return;
    }
    // One file after another, a frame apart.
    LiveStorybookData::ClipMap clips;
    for (const auto& name : LiveStorybookData::GetAudioFileNamesFromBook(*book)) {
        auto bytes = Engine::ReadFileBytes(directory + name);
        std::shared_ptr<Engine::Sound::Pcm> pcm =
            bytes ? Engine::Sound::DecodeAudio(BytesOf(*bytes)) : nullptr;
        // A file that is missing and one that cannot be decoded end alike: a log line and a null
        // entry under the clip's name.
        if (!pcm)
            Log::Error("#LiveStorybookData# The clip cannot be read: " + directory + name);
        clips[name] = pcm ? Engine::New<Engine::Sound::AudioClip>(directory + name, std::move(pcm)) : nullptr;
        co_yield nullptr;
    }
    auto loaded = Engine::New<LiveStorybookData>();
    // Each picture is read on the spot, so the spreads are pushed in book order and need no
    // sorting. There is no yield in this loop, so all pictures load in one step.
    for (const auto& stored : *book->Spreads) {
        Storybook2Data spread;
        spread.LeftPage = LiveStorybookData::ToPage(stored.LeftPage, clips);
        spread.RightPage = LiveStorybookData::ToPage(stored.RightPage, clips);
        if (stored.Image)
            spread.SpreadSprite = LiveStorybookData::LoadLocalSprite(directory + *stored.Image);
        loaded->Spreads.push_back(std::move(spread));
    }
    if (book->TitleImage)
        loaded->TitleImage = LiveStorybookData::LoadLocalSprite(directory + *book->TitleImage);
    if (!result->IsDeleted())
        result->SetValue(loaded);
}

} // namespace

// Turns the text into a book, or logs the reason and returns none. A returned book is sure to have
// its spreads, which is why both routines dereference them without a check.
std::optional<QuickType::Book> LiveStorybookData::ReadBook(const std::optional<std::string>& text,
                                                           const std::string& base) {
    if (!text || text->empty()) {
        Log::Error("null or empty json string: " + base);
        return std::nullopt;
    }
    std::optional<QuickType::Book> book;
    try {
        book = QuickType::Book::FromJson(*text);
    } catch (const std::runtime_error& error) {
        Log::Error("#LiveStorybookData# The book at " + base + " cannot be read: " + error.what());
        return std::nullopt;
    }
    if (!book || !book->Spreads) {
        Log::Error("#LiveStorybookData# The book at " + base + " has no spreads");
        return std::nullopt;
    }
    // Refused names do not fail the book; each is only logged, and the rest of the book is still
    // used.
    for (const auto& refused : book->Refused)
        Log::Error("#LiveStorybookData# The book at " + base + " names the file '" + refused +
                   "', which is not a plain name inside its folder; it is left out");
    return book;
}

// Names come out in the order they are first met, so clips a, b, a give a, b. The set spots
// repeats, while the vector keeps the order.
std::vector<std::string> LiveStorybookData::GetAudioFileNamesFromBook(const QuickType::Book& book) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    if (!book.Spreads)
        return names;
    for (const auto& spread : *book.Spreads)
        for (const auto* page : spread.Pages()) {
            // Each entry points to an optional page, so the first test is for a page that is
            // absent, not for a null pointer.
            if (!*page || !(*page)->Sentences)
                continue;
            for (const auto& sentence : *(*page)->Sentences)
                if (sentence.AudioClips)
                    for (const auto& clip : *sentence.AudioClips)
                        if (seen.insert(clip).second)
                            names.push_back(clip);
        }
    return names;
}

// Flattens a page into parallel lists. Text has one entry per sentence, while clips, indices and
// delays have one per clip, with the index naming its sentence. If sentence 0 has clips a and b,
// sentence 1 none and sentence 2 clip c, the clips are a, b, c and the indices 0, 0, 2.
PageDataNonVexel LiveStorybookData::ToPage(const std::optional<QuickType::Page>& page, const ClipMap& clips) {
    std::vector<std::string> text;
    std::vector<Engine::Ref<Engine::Sound::AudioClip>> pageClips;
    std::vector<int32_t> index;
    std::vector<int32_t> delays;
    if (page && page->Sentences) {
        for (size_t i = 0; i < page->Sentences->size(); ++i) {
            const auto& sentence = (*page->Sentences)[i];
            // A sentence without text still takes an empty entry; leaving it out would shift the
            // later sentences away from their clip indices.
            text.push_back(sentence.Text.value_or(std::string()));
            if (!sentence.AudioClips)
                continue;
            for (const auto& name : *sentence.AudioClips) {
                auto found = clips.find(name);
                // An unknown name gives a null clip instead of being skipped, so the three clip
                // lists stay equal in length.
                pageClips.push_back(found == clips.end() ? nullptr : found->second);
                index.push_back(static_cast<int32_t>(i));
                delays.push_back(ClipDelayMs);
            }
        }
    }
    // An absent page, or one without sentences, ends here with four empty lists, never null
    // pointers.
    PageDataNonVexel made;
    made.Text = std::make_shared<const std::vector<std::string>>(std::move(text));
    made.Clips =
        std::make_shared<const std::vector<Engine::Ref<Engine::Sound::AudioClip>>>(std::move(pageClips));
    made.ClipsIndex = std::make_shared<const std::vector<int32_t>>(std::move(index));
    made.AudioClipDelays = std::make_shared<const std::vector<int32_t>>(std::move(delays));
    return made;
}

Engine::Ref<Engine::Sprite> LiveStorybookData::LoadLocalSprite(const std::string& path) {
    auto bytes = Engine::ReadFileBytes(path);
    if (!bytes) {
        Log::Error("#LiveStorybookData# The picture cannot be read: " + path);
        return nullptr;
    }
    // A failure to decode the image or make the sprite is caught here and becomes null, so one bad
    // picture does not end the loading of the book.
    try {
        auto texture = Engine::Texture2D::FromImageBytes(BytesOf(*bytes), path);
        return Engine::Sprite::Create(Engine::Ref<Engine::Texture>(texture.Get()),
                                      Engine::Rect(0, 0, float(texture->Width()), float(texture->Height())),
                                      {0.0f, 0.0f}, 100.0f);
    } catch (const std::exception& error) {
        Log::Error("#LiveStorybookData# The picture cannot be read: " + path + ": " + error.what());
        return nullptr;
    }
}

LiveStorybookData::Result LiveStorybookData::Load(Tech::Vexel::Scope& scope, std::string url) {
    auto result = scope.NewFuture<Engine::Ref<LiveStorybookData>>();
    // The loading belongs to the scope, which owns what it downloads: when the scope goes, the
    // loading stops with it instead of writing to what has gone.
    Engine::Ref<Tech::Vexel::Scope> owner(&scope);
    // The lambda hands its captures to LoadRoutine by value, so the coroutine has its own copies
    // and does not depend on the lambda staying alive.
    scope.NewCoroutine([owner, url = std::move(url), result] { return LoadRoutine(owner, url, result); });
    return result;
}

LiveStorybookData::Result LiveStorybookData::LocalLoad(Tech::Vexel::Scope& scope, std::string directory) {
    auto result = scope.NewFuture<Engine::Ref<LiveStorybookData>>();
    // The routine is not given the scope, since it reads files directly and makes no requests that
    // need an owner; the scope only runs the coroutine.
    scope.NewCoroutine(
        [directory = std::move(directory), result] { return LocalLoadRoutine(directory, result); });
    return result;
}

} // namespace Client::Activities::Storybook2
