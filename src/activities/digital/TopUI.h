#pragma once

#include "activities/ActivityRun.h"

#include "framework/assets/AssetKey.h"
#include "framework/scene/Physical.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Layouts::Activities::DigitalActivities::Common::UIs {
namespace RoundItem {
class RoundItemLayout;
}
namespace TopUI1 {
class TopUI1Layout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::Common::UIs

namespace Client::Activities::DigitalActivities::Common::UIs {

/// One round's marker on the top bar: empty, ticked, or crossed when its template has a cross.
class RoundItem : public Tech::Vexel::CloneableWrapper<RoundItem, Tech::Vexel::Physical> {
public:
    RoundItem(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey);
    RoundItem(const RoundItem& other);
    ~RoundItem() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    bool CanvasObject() const override { return true; }
    bool Ticked() const;
    void SetTicked(bool ticked);
    bool Crossed() const;
    void SetCrossed(bool crossed);

protected:
    void PostInstantiate() override;

private:
    Tech::Vexel::Assets::AssetKey _mouldKey;
    std::shared_ptr<Layouts::Activities::DigitalActivities::Common::UIs::RoundItem::RoundItemLayout> _layout;
};

/// The bar over a digital activity: its title and, when made with a marker template, a marker
/// for each round that the game ticks or crosses. It knows no rules of the game.
class TopUI : public Tech::Vexel::CloneableWrapper<TopUI, Tech::Vexel::Physical> {
public:
    TopUI(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
          std::optional<Tech::Vexel::Assets::AssetKey> roundItemMouldKey = std::nullopt);
    TopUI(const TopUI& other);
    ~TopUI() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    bool CanvasObject() const override { return true; }

    const std::string& Title() const noexcept { return _title; }
    /// The title's box shows only while there is a title.
    void SetTitle(std::string title);
    /// As many markers as rounds, made from the loaded master or taken from the end.
    void SetRoundMax(int32_t rounds);
    int32_t RoundCount() const noexcept { return _roundCount; }
    /// Kept within 0 and the markers; the first that many are ticked, the others not.
    void SetRoundCount(int32_t count);
    bool CompletedAllRounds() const noexcept { return _roundCount >= _roundMax; }
    int32_t RoundsCorrect() const;
    /// Shows the run's answers from now on: after each answer the loop records, as many markers
    /// are ticked as the tally of the run's answers. The bar keeps no count of its own.
    void FollowAnswers(ActivityRun& run, AnswerTally tally);
    /// Ticks or crosses the marker of a 0-based round; a round past the markers is logged.
    void SetRoundResult(int32_t round, bool correct);
    const std::vector<Engine::Ref<RoundItem>>& RoundItems() const noexcept { return _roundItems; }

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<RoundItem> _roundItemMaster;
    std::vector<Engine::Ref<RoundItem>> _roundItems;
    Tech::Vexel::Assets::AssetKey _mouldKey;
    int32_t _roundMax = 0;
    int32_t _roundCount = 0;
    bool _useRounds;
    std::string _title;
    std::shared_ptr<Layouts::Activities::DigitalActivities::Common::UIs::TopUI1::TopUI1Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::Common::UIs
