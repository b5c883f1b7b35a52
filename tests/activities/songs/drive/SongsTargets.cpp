#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/TutorialHand.h"
#include "activities/common/ActivityFlags.h"
#include "activities/songs/LegacySongActivityBeat.h"
#include "activities/songs/SongActivityBeat.h"
#include "activities/songs/SongSelection.h"
#include "activities/songs/SongsActivity.h"
#include "activities/songs/SongsEditorController.h"
#include "activities/songs/SongsTutorial.h"
#include "activities/songs/legacy/Band.h"
#include "activities/songs/legacy/Curtains.h"
#include "activities/songs/legacy/HelloShow.h"
#include "activities/songs/legacy/HelloShowPhysicals.h"
#include "activities/songs/legacy/SelectionUI.h"
#include "activities/songs/legacy/SongsData.h"
#include "activities/songs/legacy/SongsSequence.h"
#include "activities/songs/legacy/SongsShow.h"
#include "app/animation/Animation.h"
#include "world/actors/DummyNPC.h"
#include "world/timeline/DynamicAnimationTrack.h"

#include "activities/songs/new/SongActivitySceneManager.h"
#include "activities/songs/new/SongPlayer.h"
#include "framework/assets/AssetNames.h"
#include "framework/scene/PhysicalGeneric.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "engine/animation/Animator.h"
#include "engine/core/Enum.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"

#include <glm/geometric.hpp>

namespace Drive {

namespace {

using namespace Client::Activities::Songs;

SongsActivity* CurrentGame() { return RunningMainLoop<SongsActivity>(); }

SongPlayer* Player() {
    auto* game = CurrentGame();
    auto* beat = game ? dynamic_cast<NewSongActivityBeat*>(game->ActivityBeat.Get()) : nullptr;
    return beat && !beat->IsDeleted() ? beat->Player() : nullptr;
}

/// The scripted show being played, if the song is one.
Legacy::SongsShow* Show() {
    auto* game = CurrentGame();
    auto* beat = game ? dynamic_cast<LegacySongActivityBeat*>(game->ActivityBeat.Get()) : nullptr;
    return beat && beat->Show && !beat->Show->IsDeleted() ? beat->Show.Get() : nullptr;
}

/// The picture board of the song being sung, whichever kind it is; kept after the board goes,
/// so its choice can still be read.
Legacy::SelectionUI* Choice() {
    if (auto* player = Player())
        return player->SelectionUI.Get();
    auto* show = Show();
    return show ? show->SelectionUI.Get() : nullptr;
}

SongsTutorial* Tutorial() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<SongsTutorial*>(sequence->Tutorial.Get()) : nullptr;
}

Legacy::SelectionUI* Board() {
    auto* board = Choice();
    return board && !board->IsDeleted() && board->HasSceneNode() ? board : nullptr;
}

/// The song's sound event, whichever kind of song it is.
Tech::FMOD::FMODEvent* SongEvent() {
    if (auto* player = Player())
        return player->SongEvent();
    auto* show = Show();
    return show ? show->MusicEvent() : nullptr;
}

/// The actions the scripted show being played has run so far, by kind, heard from its own
/// event: the show is watched before each step, and a new show starts a new list.
struct ShowActions {
    Engine::Weak<Legacy::SongsSequence> Show;
    std::vector<Legacy::ActionNodeType> Run;
};

ShowActions& Actions() {
    static ShowActions actions;
    return actions;
}

void WatchShowActions() {
    auto* sequence = dynamic_cast<Legacy::SongsSequence*>(Show());
    if (!sequence || Actions().Show.Get() == sequence)
        return;
    Actions() = ShowActions{sequence, {}};
    sequence->OnSequence.Add(sequence, [](float, const std::string&, Legacy::ActionNodeType action,
                                          const std::string&) { Actions().Run.push_back(action); });
}

std::optional<glm::vec2> On(Engine::SceneObject* object) {
    return object && object->ActiveInHierarchy() ? CanvasObjectOnScreen(*object) : std::nullopt;
}

/// The picker: `song-card:NAME`, `song-variation:N` (from 1, in display order) or
/// `song-variation:NAME` (the variant's name run together), `song-play`.
/// The picture board: `song-item:N` (item slot, from 1), `song-chosen:N`, `song-board-play`.
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("song-"))
        return std::nullopt;
    auto* game = CurrentGame();
    auto* picker = game ? game->Picker() : nullptr;
    if (name.starts_with("song-card:") && picker) {
        const std::string song(name.substr(10));
        for (const auto& card : picker->SongCards())
            if (card->SongName() == song && card->HasSceneNode())
                return On(&card->SceneNode());
        return std::nullopt;
    }
    if (name.starts_with("song-variation:") && picker) {
        const std::string which(name.substr(15));
        auto cards = picker->VariationCards();
        // By its place, or by its name run together ("HowAreYou"): the cards come shuffled.
        if (!which.empty() && std::all_of(which.begin(), which.end(), ::isdigit)) {
            const size_t index = std::stoul(which);
            if (index < 1 || index > cards.size() || !cards[index - 1]->HasSceneNode())
                return std::nullopt;
            return On(&cards[index - 1]->SceneNode());
        }
        for (const auto& chunk : Legacy::Data::ChunkMaster())
            if (Tech::General::AssetHelper::SanitizeMemberName(chunk.Name) == which)
                for (const auto& card : cards)
                    if (card->SongId() == chunk.Guid && card->HasSceneNode())
                        return On(&card->SceneNode());
        return std::nullopt;
    }
    if (name == "song-play")
        return picker ? On(picker->PlayButtonObject()) : std::nullopt;
    auto* board = Board();
    if (!board)
        return std::nullopt;
    if (name.starts_with("song-item:"))
        return On(board->ItemSlotButton(std::stoi(std::string(name.substr(10))) - 1));
    if (name.starts_with("song-chosen:"))
        return On(board->ChosenSlotButton(std::stoi(std::string(name.substr(12))) - 1));
    if (name == "song-board-play")
        return On(board->PlayButtonObject());
    return std::nullopt;
}

/// The song preview the script opened, while it lasts.
Engine::Ref<Client::Activities::Songs::SongsEditorController>& Preview() {
    static Engine::Ref<Client::Activities::Songs::SongsEditorController> preview;
    return preview;
}

void RegisterSongsTargets() {
    Commands::AddResolver(&Target);
    // `song-preview [GUID|first]`: the author's preview of a baked song on its own, of the chunk the
    // preview's preference names (GUID sets it, `first` clears it); `song-preview-end` closes it.
    Commands::Register("song-preview", [](Context&, const std::vector<std::string>& a) {
        using Client::Activities::Songs::SongsEditorController;
        if (a.size() > 1)
            throw Failure("usage: song-preview [GUID|first]");
        if (!a.empty())
            Engine::Preferences::SetString(SongsEditorController::PreviewChunkPrefKey,
                                           a[0] == "first" ? std::string() : a[0]);
        if (auto& old = Preview(); old && !old->IsDeleted())
            old->Delete();
        Preview() = SongsEditorController::Open();
    });
    Commands::Register("song-preview-end", [](Context&, const std::vector<std::string>&) {
        if (auto preview = std::exchange(Preview(), nullptr); preview && !preview->IsDeleted())
            preview->Delete();
    });
    // `song-preview loaded`, `song-preview variant NAME` (the chunk previewed), `song-preview
    // over SECONDS` (the song's picture has played that far), `song-preview board` (its picture
    // board shows).
    Commands::RegisterCondition("song-preview", [](Context&, const std::vector<std::string>& a) {
        auto* preview = Preview().Get();
        if (a.empty())
            throw Failure("usage: song-preview loaded|variant NAME|over SECONDS|board");
        if (!preview || preview->IsDeleted())
            throw Failure("no song preview is open");
        if (a[0] == "loaded")
            return preview->IsLoaded();
        if (a[0] == "variant" && a.size() == 2)
            return preview->Variant() && preview->Variant()->Name == a[1];
        if (a[0] == "over" && a.size() == 2)
            return preview->Player() && preview->Player()->SongTime() > std::stod(a[1]);
        if (a[0] == "board") {
            auto* player = preview->Player();
            return player && player->SelectionUI && player->SelectionUI->HasSceneNode() &&
                   player->SelectionUI->SceneNode().ActiveInHierarchy();
        }
        throw Failure("usage: song-preview loaded|variant NAME|over SECONDS|board");
    });
    Commands::AddBeforeStep(&WatchShowActions);
    // `songs-music-mute on|off`: the child's music switch, as the settings set it.
    Commands::Register("songs-music-mute", [](Context&, const std::vector<std::string>& a) {
        auto* fmod = Tech::FMOD::FMODController::Instance();
        if (a.size() != 1 || !fmod)
            throw Failure("usage: songs-music-mute on|off");
        fmod->SetMusicMute(a[0] == "on");
    });
    // `songs-suspend on|off`: the run is held and let go again, as its pause menu does.
    Commands::Register("songs-suspend", [](Context&, const std::vector<std::string>& a) {
        auto run = Client::Activities::ActivityManager::IsInitialised()
                       ? Client::Activities::ActivityManager::Instance().Current.Lock()
                       : nullptr;
        if (a.size() != 1 || !run)
            throw Failure("usage: songs-suspend on|off, while a song runs");
        if (a[0] == "on")
            run->Suspend();
        else
            run->Resume();
    });
    // `songs phase NAME`; the picker: `cards N`, `variations N`, `rows R...` (each card's row),
    // `play-shown yes|no`, `picked` (a variation was played); the song: `marker NAME` (the last
    // raw marker), `board` (the picture board shows), `board-takes-taps yes|no`, `chosen I...` (the board's
    // four items), `chosen-slot N I`, `distinct-chosen` (four different items), `chosen-bool` (the event was
    // told), `director-over S` / `director-under S` (its time), `verse N`, `param NAME VALUE`,
    // `verse-objects-shown` (the verse shows its item's objects, and its track animates one of them),
    // `stand-motion [CLIP]` and `stand-rests` (the middle stand moves as the verse's item does),
    // `is-over`, `music-muted yes|no`, `completed yes|no` and `result none`; the hello show's and the
    // introduction's below.
    Commands::RegisterCondition("songs", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for songs phase|cards|variations|rows|play-shown|marker|board|"
                          "board-takes-taps|chosen|"
                          "distinct-chosen|chosen-bool|director-over|director-under|verse|param|"
                          "verse-objects-shown|stand-motion|stand-rests|is-over|kids|kids-distinct|kid-hat|"
                          "kid-mouth-open|music-muted|"
                          "completed|result ...");
        auto* game = CurrentGame();
        if (a[0] == "music-muted" && a.size() == 2) {
            auto* fmod = Tech::FMOD::FMODController::Instance();
            return fmod && fmod->IsMusicMuted == (a[1] == "yes");
        }
        if (!game)
            return false;
        auto* picker = game->Picker();
        auto* player = Player();
        auto* event = SongEvent();
        auto* choice = Choice();
        if (a[0] == "phase" && a.size() == 2)
            return Engine::EnumName(game->CurrentPhase()) == a[1];
        if (a[0] == "cards" && a.size() == 2)
            return picker && picker->SongCards().size() == std::stoul(a[1]);
        if (a[0] == "variations" && a.size() == 2)
            return picker && picker->VariationCards().size() == std::stoul(a[1]);
        if (a[0] == "rows") {
            std::vector<int> want;
            for (size_t i = 1; i < a.size(); ++i)
                want.push_back(std::stoi(a[i]));
            return picker && picker->VariationRows() == want;
        }
        if (a[0] == "play-shown" && a.size() == 2)
            return picker && picker->PlayShown() == (a[1] == "yes");
        if (a[0] == "marker" && a.size() == 2)
            return (player && player->LastHitMarker() == a[1]) || (Show() && Show()->LastMarker() == a[1]);
        if (a[0] == "board")
            return Board() && Board()->SceneNode().ActiveInHierarchy();
        // `board-takes-taps yes|no`: the board listens, and its Play shows it can be pressed.
        if (a[0] == "board-takes-taps" && a.size() == 2) {
            auto* board = Board();
            auto* play = board && board->PlayButtonObject()
                             ? board->PlayButtonObject()->GetComponent<Engine::UI::Button>()
                             : nullptr;
            return board && play && (board->TakesTaps() && play->IsInteractable()) == (a[1] == "yes");
        }
        if (a[0] == "chosen") {
            std::vector<int> want;
            for (size_t i = 1; i < a.size(); ++i)
                want.push_back(std::stoi(a[i]));
            return choice && choice->ChosenItems == want;
        }
        if (a[0] == "chosen-slot" && a.size() == 3) {
            const size_t slot = std::stoul(a[1]);
            return choice && slot >= 1 && slot <= choice->ChosenItems.size() &&
                   choice->ChosenItems[slot - 1] == std::stoi(a[2]);
        }
        if (a[0] == "distinct-chosen") {
            if (!choice)
                return false;
            auto chosen = choice->ChosenItems;
            std::sort(chosen.begin(), chosen.end());
            return chosen.front() >= 0 && std::adjacent_find(chosen.begin(), chosen.end()) == chosen.end();
        }
        if (a[0] == "chosen-bool")
            return event && event->GetBool("ChosenBool");
        if (a[0] == "director-over" && a.size() == 2)
            return player && player->SongTime() > std::stod(a[1]);
        if (a[0] == "director-under" && a.size() == 2)
            return player && player->SongTime() < std::stod(a[1]);
        // `director-paused yes|no`; `event-past-pause` (the sound has moved on from where it was held).
        if (a[0] == "director-paused" && a.size() == 2)
            return player && player->IsDirectorPaused() == (a[1] == "yes");
        if (a[0] == "event-past-pause")
            return player && event &&
                   event->TimelinePositionInMilliSeconds() > player->PausedAtMilliseconds();
        if (a[0] == "verse" && a.size() == 2)
            return player && player->CurrentVerse() == std::stoi(a[1]);
        if (a[0] == "param" && a.size() == 3)
            return event && event->GetFloat(a[1]) == std::stof(a[2]);
        if (a[0] == "verse-objects-shown") {
            auto* manager = player ? player->SceneManager() : nullptr;
            if (!manager || player->CurrentVerse() < 0)
                return false;
            auto shown = player->DynamicObjectsForCurrentVerse();
            if (shown.empty())
                return false;
            for (auto* object : shown)
                if (!object->ActiveInHierarchy())
                    return false;
            auto* director = manager->Director();
            auto* bound = director ? director->GetGenericBinding("ItemPicture") : nullptr;
            return std::find(shown.begin(), shown.end(), bound) != shown.end();
        }
        // `stand-motion [CLIP]`: the dynamic track plays the verse's item's motion on the middle
        // stand, which has moved from where it rests; `stand-rests`: the stand's own animator
        // holds it where it began, with no motion playing.
        if (a[0] == "stand-motion" || a[0] == "stand-rests") {
            auto* manager = player ? player->SceneManager() : nullptr;
            auto* director = manager ? manager->Director() : nullptr;
            auto* root = manager ? manager->Root() : nullptr;
            auto* place = root ? root->GetTransform().Find("Props/MiddleStand/Anchor2") : nullptr;
            if (!director || !place)
                return false;
            auto mixers = Client::Timeline::DynamicAnimationTrack::MixersOf(*director);
            if (mixers.size() != 1)
                return false;
            const auto [clip, since] = mixers.front()->GetCurrentlyPlayingAnimationClip();
            const bool atRest =
                glm::length(place->LocalPosition()) < 0.005f && std::abs(place->LocalRotation().w) > 0.9999f;
            auto* own = place->Owner().GetComponent<Engine::Animator>();
            auto* stand = place->Owner().Parent()->GetComponent<Engine::Animator>();
            if (a[0] == "stand-rests")
                return !clip && atRest && own && !own->Enabled() && stand && stand->Enabled();
            const int verse = player->CurrentVerse();
            if (verse < 0 || !player->SelectionUI || !clip)
                return false;
            const int item = player->SelectionUI->ChosenItems.at(size_t(verse));
            return clip == manager->GetAnimationClip(item, "Motion") &&
                   (a.size() < 2 || clip->Name() == a[1]) && !atRest && own && own->Enabled() && stand &&
                   !stand->Enabled();
        }
        if (a[0] == "verse-param") {
            if (!event || !player->SelectionUI || player->CurrentVerse() < 0)
                return false;
            const int item = player->SelectionUI->ChosenItems.at(size_t(player->CurrentVerse()));
            for (const auto& parameter : player->Variant.Parameters)
                if (event->GetFloat(parameter.Name) !=
                    SongPlayer::ConvertFMODStringToFloat(player->FMODParameterOptions, parameter.Name,
                                                         parameter.Items.at(size_t(item))))
                    return false;
            return !player->Variant.Parameters.empty();
        }
        if (a[0] == "is-over")
            return event && event->GetBool("IsOver");
        // The baked song's kids: `kids N` (dressed), `kids-distinct` (no character twice),
        // `kid-hat K NAME|none|verse` (kid K's hat; `verse`: the hat its verse's item brings) and
        // `kid-mouth-open` (some mouth shows a shape past the closed one).
        if (a[0] == "kids" || a[0] == "kids-distinct" || a[0] == "kid-hat" || a[0] == "kid-mouth-open") {
            auto* manager = player ? player->SceneManager() : nullptr;
            if (!manager)
                return false;
            const auto& kids = manager->KidOutfitSetters();
            if (a[0] == "kids" && a.size() == 2)
                return kids.size() == std::stoul(a[1]);
            if (a[0] == "kids-distinct") {
                std::vector<Client::Stories::ActorNames> actors;
                for (const auto& kid : kids)
                    if (kid->Actor() != Client::Stories::ActorNames::Classmate)
                        actors.push_back(kid->Actor());
                std::sort(actors.begin(), actors.end());
                return !kids.empty() && std::adjacent_find(actors.begin(), actors.end()) == actors.end();
            }
            if (a[0] == "kid-hat" && a.size() == 3) {
                const auto k = std::stoul(a[1]);
                const auto* look = k < kids.size() ? kids[k]->MainOutfitData() : nullptr;
                if (!look)
                    return false;
                auto name = [](const Client::Physicals::StudentData& data) {
                    return data.Hat.Empty() ? std::string("none") : data.Hat.ToString();
                };
                // `verse`: the hat of the costume that the verse's item brings.
                if (a[2] == "verse") {
                    const int verse = player->CurrentVerse();
                    if (verse < 0 || !player->SelectionUI)
                        return false;
                    const auto item = size_t(player->SelectionUI->ChosenItems.at(size_t(verse)));
                    const auto& costumes = kids[k]->ItemOutfitData();
                    return item < costumes.size() && costumes[item] && name(*costumes[item]) == name(*look);
                }
                return name(*look) == a[2];
            }
            if (a[0] == "kid-mouth-open")
                return std::any_of(manager->KidMouths().begin(), manager->KidMouths().end(),
                                   [](const auto& mouth) { return mouth->MouthFrame() > 0; });
            throw Failure("usage: wait-for songs kids N | kids-distinct | kid-hat K NAME | kid-mouth-open");
        }
        // The scripted shows: `curtains open|closed`, `band playing|ending` (every musician),
        // `variable NAME TEXT` (a show variable as text), `action NAME`, `shown NAME` (a physical
        // of the document stands in the scene) and `gone NAME`.
        if (a[0] == "curtains" && a.size() == 2) {
            auto* show = Show();
            return show && show->Curtains->HasSceneNode() && show->Curtains->IsOpen == (a[1] == "open");
        }
        if (a[0] == "band" && a.size() == 2) {
            auto* show = Show();
            if (!show || show->Band->Members().empty())
                return false;
            for (const auto& [musician, role] : show->Band->Members()) {
                const auto* state = a[1] == "ending" ? role.OutroAnim : role.PlayingAnim;
                if (!musician->HasSceneNode() || !musician->IsPlayingAnimation(state->Name))
                    return false;
            }
            return true;
        }
        if (a[0] == "variable" && a.size() == 3) {
            auto* sequence = dynamic_cast<Legacy::SongsSequence*>(Show());
            if (!sequence)
                return false;
            auto found = sequence->Variables().find(a[1]);
            return found != sequence->Variables().end() && Legacy::ValueText(found->second) == a[2];
        }
        // `action NAME`: the show has run an action of that kind (`CloseCurtains` ...).
        if (a[0] == "action" && a.size() == 2) {
            const auto& actions = Actions();
            return Show() && actions.Show.Get() == Show() &&
                   std::any_of(actions.Run.begin(), actions.Run.end(), [&](Legacy::ActionNodeType action) {
                       return Engine::EnumName(action) == a[1];
                   });
        }
        if ((a[0] == "shown" || a[0] == "gone") && a.size() == 2) {
            auto* sequence = dynamic_cast<Legacy::SongsSequence*>(Show());
            if (!sequence)
                return false;
            auto* physical = sequence->GetPhysical(a[1]);
            const bool shown =
                physical && physical->HasSceneNode() && physical->SceneNode().ActiveInHierarchy();
            return shown == (a[0] == "shown");
        }
        // The hello show: `hello-state NAME`, `street-kids N` (kids in the street),
        // `window-kids N` (kids at windows; `N+`, at least N: kids may come to their windows
        // in the same frame), `main-kid yes|no` (a kid out in front) and `main-kid-prop NAME`
        // below.
        if (a[0] == "hello-state" && a.size() == 2) {
            auto* hello = dynamic_cast<Legacy::HelloShow*>(Show());
            return hello && Engine::EnumName(hello->State) == a[1];
        }
        if (a[0] == "street-kids" && a.size() == 2) {
            auto* hello = dynamic_cast<Legacy::HelloShow*>(Show());
            return hello && hello->Street() && hello->Street()->Kids().size() == std::stoul(a[1]);
        }
        auto* street = [] {
            auto* hello = dynamic_cast<Legacy::HelloShow*>(Show());
            return hello ? hello->Street() : nullptr;
        }();
        if (a[0] == "window-kids" && a.size() == 2) {
            const size_t at = street ? street->Windows().Names().size() : 0;
            return a[1].ends_with('+') ? at >= std::stoul(a[1]) : at == std::stoul(a[1]);
        }
        if (a[0] == "main-kid" && a.size() == 2)
            return (street && street->Main().Kid() != nullptr) == (a[1] == "yes");
        // `main-kid-prop NAME`: the kid out in front holds a prop of that name.
        if (a[0] == "main-kid-prop" && a.size() == 2) {
            for (int i = 0; street && i < 3; ++i)
                if (auto* prop = street->Main().Prop(i);
                    prop && prop->HasSceneNode() && prop->SceneNode().Name().starts_with(a[1]))
                    return true;
            return false;
        }
        // The introduction: `monkey yes|no` (it is on), `monkey-said N...` (its lines so far),
        // `hand yes|no` (the hand taps on Play) and `introduced yes|no` (the account's flag).
        if (a[0] == "monkey" && a.size() == 2) {
            auto* tutorial = Tutorial();
            auto* lesson =
                tutorial && tutorial->IsSequenceRunning() ? tutorial->SequenceCurrent.Get() : nullptr;
            return (lesson && lesson->IsBegan) == (a[1] == "yes");
        }
        if (a[0] == "monkey-said") {
            auto* tutorial = Tutorial();
            std::vector<int32_t> wanted;
            for (size_t i = 1; i < a.size(); ++i)
                wanted.push_back(std::stoi(a[i]));
            return tutorial && tutorial->LinesSaid == wanted;
        }
        if (a[0] == "hand" && a.size() == 2) {
            auto* tutorial = Tutorial();
            auto* hand = tutorial && tutorial->Hand ? tutorial->Hand->HandTimer() : nullptr;
            return (hand && !hand->IsDeleted()) == (a[1] == "yes");
        }
        if (a[0] == "introduced" && a.size() == 2)
            return (Client::Activities::Common::ActivityFlags::Get(
                        Tech::Fernwick::InGameFlags::
                            SongsActivity_PlayerHasCompleted_MonkeyIntroducesSongsActivity) == 1) ==
                   (a[1] == "yes");
        if (a[0] == "completed" && a.size() == 2)
            return game->Completed == (a[1] == "yes");
        if (a[0] == "result" && a.size() == 2 && a[1] == "none")
            return !game->Result;
        throw Failure("unknown songs condition \"" + a[0] + "\"");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("songs", &RegisterSongsTargets);

} // namespace

} // namespace Drive
