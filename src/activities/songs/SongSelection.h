#pragma once

#include "activities/songs/legacy/SongsData.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Physical.h"

#include "engine/core/Guid.h"

#include "assets/Activities.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Client::Layouts::Activities::Songs::Common::Physicals::SongSelection {
namespace SongSelection {
class SongSelectionLayout;
}
namespace SongSelectionCard {
class SongSelectionCardLayout;
}
namespace SongSelectionVariationCard {
class SongSelectionVariationCardLayout;
}
} // namespace Client::Layouts::Activities::Songs::Common::Physicals::SongSelection

namespace Client::Activities::Songs {

/// The picture of a song or of one of its variations: the pictures the picker loads up front.
using SongStyleSelection = Client::Assets::Activities::Songs_::Common::Physicals::SongStyleSelection;

using SongPictures = std::map<SongStyleSelection, Engine::Ref<Engine::Sprite>>;

/// One song of the picker: its name and picture; a tap tells the picker.
class SongSelectionCard : public Tech::Vexel::CloneableWrapper<SongSelectionCard, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::Songs::Common::Physicals::SongSelection::SongSelectionCard::
        SongSelectionCardLayout;

    explicit SongSelectionCard(Tech::Vexel::Scope& scope);
    SongSelectionCard(const SongSelectionCard& other);
    ~SongSelectionCard() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    std::function<void(const std::string&)> SongSelectedAction;
    void SetData(const std::string& songName, Engine::Ref<Engine::Sprite> image);
    void ResetFrame();
    void ToggleButton(bool enabled);
    const std::string& SongName() const noexcept { return _songName; }

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
    std::string _songName;
};

/// One variation of the song on show: a chunk of the song store with its own picture.
class SongSelectionVariationCard
    : public Tech::Vexel::CloneableWrapper<SongSelectionVariationCard, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::Songs::Common::Physicals::SongSelection::SongSelectionVariationCard::
        SongSelectionVariationCardLayout;

    explicit SongSelectionVariationCard(Tech::Vexel::Scope& scope);
    SongSelectionVariationCard(const SongSelectionVariationCard& other);
    ~SongSelectionVariationCard() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    std::function<void(const Engine::Guid&)> SongSelectedAction;
    void SetData(const std::string& text, Engine::Ref<Engine::Sprite> image, const Engine::Guid& songId);
    void ResetFrame();
    void ToggleButton(bool enabled);
    /// Plays the card's exit and waits its length, or half of it.
    Tech::Flow::Routine PlayOutExit(bool waitFullLength);
    Engine::SceneObject* AnimatedSceneNode() const;
    const Engine::Guid& SongId() const noexcept { return _songId; }

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
    Engine::Guid _songId;
};

/// The ribbon under a variation card, on the picker's attachment layer: it follows its card.
class SongSelectionVariationAttachment
    : public Tech::Vexel::CloneableWrapper<SongSelectionVariationAttachment, Tech::Vexel::Physical> {
public:
    explicit SongSelectionVariationAttachment(Tech::Vexel::Scope& scope);
    SongSelectionVariationAttachment(const SongSelectionVariationAttachment& other);
    ~SongSelectionVariationAttachment() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void SetObjectToFollow(Engine::SceneObject& object);

private:
    void Move();
    Engine::Weak<Engine::SceneObject> _followed;
};

/// The song picker: a card for each song of the store; a song tapped shows up to six of its
/// variations in one row, or two when there are more than four; a variation tapped shows Play,
/// and Play records the variation and closes the picker.
class SongSelection : public Tech::Vexel::CloneableWrapper<SongSelection, Tech::Vexel::Physical> {
public:
    using Layout =
        Layouts::Activities::Songs::Common::Physicals::SongSelection::SongSelection::SongSelectionLayout;
    using Variation = std::pair<Legacy::LegacySongSerializableChunk, SongStyleSelection>;

    explicit SongSelection(Tech::Vexel::Scope& scope);
    SongSelection(const SongSelection& other);
    ~SongSelection() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// The chosen variation's chunk; empty until Play has finished.
    std::optional<Engine::Guid> SelectedSongTopic;
    /// Ends in the first frame a variation has been played.
    Tech::Flow::Routine WaitForSelection();

    void SongSelected(const std::string& songName);
    void SongVariationSelected(const Engine::Guid& songId);
    void PlayClicked();

    const std::vector<Engine::Ref<SongSelectionCard>>& SongCards() const noexcept {
        return _songSelectionCards;
    }
    std::vector<Engine::Ref<SongSelectionVariationCard>> VariationCards() const;
    Engine::SceneObject* PlayButtonObject() const;
    bool PlayShown() const;
    /// Which row each variation card on show lies in (1 or 2), in display order.
    std::vector<int> VariationRows() const;
    const std::string& CurrentSongName() const noexcept { return _currentSongName; }

    /// The picture member of a text, case ignored ("Oldmac" + "Songs").
    static std::optional<SongStyleSelection> StyleOf(const std::string& name);

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    void LoadNewSongList(const std::string& songName);
    Tech::Flow::Routine ChangeSong(std::string songName);
    Tech::Flow::Routine Play();
    Tech::Flow::Routine PlayOutExitAnimations(bool waitFullLength);
    void ClearVariations();
    Engine::Ref<Engine::Sprite> Picture(SongStyleSelection style) const;

    std::shared_ptr<Layout> _layout;
    Engine::Ref<SongSelectionCard> _songSelectionCardMaster;
    Engine::Ref<SongSelectionVariationCard> _songSelectionVariationCardMaster;
    Engine::Ref<SongSelectionVariationAttachment> _songSelectionVariationAttachment;
    std::vector<
        std::pair<Engine::Ref<SongSelectionVariationCard>, Engine::Ref<SongSelectionVariationAttachment>>>
        _songSelectionVariationMoulds;
    std::vector<Engine::Ref<SongSelectionCard>> _songSelectionCards;
    std::shared_ptr<SongPictures> _songImages;
    /// The variations drawn for each song, kept as long as the picker, which is its run's.
    std::map<std::string, std::vector<Variation>> _drawnVariations;
    Engine::Guid _potentiallySelectedSongId;
    std::string _currentSongName;
};

} // namespace Client::Activities::Songs
