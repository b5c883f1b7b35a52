#pragma once

#include "learning/assets/CurriculumAssetLoaders.h"

#include "audio/FMODEvent.h"

#include <deque>
#include <functional>

namespace GameWorld::Learning::Assets {

/// One entry of a sounded-out spelling: a phoneme's or the word's clip, or a pause.
class AudioQueueItem {
public:
    enum class QueuedAudioType : int32_t { Phoneme = 0, Word = 1, Pause = 2 };

    /// A pause of this many seconds.
    explicit AudioQueueItem(float duration) : Type(QueuedAudioType::Pause), Duration(duration) {}
    /// A sound as long as its clip; `textIndex` names the piece of the word's text it belongs to.
    AudioQueueItem(QueuedAudioType type, Engine::Ref<Engine::Sound::AudioClip> clip, int32_t textIndex);

    QueuedAudioType Type;
    Engine::Ref<Engine::Sound::AudioClip> Clip;
    float Duration = 0;
    int32_t TextIndex = 0;
    Engine::Ref<Tech::FMOD::FMODEvent> FMODEvent;

    /// Makes the sound's event ahead of playing; a pause does nothing.
    Tech::Flow::Routine Preload(Engine::Ref<Tech::Vexel::Scope> scope);
    /// Plays the sound to its end, or waits out the pause. Where no sound system runs, a sound
    /// still takes its clip's length.
    Tech::Flow::Routine Play(Engine::Ref<Tech::Vexel::Scope> scope);
};

using AudioQueue = std::deque<AudioQueueItem>;

/// Sounds a word out: each phonic's sound, then the whole word, with set pauses, stressing the
/// first, the last or a middle sound when asked.
class PhonoSpellingQueueLoader {
public:
    enum class EmphasisType : int32_t {
        None = 0,
        InitialSound = 1,
        FinalSound = 2,
        MedialSound = 3,
        PhonospellBuilderPreview = 4
    };
    using Word = Engine::Ref<Objects::CurriculumWord>;
    using QueueFuture = Tech::Flow::Future<AudioQueue>;
    using Builder = std::function<Engine::Ref<QueueFuture>(const Word&, int32_t emphasisIndex)>;

    static constexpr float InterPhonemePauseTime = 1.0f;
    static constexpr float EmphasisPauseTime = 1.5f;
    static constexpr float InitialSoundEmphasisPauseTime = 2.8333f;
    static constexpr int32_t EmphasisRepeatCount = 3;

    /// The clips load into `scope`, which may be none.
    explicit PhonoSpellingQueueLoader(Tech::Vexel::Scope* scope);

    /// The queue for the emphasis the index asks for; the future belongs to nobody and arrives
    /// once every clip it needs has loaded.
    Engine::Ref<QueueFuture> LoadPhonicAudioQueue(const Word& word, int32_t emphasisIndex);
    static EmphasisType FindEmphasisType(const Objects::CurriculumWord& word, int32_t emphasisIndex);
    Builder GetPhonoSpellingAudioQueueFunc(EmphasisType emphasis);

    Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sound::AudioClip>>> GetAudioClip(const Word& word);
    Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sound::AudioClip>>>
    GetAudioClip(const Engine::Ref<Objects::CurriculumPhoneme>& phoneme);

    static void EnqueueClip(AudioQueue& queue, const Engine::Ref<Engine::Sound::AudioClip>& clip,
                            float pauseTime, AudioQueueItem::QueuedAudioType type, int32_t textIndex);
    static void EnqueueEmphasis(AudioQueue& queue, const Engine::Ref<Engine::Sound::AudioClip>& clip,
                                int32_t count, int32_t textIndex);

    Engine::Ref<QueueFuture> GetAudioQueueForPhonospellBuilderPreview(const Word& word,
                                                                      int32_t emphasisIndex);
    Engine::Ref<QueueFuture> GetAudioQueueForInitialSound(const Word& word, int32_t emphasisIndex);
    Engine::Ref<QueueFuture> GetAudioQueueForFinalSound(const Word& word, int32_t emphasisIndex);
    Engine::Ref<QueueFuture> GetAudioQueueForMedialSound(const Word& word, int32_t emphasisIndex);

private:
    using ClipFuture = Tech::Flow::Future<Engine::Ref<Engine::Sound::AudioClip>>;
    /// The phonemes of the word's phonics in order; a phonic without a phoneme is logged and
    /// left out.
    static std::vector<Engine::Ref<Objects::CurriculumPhoneme>> Phonemes(const Objects::CurriculumWord& word);
    /// Loads every clip side by side, then builds the queue from those that arrived.
    Engine::Ref<QueueFuture>
    Build(std::vector<Engine::Ref<ClipFuture>> clips,
          std::function<void(AudioQueue&, const std::vector<Engine::Ref<Engine::Sound::AudioClip>>&)> make);

    Engine::Ref<WordLoader> _wordLoader;
    Engine::Ref<PhonemeLoader> _phonemeLoader;
};

/// Playing and measuring queues.
class PhonoSpellingExtensions {
public:
    using PlayFunction = std::function<Tech::Flow::Routine(AudioQueueItem)>;
    /// The sum of the items' lengths in whole milliseconds, each cut before it is added.
    static int32_t GetTotalDuration(const AudioQueue& queue);
    /// Each item to its end, one after another.
    static Tech::Flow::Routine PlayAudioQueue(AudioQueue queue, Engine::Ref<Tech::Vexel::Scope> scope);
    /// Starts each sound with `play` and moves on at once; the pauses alone set the rhythm,
    /// after a first wait of `offsetMs`.
    static Tech::Flow::Routine PlayAudioQueue(AudioQueue queue, Engine::Ref<Tech::Vexel::Scope> scope,
                                              PlayFunction play, int32_t offsetMs);
};

} // namespace GameWorld::Learning::Assets
