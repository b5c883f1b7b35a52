#pragma once

#include "activities/storybook2/Storybook2Book.h"

#include "curriculum/storybook/BookData.h"

#include "framework/flow/Future.h"
#include "framework/scene/Scope.h"

#include "engine/render/Sprite.h"
#include "engine/sound/AudioClip.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Client::Activities::Storybook2 {

/// A spread storybook from a folder of its own: "BookData.json" beside the clips and pictures it
/// names, read from the content network (`Load`) or from a folder of the device (`LocalLoad`).
/// Every name is joined to the folder's address as it stands, so the address ends with "/";
/// names that would leave the folder are refused when the JSON is read.
class LiveStorybookData : public Engine::Object {
public:
    using Result = Engine::Ref<Tech::Flow::Future<Engine::Ref<LiveStorybookData>>>;
    using ClipMap = std::map<std::string, Engine::Ref<Engine::Sound::AudioClip>>;

    static constexpr const char* BookFileName = "BookData.json";

    /// The spreads in reading order, numbered from 1 when they came from the network.
    std::vector<Storybook2Data> Spreads;
    /// None when the title picture did not load.
    Engine::Ref<Engine::Sprite> TitleImage;

    /// Starts reading the book at `url` through the device's cache of remote files and returns
    /// at once. The future arrives with none, after a log line, when no book could be read;
    /// a clip or picture that does not load is left out of the book it arrives with.
    static Result Load(Tech::Vexel::Scope& scope, std::string url);
    /// The same from a folder of the device.
    static Result LocalLoad(Tech::Vexel::Scope& scope, std::string directory);

    static std::string GetBookDataFileName() { return BookFileName; }
    /// The clip names of the book in reading order (spread by spread, the left page first), each
    /// once, where it is first used.
    static std::vector<std::string> GetAudioFileNamesFromBook(const QuickType::Book& book);
    /// The picture in the file as a sprite over all of it, its pivot at the lower left corner;
    /// none, after a log line, when the file cannot be read or is no picture.
    static Engine::Ref<Engine::Sprite> LoadLocalSprite(const std::string& path);
    /// A page of the book as it is read: one line per sentence, and for each clip the sentence
    /// reads, its clip (none when it did not load), its line and a pause of 200 ms before it.
    static PageDataNonVexel ToPage(const std::optional<QuickType::Page>& page, const ClipMap& clips);
    /// The book's text read as a book; none, after a log line naming `base`, when it is empty or
    /// not a book. Refused file names are logged.
    static std::optional<QuickType::Book> ReadBook(const std::optional<std::string>& text,
                                                   const std::string& base);

    /// The pause before each clip of a downloaded book, in milliseconds.
    static constexpr int32_t ClipDelayMs = 200;
};

} // namespace Client::Activities::Storybook2
