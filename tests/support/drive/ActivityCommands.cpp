#include "support/drive/ActivityCommands.h"

#include "support/drive/Driver.h"
#include "support/drive/WidgetCommands.h"

#include "activities/ActivityConfigurations.h"
#include "activities/ActivityHost.h"
#include "activities/ActivityManager.h"
#include "activities/ActivityRounds.h"
#include "activities/ActivitySequence.h"
#include "activities/Automatable.h"
#include "activities/ClassroomActivityStarter.h"
#include "activities/FittingContent.h"
#include "activities/LearningContentSelector.h"
#include "activities/PhonicsWordListActivityData.h"
#include "activities/Requirements.h"
#include "activities/SoundSortActivityData.h"
#include "activities/UITutorial.h"
#include "activities/WordListActivityData.h"
#include "activities/WorldLevels.h"
#include "activities/catalogue/ActivityCatalogue.h"
#include "activities/common/OutfitOverride.h"
#include "avatar/OutfitData.h"
#include "services/accounts/AvatarData.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "world/player/Player.h"

#include "world/data/AreaNames.h"

#include "learning/AdaptiveLearningMemoryStore.h"
#include "learning/Progression.h"
#include "learning/RegisteredResult.h"

#include "teacher/curriculum/CollectionManager.h"
#include "teacher/curriculum/CurriculumCourse.h"

#include "framework/general/EnumUtil.h"

#include "app/config/PlatformConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/services/AssetMappings.h"
#include "app/startup/Boot.h"
#include "assets/AssetKeys.h"
#include "learning/assets/CurriculumAssetMap.h"

#include "rewards/CelebrateProgressionSequence.h"
#include "rewards/CoinRewardScreen.h"
#include "rewards/EndGameRewardSequenceManager.h"
#include "rewards/PlayerStickerTracker.h"
#include "rewards/RewardCoinsOrItemSequence.h"
#include "rewards/RewardHatSequence.h"
#include "rewards/RewardScreens.h"
#include "rewards/RewardServices.h"
#include "rewards/RewardStickerSequence.h"
#include "screens/overlay/CommonUI.h"
#include "screens/runtime/RuntimeInstance.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/Screen.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/sound/Microphone.h"
#include "engine/sound/Pcm.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <thread>

namespace Drive {

Client::Activities::TutorialSequence* RunningTutorialSequence() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    auto* tutorial = sequence ? sequence->Tutorial.Get() : nullptr;
    return tutorial && tutorial->IsSequenceRunning() ? tutorial->SequenceCurrent.Get() : nullptr;
}

std::optional<glm::vec2> CanvasObjectOnScreen(Engine::SceneObject& object) {
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    if (!rect || !object.ActiveInHierarchy())
        return std::nullopt;
    return ScreenCentre(*rect);
}

namespace {

using Client::Activities::ActivityManager;
using Client::Activities::ActivitySequence;
using Client::Entities::ActivityLauncher::ActivityConfiguration;
using Client::Entities::ActivityLauncher::ActivityConfigurations;
using Orvane::Curriculum::Data::VexelActivityType;

/// A uniform given by a script, in the three tables an activity's outfit override has.
class RunUniform : public Client::Activities::Common::OutfitOverride {
public:
    using OutfitOverride::OutfitOverride;
    Outfit Common, Girl, Boy;
    bool Reset = false;
    std::optional<Outfit> CommonOutfit() const override { return Common; }
    std::optional<Outfit> GirlOutfit() const override { return Girl; }
    std::optional<Outfit> BoyOutfit() const override { return Boy; }
};

std::vector<Engine::Ref<RunUniform>>& RunUniforms() {
    static std::vector<Engine::Ref<RunUniform>> uniforms;
    return uniforms;
}

const Client::CharacterCustomization::OutfitData* OutfitByType(const std::string& type) {
    for (const auto& item : Client::CharacterCustomization::OutfitData::All())
        if (item.Type == type)
            return &item;
    throw Failure("the catalogue has no \"" + type + "\"");
}

/// The activity that runs now, or none (also before the activity manager exists).
Engine::Ref<Client::Activities::ActivitySequence> CurrentRun() {
    return ActivityManager::IsInitialised() ? ActivityManager::Instance().Current.Lock() : nullptr;
}

/// The first lesson entry of the built-in courses that plays the type, in a course whose name
/// begins with `course` when one is named; "COURSE@N" looks in the course's Nth level only (from
/// 1), as the levels take a game's scenes in turn. The lessons are the classroom edition's.
Engine::Ref<Client::Teacher::ClassroomActivity> LessonEntry(VexelActivityType type, std::string course) {
    std::optional<size_t> levelNumber;
    if (const auto at = course.rfind('@'); at != std::string::npos) {
        try {
            levelNumber = std::stoul(course.substr(at + 1));
        } catch (const std::exception&) {
            throw Failure("lesson:COURSE@N needs a level number, not \"" + course.substr(at + 1) + "\"");
        }
        if (*levelNumber == 0)
            throw Failure("the levels of lesson:COURSE@N count from 1");
        course.resize(at);
    }
    return Client::Activities::FirstLessonEntry(type, course, levelNumber);
}

/// Frames until the scope has loaded, letting its asset loads finish in real time: the fixed
/// step alone would let application time run out while the files are still being read. Past
/// 600 frames the frames slow to real time for up to 30 s more, for what comes over the network.
void UntilLoaded(Context& c, const Engine::Ref<Tech::Vexel::Scope>& scope) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; scope && !scope->IsDeleted() && scope->IsLoading(); ++i) {
        if (i >= 600 && std::chrono::steady_clock::now() > deadline)
            break;
        Engine::AssetStore::WaitIdle();
        c.Frame();
        if (i >= 600)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (scope && !scope->IsDeleted() && scope->IsLoading())
        throw Failure("it did not finish loading");
}

/// A microphone that plays a file's sound once, then silence.
class FileMicrophone : public Engine::Sound::CaptureDevice {
public:
    explicit FileMicrophone(std::shared_ptr<Engine::Sound::Pcm> pcm) : _pcm(std::move(pcm)) {}
    bool Start(int sampleRate) override {
        _samples = Engine::Sound::MonoAt(*_pcm, sampleRate);
        return true;
    }
    std::vector<float> Take() override { return std::exchange(_samples, {}); }
    void Stop() override {}

private:
    std::shared_ptr<Engine::Sound::Pcm> _pcm;
    std::vector<float> _samples;
};

/// The edition given on the command line, and nothing else of the application.
class EditionOnlyHost final : public Client::Activities::ActivityHost {
public:
    explicit EditionOnlyHost(bool classroom) : _classroom(classroom) {}
    bool ClassroomMode() const override { return _classroom; }

private:
    bool _classroom;
};

/// Prints, as a run started by the driver ends, what it gave the learning record (each
/// registered answer, in order, by element and right or wrong), whether it was completed and
/// the result it reported: the line a change to a game's answers is checked against.
void PrintRunRecordAtEnd(const Engine::Ref<Client::Activities::ActivitySequence>& sequence) {
    struct Record {
        std::string Registered;
        int Right = 0;
        int Wrong = 0;
    };
    auto record = std::make_shared<Record>();
    if (const auto& registrar = sequence->LearningElementTracker())
        registrar->OnResultRegistered.Add(
            sequence.Get(), [record](const GameWorld::Learning::Core::Services::RegisteredResult& result) {
                (result.Success ? record->Right : record->Wrong) += 1;
                record->Registered += " " + result.ElementId + ":" +
                                      std::to_string(static_cast<int>(result.Category)) +
                                      (result.Success ? "+" : "-");
            });
    Engine::Weak<Client::Activities::ActivitySequence> weak(sequence.Get());
    sequence->Deleted.Add(sequence.Get(), [record, weak](Tech::Flow::Transient&) {
        auto* run = weak.Get();
        if (!run)
            return;
        const auto& loop = run->MainLoop;
        std::string result = "none";
        if (loop && loop->Result)
            result = std::to_string(loop->Result->CorrectAnswers) + "/" +
                     std::to_string(loop->Result->TotalQuestions) +
                     (loop->Result->DidSomeCheat ? " cheat" : "");
        std::printf("run %s: %s, result %s, registered %d right %d wrong:%s\n",
                    std::string(Engine::EnumName(run->Type)).c_str(),
                    loop && loop->Completed ? "completed" : "not completed", result.c_str(), record->Right,
                    record->Wrong, record->Registered.c_str());
        std::fflush(stdout);
    });
}

std::map<std::string, DataMaker>& DataMakers() {
    static std::map<std::string, DataMaker> makers;
    return makers;
}

} // namespace

void SayIntoMicrophone(std::shared_ptr<Engine::Sound::Pcm> sound) {
    Engine::Sound::Microphone::SetDevices({"say"}, [sound](const std::string&) {
        return std::unique_ptr<Engine::Sound::CaptureDevice>(std::make_unique<FileMicrophone>(sound));
    });
}

void RegisterDataMaker(const std::string& name, DataMaker maker) { DataMakers()[name] = std::move(maker); }

namespace {
std::vector<WordTrimmer>& WordTrimmers() {
    static std::vector<WordTrimmer> trimmers;
    return trimmers;
}

Engine::Ref<Client::Activities::ActivityData>
TrimWords(const Engine::Ref<Client::Activities::ActivityData>& data, size_t words) {
    for (const auto& trimmer : WordTrimmers())
        if (auto trimmed = trimmer(data, words))
            return trimmed;
    return nullptr;
}
} // namespace

void AddWordTrimmer(WordTrimmer trimmer) { WordTrimmers().push_back(std::move(trimmer)); }

void RegisterActivityCommands() {
    // A canvas object by its path is where it shows on screen, so scripts can tap it by name.
    Commands::AddResolver([](std::string_view name) -> std::optional<glm::vec2> {
        auto* object = Engine::SceneManager::FindObject(std::string(name));
        auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
        if (!object || !object->ActiveInHierarchy() || !camera ||
            !object->GetComponent<Engine::UI::RectTransform>())
            return std::nullopt;
        glm::vec3 point = camera->WorldToScreenPoint(object->GetTransform().Position());
        return glm::vec2(point.x, point.y);
    });
    // `debrief-button`: the button of the popup that ends a digital game.
    Commands::AddResolver([](std::string_view name) -> std::optional<glm::vec2> {
        if (name != "debrief-button")
            return std::nullopt;
        auto* popup = Engine::SceneManager::FindObject("DebriefPopup(Clone)");
        auto* button = popup ? popup->Find("Modal/Button") : nullptr;
        auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
        if (!button || !button->ActiveInHierarchy() || !camera)
            return std::nullopt;
        glm::vec3 point = camera->WorldToScreenPoint(button->GetTransform().Position());
        return glm::vec2(point.x, point.y);
    });
    // The coin reward of a finished activity, as the finish step shows it.
    Commands::Register("reward", [](Context& c, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "box"))
            throw Failure("usage: reward COINS [box]");
        Client::Rewards::CoinsOrItemReward reward;
        try {
            reward.Coins = std::stoi(a[0]);
        } catch (const std::exception&) {
            throw Failure("the coins must be a number, not \"" + a[0] + "\"");
        }
        // The box holds one of the things the child could still buy, as a perfect run's does.
        if (a.size() == 2) {
            auto items = Client::Rewards::RewardOutfits::Get().ItemsToBuy();
            if (items.empty())
                throw Failure("the child has nothing left to buy for the box to hold");
            reward.MysteryItem = items.front();
        }
        EnsureAssetKeys();
        if (!Client::Rewards::RewardScreens::IsInstalled())
            throw Failure("no reward screen is installed");
        // The finish step counts the coins in before it shows them.
        if (auto flags = Client::Rewards::RewardStores::Get().Flags(); flags && reward.Coins > 0)
            flags->Set(Tech::Fernwick::InGameFlags::Coins,
                       flags->GetValue(Tech::Fernwick::InGameFlags::Coins, 0) + reward.Coins);
        auto shown = Engine::Cast<Tech::Vexel::Scope>(
            Client::Rewards::RewardScreens::Get().PresentCoinsOrItem(reward));
        UntilLoaded(c, shown);
    });
    // `autoplay-right always|default`: the developer autoplay picks a right answer wherever it
    // is offered one, or as often as it does by itself.
    Commands::Register("autoplay-right", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "always" && a[0] != "default"))
            throw Failure("usage: autoplay-right always|default");
        Client::Activities::Automatable::RightAnswerChance() =
            a[0] == "always" ? 1.0f : Client::Activities::Automatable::CorrectChance;
    });
    // `reward-roll box|none`: the next perfect run's draw for a mystery box comes out as named,
    // whatever the seed's draw; the draw itself is still taken.
    Commands::Register("reward-roll", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "box" && a[0] != "none"))
            throw Failure("usage: reward-roll box|none");
        Client::Rewards::RewardCoinsOrItemSequence::DecideNextBoxDraw(a[0] == "box");
    });
    // `sticker-reward WORD... [up WORD...]`: the words' stickers are earned, into the world's
    // sticker book, and those after "up" go up to level two, and all are shown as the end of a
    // game shows them.
    Commands::Register("sticker-reward", [](Context& c, const std::vector<std::string>& a) {
        using Client::Rewards::RewardStickerSequence;
        if (a.empty() || a.back() == "up")
            throw Failure("usage: sticker-reward WORD... [up WORD...]");
        auto* tracker = Client::Rewards::PlayerStickerTracker::Instance();
        if (!tracker)
            throw Failure("the world has no sticker book yet");
        Client::Rewards::StickerReward reward;
        bool up = false;
        for (const auto& word : a) {
            if (word == "up" && !up) {
                up = true;
                continue;
            }
            tracker->Store()->Save({word, RewardStickerSequence::PointsPerSticker * (up ? 2 : 1)});
            (up ? reward.LevelledUp : reward.Earned).push_back(word);
        }
        if (!Client::Rewards::RewardScreens::IsInstalled())
            throw Failure("no sticker reward screen is installed");
        auto shown =
            Engine::Cast<Tech::Vexel::Scope>(Client::Rewards::RewardScreens::Get().PresentStickers(reward));
        UntilLoaded(c, shown);
    });
    // `levels-cleared`: the course's last level is cleared, as the progression reports it; the
    // celebration belongs to the world's runtime.
    Commands::Register("levels-cleared", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: levels-cleared");
        if (auto* sequence = Client::Rewards::EndGameRewardSequenceManager::StartSequence())
            sequence->DependsOn(Client::Screens::Runtime::RuntimeInstance::Runtime());
    });
    // `level-learnt`: every word of the level the child is on counts as learnt (in memory), so
    // the next game that ends with its rewards finishes the level.
    Commands::Register("level-learnt", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: level-learnt");
        if (!GameWorld::Core::Progression::IsInitialised())
            throw Failure("the world's progression has not started");
        auto& progression = GameWorld::Core::Progression::Instance();
        auto level =
            progression.CourseProgression() ? progression.CourseProgression()->CurrentLevel() : nullptr;
        const auto& model = progression.AdaptiveLearning();
        if (!level || !model)
            throw Failure("the child is on no level");
        level->SetProgress(1.0f, model->GetLearningElementRetriever(), *model->GetMasteryChecker());
    });
    // `coins-waiting COUNT`: the rewards on show still hold that many coins to pick up.
    Commands::RegisterCondition("coins-waiting", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("coins-waiting COUNT");
        return Client::Rewards::CoinRewardScreen::CoinsStillToPickUp() == std::stoi(a[0]);
    });
    // `levelling-up`: the celebration of a finished level runs, loaded.
    Commands::RegisterCondition("levelling-up", [](Context&, const std::vector<std::string>&) {
        auto* top = Tech::Vexel::ScreenManager::Current();
        return Client::Rewards::CelebrateProgressionSequence::IsRunning() && top &&
               top->IsKindOf(typeid(Client::Rewards::CelebrateProgressionSequence)) && !top->IsLoading();
    });
    // `hats-offered [no]`: the hat reward runs, loaded (or runs no more).
    Commands::RegisterCondition("hats-offered", [](Context&, const std::vector<std::string>& a) {
        auto* hats = Client::Rewards::RewardHatSequence::Instance();
        const bool offered = hats && !hats->IsLoading();
        return a.empty() ? offered : !hats;
    });
    // The next recordings hear this file: a path from the script's folder or the asset folder.
    Commands::Register("say", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: say SOUNDFILE");
        std::filesystem::path path = a[0];
        if (path.is_relative()) {
            auto beside = c.GetOptions().Script.parent_path() / path;
            path = std::filesystem::exists(beside) ? beside : Client::App::FindAssetFolder() / path;
        }
        auto pcm = Engine::Sound::DecodeAudioFile(path.string());
        if (!pcm)
            throw Failure("\"" + a[0] + "\" is no sound file");
        SayIntoMicrophone(pcm);
    });
    // `platform android|ios|desktop`: the run goes on as on that platform, whose device
    // permissions it asks from then on; a phone's own layer is absent, so a phone's microphone is
    // refused and cannot be asked for.
    Commands::Register("platform", [](Context&, const std::vector<std::string>& a) {
        static const std::map<std::string, Client::BuildPlatform> platforms = {
            {"android", Client::BuildPlatform::Android},
            {"ios", Client::BuildPlatform::iOS},
            {"desktop", Client::BuildPlatform::Linux}};
        auto found = a.size() == 1 ? platforms.find(a[0]) : platforms.end();
        if (found == platforms.end())
            throw Failure("usage: platform android|ios|desktop");
        Client::Config::WrenfoldApp::Platform =
            Client::Config::PlatformConfigurationFactory::Create(found->second);
    });
    // `activity TYPE [AREA] [CATEGORY] [lesson[:COURSE[@LEVEL]]] [words:N] [data:NAME]`: a run as a
    // launcher would start it; a learning category (ReadUnderstandWord) asks for content taught that way, as
    // a launcher offering it would; `lesson` takes the data source a lesson entry of the built-in courses
    // gives instead, and `lesson:COURSE` the data of the first lesson entry of the type in a course whose
    // name begins with COURSE (in its LEVELth level, from 1, when one is named), as the teacher starts it;
    // `words:N` keeps the first N words of it, as a lesson's data may hold fewer than a launcher asks for,
    // and asks the learning model for N when that is more; `data:NAME` hands what was chosen to the game's
    // maker of test data of that name. A game that no content or document fits takes the first lesson entry
    // of the built-in courses that plays it.
    Commands::Register("activity", [](Context& c, std::vector<std::string> a) {
        std::optional<size_t> keepWords;
        std::optional<std::string> lessonCourse;
        const DataMaker* maker = nullptr;
        if (!a.empty() && a.back().starts_with("data:")) {
            const auto name = a.back().substr(5);
            auto found = DataMakers().find(name);
            if (found == DataMakers().end())
                throw Failure("no maker of test data is named \"" + name + "\"");
            maker = &found->second;
            a.pop_back();
        }
        if (!a.empty() && a.back().starts_with("words:")) {
            try {
                keepWords = std::stoul(a.back().substr(6));
            } catch (const std::exception&) {
                throw Failure("words:N needs a number, not \"" + a.back() + "\"");
            }
            a.pop_back();
        }
        const bool fromLesson = !a.empty() && a.back() == "lesson";
        if (fromLesson) {
            a.pop_back();
        } else if (!a.empty() && a.back().starts_with("lesson:")) {
            lessonCourse = a.back().substr(7);
            a.pop_back();
        }
        std::optional<Orvane::Wrenfold::Shared::LearningCategory> category;
        if (a.size() >= 2) {
            Orvane::Wrenfold::Shared::LearningCategory parsed{};
            if (Tech::General::EnumUtil::TryParse(a.back(), parsed, false, false)) {
                category = parsed;
                a.pop_back();
            }
        }
        if (a.size() != 1 && a.size() != 2)
            throw Failure("usage: activity TYPE [AREA] [CATEGORY] [lesson[:COURSE]] [words:N] [data:NAME]");
        VexelActivityType type{};
        if (!Tech::General::EnumUtil::TryParse(a[0], type, false, false))
            throw Failure("\"" + a[0] + "\" is not an activity type");
        if (!ActivityManager::IsInitialised())
            ActivityManager::Initialize();
        if (!ActivityConfigurations::IsInitialised()) {
            Client::Activities::RegisterActivities();
            ActivityConfigurations::Initialise();
        }
        auto configuration = ActivityConfigurations::GetInstance().TryGet(type);
        if (!configuration)
            throw Failure("no activity " + a[0] + " is registered");
        const bool classroom = c.GetOptions().Edition == "classroom";
        EnsureEditionHost(classroom);
        EnsureAssetKeys();
        Client::Activities::EnsureCurriculumAndModel();
        Engine::Ref<Client::Activities::ActivityData> data;
        if (lessonCourse) {
            auto entry = LessonEntry(type, *lessonCourse);
            if (!entry)
                throw Failure("no lesson of the built-in courses in \"" + *lessonCourse + "...\" plays " +
                              a[0] + (classroom ? "" : " (the lessons are the classroom edition's)"));
            data = Client::Activities::LessonActivityData(*configuration, *entry);
        } else {
            // A game whose data only a lesson gives (a live book's address) gets the first
            // lesson entry of the built-in courses that holds it, as the teacher starts it.
            data = Client::Activities::FittingData(*configuration, category, fromLesson,
                                                   keepWords ? static_cast<int32_t>(*keepWords) : 0);
        }
        if (!data)
            throw Failure("no curriculum content fits the activity " + a[0] +
                          (category ? " as " + Engine::EnumName(*category) : std::string()));
        if (auto phonics = Engine::Cast<Client::Activities::PhonicsWordListActivityData>(data);
            keepWords && phonics) {
            data = phonics->Take(*keepWords);
        } else if (auto sort = Engine::Cast<Client::Activities::SoundSortActivityData>(data);
                   keepWords && sort) {
            data = sort->Take(*keepWords);
        } else if (auto trimmed = keepWords ? TrimWords(data, *keepWords) : nullptr) {
            data = trimmed;
        } else if (keepWords) {
            auto words = Engine::Cast<Client::Activities::WordListActivityData>(data);
            if (!words)
                throw Failure("the activity " + a[0] + " is not played with a list of words");
            auto kept = words->Words();
            if (kept.size() > *keepWords)
                kept.resize(*keepWords);
            data = words->WithWords(std::move(kept));
        }
        if (maker) {
            data = (*maker)(data);
            if (!data)
                throw Failure("the maker of test data found nothing in the content chosen for " + a[0]);
        }
        auto executor = configuration->CreateActivityVariationExecutor();
        // An area names the place of the run, as a launcher placed there would.
        if (a.size() == 2) {
            Client::Areas::AreaNames area{};
            if (!Tech::General::EnumUtil::TryParse(a[1], area, false, false))
                throw Failure("\"" + a[1] + "\" is not an area");
            if (!executor)
                throw Failure("the activity " + a[0] + " is played in no area of its own");
            Engine::New<Tech::Flow::Coroutine>([executor, area] { return executor->SetCustomArea(area); });
        }
        auto sequence = Client::Activities::StartRun(configuration, data, executor, classroom);
        PrintRunRecordAtEnd(sequence);
        UntilLoaded(c, sequence);
    });
    // True while a run is in progress, of the given type when one is named. A run is also named
    // by the registry's entry it was started from: count them all's run answers LetsCount, and
    // `activity CountThemAll` holds for it too, but not for a run of let's count's own entry.
    Commands::RegisterCondition("activity", [](Context&, const std::vector<std::string>& a) {
        if (!ActivityManager::IsInitialised())
            return false;
        auto current = ActivityManager::Instance().Current.Lock();
        if (!current)
            return false;
        if (a.empty() || Engine::EnumName(current->Type) == a[0])
            return true;
        VexelActivityType entry{};
        if (!Tech::General::EnumUtil::TryParse(a[0], entry, false, false) ||
            !ActivityConfigurations::IsInitialised())
            return false;
        auto configuration = ActivityConfigurations::GetInstance().TryGet(entry);
        return configuration && configuration == current->ActivityConfig;
    });
    // `answers RIGHT WRONG`: the running game's main loop has recorded that many right and
    // wrong answers this run; `answers registered RIGHT WRONG`: that many of each reached the
    // learning record, by the game's rule. What every game's answers are checked by.
    Commands::RegisterCondition("answers", [](Context&, const std::vector<std::string>& a) {
        const bool registered = !a.empty() && a[0] == "registered";
        if (a.size() != (registered ? 3u : 2u))
            throw Failure("usage: answers [registered] RIGHT WRONG");
        auto current = CurrentRun();
        if (!current || !current->MainLoop)
            return false;
        const auto counts = current->MainLoop->AnswerCounts();
        const int right = std::stoi(a[registered ? 1 : 0]);
        const int wrong = std::stoi(a[registered ? 2 : 1]);
        return registered ? counts.RegisteredRight == right && counts.RegisteredWrong == wrong
                          : counts.Right == right && counts.Wrong == wrong;
    });
    // What every round game is checked by: `round phase NAME` (a phase of RoundPhase),
    // `round index N` (the round under way, from 0), `round rounds N` (the rounds of its plan),
    // `round lives N` (lives left), `round time FROM TO` (seconds of play within the range).
    Commands::RegisterCondition("round", [](Context&, const std::vector<std::string>& a) {
        const char* usage = "usage: round phase NAME|index N|rounds N|lives N|time FROM TO";
        if (a.size() < 2)
            throw Failure(usage);
        std::optional<Client::Activities::RoundPhase> phase;
        if (a[0] == "phase") {
            phase = Engine::TryParseEnum<Client::Activities::RoundPhase>(a[1]);
            if (!phase)
                throw Failure("\"" + a[1] + "\" is not a phase of a round game");
        } else if (a[0] != "index" && a[0] != "rounds" && a[0] != "lives" &&
                   !(a[0] == "time" && a.size() == 3)) {
            throw Failure(usage);
        }
        auto current = CurrentRun();
        const auto* rounds =
            current ? dynamic_cast<const Client::Activities::ActivityRounds*>(current->MainLoop.Get())
                    : nullptr;
        if (!rounds)
            return false;
        if (phase)
            return rounds->Phase() == *phase;
        if (a[0] == "time")
            return rounds->PlayTime() >= std::stof(a[1]) && rounds->PlayTime() <= std::stof(a[2]);
        const int n = std::stoi(a[1]);
        if (a[0] == "index")
            return rounds->RoundIndex() == n;
        if (a[0] == "rounds")
            return rounds->Plan().Rounds == n;
        return rounds->LivesLeft(current->MainLoop->AnswerCounts().Wrong) == n;
    });
    // True while the running activity is held, as the in-game menu holds it.
    Commands::RegisterCondition("activity-held", [](Context&, const std::vector<std::string>&) {
        if (!ActivityManager::IsInitialised())
            return false;
        auto current = ActivityManager::Instance().Current.Lock();
        return current && current->IsSuspended;
    });
    Commands::RegisterCondition("activity-going", [](Context&, const std::vector<std::string>&) {
        if (!ActivityManager::IsInitialised())
            return false;
        auto current = ActivityManager::Instance().Current.Lock();
        return current && !current->IsSuspended;
    });
    // Quits the running activity as its in-game menu does, at whatever frame.
    Commands::Register("activity-quit", [](Context&, const std::vector<std::string>&) {
        auto current = CurrentRun();
        if (!current)
            throw Failure("no activity is running");
        current->Quit();
    });
    Commands::RegisterCondition("no-activity", [](Context&, const std::vector<std::string>&) {
        return !ActivityManager::IsInitialised() || !ActivityManager::Instance().Current;
    });
    // `mash-each-activity SECONDS [TYPE...]`: every registered activity type in turn (or the
    // ones named), started as `activity TYPE` starts it and pressed at random while it runs, for
    // at most that long; then quit as its menu does. What the taps opened once the game was
    // over (a menu, a report) is closed before the next starts, so each game starts from where
    // a child starts it. A type that finds no content to play in this edition is passed over.
    // The screens on the stack, bottom first, named by their classes: what a run that does not
    // end is waiting under.
    static const auto ScreenNames = [] {
        std::string names;
        for (const auto& screen : Tech::Vexel::ScreenManager::Screens())
            names += std::string(names.empty() ? ": " : ", ") + std::string(screen->ClassName());
        return names;
    };
    Commands::Register("mash-each-activity", [](Context& c, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: mash-each-activity SECONDS [TYPE...]");
        const auto* start = Commands::Find("activity");
        if (!start)
            throw Failure("mash-each-activity needs the activity command");
        const double seconds = std::stod(a[0]);
        std::vector<std::string> types(a.begin() + 1, a.end());
        if (types.empty()) {
            if (!ActivityConfigurations::IsInitialised()) {
                Client::Activities::RegisterActivities();
                ActivityConfigurations::Initialise();
            }
            for (const auto& [type, configuration] : ActivityConfigurations::GetInstance().Collection())
                types.push_back(Engine::EnumName(type));
        }
        int played = 0;
        const bool classroom = c.GetOptions().Edition == "classroom";
        for (const auto& type : types) {
            const int screens = Tech::Vexel::ScreenManager::Count();
            // The classroom plays what its lessons hold, with the data a lesson gives.
            std::vector<std::string> run{type};
            if (classroom) {
                VexelActivityType parsed{};
                if (!Tech::General::EnumUtil::TryParse(type, parsed, false, false))
                    throw Failure("\"" + type + "\" is not an activity type");
                Client::Activities::EnsureCurriculumAndModel();
                if (!LessonEntry(parsed, "")) {
                    std::printf("mash-each-activity: no lesson holds %s\n", type.c_str());
                    continue;
                }
                run.push_back("lesson:");
            }
            try {
                (*start)(c, run);
            } catch (const Failure& failure) {
                if (std::string_view(failure.what()).find("no curriculum content fits") ==
                    std::string_view::npos)
                    throw;
                std::printf("mash-each-activity: %s has no content to play here\n", type.c_str());
                continue;
            }
            std::printf("mash-each-activity: %s\n", type.c_str());
            std::fflush(stdout);
            ++played;
            // The taps press the game alone: once it is over they stop, where they would go on
            // to the teacher's screens behind it (and start a lesson's game beside the driver's,
            // or leave the application).
            for (double spent = 0; spent < seconds && CurrentRun(); spent += 0.5)
                Mash(c, 0.5, [] { return static_cast<bool>(CurrentRun()); });
            // The taps may still quit the application (the exit, confirmed): the script ends
            // there, as it does after any command that quit it.
            if (Engine::Application::IsQuitting()) {
                std::printf("mash-each-activity: the taps quit the application in %s\n", type.c_str());
                return;
            }
            // The taps may have left the game's menu open: it closes first, as the teacher's
            // lesson player closes it before the next activity.
            if (auto* overlay = Client::Screens::Common::CommonUI::Instance()) {
                overlay->CloseInGameMenuIfOpen();
                c.Wait(1);
            }
            if (auto current = CurrentRun())
                current->Quit();
            std::string state;
            if (auto current = CurrentRun())
                state = std::string(" (started ") + (current->HasStarted ? "yes" : "no") + ", quitting " +
                        (current->IsQuiting ? "yes" : "no") + ", restarting " +
                        (current->IsRestarting ? "yes" : "no") + ", suspended " +
                        (current->IsSuspended ? "yes" : "no") + ", loop " +
                        (!current->MainLoop               ? "none"
                         : current->MainLoop->IsLoading() ? "loading"
                         : current->MainLoop->IsRunning   ? "running"
                                                          : "idle") +
                        ", screens " + std::to_string(Tech::Vexel::ScreenManager::Count()) + ScreenNames() +
                        ")";
            c.WaitUntil([&] { return !CurrentRun(); }, 60, type + " to end after it was quit" + state);
            while (Tech::Vexel::ScreenManager::Count() > screens) {
                auto* top = Tech::Vexel::ScreenManager::Current();
                if (!top)
                    break;
                // A run still ending, or one the taps started, is quit as its menu quits it and
                // waited for: a started run may not be taken off the stack.
                if (auto* other = dynamic_cast<Client::Activities::ActivitySequence*>(top)) {
                    Engine::Weak<Client::Activities::ActivitySequence> run(other);
                    std::printf("mash-each-activity: waiting for %s to end\n",
                                Engine::EnumName(other->Type).c_str());
                    if (!other->IsQuiting)
                        other->Quit();
                    c.WaitUntil([&] { return !run.IsAlive() || run.Get()->IsDeleted(); }, 60,
                                "the run the taps started to end after it was quit");
                    continue;
                }
                Tech::Vexel::ScreenManager::Back(*top);
            }
            c.Wait(1);
        }
        if (played == 0)
            throw Failure("mash-each-activity played nothing");
    });
    // `dress-for-run [common:TYPE]... [girl:TYPE]... [boy:TYPE]...`: the running activity dresses
    // the child in those catalogue items through an outfit override, as a game that puts the
    // child in a uniform does, and gives the child's own outfit back when the run ends.
    Commands::Register("dress-for-run", [](Context&, const std::vector<std::string>& a) {
        auto current = CurrentRun();
        auto* player = Client::Physicals::Player::Current();
        if (!current || !player)
            throw Failure("dress-for-run needs a running activity and the child");
        auto uniform = Engine::New<RunUniform>(*player);
        for (const auto& word : a) {
            auto colon = word.find(':');
            if (colon == std::string::npos)
                throw Failure("usage: dress-for-run common:TYPE girl:TYPE boy:TYPE");
            const auto* item = OutfitByType(word.substr(colon + 1));
            auto& table = word.starts_with("common:") ? uniform->Common
                          : word.starts_with("girl:") ? uniform->Girl
                          : word.starts_with("boy:")  ? uniform->Boy
                                                      : throw Failure("\"" + word + "\" names no table");
            table.emplace_back(item->Slot, item->Object);
        }
        Engine::New<Tech::Flow::Coroutine>([uniform] { return uniform->OverrideOutfit(); });
        Engine::Weak<ActivitySequence> run(current.Get());
        Engine::Weak<RunUniform> weak(uniform.Get());
        ActivityManager::Instance().ActivityFinished.Add(uniform.Get(), [weak, run](ActivitySequence& done) {
            auto uniform = weak.Lock();
            if (!uniform || run.Get() != &done || uniform->Reset)
                return;
            uniform->Reset = true;
            Engine::New<Tech::Flow::Coroutine>([uniform] { return uniform->ResetOutfit(); });
            std::erase(RunUniforms(), uniform);
        });
        RunUniforms().push_back(uniform);
    });
    // `child-shows TYPE`: the child's avatar wears that catalogue item now.
    Commands::RegisterCondition("child-shows", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("child-shows TYPE");
        auto* player = Client::Physicals::Player::Current();
        if (!player)
            throw Failure("there is no child");
        const auto* item = OutfitByType(a[0]);
        return player->Look().GetOutfit(item->Slot) == item->Object;
    });
    // `child-in-sight-beside NAME`: the child is drawn in the room's view and wholly to one side of
    // the shown object NAME, so that a screen standing there hides none of the child.
    Commands::RegisterCondition("child-in-sight-beside", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: child-in-sight-beside NAME");
        auto* player = Client::Physicals::Player::Current();
        auto* camera = Tech::Vexel::GameCanvas::MainCamera();
        auto* canvasCamera = Tech::Vexel::GameCanvas::CanvasCamera();
        auto* beside = FindShown(a[0]);
        auto* rect = beside ? beside->GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (!player || !player->IsInstatiated() || !camera || !canvasCamera || !rect)
            return false;
        // The child's body is its collider's box: the box of its skinned figure is a loose one.
        auto* body = player->SceneNode().GetComponent<Engine::Collider>();
        if (!body)
            throw Failure("the child has no collider");
        const Engine::BoundingBox drawn = body->GetBounds();
        // Its middle stands in the view, and the whole box clear of NAME.
        const glm::vec3 middle = camera->WorldToViewportPoint(drawn.center);
        if (middle.z <= 0 || middle.x < 0 || middle.x > 1 || middle.y < 0 || middle.y > 1)
            return false;
        glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const glm::vec3& point : drawn.Corners()) {
            const glm::vec3 onScreen = camera->WorldToScreenPoint(point);
            if (onScreen.z <= 0)
                return false;
            low = glm::min(low, glm::vec2(onScreen));
            high = glm::max(high, glm::vec2(onScreen));
        }
        const auto corners = rect->GetWorldCorners();
        const glm::vec2 from(canvasCamera->WorldToScreenPoint(corners[0]));
        const glm::vec2 to(canvasCamera->WorldToScreenPoint(corners[2]));
        return high.x <= std::min(from.x, to.x) || low.x >= std::max(from.x, to.x) ||
               high.y <= std::min(from.y, to.y) || low.y >= std::max(from.y, to.y);
    });
    // `child-in-own-look`: the avatar wears the account's own look in every slot.
    Commands::RegisterCondition("child-in-own-look", [](Context&, const std::vector<std::string>&) {
        auto* player = Client::Physicals::Player::Current();
        auto* world = Tech::Fernwick::Fernwick::WorldService();
        if (!player || !world || !world->Avatar)
            throw Failure("there is no child with a look of their own");
        const auto& own = world->Avatar->StudentData();
        for (int32_t slot = 0;
             slot <= static_cast<int32_t>(Client::CharacterCustomization::OutfitSlot::Extras); ++slot) {
            auto s = static_cast<Client::CharacterCustomization::OutfitSlot>(slot);
            if (player->Look().GetOutfit(s) != own.GetOutfit(s))
                return false;
        }
        return true;
    });
}

/// Templates are named by generated keys; the start-up that reads the mapping table may not
/// have run yet when a script goes straight to an activity.
void EnsureAssetKeys() {
    static bool done = false;
    if (done)
        return;
    Client::Assets::RegisterAssetKeys();
    Client::AssetMappings::Initialize();
    done = true;
}

void EnsureEditionHost(bool classroom) {
    if (!Client::Activities::ActivityHost::IsInstalled())
        Client::Activities::ActivityHost::Install(std::make_shared<EditionOnlyHost>(classroom));
}

} // namespace Drive
