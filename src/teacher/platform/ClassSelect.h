#pragma once

#include "services/models/ClassroomModels.h"

#include "framework/flow/Future.h"
#include "teacher/platform/SlidingPanels.h"

#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Engine::UI {
class RectTransform;
}

namespace Client::Layouts::Screens::TeacherPlatform::Common::Moulds::ClassSelection {
namespace ClassCard {
class ClassCardLayout;
}
namespace ClassSelectionPanel {
class ClassSelectionPanelLayout;
}
} // namespace Client::Layouts::Screens::TeacherPlatform::Common::Moulds::ClassSelection

namespace Client::Teacher::Platform {

using SchoolClass = Orvane::Wrenfold::Classroom::API::Models::Shared::Class;

/// One class of the class selection panel. It can be chosen once.
class ClassCard : public Tech::Vexel::CloneableWrapper<ClassCard, Tech::Vexel::Physical> {
public:
    using Layout =
        Client::Layouts::Screens::TeacherPlatform::Common::Moulds::ClassSelection::ClassCard::ClassCardLayout;
    explicit ClassCard(Tech::Vexel::Scope& scope);
    ClassCard(const ClassCard& other);
    ~ClassCard() override;

    Engine::Event<const SchoolClass&> OnSelected;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetValues(const SchoolClass& classData);
    void Select();
    void SetHorizontalPosition(float position);
    float HorizontalPosition() const;
    /// Anchors both corners of `rect` at `anchor` of its parent.
    static void SetRectAnchor(glm::vec2 anchor, Engine::UI::RectTransform& rect);

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    std::optional<SchoolClass> _class;
    bool _selected = false;
};

/// The school's classes as cards, three a page, that slides down from the top of the teacher's
/// screen. Choosing a card answers with its class; closing it answers with none.
class ClassSelectSlidingPanel : public Tech::Vexel::CloneableWrapper<ClassSelectSlidingPanel, SlidingPanel> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Common::Moulds::ClassSelection::
        ClassSelectionPanel::ClassSelectionPanelLayout;
    using Answer = Tech::Flow::Future<std::optional<SchoolClass>>;
    static constexpr int CardsPerPage = 3;

    explicit ClassSelectSlidingPanel(Tech::Vexel::Scope& scope);
    ClassSelectSlidingPanel(const ClassSelectSlidingPanel& other);
    ~ClassSelectSlidingPanel() override;

    /// The teacher's answer: at once with no class for a school without classes, otherwise
    /// once a card is chosen or the panel is closed.
    static Engine::Ref<Answer> Create(Tech::Vexel::Scope& scope, const std::vector<SchoolClass>& classes);
    static ClassSelectSlidingPanel* Current();

    Engine::Event<const std::optional<SchoolClass>&> ClassSelected;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void ChangePage(int dir);
    int CurrentPage() const { return _currentPage; }
    int PageCount() const;
    /// The cards of the page on screen and of the page coming in.
    size_t CardsShown() const;
    /// The horizontal places of `count` cards, whole holder widths to the side `dir`.
    std::vector<float> GetHorizontalPositions(int count, int dir) const;
    /// Puts each card at its place at once.
    static void SetAllPositions(const std::vector<Engine::Ref<ClassCard>>& cards,
                                const std::vector<float>& positions);
    void Close();

    /// Only a choice or the close button close it; a tap beside it answers no class.
    bool CanBeClosedWithBackground() const override { return false; }
    void HandleInputBlockerClicked() override { Close(); }
    /// Below the banner, which stays over the panels.
    glm::vec2 RestingPosition() const override { return {0, -120}; }

protected:
    void PostInstantiate() override;
    /// The first page comes in from the left.
    void PreShow() override;

private:
    void Refresh(int dir);
    Tech::Flow::Routine RefreshRoutine(int dir);
    /// Takes the page's cards off it: they slide out to the side opposite `dir` and go, or go at
    /// once for `dir` 0. Cards still sliding out from an earlier page go at once.
    void DeleteCardsInList(int dir);
    Tech::Flow::Routine SlideOut(std::vector<Engine::Ref<ClassCard>> cards, int dir);
    Tech::Flow::Routine MoveAllCards(std::vector<Engine::Ref<ClassCard>> cards, std::vector<float> positions);
    void RefreshArrows();
    void Choose(const SchoolClass& chosen);

    std::unique_ptr<Layout> _layout;
    std::vector<SchoolClass> _classes;
    std::vector<Engine::Ref<ClassCard>> _cardsOnPage;
    std::vector<Engine::Ref<ClassCard>> _leaving;
    Engine::Ref<Tech::Flow::Coroutine> _refresh;
    int _currentPage = 0;
    bool _answered = false;
};

} // namespace Client::Teacher::Platform
