#pragma once

#include "framework/scene/Physical.h"
#include "framework/text/AssDocument.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class PlayableDirector;
class TimelineAsset;
} // namespace Engine
namespace Client::Layouts::Activities::NurseryRhyme::UIs::KaraokeSubtitleUI {
class KaraokeSubtitleUILayout;
}

namespace Client::Activities::NurseryRhyme {

/// Where the karaoke stands in a subtitle script: the line being sung and the syllable of it
/// that has turned yellow last. It moves one step a frame, as the timeline's time passes.
class KaraokeLines {
public:
    static constexpr int CentisecondsFactor = 100;

    explicit KaraokeLines(const Tech::ASS::AssDocument& document);

    /// The text the line shows at time `t` (centiseconds of the timeline) after one step, with
    /// the audio starting at `startTime`: none when nothing changes, empty past the last line.
    std::optional<std::string> Step(int t, int startTime);
    /// The parts of line `event`, those up to `part` coloured yellow.
    std::string Text(size_t event, size_t part) const;

    size_t EventIndex() const noexcept { return _eventIndex; }
    size_t TextIndex() const noexcept { return _textIndex; }
    size_t EventCount() const noexcept { return _events.size(); }

    /// The start in centiseconds of the first audio track at the timeline's root, rounded half
    /// to even; 0 with no timeline or no audio track.
    static int AudioStart(const Engine::TimelineAsset* timeline);
    /// Seconds in whole centiseconds, rounded half to even.
    static int Centiseconds(double seconds);

private:
    struct Line {
        int Start = 0;
        int End = 0;
        std::vector<Tech::ASS::AssDocument::TextPart> Parts; ///< with cumulative end times
    };
    std::vector<Line> _events;
    size_t _eventIndex = 0;
    size_t _textIndex = 0;
};

/// The sung words above the rhyme: each line appears as its singing starts, and its syllables
/// turn yellow one after another as they are sung.
class KaraokeSubtitleUI : public Tech::Vexel::CloneableWrapper<KaraokeSubtitleUI, Tech::Vexel::Physical> {
public:
    enum class AssArgType { PathToFile = 0, Content = 1 };
    using Layout = Layouts::Activities::NurseryRhyme::UIs::KaraokeSubtitleUI::KaraokeSubtitleUILayout;

    /// Throws InvalidArgumentError for a script that does not parse.
    KaraokeSubtitleUI(Tech::Vexel::Scope& scope, const std::string& argument, AssArgType argumentType);
    KaraokeSubtitleUI(const KaraokeSubtitleUI& other);
    ~KaraokeSubtitleUI() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void Subscribe(Engine::PlayableDirector& timeline);
    void Step() override;
    void ClearText();
    void SetText(size_t eventIndex, size_t textIndex);
    /// What the line shows now.
    std::string Text() const;
    const KaraokeLines& Lines() const { return *_lines; }

protected:
    void PostInstantiate() override;

private:
    void Show(const std::string& text);

    std::shared_ptr<KaraokeLines> _lines;
    std::shared_ptr<Layout> _layout;
    Engine::Weak<Engine::PlayableDirector> _timeline;
    int _startTime = 0;
};

} // namespace Client::Activities::NurseryRhyme
