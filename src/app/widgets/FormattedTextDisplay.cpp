/*
 * Prepares one line at a time for display: finds its target words, loads their bubbles and
 * recordings, places them over the laid-out text and reveals them as the typing advances.
 * SetupDialogue drops the previous line, loads the targets one after another, maps word positions
 * to records and then starts Reveal on the scope. Reveal calls PositionImages once and then
 * watches the text's visible character limit. The records are shared between the target list and
 * the index map, so both are emptied together.
 */
#include "app/widgets/FormattedTextDisplay.h"

#include "app/widgets/FormattedTextGeometry.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "framework/assets/Asset.h"
#include "framework/scene/Scope.h"

#include "engine/scene/Transform.h"

#include <limits>

namespace Client::UIs::FormattedText {

using Engine::Ref;
using Tech::Flow::Routine;
using M = FormattedTextMarkup;

// Leaves TargetImage and TargetSpeech null when the phrase is not in the line, and the other
// methods test for that. The parameters are taken by value because the coroutine still needs them
// after it has been suspended.
Routine TargetWordInfo::Initialise(Ref<Tech::Vexel::Scope> scope, std::vector<std::string> allWords,
                                   Ref<TargetWordImage> masterImage, FormattedTextLayout layout) {
    _scope = Engine::Weak<Tech::Vexel::Scope>(scope.Get());
    if (M::FindPhrase(allWords, Data.Word) < 0)
        co_return;
    // Without a loaded master the target keeps its picture key but gets no bubble, which is why
    // PositionImages reports HasPicture and HasBubble separately.
    if (Data.Picture && masterImage && masterImage->IsLoaded()) {
        TargetImage = Engine::Cast<TargetWordImage>(masterImage->CloneInstantiate());
        TargetImage->Initialise(*Data.Picture);
        if (auto* container = layout.DialogueImagesContainerGO.Get())
            TargetImage->SetParent(*container, false);
        // The record owns the image, so a strong reference in the image's own handler would form a
        // cycle; the weak one also covers a click after the record is gone.
        TargetImage->Clicked.Add(this, [weak = Engine::Weak<TargetWordInfo>(this)] {
            if (auto* self = weak.Get())
                self->PlayTargetSound();
        });
    }
    if (Data.Audio) {
        auto clip = Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(*Data.Audio, scope.Get());
        co_yield clip;
        // A recording that fails to load leaves TargetSpeech null, and PlayTargetSound then does
        // nothing.
        if (clip->Available())
            TargetSpeech = clip->Value();
    }
}

void TargetWordInfo::PlayTargetSound() {
    if (!TargetSpeech || (TargetImage && !TargetImage->IsShowing()))
        return;
    Tech::FMOD::FMODController::PlayOneShotIfRunning(_scope.Get(), TargetSpeech);
}

// Both references are nulled, so a second call has nothing left to delete.
void TargetWordInfo::Destroy() {
    if (TargetImage)
        TargetImage->Delete();
    TargetImage = nullptr;
    TargetSpeech = nullptr;
}

FormattedTextDisplay::FormattedTextDisplay(Tech::Vexel::Scope& scope)
    : _masterTargetWordImage(Engine::New<TargetWordImage>(scope)),
      _scope(Engine::Weak<Tech::Vexel::Scope>(&scope)) {}

// Grows a phrase word by word from the start index and returns the first target equal to it,
// ignoring case. The shortest match wins: with targets "big dog" and "big", the words "big dog"
// give "big", whatever the order of the list. Null when no phrase from here matches.
Ref<TargetWordInfo> FormattedTextDisplay::FindInfo(size_t start) const {
    std::string candidate;
    for (size_t i = start; i < _allWords.size(); ++i) {
        candidate += (i == start ? "" : " ") + M::Lower(_allWords[i]);
        for (const auto& info : _targetWordInfo)
            if (M::Lower(info->Data.Word) == candidate)
                return info;
    }
    return nullptr;
}

Routine FormattedTextDisplay::SetupDialogue(FormattedTextInput input) {
    CleanUpDialogue();
    // The words as the reader sees them, with any name put into the line, so that a name of
    // several words does not shift the targets after it.
    _allWords = M::SplitWords(M::StripMarkup(input.GLMFormattedText));
    // Keeps PositionImages from working on a half-filled index map while the loads below are
    // suspended.
    _hasFinishedLoading = false;
    Ref<Tech::Vexel::Scope> scope(_scope.Get());
    for (const FormattedWordData& data : input.TargetWordData) {
        auto info = Engine::New<TargetWordInfo>(data);
        // Waits for this target before the next one starts. A target absent from the line still
        // gets a record, only without bubble or recording.
        co_yield info->Initialise(scope, _allWords, _masterTargetWordImage, _layout);
        _targetWordInfo.push_back(info);
    }
    // A target that occurs more than once is entered under each index where it begins, all
    // pointing to the same record.
    for (size_t i = 0; i < _allWords.size(); ++i)
        if (auto info = FindInfo(i))
            _wordIndexToInfo[static_cast<int>(i)] = info;
    _hasFinishedLoading = true;
    // Without a scope no Reveal runs, so nothing is placed or revealed in step with the typing.
    // The strong self reference keeps the display alive for the coroutine.
    if (scope)
        scope->NewCoroutine([self = Ref<FormattedTextDisplay>(this), formatted = input.GLMFormattedText,
                             readable = M::StripMarkup(input.GLMFormattedText)] {
            return self->Reveal(formatted, readable);
        });
}

void FormattedTextDisplay::PositionImages() {
    auto* text = _layout.TextField.Get();
    if (text == nullptr || !_hasFinishedLoading)
        return;
    const auto& info = text->TextInfo();
    if (info.Words.empty())
        return;
    std::vector<FormattedTextGeometry::Entry> entries;
    std::vector<Ref<TargetWordInfo>> records;
    // The map iterates in ascending word order, which Plan relies on to count the pictures before
    // each entry.
    for (const auto& [k, record] : _wordIndexToInfo) {
        entries.push_back({k, static_cast<int>(M::SplitWords(record->Data.Word).size()),
                           record->Data.Picture.has_value(), record->Data.Audio.has_value(),
                           record->TargetImage != nullptr});
        // Kept parallel to entries: Plan returns one placement per entry, so index i means the
        // same target in all three lists.
        records.push_back(record);
    }
    auto plan = FormattedTextGeometry::Plan(entries, static_cast<int>(info.Words.size()));
    Engine::Transform& transform = text->GetTransform();
    for (size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].BoxStart >= 0) {
            records[i]->BoundingBoxes.clear();
            for (const auto& box :
                 FormattedTextGeometry::CreateBoundingBoxes(info, plan[i].BoxStart, plan[i].BoxEnd)) {
                // The geometry is in the text's local units. The corners are converted now and
                // stored, so they do not follow a text that moves later.
                auto world = [&transform](glm::vec2 p) { return transform.TransformPoint({p.x, p.y, 0}); };
                records[i]->BoundingBoxes.emplace_back(world(box.TopLeft), world(box.TopRight),
                                                       world(box.BottomLeft), world(box.BottomRight));
            }
        }
        // Plan sets BubbleWord only for entries whose bubble exists, so TargetImage is not null
        // here.
        if (plan[i].BubbleWord >= 0)
            records[i]->TargetImage->PositionImage(transform, info, plan[i].BubbleWord);
    }
}

Routine FormattedTextDisplay::Reveal(std::string formatted, std::string readable) {
    PositionImages();
    auto bubbleOf = [this](const std::string& word) -> Ref<TargetWordImage> {
        for (const auto& info : _targetWordInfo)
            if (info->Data.Word == word)
                return info->TargetImage;
        return nullptr;
    };
    auto reveals = FormattedTextGeometry::RevealPositions(
        formatted, readable, [&bubbleOf](const std::string& word) { return bubbleOf(word) != nullptr; });
    co_yield nullptr;
    size_t next = 0;
    while (true) {
        auto* text = _layout.TextField.Get();
        if (text == nullptr)
            co_return;
        int limit = text->MaxVisibleCharacters();
        // The largest int is taken to mean that the text is no longer limited. Bubbles still
        // hidden at that point are left to OnDialogueEnded.
        if (limit == std::numeric_limits<int>::max() || next >= reveals.size())
            co_return;
        // One bubble at most is shown per pass, so two that are due together appear on successive
        // passes.
        if (limit >= reveals[next].first) {
            if (auto bubble = bubbleOf(reveals[next].second))
                bubble->Show(true);
            ++next;
        }
        co_yield nullptr;
    }
}

void FormattedTextDisplay::OnDialogueEnded() {
    for (const auto& info : _targetWordInfo)
        if (info->TargetImage)
            info->TargetImage->Show(true);
}

// Destroy has to run before the list is cleared, because dropping a record does not itself delete
// its image.
void FormattedTextDisplay::CleanUpDialogue() {
    _wordIndexToInfo.clear();
    for (const auto& info : _targetWordInfo)
        info->Destroy();
    _targetWordInfo.clear();
}

bool FormattedTextDisplay::GetBoundingBoxForWord(const std::string& word, WorldRect& boundingBox) const {
    for (const auto& info : _targetWordInfo)
        if (info->Data.Word == word) {
            // Boxes exist only after PositionImages has run, and only for targets with a
            // recording, since Plan gives no box to the others.
            if (info->BoundingBoxes.empty())
                break;
            boundingBox = info->BoundingBoxes.front();
            return true;
        }
    boundingBox = WorldRect();
    return false;
}

} // namespace Client::UIs::FormattedText
