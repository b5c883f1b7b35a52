/*
 * Turns a parsed subtitle script into rich-text lines whose syllables go yellow in time with a
 * timeline. The constructor parses the script, PostInstantiate binds the text field, and the words
 * follow a timeline once Subscribe has been given one. Each Step then passes the timeline's time
 * in centiseconds to KaraokeLines, which moves its position through the script forward, never
 * back, and answers with the text to show.
 */
#include "activities/nurseryrhyme/KaraokeSubtitleUI.h"

#include "assets/Activities.h"
#include "layouts/PictureRevealRhymesAndMushrooms.h"

#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/UIText.h"

#include <cmath>

namespace Client::Activities::NurseryRhyme {

KaraokeLines::KaraokeLines(const Tech::ASS::AssDocument& document) {
    for (const auto& event : document.Events)
        _events.push_back({event.Start, event.End, Tech::ASS::AssDocument::CreateTextAndTimeList(event)});
}

int KaraokeLines::Centiseconds(double seconds) {
    // The default rounding mode rounds half to even.
    return static_cast<int>(std::nearbyint(static_cast<float>(seconds * CentisecondsFactor)));
}

int KaraokeLines::AudioStart(const Engine::TimelineAsset* timeline) {
    if (!timeline)
        return 0;
    // The first match decides: a root audio track with no clips gives 0, even if a later one has
    // clips.
    for (const auto& track : timeline->Tracks())
        if (track.type == "audio" && track.group.empty())
            return track.clips.empty() ? 0 : Centiseconds(track.clips.front().start);
    return 0;
}

std::optional<std::string> KaraokeLines::Step(int t, int startTime) {
    if (t < startTime)
        return std::nullopt;
    if (_eventIndex >= _events.size())
        return std::string();
    const auto& line = _events[_eventIndex];
    // Part ends count from the line's start. With startTime 100, Start 200 and ends 50 and 120,
    // the first part is the latest yellow one up to t = 350. At 351 the index moves on with no
    // text, and the next call shows the second part, up to 420.
    if (t <= line.End + startTime && _textIndex < line.Parts.size()) {
        if (t <= line.Start + startTime + line.Parts[_textIndex].B)
            return Text(_eventIndex, _textIndex);
        ++_textIndex;
        return std::nullopt;
    }
    // Reached past the line's end or after its last part. The next line is shown by a later call,
    // so after a jump in time the position catches up one move per call.
    _textIndex = 0;
    ++_eventIndex;
    return std::nullopt;
}

std::string KaraokeLines::Text(size_t event, size_t part) const {
    std::string text;
    if (event >= _events.size())
        return text;
    const auto& parts = _events[event].Parts;
    for (size_t i = 0; i < parts.size(); ++i)
        text += i <= part ? "<color=yellow>" + parts[i].A + "</color>" : parts[i].A;
    return text;
}

namespace {
std::shared_ptr<KaraokeLines> Parse(const std::string& argument, KaraokeSubtitleUI::AssArgType type) {
    auto document = type == KaraokeSubtitleUI::AssArgType::Content
                        ? Tech::ASS::AssDocument::Parse(argument)
                        : Tech::ASS::AssDocument::ParseFromFile(argument);
    return std::make_shared<KaraokeLines>(document);
}
} // namespace

KaraokeSubtitleUI::KaraokeSubtitleUI(Tech::Vexel::Scope& scope, const std::string& argument,
                                     AssArgType argumentType)
    : CloneableWrapper(scope), _lines(Parse(argument, argumentType)) {}
KaraokeSubtitleUI::KaraokeSubtitleUI(const KaraokeSubtitleUI& other) = default;
KaraokeSubtitleUI::~KaraokeSubtitleUI() = default;

std::optional<Tech::Vexel::Assets::AssetKey> KaraokeSubtitleUI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::NurseryRhyme_::UIs::KaraokeSubtitleUI::KaraokeSubtitleUI);
}

void KaraokeSubtitleUI::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    // Has to follow the making of _layout, since Show does nothing without a text field.
    ClearText();
}

void KaraokeSubtitleUI::Subscribe(Engine::PlayableDirector& timeline) {
    _timeline = Engine::Weak<Engine::PlayableDirector>(&timeline);
    _startTime = KaraokeLines::AudioStart(timeline.Asset().Get());
}

void KaraokeSubtitleUI::Step() {
    Physical::Step();
    auto* timeline = _timeline.Get();
    if (!timeline || timeline->IsDestroyed())
        return;
    // No value leaves the field as it is, while an empty string clears it.
    if (auto text = _lines->Step(KaraokeLines::Centiseconds(timeline->Time()), _startTime))
        Show(*text);
}

void KaraokeSubtitleUI::ClearText() { Show(std::string()); }

void KaraokeSubtitleUI::SetText(size_t eventIndex, size_t textIndex) {
    Show(_lines->Text(eventIndex, textIndex));
}

std::string KaraokeSubtitleUI::Text() const {
    auto* text = _layout ? _layout->TextGLM.Get() : nullptr;
    return text ? text->GetText() : std::string();
}

void KaraokeSubtitleUI::Show(const std::string& text) {
    auto* field = _layout ? _layout->TextGLM.Get() : nullptr;
    // Step can answer with the same text for many frames, so an unchanged text is not set again.
    if (field && field->GetText() != text)
        field->SetText(text);
}

} // namespace Client::Activities::NurseryRhyme
