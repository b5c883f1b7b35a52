/*
 * Plays the steps of a round for FireworkActivity, which calls them in order: NextRound picks a
 * sentence, RevealPicture and AskQuestion present it, rockets write its known words, and
 * WaitForClozes and LaunchRockets take the child's choices. SentenceData is the state they share:
 * it holds the words, the blanks and the answers given, and the word blocks are redrawn from it.
 * Taps arrive beside this flow through PlayerIgnitesRocket, which lights rockets one after another
 * while WaitForClozes counts them each frame. The bursting rockets report back through callbacks,
 * and IsRoundCompleted then decides between Celebrate and ResetRound.
 */
#include "activities/firework/FireworkGame.h"

#include "activities/firework/FireworkActivity.h"
#include "activities/firework/FireworkActivitySettings.h"

#include "activities/common/SpokenClips.h"
#include "animations/World/Physicals/Actors/Bat/BatController.h"
#include "animations/World/Physicals/Actors/Player/StudentFireworkAnimController.h"
#include "areas/AreaTables.h"
#include "world/actors/ActorController.h"
#include "world/data/RuntimeObjects.h"
#include "world/player/Player.h"

#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/core/Format.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Client::Activities::Firework {

using Areas::Generated::ObservatoryAreaData;
using BatAnims = Client::Animations::World::Physicals::Actors::Bat::BatController::BatControllerAnimations;
using StudentAnims = Client::Animations::World::Physicals::Actors::Player::StudentFireworkAnimController::
    StudentFireworkAnimControllerAnimations;
using Orvane::Curriculum::Data::CurriculumSpeaker;
using Tech::Flow::Routine;
using Tech::General::Rand;

namespace {
// Gives empty audio when the assets or the narrator's reading are missing; for a question
// AskQuestion then makes a fixed pause instead of playing clips.
GameWorld::Learning::Assets::SpokenAudio
NarratorOf(const Engine::Ref<GameWorld::Learning::Assets::SimpleStructureAssets>& assets) {
    if (!assets || !assets->HasSpeaker(CurriculumSpeaker::Narrator))
        return {};
    return assets->Get(CurriculumSpeaker::Narrator);
}
} // namespace

FireworkGame::FireworkGame(FireworkActivity& activity, bool auralHelp)
    : ActivityBeat(activity), _fireworkActivity(&activity), _auralHelpActivated(auralHelp) {
    Hud = Engine::New<FireworkGameHud>(activity);
    WordBlocks = Engine::New<WordBlock3DManager>(activity);
    Rockets = SetDependant(Engine::New<RocketManager>(activity, auralHelp));
    Bat = Engine::New<FireworkBat>(activity);
    Sign = Engine::New<Physicals::FireworkSign>(activity);
    Bubble = Engine::New<SpeechBubble>(activity);
    Crowd = SetDependant(Engine::New<FireworkCrowdManager>(activity));
    Rockets->OnRocketTapped.Add(this, [this](Rocket& rocket) { PlayerIgnitesRocket(rocket); });
}

// The pointer leads into _current, which NextRound overwrites, so it must not be kept beyond the
// round.
const ClozeGroupElement* FireworkGame::CurrentElement() const { return _current ? &*_current : nullptr; }

// Read afresh from the sentence at each call, so it follows ReformClozeIndexes between tries.
int32_t FireworkGame::BlankCount() const {
    return SentenceData ? static_cast<int32_t>(SentenceData->ClozeIndexes().size()) : 0;
}

// Turns a position among the blanks into a position among the words. With blanks at words 2 and 5,
// cursorAt 1 gives cursor 5, while -1 or 2 lies outside the list and gives -1, which is no word's
// place.
void FireworkGame::ShowCloze(int32_t cursorAt, bool tween) {
    if (!SentenceData || !WordBlocks)
        return;
    const auto& blanks = SentenceData->ClozeIndexes();
    const int32_t cursor = cursorAt >= 0 && cursorAt < static_cast<int32_t>(blanks.size())
                               ? blanks[static_cast<size_t>(cursorAt)]
                               : -1;
    WordBlocks->SetSentence(SentenceData->MakeSentenceWithPreviewTexts(nullptr), cursor, tween);
}

void FireworkGame::Init() {
    auto* activity = _fireworkActivity.Get();
    if (!activity)
        return;
    _curriculumData =
        activity->ActivityData ? activity->ActivityData->ClozeStructures() : std::vector<ClozeGroupElement>{};
    _next = 0;
    const auto& stage = ObservatoryAreaData::FireworkActivity::Get();
    // A physical that has not loaded is skipped, and one without a place on the stage is created
    // with its defaults, so the game starts even with parts missing.
    auto place = [](Tech::Vexel::Physical& physical, const Engine::Ref<EditorWorldData::RuntimeObject>& at) {
        if (!physical.IsLoaded())
            return;
        if (at)
            physical.Instantiate(at->Position(), at->Rotation(), at->LocalScale());
        else
            physical.Instantiate();
    };
    if (Hud && Hud->IsLoaded()) {
        Hud->Instantiate();
        Hud->SetCanvasAsParent();
    }
    if (Bat && Bat->IsLoaded())
        Bat->Instantiate();
    place(*Sign, stage.Sign);
    place(*Bubble, stage.Question);
    // The picture and the question face the child's view.
    for (Tech::Vexel::Physical* shown :
         {static_cast<Tech::Vexel::Physical*>(Sign.Get()), static_cast<Tech::Vexel::Physical*>(Bubble.Get())})
        if (shown && shown->HasSceneNode())
            shown->SetRotation(FacingTheCamera(shown->Position()));
    place(*WordBlocks, stage.Sentence);
    // Turned only after being placed, because the angle towards the camera depends on the
    // position.
    if (WordBlocks && WordBlocks->HasSceneNode())
        WordBlocks->SetRotation(FacingTheCamera(WordBlocks->Position()));
    if (Crowd)
        Crowd->Instantiate();
}

// Locking walks the child to the spot, turns it and fixes it there; unlocking needs no walk and
// finishes at once. Without a child or a controller both do nothing, and without a spot on the
// stage the locking does nothing either.
Routine FireworkGame::SetPlayerInPosition(bool locked) {
    auto* player = Player.Get();
    auto* controller = player ? player->GetActorController() : nullptr;
    if (!controller)
        co_return;
    if (!locked) {
        Player.StopBacktracking();
        // Mobile again once the walking mesh has lost the child's obstacle, standing on the
        // walking mesh: the show's spot lies a little off it.
        const bool wasStatic = controller->IsStatic();
        controller->SetIsStatic(false);
        if (wasStatic)
            controller->Warp(player->Position(), player->Rotation(), true);
        player->PlayAnimation(ActorAnimations::Default(), 0, {}, FireworkPlayer::CrossfadeDuration);
        co_return;
    }
    const auto& spot = ObservatoryAreaData::FireworkActivity::Get().Player;
    if (!spot)
        co_return;
    Client::Physicals::Journey::Options options;
    // The spot lies a little off the walking mesh, so a path that only comes near it has to be
    // accepted.
    options.AllowPartialPath = true;
    if (auto walk = controller->WalkToWorldPoint(spot->Position(), options))
        co_yield FireworkActivity::Within(walk, 15.0f);
    // The walk can last up to 15 seconds, in which the child or its controller may have gone; the
    // pointers from before the wait are not used again.
    player = Player.Get();
    controller = player ? player->GetActorController() : nullptr;
    if (!controller)
        co_return;
    co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(
        player->SceneNode(), glm::degrees(glm::eulerAngles(spot->Rotation())), 0.5f,
        Engine::EaseType::Linear);
    // Its navigation agent off, the child stands exactly on the spot.
    controller->SetIsStatic(true);
    // Closes whatever distance the partial path or the time limit has left.
    controller->Warp(spot->Position(), spot->Rotation(), false);
}

// Moves on to the next sentence that has a blank and returns false when the rounds or the
// sentences run out. A skipped sentence gives its round number back: if sentence 1 is round 1 and
// sentence 2 has no blank, sentence 3 becomes round 2. The counter goes up before the check, so
// CurrentRound has already moved past the last round when false is returned.
bool FireworkGame::NextRound() {
    auto* activity = _fireworkActivity.Get();
    for (;;) {
        ++CurrentRound;
        if (!activity || CurrentRound > FireworkActivitySettings::MaximumRound ||
            _next >= _curriculumData.size())
            return false;
        _current = _curriculumData[_next++];
        auto& group = _current->Target();
        Tech::General::Log::Info(
            "#FireworkGame#[FireworkGame] Current Curriculum Data is for ClozeStructure " +
            group.ElementName());
        auto assets = activity->AssetLoader->AssetContainer->Get<FireworkAssets>(group.ElementID());
        const auto& pair = group.QuestionAnswerPair;
        // A missing question or answer becomes an empty text here rather than a null access.
        const std::string question = pair && pair->Question ? pair->Question->Sentence.value_or("") : "";
        const std::string answer = pair && pair->Answer ? pair->Answer->Sentence.value_or("") : "";
        std::vector<int32_t> indices;
        std::vector<std::string> distractors;
        if (group.ClozeStructure) {
            indices = group.ClozeStructure->ClozeIndices;
            distractors = group.ClozeStructure->DistractionWords;
        }
        auto [words, blanks] = FireworksSentenceInstance::SplitAnswer(answer, indices);
        SentenceData.emplace(
            question, std::move(words), RocketManager::TotalRockets, std::move(blanks),
            std::move(distractors),
            assets ? NarratorOf(assets->AnswerAssets) : GameWorld::Learning::Assets::SpokenAudio{},
            assets ? NarratorOf(assets->QuestionAssets) : GameWorld::Learning::Assets::SpokenAudio{},
            assets && assets->AnswerAssets ? assets->AnswerAssets->Image : Engine::Ref<Engine::Texture2D>());
        if (SentenceData->ClozeIndexes().empty()) {
            // A sentence with nothing to fill in cannot be played: the next one takes its round.
            Tech::General::Log::Error(
                "[FireworkGame] The sentence \"{0}\" has no word to leave blank; it is skipped", answer);
            SentenceData.reset();
            --CurrentRound;
            continue;
        }
        break;
    }
    // Cleared once per sentence and not per try, since a rocket is won only by a sentence without
    // any wrong launch.
    _didSelectWrongAnswer = false;
    if (WordBlocks)
        WordBlocks->SetSentence({""}, -1, true);
    // The bubble stays hidden until AskQuestion, so the last question is not seen beside the new
    // picture.
    if (Bubble && Bubble->HasSceneNode())
        Bubble->SceneNode().SetActive(false);
    return true;
}

Routine FireworkGame::RevealPicture() {
    // Each sentence is one question: its first launch, right or wrong, answers it.
    if (auto* activity = _fireworkActivity.Get(); activity && _current)
        activity->BeginQuestion(_current->Element());
    if (Bat)
        Bat->Play(BatAnims::FireworkSpin);
    co_yield 750;
    if (Sign && SentenceData) {
        // The picture comes from the sentence first, then from the container under the answer's
        // ID, where FireworkAssetLoader put it. If neither has one, the sign is given a null
        // texture.
        auto texture = SentenceData->SignTexture();
        if (!texture)
            if (auto* activity = _fireworkActivity.Get(); activity && _current)
                if (const auto& pair = _current->Target().QuestionAnswerPair; pair && pair->Answer)
                    if (auto answer =
                            activity->AssetLoader->AssetContainer
                                ->Get<GameWorld::Learning::Assets::SimpleStructureAssets>(pair->Answer->ID))
                        texture = answer->Image;
        Sign->SetPicture(texture);
    }
    co_yield 2000;
}

// Also called by ResetRound, as LaunchRockets has hidden the bubble by then and the question must
// be shown and heard again. Without clips a fixed pause takes the place of the reading; with them
// the wait ends after 10 seconds at the latest.
Routine FireworkGame::AskQuestion() {
    co_yield 100;
    if (!SentenceData)
        co_return;
    if (Bubble && Bubble->HasSceneNode()) {
        Bubble->SceneNode().SetActive(true);
        Bubble->SetText(SentenceData->SpeechText());
    }
    auto* activity = _fireworkActivity.Get();
    if (SentenceData->QuestionAudioClips().empty() || !activity) {
        co_yield 1000;
        co_return;
    }
    co_yield FireworkActivity::Within(Common::PlayClips(*activity, SentenceData->QuestionAudioClips()),
                                      10.0f);
}

Routine FireworkGame::FireRocketsToCreateSentence() {
    if (!SentenceData || !WordBlocks || !Rockets)
        co_return;
    WordBlocks->SetSentence(SentenceData->ClozeSentence(), -1, false);
    co_yield 1;
    co_yield 1;
    // Collects the rockets that are still flying, so that the choices appear only after the last
    // word is written, or after 15 seconds if one never ends.
    auto barrier = NewBarrier();
    for (const auto& pair : SentenceData->MakeWordsThatAreNotAnswers()) {
        if (auto rocket =
                Rockets->FireRockets(pair, *WordBlocks, [this](int32_t i, const std::string& w, bool c) {
                    FillMissingWords(i, w, c);
                }))
            barrier->Add(rocket);
        // Spaces the launches out, so the rockets rise one after another instead of all at once.
        co_yield 250;
    }
    co_yield FireworkActivity::Within(barrier, 15.0f);
    Rockets->SpawnRockets(SentenceData->MakeWordChoicesList(), true);
    co_yield 1000;
    ShowCloze(0, true);
}

// Called back by a rocket carrying a known word. The index is enough, as the sentence has the text
// itself; the word and the flag are there to fit the callback. The cursor stays off while the
// sentence is still being written.
void FireworkGame::FillMissingWords(int32_t index, const std::string&, bool) {
    if (!SentenceData)
        return;
    SentenceData->FillClozeSentence(index);
    ShowCloze(-1, true);
}

// Looks at the chosen rockets each frame and ends when as many are lit as there are blanks. The
// number of blanks is taken once at the start, so ResetRound must have re-formed them before this
// is called.
Routine FireworkGame::WaitForClozes() {
    State = GameState::WaitingForClozes;
    Player.PlayAnimation(StudentAnims::FireworkIdle);
    const int32_t blanks = BlankCount();
    for (;;) {
        if (Rockets)
            Rockets->DetectTappingOnRockets(blanks);
        // A chosen word shows in the sentence at once, but only a lit rocket counts. With two
        // rockets chosen and one lit, both words are previewed while lit is 1.
        int32_t lit = 0;
        std::vector<std::string> preview;
        if (Rockets)
            for (const auto& rocket : Rockets->SelectedRockets)
                if (rocket && !rocket->IsDeleted()) {
                    lit += rocket->LightedUp() ? 1 : 0;
                    preview.push_back(rocket->Text());
                }
        if (lit <= blanks && SentenceData && WordBlocks) {
            const auto& indexes = SentenceData->ClozeIndexes();
            // The cursor moves with the lit rockets: for blanks at words 1 and 4 it stands on 1
            // with none lit, on 4 with one, and is -1 with two.
            const int32_t cursor =
                lit < static_cast<int32_t>(indexes.size()) ? indexes[static_cast<size_t>(lit)] : -1;
            const auto shown = SentenceData->MakeSentenceWithPreviewTexts(&preview);
            // The blocks are set again only when the words differ or the cursor's block is not
            // marked yet; otherwise a new tween would be asked for in each frame of the wait.
            if (shown != WordBlocks->Words() ||
                (WordBlocks->WordBlockAt(cursor) && !WordBlocks->WordBlockAt(cursor)->Targeted()))
                WordBlocks->SetSentence(shown, cursor, true);
        }
        // With no blanks this would never be true and the wait would not end, which is why
        // NextRound skips such sentences.
        if (lit >= blanks && blanks > 0)
            break;
        co_yield nullptr;
    }
    co_yield nullptr;
}

// Only one ignition runs at a time, as there is one child to walk; further taps wait in the queue
// in their order. IgnitionEnded, hooked to the end of the coroutine, starts the next.
void FireworkGame::PlayerIgnitesRocket(Rocket& rocket, bool afterOtherRockets) {
    Engine::Ref<Rocket> tapped(&rocket);
    if (!_igniteCoro || _igniteCoro->IsDeleted()) {
        // The child is needed again, so the return planned after the previous ignition is called
        // off.
        if (_backtrackingSchedule && !_backtrackingSchedule->IsDeleted())
            _backtrackingSchedule->Delete();
        _igniteCoro = NewCoroutine(&FireworkGame::Ignite, this, tapped, afterOtherRockets);
        _igniteCoro->Deleted.Add(this, [this](Tech::Flow::Transient&) { IgnitionEnded(); });
        return;
    }
    _rocketsToIgniteQueue.push_back(tapped);
}

Routine FireworkGame::Ignite(Engine::Ref<Rocket> rocket, bool afterOtherRockets) {
    if (!rocket || rocket->IsDeleted())
        co_return;
    if (rocket->LightedUp()) {
        // A tap that chose it away puts its fuse out.
        rocket->SetLightedUp(rocket->Selected());
        co_return;
    }
    if (afterOtherRockets)
        co_yield 250;
    Player.StopBacktracking();
    Player.PlayAnimation(StudentAnims::FireworkIgnite, 0.1f);
    // The child is static, with its navigation agent off, so its node is moved directly, to 0.35
    // beside the rocket along x in 0.35 seconds.
    if (auto* player = Player.Get(); player && !rocket->IsDeleted())
        co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::MoveTo(
            player->SceneNode(), rocket->Position() + glm::vec3(0.35f, 0, 0), 0.35f,
            Engine::EaseType::Linear);
    // Selected is read after the walk, so a rocket that is no longer chosen when the child arrives
    // stays unlit.
    if (!rocket->IsDeleted())
        rocket->SetLightedUp(rocket->Selected());
}

void FireworkGame::IgnitionEnded() {
    // The coroutine also ends when the game itself is deleted, and then nothing new may be
    // started.
    if (IsDeleted())
        return;
    while (!_rocketsToIgniteQueue.empty()) {
        auto next = _rocketsToIgniteQueue.front();
        _rocketsToIgniteQueue.erase(_rocketsToIgniteQueue.begin());
        if (!next || next->IsDeleted())
            continue;
        // Cleared first, because this runs while the old coroutine is ending; if it still counted
        // as running, PlayerIgnitesRocket would put the rocket back into the queue.
        _igniteCoro = {};
        PlayerIgnitesRocket(*next, true);
        return;
    }
    int32_t chosenAndLit = 0;
    if (Rockets)
        for (const auto& rocket : Rockets->SelectedRockets)
            chosenAndLit += rocket && !rocket->IsDeleted() && rocket->LightedUp() ? 1 : 0;
    // With every blank served the launch follows, so the child stays. With one of two lit, 1
    // differs from 2 and the child starts back after 2 seconds, unless another tap cancels it.
    if (chosenAndLit == BlankCount())
        return;
    _backtrackingSchedule = NewScheduleOncef(2.0f, [this] { Player.StartBacktracking(3.0f); });
}

Routine FireworkGame::LaunchRockets() {
    State = GameState::LaunchingRockets;
    // The poses run beside the volley, 0.4 seconds after it starts. The wait further down covers a
    // volley that ends sooner, so a late launch pose cannot replace the animation of the next
    // step.
    auto launchPose = NewScheduleOncef(0.4f, [this] {
        if (Bat)
            Bat->Play(BatAnims::FireworkLaunch);
        Player.PlayAnimation(StudentAnims::FireworkLaunch);
    });
    if (Rockets && SentenceData && WordBlocks)
        co_yield Rockets->LaunchRockets(
            *SentenceData, *WordBlocks,
            [this](int32_t i, const std::string& w, bool c) { OnExploded(i, w, c); });
    if (launchPose && !launchPose->IsDeleted())
        co_yield launchPose;
    if (Bubble && Bubble->HasSceneNode())
        Bubble->SceneNode().SetActive(false);
    Player.StartBacktracking(1.0f);
}

// clozeIndex counts blanks, not words: with blanks at words 1 and 4, clozeIndex 1 fills word 4.
// The answer is stored before GetResult is asked, so the last right rocket of the volley is the
// one that finds the sentence complete.
void FireworkGame::OnExploded(int32_t clozeIndex, const std::string& word, bool correct) {
    if (!SentenceData)
        return;
    if (correct) {
        SentenceData->SetAnswer(clozeIndex, word);
        const auto& indexes = SentenceData->ClozeIndexes();
        if (WordBlocks && clozeIndex >= 0 && clozeIndex < static_cast<int32_t>(indexes.size()))
            WordBlocks->FillSentence(FireworksSentenceInstance::Cased(
                                         word, static_cast<size_t>(indexes[static_cast<size_t>(clozeIndex)])),
                                     indexes[static_cast<size_t>(clozeIndex)], "green");
        // The sentence filled at its first launch wins its rocket: the rockets won so far and
        // this one, whose answer the celebration records.
        if (SentenceData->GetResult() == FireworksSentenceInstance::Result::AllCorrect &&
            !_didSelectWrongAnswer && Hud)
            if (auto* activity = _fireworkActivity.Get())
                Hud->SetRocketCount(activity->RocketsWon() + 1);
    } else {
        // Stays set through the retries: a sentence completed at the second launch is AllCorrect
        // too, but does not raise the rocket count.
        _didSelectWrongAnswer = true;
        ShowCloze(-1, true);
    }
}

Routine FireworkGame::ResetRound() {
    co_yield 100;
    // Only the first wrong launch can count; RegisterResult passes over later ones once the
    // question is closed.
    RegisterResult(false);
    if (Bat)
        Bat->Play(BatAnims::FireworkWrong1);
    Player.StopBacktracking();
    Player.PlayAnimation(Rand::NextInt(2) == 0 ? StudentAnims::FireworkTryAgain1
                                               : StudentAnims::FireworkTryAgain2);
    if (Crowd)
        Crowd->Dispointing();
    co_yield 2000;
    co_yield AskQuestion();
    if (!SentenceData || !Rockets)
        co_return;
    // The blanks are renewed and the answers cleared before the choices are made, since the new
    // rockets, the cursor and the next BlankCount all rest on them.
    SentenceData->ReformClozeIndexes();
    SentenceData->ResetAnswers();
    Rockets->SpawnRockets(SentenceData->MakeWordChoicesList(), false);
    co_yield 1000;
    ShowCloze(0, true);
}

Routine FireworkGame::Celebrate() {
    co_yield 100;
    // After an earlier wrong launch the question is already answered, so this success is
    // celebrated but not recorded.
    RegisterResult(true);
    if (Bat)
        Bat->Play(BatAnims::FireworkCelebrate1);
    Player.StopBacktracking();
    Player.PlayAnimation(Rand::NextInt(2) == 0 ? StudentAnims::FireworkCelebrate1
                                               : StudentAnims::FireworkCelebrate2);
    if (Crowd)
        Crowd->Celebrating();
    co_yield 4000;
}

// False without a sentence. The activity's retry loop ends only when this is true.
bool FireworkGame::IsRoundCompleted() const {
    return SentenceData && SentenceData->GetResult() == FireworksSentenceInstance::Result::AllCorrect;
}

// Does its work without waiting; it is a coroutine so that Cleanup can yield to it like the other
// steps.
Routine FireworkGame::Quit() {
    if (Rockets)
        Rockets->HideAllRockets();
    co_return;
}

// Called after each launch, right or wrong, but passes an answer on only while the question opened
// in RevealPicture is still open.
void FireworkGame::RegisterResult(bool success) {
    if (auto* activity = _fireworkActivity.Get(); activity && activity->QuestionOpen())
        activity->RecordAnswer(success);
}

} // namespace Client::Activities::Firework
