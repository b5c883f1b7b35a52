/*
 * Moves the rows of pictures and recycles the ones that leave the frame. MoveAll walks each row
 * front to back, so a lead has moved before its follower reads its position. Pictures hold weak
 * links to their neighbours, set through Follow, and FindTargetPosition and SnapToTarget derive a
 * place from the one ahead. Initialise has to come before the first snap or move, since both read
 * the direction and the exit edge it stores.
 */
#include "activities/motionmatch/MotionMatchPhysicals.h"

#include "activities/activities2d/SpriteLoading.h"
#include "activities/motionmatch/MotionMatchActivity.h"
#include "activities/motionmatch/MotionMatchActivitySettings.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"

#include "framework/flow/Timer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::MotionMatch::Physicals {

using Settings = MotionMatchActivitySettings;
using Keys = Client::Assets::Activities::DigitalActivities::MotionMatch_::Physicals;

ScoreEffect::ScoreEffect(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ScoreEffect::ScoreEffect(const ScoreEffect& other) : CloneableWrapper(other) {}
ScoreEffect::~ScoreEffect() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ScoreEffect::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::ScoreEffect);
}

void ScoreEffect::PostInstantiate() {
    Physical::PostInstantiate();
    NewScheduleOnce(1000, [this] { Delete(); });
}

MotionElement::MotionElement(MotionMatchActivity& activity)
    : CloneableWrapper(activity), _activity(&activity) {}
// Of this class's own fields a clone copies only the activity. Word, neighbour links, row index
// and click handlers start out empty or at their defaults, so a clone needs its own Initialise,
// Follow and SetWord.
MotionElement::MotionElement(const MotionElement& other)
    : CloneableWrapper(other), _activity(other._activity) {}
MotionElement::~MotionElement() = default;

std::optional<Tech::Vexel::Assets::AssetKey> MotionElement::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::MotionElement);
}

void MotionElement::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (_layout->MotionElementButton)
        _layout->MotionElementButton->OnClick.Add(this, [this] { HandleButtonClick(); });
}

void MotionElement::HandleButtonClick() { Clicked.Raise(*this); }

float MotionElement::Width() const {
    return _layout && _layout->MotionElementRectTransform ? _layout->MotionElementRectTransform->SizeDelta().x
                                                          : 0;
}

float MotionElement::Height() const {
    return _layout && _layout->MotionElementRectTransform ? _layout->MotionElementRectTransform->SizeDelta().y
                                                          : 0;
}

glm::vec3 MotionElement::LocalPosition() const {
    return HasSceneNode() ? SceneNode().GetTransform().LocalPosition() : glm::vec3(0);
}

void MotionElement::SetLocalPosition(glm::vec3 position) {
    if (HasSceneNode())
        SceneNode().GetTransform().SetLocalPosition(position);
}

void MotionElement::Initialise(bool slideLeft, float targetX, float startY, int32_t row) {
    _moveLeft = slideLeft;
    _targetX = targetX;
    _startY = startY;
    RowIndex = row;
    if (HasSceneNode()) {
        SceneNode().GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        SceneNode().GetTransform().SetLocalScale(glm::vec3(1));
    }
}

// Only a head gets its easing factor set to 1. With a lead the factor stays as it was, so a gap
// that is closing goes on closing toward the new lead.
void MotionElement::Follow(MotionElement* lead) {
    Following = Engine::Weak<MotionElement>(lead);
    if (lead)
        lead->Follower = Engine::Weak<MotionElement>(this);
    else
        _gapLerp = 1;
}

glm::vec3 MotionElement::FindTargetPosition() const {
    auto* lead = Following.Get();
    if (!lead)
        return LocalPosition();
    const glm::vec3 at = lead->LocalPosition();
    // Moving left, the picture sits one lead's width to the right of its lead; moving right, one
    // own width to the left. A lead at x 200 with a width of 150 puts a left mover at 350.
    return {_moveLeft ? at.x + lead->Width() : at.x - Width(), at.y, at.z};
}

void MotionElement::SnapToTarget() {
    if (Following) {
        SetLocalPosition(FindTargetPosition());
        return;
    }
    const float x = _moveLeft ? _targetX + Width() : _targetX - Width();
    // Rows stack downward by whole heights, offset by half of one: with a start of 300 and a
    // height of 100, row 1 lies at 300 - 150 = 150.
    SetLocalPosition({x, _startY - Height() * (static_cast<float>(RowIndex) + 0.5f), LocalPosition().z});
}

void MotionElement::Move(float seconds) {
    const glm::vec3 current = LocalPosition();
    glm::vec3 target = current;
    if (Following) {
        target = FindTargetPosition();
    } else if (_gapLerp < 1) {
        target.x = _targetX;
    } else {
        const float step = Settings::UnitMovePerSecond * seconds;
        target.x = _moveLeft ? current.x - step : current.x + step;
    }
    if (_gapLerp >= 1) {
        SetLocalPosition(target);
        return;
    }
    // The factor is applied before it grows, so the first frame after CloseGap moves nothing.
    // Frames of 0.1 s then cover 0.1, 0.2 and so on of the distance still left, until at 1 the
    // picture is locked to its target.
    SetLocalPosition(current + (target - current) * std::clamp(_gapLerp, 0.0f, 1.0f));
    _gapLerp = std::min(_gapLerp + Settings::UnitLerpPerSecond * seconds, 1.0f);
}

bool MotionElement::ReachTarget() const {
    const float x = LocalPosition().x;
    return _moveLeft ? x <= _targetX : x >= _targetX;
}

void MotionElement::SetWord(const WordElement& word) {
    Word = word;
    if (!_layout)
        return;
    auto activity = _activity.Lock();
    auto assets =
        activity && word ? activity->AssetLoader->Get(word.Element()->ElementID().ToString()) : nullptr;
    if (auto* image = _layout->ImageImage.Get())
        image->SetSprite(Activities2D::PictureSprite(assets));
    if (auto* node = _layout->ImageSceneNode.Get())
        node->SetActive(true);
    if (auto* node = _layout->TextSceneNode.Get())
        node->SetActive(false);
}

void MotionElement::SetHighlight(bool on) {
    _highlighted = on;
    if (_layout && _layout->BGImage)
        _layout->BGImage->SetColor(on ? HighlightColor : Engine::Color{1, 1, 1, 1});
}

void MotionElement::MoveAll(std::map<int32_t, Row>& rows, std::vector<Engine::Ref<MotionElement>>& selected,
                            float seconds) {
    for (auto& [index, row] : rows) {
        const size_t count = row.size();
        for (size_t i = 0; i < count && i < row.size(); ++i) {
            auto element = row[i];
            element->Move(seconds);
            if (!element->ReachTarget() || row.empty())
                continue;
            // Out of the frame: it goes round to the back of its row.
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(i));
            // Linked while the element is out of the row, as back() would otherwise be the element
            // itself. The snap then needs that link to find its place; a row of one gets no lead
            // and starts over as head.
            element->Follow(row.empty() ? nullptr : row.back().Get());
            element->SnapToTarget();
            element->SetHighlight(false);
            std::erase(selected, element);
            row.push_back(element);
            element->Follower = {};
            // The new front still follows the picture just sent to the back. Left so, the row
            // would be a closed loop with no head to drive it.
            if (!row.empty())
                row.front()->Follow(nullptr);
        }
    }
}

} // namespace Client::Activities::DigitalActivities::MotionMatch::Physicals
