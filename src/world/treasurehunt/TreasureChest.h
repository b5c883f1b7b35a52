#pragma once

#include "world/actors/Interactable.h"

#include <memory>
#include <vector>

namespace Client {
struct Animation;
}

namespace Client::Layouts::TreasureHunt::Chest {
class ChestLayout;
}

namespace Client::TreasureHunt {

class Letter;
class TreasureHunt;

/// The hunt's chest. The first tap lays the word out above it, each letter with its padlock,
/// and says the word; later taps bring the letters the child carries; once the word is whole
/// it opens.
class TreasureChest : public Physicals::Interactable {
public:
    static constexpr float SpaceBetweenLetters = 0.5f;
    static constexpr int32_t MillisecondsBetweenLetterReveal = 300;
    static constexpr int32_t MillisecondsDelayBeforeWordAudio = 2000;

    TreasureChest(TreasureHunt& hunt, std::string mouldKey);
    ~TreasureChest() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    float InteractRange() const override { return 1.2f; }
    void Interact(Physicals::Actor& actor) override;

    bool IsShowingWord() const noexcept { return _showingWord; }
    bool IsOpen() const noexcept { return _isOpen; }
    const std::vector<Engine::Ref<Letter>>& GuideLetters() const noexcept { return _guideLetters; }
    /// Lays the word out; at the end the hunt scatters its key letters.
    Tech::Flow::Routine ShowGuideWord(bool animate, bool playWordAudio);
    /// The letter at `index` of the word is in: it fades up, unlocks and sparkles.
    void RevealChar(int index);
    Tech::Flow::Routine Open();
    /// The whole word, unlocked, over the open chest.
    void ShowCompleteGuideWord();
    void Bounce();
    /// Plays one of the chest's animator states.
    void Play(const Client::Animation& state);

protected:
    void PostInstantiate() override;

private:
    void MakeGuideLetters();
    void PlaceGuideLetter(size_t index, bool animate, bool fadeUp);

    std::string _mouldKey;
    std::unique_ptr<Layouts::TreasureHunt::Chest::ChestLayout> _layout;
    Engine::Weak<TreasureHunt> _hunt;
    std::vector<Engine::Ref<Letter>> _guideLetters;
    bool _showingWord = false;
    bool _isOpen = false;
};

} // namespace Client::TreasureHunt
