#include "activities/digital/TopUI.h"

#include "activities/digital/MarkerRow.h"

#include "layouts/DigitalShared.h"

#include "app/widgets/TeacherDashboardText.h"

#include "framework/general/Log.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::Common::UIs {

namespace Layouts = Client::Layouts::Activities::DigitalActivities::Common::UIs;

RoundItem::RoundItem(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey)
    : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)) {}
RoundItem::RoundItem(const RoundItem& other) = default;
RoundItem::~RoundItem() = default;

void RoundItem::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::RoundItem::RoundItemLayout>(SceneNode());
}

bool RoundItem::Ticked() const { return _layout && _layout->CheckedSceneNode->ActiveSelf(); }
void RoundItem::SetTicked(bool ticked) {
    if (_layout)
        _layout->CheckedSceneNode->SetActive(ticked);
}
bool RoundItem::Crossed() const {
    auto* cross = _layout ? _layout->CrossSceneNode.Get() : nullptr;
    return cross && cross->Owner().ActiveSelf();
}
void RoundItem::SetCrossed(bool crossed) {
    if (auto* cross = _layout ? _layout->CrossSceneNode.Get() : nullptr)
        cross->Owner().SetActive(crossed);
}

TopUI::TopUI(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
             std::optional<Tech::Vexel::Assets::AssetKey> roundItemMouldKey)
    : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)), _useRounds(roundItemMouldKey.has_value()) {
    if (roundItemMouldKey)
        _roundItemMaster = Engine::New<RoundItem>(scope, *roundItemMouldKey);
}
TopUI::TopUI(const TopUI& other) = default;
TopUI::~TopUI() = default;

void TopUI::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::TopUI1::TopUI1Layout>(SceneNode());
    SetTitle(_title);
}

void TopUI::SetTitle(std::string title) {
    _title = std::move(title);
    if (!_layout)
        return;
    _layout->TitleContainer->SetActive(!_title.empty());
    _layout->Title->SetText(_title);
}

void TopUI::SetRoundMax(int32_t rounds) {
    if (!_useRounds)
        return;
    _roundMax = rounds;
    ResizeMarkerRow(*_roundItemMaster, _roundItems, rounds, *_layout->RoundCount.Get(), [](RoundItem&) {});
    _roundCount = std::min(_roundCount, static_cast<int32_t>(_roundItems.size()));
}

void TopUI::FollowAnswers(ActivityRun& run, AnswerTally tally) {
    run.AnswerRecorded.Add(this, [weak = Engine::Weak<TopUI>(this),
                                  tally](const ActivityAnswer&, const ActivityAnswerCounts& counts) {
        if (auto* bar = weak.Get(); bar && !bar->IsDeleted())
            bar->SetRoundCount(counts.Of(tally));
    });
}

void TopUI::SetRoundCount(int32_t count) {
    _roundCount = std::clamp<int32_t>(count, 0, static_cast<int32_t>(_roundItems.size()));
    for (size_t i = 0; i < _roundItems.size(); ++i)
        _roundItems[i]->SetTicked(static_cast<int32_t>(i) < _roundCount);
}

int32_t TopUI::RoundsCorrect() const {
    return static_cast<int32_t>(std::count_if(_roundItems.begin(), _roundItems.end(),
                                              [](const auto& item) { return item->Ticked(); }));
}

void TopUI::SetRoundResult(int32_t round, bool correct) {
    if (round < 0 || round >= static_cast<int32_t>(_roundItems.size())) {
        Tech::General::Log::Error(Engine::Format("Trying to set round {0} result but there's only {1} items",
                                                 round, _roundItems.size()));
        return;
    }
    _roundItems[round]->SetTicked(correct);
    _roundItems[round]->SetCrossed(!correct);
}

} // namespace Client::Activities::DigitalActivities::Common::UIs
