#pragma once

#include "activities/GameConfiguration.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/activities2d/ActivityScene2D.h"

#include "services/models/ClassroomModels.h"

#include "framework/scene/Physical2D.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Layouts::Activities::RollCall {
namespace RollCallScene {
class RollCallSceneLayout;
}
namespace UIs::RollCallUI {
class RollCallUILayout;
}
namespace UIs::StudentCard {
class StudentCardLayout;
}
} // namespace Client::Layouts::Activities::RollCall
namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities::RollCall {

class RollCallActivity;

/// The screen of the roll call: the roll's place and the button that ends it.
class RollCallScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::RollCall::RollCallScene::RollCallSceneLayout;

    RollCallScene();
    ~RollCallScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    bool ShouldShowLoadingIcon() const override { return false; }
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

/// One child's card: the names and, once the child has answered, the tick. A tap is handed to
/// the roll call.
class StudentCard : public Tech::Vexel::CloneableWrapper<StudentCard, Tech::Vexel::Physical2D> {
public:
    using Layout = Layouts::Activities::RollCall::UIs::StudentCard::StudentCardLayout;

    StudentCard(Tech::Vexel::Scope& scope, RollCallActivity& activity);
    StudentCard(const StudentCard& other);
    ~StudentCard() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// Which child of the roll the card stands for; the class's headcount card has none.
    void Show(std::optional<size_t> child, const std::string& name, const std::string& englishName);
    void SetHere(bool here);
    bool IsHere() const noexcept { return _here; }
    std::optional<size_t> Child() const noexcept { return _child; }

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<RollCallActivity> _activity;
    std::shared_ptr<Layout> _layout;
    std::optional<size_t> _child;
    bool _here = false;
};

/// The roll's panel: the count of children here, the cards, and the five friends who greet them.
class RollCallUI : public Tech::Vexel::CloneableWrapper<RollCallUI, Tech::Vexel::Physical2D> {
public:
    using Layout = Layouts::Activities::RollCall::UIs::RollCallUI::RollCallUILayout;

    explicit RollCallUI(Tech::Vexel::Scope& scope);
    RollCallUI(const RollCallUI& other);
    ~RollCallUI() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    const Layout& GetLayout() const { return *_layout; }
    void SetCount(int count);
    /// The friend `index` (of five, in turn) pops up to greet the child who answered.
    void Greet(size_t index);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
};

/// The classroom's roll call, played on the shared screen: a card for each child of the
/// selected class, which the child (or the teacher) taps to answer "here"; a tap again takes the
/// answer back. A class with no children listed (a guest's) counts heads instead: each child
/// comes up and taps the one card, "I'm here!". Each answer raises the count and one of the five
/// friends greets the child; the Done button ends the roll call, which registers no results.
class RollCallActivity : public Activities2D::ActivityMainLoop2D<RollCallScene> {
public:
    /// A child of the roll and the answer given.
    struct Child {
        Orvane::Wrenfold::Classroom::API::Models::Shared::Guid Id;
        std::string Name, EnglishName;
        bool Here = false;
    };

    /// How much larger than a child's card the headcount's one card stands.
    static constexpr float HeadcountScale = 1.8f;

    explicit RollCallActivity(const ActivityBlueprint& blueprint);
    ~RollCallActivity() override;

    bool CreateActivityCameraAtStart() const override { return false; }
    bool ShouldShowLoadingIcon() const override { return false; }

    /// The selected class's children, in the class's order; none for a class that lists none.
    static std::vector<Child> ClassRoll();
    const std::vector<Child>& Roll() const noexcept { return _roll; }
    /// Children here: those answered, or the heads counted.
    int Count() const noexcept { return _count; }
    bool CountsHeads() const noexcept { return _roll.empty(); }
    const std::vector<Engine::Ref<StudentCard>>& Cards() const noexcept { return _cards; }
    /// The roll as the class's history keeps it: each child present or absent.
    std::vector<Orvane::Wrenfold::Classroom::API::Models::Shared::RollCallRecord> Records() const;
    bool Ready() const noexcept { return _ready; }

    /// A card's tap.
    void Answered(StudentCard& card);
    /// The Done button.
    void Finish();

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    std::vector<Child> _roll;
    Engine::Ref<RollCallUI> _uiMaster, _ui;
    Engine::Ref<StudentCard> _cardMaster;
    std::vector<Engine::Ref<StudentCard>> _cards;
    Engine::Ref<Tech::FMOD::FMODEvent> _hereSound, _doneSound;
    int _count = 0;
    size_t _greeted = 0;
    bool _ready = false;
    bool _done = false;
};

/// The roll call as the registry knows it: it plays with no content and makes no data of its
/// own; a lesson's entry gives it plain data.
struct RollCallGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::RollCall;
    using MainLoop = RollCallActivity;
    using Data = ActivityData;
    /// None, at least eight: the default of an activity that names none.
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

using RollCallActivityConfiguration = GameConfiguration<RollCallGame>;

} // namespace Client::Activities::RollCall
