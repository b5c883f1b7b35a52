#pragma once

#include "world/areas/TreasureHuntAreaData.h"
#include "world/treasurehunt/TreasureHuntData.h"

#include "framework/scene/Scope.h"

#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {
class Sprite;
}

namespace Client::TreasureHunt {

class Letter;
class TreasureChest;

/// One key letter of the hunt, lying at its place until the child picks it up.
class HuntLetter : public Engine::Object {
public:
    char32_t Character = 0;
    glm::vec3 Position{0.0f};
    /// Lying in the area, not yet picked up.
    bool Collectable = true;
    /// Picked up by the child.
    bool Collected = false;
    /// The letter in the scene, while the hunt's objects stand.
    Engine::Weak<Letter> View;
};

/// The day's hunt while the child is in its area: the chest with the word's padlocked letters,
/// the key letters scattered over the area's letter places, the letters brought to the chest
/// and the coins once the word is complete. Its scene objects stand from the frame after it is
/// made until it is deleted.
class TreasureHunt : public Tech::Vexel::Scope {
public:
    static constexpr int32_t CoinsToReward = 10;

    TreasureHunt(Engine::Ref<AreaData::ITreasureHuntAreaData> area, Engine::Ref<TreasureHuntData> data);

    bool CanHunt = false;
    Engine::Event<> HuntAbandoned;
    Engine::Event<> HuntCompleted;

    /// Abandons the hunt when the area lacks chest places or enough letter places.
    void CheckRequirements();
    /// The word has been shown: its missing letters are scattered. Without the chest's own
    /// showing (the developer menu), the chest lays the word out at once.
    void ShowGuideWord();
    /// The child picked a letter up.
    void CollectedLetter(const Engine::Ref<HuntLetter>& letter);
    /// Brings every picked-up letter to the chest, the last picked up first; the word complete,
    /// the chest opens and pays the coins. A submission during another does nothing.
    void SubmitLetters();
    /// Picks the letter up and submits it at once (developer menu).
    void CollectAndSubmit(const Engine::Ref<HuntLetter>& letter);

    /// The place of the chest, from the data's chest location.
    Engine::Ref<EditorWorldData::RuntimeObject> ChestLocation() const;
    /// The first padlock of the character that is still locked, or -1.
    int GetIndexOfUncollectedChar(char32_t character) const;
    bool IsRevealed(int index) const { return _revealed.at(index); }
    bool CanSubmit() const { return _canSubmit; }
    bool IsOpen() const { return _isOpen; }
    const std::u32string& Word() const noexcept { return _word; }
    const std::vector<Engine::Ref<HuntLetter>>& CollectableLetters() const { return _collectable; }
    const std::vector<Engine::Ref<HuntLetter>>& UnsubmittedLetters() const { return _unsubmittedLetters; }
    int32_t SubmittedChars() const { return _submittedChars; }
    /// The chest in the scene; null before the hunt's objects stand.
    TreasureChest* Chest() const;
    const TreasureHuntData& Data() const noexcept { return *_data; }
    /// Says the day's word in the hunt's scope; null when it has no recording.
    Engine::Ref<Tech::Flow::Coroutine> PlayWordClip();
    /// A copy of the guide or the key letter's template showing the character, not yet placed.
    Engine::Ref<Letter> CloneLetter(char32_t character, bool collectable);

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;

private:
    void ShowCompleteGuideWord();
    void PlaceCollectableLetter(const Engine::Ref<HuntLetter>& record);
    bool ObjectsStand() const;

    Engine::Ref<AreaData::ITreasureHuntAreaData> _area;
    Engine::Ref<TreasureHuntData> _data;
    Engine::Ref<TreasureChest> _chest;
    Engine::Ref<Letter> _guideLetterMaster;
    Engine::Ref<Letter> _collectableLetterMaster;
    std::u32string _word;
    std::vector<bool> _revealed;
    std::vector<Engine::Ref<HuntLetter>> _collectable;
    std::vector<Engine::Ref<HuntLetter>> _unsubmittedLetters;
    int32_t _submittedChars = 0;
    bool _submitting = false;
    bool _canSubmit = false;
    bool _isOpen = false;
    bool _loaded = false;
};

} // namespace Client::TreasureHunt
