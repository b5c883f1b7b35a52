/*
 * Turns a word into a queue of timed sounds and pauses that spells it out, and plays such queues.
 * The emphasis index picks one of four queue builders, each of which requests the phoneme and word
 * clips it needs and hands them to Build, which waits for them all and then lets the builder's
 * lambda lay out the queue. Clips reach that lambda by position, so the order in which a builder
 * requests them must match the indices its lambda reads. Clips that fail to load arrive as empty
 * slots and drop out of the queue instead of failing it.
 */
#include "learning/assets/PhonoSpellingQueueLoader.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "engine/core/Format.h"

namespace GameWorld::Learning::Assets {

namespace {

using Clip = Engine::Ref<Engine::Sound::AudioClip>;
using Type = AudioQueueItem::QueuedAudioType;
constexpr const char* Tag = "#Phonics#[Phonics] ";

} // namespace

// Duration is read from the member Clip, not from the parameter, which has been moved from by
// then. This works because Clip is declared before Duration in the class, so keep that order. An
// item without a clip lasts 0.
AudioQueueItem::AudioQueueItem(QueuedAudioType type, Engine::Ref<Engine::Sound::AudioClip> clip,
                               int32_t textIndex)
    : Type(type), Clip(std::move(clip)), Duration(Clip ? Clip->Length() : 0), TextIndex(textIndex) {}

// Stores the loaded event in this very item, so run it on the item that will be played or copied
// from. If loading fails, FMODEvent stays empty and Play falls back to a one-shot of the clip.
Tech::Flow::Routine AudioQueueItem::Preload(Engine::Ref<Tech::Vexel::Scope> scope) {
    if (Type == QueuedAudioType::Pause || !Clip || !Tech::FMOD::FMODController::Instance())
        co_return;
    auto load = Tech::FMOD::FMODEvent::LoadProgrammerSound(scope.Get(), Clip, nullptr, false);
    co_yield load;
    if (load->Available())
        FMODEvent = load->Value();
}

// Tries the preloaded event first, then a one-shot of the clip, and last a plain wait of the
// clip's length, so a queue keeps its timing without a sound controller. The routine works on this
// item, which must stay alive until it ends.
Tech::Flow::Routine AudioQueueItem::Play(Engine::Ref<Tech::Vexel::Scope> scope) {
    if (Type == QueuedAudioType::Pause) {
        co_yield Duration;
        co_return;
    }
    if (FMODEvent) {
        FMODEvent->Play();
        // Polls the event and yields between checks, so the routine ends when the sound really
        // stops and not after its nominal Duration.
        while (FMODEvent->IsPlaying())
            co_yield nullptr;
    } else if (Clip && Tech::FMOD::FMODController::Instance()) {
        co_yield Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(scope.Get(), Clip);
    } else {
        co_yield Duration;
    }
}

PhonoSpellingQueueLoader::PhonoSpellingQueueLoader(Tech::Vexel::Scope* scope)
    : _wordLoader(Engine::New<WordLoader>(scope)), _phonemeLoader(Engine::New<PhonemeLoader>(scope)) {}

// Sorts an index by its place among the word's phonics. With four phonics, 0 is the initial sound,
// 1 and 2 are medial and 3 is final, while 4 or -2 is logged and treated as no emphasis.
PhonoSpellingQueueLoader::EmphasisType
PhonoSpellingQueueLoader::FindEmphasisType(const Objects::CurriculumWord& word, int32_t emphasisIndex) {
    const int32_t count = word.Phonics() ? static_cast<int32_t>(word.Phonics()->size()) : 0;
    // Must stay ahead of the final-sound test: for a word without phonics count - 1 is also -1,
    // and "no emphasis" would be taken for the final sound.
    if (emphasisIndex == -1)
        return EmphasisType::None;
    // Comes before the final-sound test, so the only sound of a one-phonic word counts as initial.
    if (emphasisIndex == 0)
        return EmphasisType::InitialSound;
    if (emphasisIndex == count - 1)
        return EmphasisType::FinalSound;
    if (emphasisIndex > 0 && emphasisIndex < count - 1)
        return EmphasisType::MedialSound;
    Tech::General::Log::Error(std::string(Tag) + "Unrecognised emphasis index of " +
                              std::to_string(emphasisIndex) + ". Defaulting to no emphasis");
    return EmphasisType::None;
}

// The returned function holds a bare pointer to this loader and may be called only while the
// loader lives. No emphasis and the builder preview share one layout.
PhonoSpellingQueueLoader::Builder
PhonoSpellingQueueLoader::GetPhonoSpellingAudioQueueFunc(EmphasisType emphasis) {
    switch (emphasis) {
    case EmphasisType::None:
    case EmphasisType::PhonospellBuilderPreview:
        return [this](const Word& w, int32_t i) { return GetAudioQueueForPhonospellBuilderPreview(w, i); };
    case EmphasisType::InitialSound:
        return [this](const Word& w, int32_t i) { return GetAudioQueueForInitialSound(w, i); };
    case EmphasisType::FinalSound:
        return [this](const Word& w, int32_t i) { return GetAudioQueueForFinalSound(w, i); };
    case EmphasisType::MedialSound:
        return [this](const Word& w, int32_t i) { return GetAudioQueueForMedialSound(w, i); };
    }
    // Reached only by a number cast to EmphasisType that matches no enumerator, as the switch
    // covers all the named ones.
    throw Core::ArgumentOutOfRangeError(
        "Specified argument was out of the range of valid values. (Parameter 'emphasis')");
}

Engine::Ref<PhonoSpellingQueueLoader::QueueFuture>
PhonoSpellingQueueLoader::LoadPhonicAudioQueue(const Word& word, int32_t emphasisIndex) {
    // The word is dereferenced to classify the index, so it must not be null. The same index then
    // goes on to the builder, where the medial layout uses it to pick the sound to repeat.
    return GetPhonoSpellingAudioQueueFunc(FindEmphasisType(*word, emphasisIndex))(word, emphasisIndex);
}

namespace {
/// The clip of loaded assets, or a deleted future when they did not load or have none.
template <class AssetsFuture>
Engine::Ref<Tech::Flow::Future<Clip>> AudioClipOf(AssetsFuture assets) {
    auto result = Engine::New<Tech::Flow::Future<Clip>>();
    // Deleted serves as the signal for success and failure alike, so the handler asks Available to
    // tell them apart.
    assets->Deleted.Add([assets, result](Tech::Flow::Transient&) {
        // The receiver may have dropped the result while the assets were loading, and then there
        // is nothing left to deliver to.
        if (result->IsDeleted())
            return;
        if (assets->Available() && assets->Value()->AudioClip)
            result->SetValue(assets->Value()->AudioClip);
        else
            result->Delete();
    });
    return result;
}
} // namespace

Engine::Ref<Tech::Flow::Future<Clip>> PhonoSpellingQueueLoader::GetAudioClip(const Word& word) {
    return AudioClipOf(_wordLoader->LoadAssets(word));
}

Engine::Ref<Tech::Flow::Future<Clip>>
PhonoSpellingQueueLoader::GetAudioClip(const Engine::Ref<Objects::CurriculumPhoneme>& phoneme) {
    return AudioClipOf(_phonemeLoader->LoadAssets(phoneme));
}

// Appends the sound and, for a positive pauseTime, a separate pause item after it. A pauseTime of
// 0 adds the sound alone, which the layouts use for a closing word.
void PhonoSpellingQueueLoader::EnqueueClip(AudioQueue& queue, const Clip& clip, float pauseTime, Type type,
                                           int32_t textIndex) {
    if (!clip) {
        // A sound without a recording is left out, and its pause with it.
        Tech::General::Log::Warning(std::string(Tag) + "A sound of the queue has no clip and is left out");
        return;
    }
    queue.emplace_back(type, clip, textIndex);
    if (pauseTime > 0)
        queue.emplace_back(pauseTime);
}

// Each repetition brings its own pause, the last one included: a count of 3 adds six items, sound
// and pause in turn. An empty clip adds nothing and is logged once per repetition.
void PhonoSpellingQueueLoader::EnqueueEmphasis(AudioQueue& queue, const Clip& clip, int32_t count,
                                               int32_t textIndex) {
    for (int32_t i = 0; i < count; ++i)
        EnqueueClip(queue, clip, InterPhonemePauseTime, Type::Phoneme, textIndex);
}

std::vector<Engine::Ref<Objects::CurriculumPhoneme>>
PhonoSpellingQueueLoader::Phonemes(const Objects::CurriculumWord& word) {
    std::vector<Engine::Ref<Objects::CurriculumPhoneme>> phonemes;
    // A word without phonics gives an empty list, on which the initial and final layouts fall back
    // to the preview layout.
    if (!word.Phonics())
        return phonemes;
    for (const auto& phonic : *word.Phonics()) {
        if (phonic && phonic->Phoneme)
            phonemes.push_back(phonic->Phoneme);
        else
            Tech::General::Log::Warning(std::string(Tag) + "A phonic of " + word.ElementName() +
                                        " names no phoneme and is left out");
    }
    return phonemes;
}

Engine::Ref<PhonoSpellingQueueLoader::QueueFuture>
PhonoSpellingQueueLoader::Build(std::vector<Engine::Ref<ClipFuture>> clips,
                                std::function<void(AudioQueue&, const std::vector<Clip>&)> make) {
    auto result = Engine::New<QueueFuture>("PhonicAudioQueue");
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("PhonicAudioClips"));
    // One slot per clip, sized up front, keeps the request order whichever clip finishes first.
    // The vector is shared because the handlers run after this method has returned.
    auto loaded = std::make_shared<std::vector<Clip>>(clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        auto clip = clips[i];
        // Attached before the clip joins the barrier, because make reads the slots once the
        // barrier ends. A clip that failed leaves its slot null, which EnqueueClip later skips.
        clip->Deleted.Add([clip, loaded, i](Tech::Flow::Transient&) {
            if (clip->Available())
                (*loaded)[i] = clip->Value();
        });
        barrier->Add(Engine::Ref<Tech::Flow::Transient>(clip));
    }
    barrier->Deleted.Add([result, loaded, make](Tech::Flow::Transient&) {
        if (result->IsDeleted())
            return;
        AudioQueue queue;
        make(queue, *loaded);
        result->SetValue(std::move(queue));
    });
    // Ends the barrier at once if it has nothing to wait for, so the result still arrives. It
    // comes after the handler above is attached, as that handler is what delivers the queue.
    barrier->DeleteIfEmpty();
    return result;
}

Engine::Ref<PhonoSpellingQueueLoader::QueueFuture>
PhonoSpellingQueueLoader::GetAudioQueueForPhonospellBuilderPreview(const Word& word, int32_t) {
    auto phonemes = Phonemes(*word);
    std::vector<Engine::Ref<ClipFuture>> clips;
    for (const auto& phoneme : phonemes)
        clips.push_back(GetAudioClip(phoneme));
    // The word's clip is requested last and so lands in slot n, right after the phonemes in slots
    // 0 to n - 1.
    clips.push_back(GetAudioClip(word));
    const auto n = static_cast<int32_t>(phonemes.size());
    // Captures only n and calls static helpers, so the layout can run even after the loader is
    // gone.
    return Build(std::move(clips), [n](AudioQueue& queue, const std::vector<Clip>& loaded) {
        // Spells the word twice with one longer pause between. Three phonemes give seven items a
        // pass (three sounds, three pauses, the word), or 15 with the pause in the middle.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1)
                queue.emplace_back(EmphasisPauseTime);
            for (int32_t k = 0; k < n; ++k)
                EnqueueClip(queue, loaded[k], InterPhonemePauseTime, Type::Phoneme, k);
            EnqueueClip(queue, loaded[n], 0, Type::Word, n);
        }
    });
}

Engine::Ref<PhonoSpellingQueueLoader::QueueFuture>
PhonoSpellingQueueLoader::GetAudioQueueForInitialSound(const Word& word, int32_t emphasisIndex) {
    auto phonemes = Phonemes(*word);
    if (phonemes.empty())
        return GetAudioQueueForPhonospellBuilderPreview(word, emphasisIndex);
    // Slot 0 is the first phoneme and slot 1 the word, the indices the lambda reads.
    return Build({GetAudioClip(phonemes.front()), GetAudioClip(word)},
                 [](AudioQueue& queue, const std::vector<Clip>& loaded) {
                     for (int pass = 0; pass < 2; ++pass) {
                         if (pass == 1)
                             queue.emplace_back(InitialSoundEmphasisPauseTime);
                         // The text has two pieces here, the stressed sound as 0 and the word as
                         // 1, instead of one piece per phoneme.
                         EnqueueEmphasis(queue, loaded[0], EmphasisRepeatCount, 0);
                         EnqueueClip(queue, loaded[1], 0, Type::Word, 1);
                     }
                 });
}

Engine::Ref<PhonoSpellingQueueLoader::QueueFuture>
PhonoSpellingQueueLoader::GetAudioQueueForFinalSound(const Word& word, int32_t emphasisIndex) {
    auto phonemes = Phonemes(*word);
    if (phonemes.empty())
        return GetAudioQueueForPhonospellBuilderPreview(word, emphasisIndex);
    return Build({GetAudioClip(phonemes.back()), GetAudioClip(word)},
                 [](AudioQueue& queue, const std::vector<Clip>& loaded) {
                     for (int pass = 0; pass < 2; ++pass) {
                         // The word comes first in this layout, so it takes text index 0 and the
                         // final sound 1, the reverse of the initial-sound layout.
                         EnqueueClip(queue, loaded[1], EmphasisPauseTime, Type::Word, 0);
                         EnqueueEmphasis(queue, loaded[0], EmphasisRepeatCount, 1);
                         // The last repetition already ends with a pause of 1 second, so this one
                         // makes the gap between the passes 2 seconds. The second pass gets no
                         // extra pause.
                         if (pass == 0)
                             queue.emplace_back(InterPhonemePauseTime);
                     }
                 });
}

Engine::Ref<PhonoSpellingQueueLoader::QueueFuture>
PhonoSpellingQueueLoader::GetAudioQueueForMedialSound(const Word& word, int32_t emphasisIndex) {
    auto phonemes = Phonemes(*word);
    std::vector<Engine::Ref<ClipFuture>> clips;
    for (const auto& phoneme : phonemes)
        clips.push_back(GetAudioClip(phoneme));
    clips.push_back(GetAudioClip(word));
    const auto n = static_cast<int32_t>(phonemes.size());
    return Build(std::move(clips), [n, emphasisIndex](AudioQueue& queue, const std::vector<Clip>& loaded) {
        // The first round sounds each phoneme once, and the second repeats the stressed one. With
        // three phonemes and emphasisIndex 1, the rounds hold 8 and 11 items. Without phonemes,
        // only the word, a pause and the word again remain.
        for (int32_t k = 0; k < n; ++k)
            EnqueueClip(queue, loaded[k], InterPhonemePauseTime, Type::Phoneme, k);
        EnqueueClip(queue, loaded[n], EmphasisPauseTime, Type::Word, n);
        for (int32_t k = 0; k < n; ++k)
            EnqueueEmphasis(queue, loaded[k], k == emphasisIndex ? EmphasisRepeatCount : 1, k);
        EnqueueClip(queue, loaded[n], 0, Type::Word, n);
    });
}

// Measures playing one item after another. With a 0.5 second phoneme and a 0.75 second word, the
// initial-sound queue gives 2 * (3 * 1500 + 750) + 2833 = 13333. Overlapping playback can end
// sooner.
int32_t PhonoSpellingExtensions::GetTotalDuration(const AudioQueue& queue) {
    int32_t total = 0;
    for (const auto& item : queue)
        total += static_cast<int32_t>(item.Duration * 1000);
    return total;
}

Tech::Flow::Routine PhonoSpellingExtensions::PlayAudioQueue(AudioQueue queue,
                                                            Engine::Ref<Tech::Vexel::Scope> scope) {
    while (!queue.empty()) {
        // Copied out because pop_front destroys the front element. The copy lives in this
        // routine's frame and so outlasts the Play routine that works on it.
        AudioQueueItem item = queue.front();
        queue.pop_front();
        co_yield item.Play(scope);
    }
}

// Sounds that have no pause between them start together, and the routine can end while the last
// ones are still playing.
Tech::Flow::Routine PhonoSpellingExtensions::PlayAudioQueue(AudioQueue queue,
                                                            Engine::Ref<Tech::Vexel::Scope> scope,
                                                            PlayFunction play, int32_t offsetMs) {
    // This wait is an integer in milliseconds, whereas the pauses below are floats in seconds.
    if (offsetMs > 0)
        co_yield offsetMs;
    while (!queue.empty()) {
        AudioQueueItem item = queue.front();
        queue.pop_front();
        if (item.Type == AudioQueueItem::QueuedAudioType::Pause) {
            co_yield item.Duration;
            continue;
        }
        // Captures play and the item by value, because the loop moves on to the next item while
        // the started coroutine may still need them.
        auto start = [play, item] { return play(item); };
        if (scope)
            scope->NewCoroutine(start);
        else
            Engine::New<Tech::Flow::Coroutine>(start);
    }
}

} // namespace GameWorld::Learning::Assets
