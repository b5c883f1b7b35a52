#pragma once

#include "activities/songs/legacy/HelloShowConst.h"
#include "activities/songs/legacy/SongsShow.h"
#include "app/animation/Animation.h"

#include <boost/describe/enum.hpp>

#include <string>
#include <vector>

namespace Tech::Vexel {
class PhysicalGeneric;
}

namespace Client::Stories {
enum class ActorNames : int32_t;
}

namespace Client::Activities::Songs::Legacy {

class Buildings;

/// The content lists of a hello show: one list of six for each parameter the chunk uses.
struct HelloShowContent {
    static std::vector<std::vector<std::string>> CreateContentList(const LegacySongSerializableChunk& chunk);
    /// The item, or for "*" a random one of the song's list that the list so far does not hold.
    static std::string C2SV(const LegacySongSerializableChunk& chunk, const std::string& param,
                            const std::string& item, const std::vector<std::string>& exclude);
};

/// The hello song's show: a street of kids at their windows; the child picks four on the
/// picture board, and for each one that kid comes out, the window kids ask and it answers.
class HelloShow : public SongsShow {
public:
    enum class ShowState : int32_t {
        NotStarted,
        BeforePictureShown,
        PictureDisplayed,
        PictureSelected,
        AfterPictureShown,
        AfterPictureSelected
    };
    BOOST_DESCRIBE_NESTED_ENUM(ShowState, NotStarted, BeforePictureShown, PictureDisplayed, PictureSelected,
                               AfterPictureShown, AfterPictureSelected)

    HelloShow(ActivityMainLoop& activity, LegacySongSerializableChunk chunk);
    ~HelloShow() override;

    ShowState State = ShowState::NotStarted;

    std::optional<Engine::EnumKey> MusicAsset() const override;
    std::optional<Engine::EnumKey> CameraController() const override;
    std::optional<Engine::EnumKey> EventController() const override;

    void Instantiate() override;
    bool NextRound() override;
    Tech::Flow::Routine RunIntro() override;
    Tech::Flow::Routine WaitForChoosing() override;
    Tech::Flow::Routine RunVerse() override;
    Tech::Flow::Routine RunBreak() override;
    Tech::Flow::Routine RunEnding() override;
    Tech::Flow::Routine CleanupShow() override;

    std::vector<std::string> MakeParamList() const;
    /// The kids of the street: the chosen names first, then the song's other names.
    static std::vector<std::string>
    AdjustActorNamesList(const LegacySongSerializableChunk& chunk,
                         const std::vector<std::vector<std::string>>& content);
    Stories::ActorNames GetKidName(int index) const;
    Stories::ActorNames GetKidNameAndManipulateIfNeeded(int currentIndex);

    const std::vector<std::vector<std::string>>& ContentList() const { return _contentList; }
    Buildings* Street() const { return _buildings.Get(); }

protected:
    void OnConstructed() override;

private:
    Tech::Flow::Routine RunSingingName();
    Tech::Flow::Routine RunSingingThing();
    /// One sung line: the window kids on the far side ask as the event animator's line passes
    /// its keys, and the main kid answers; ends at the line's end key.
    Tech::Flow::Routine SingTheLine(Animation line, std::string endKey, bool lookAtTheAsker);
    void ListenForTheLine(bool lookAtTheAsker);
    void CameraOn(const std::string& state);
    /// The place of the parameter among the chunk's three, or -1.
    int ListOf(const std::string& param) const;

    std::vector<std::vector<std::string>> _contentList;
    Engine::Ref<Buildings> _buildings;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _background;
    std::vector<std::string> _unusedActorNames, _usedActorNames;
};

} // namespace Client::Activities::Songs::Legacy
