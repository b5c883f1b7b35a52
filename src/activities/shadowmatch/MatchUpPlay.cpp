/*
 * Makes the cards of a match-up board, judges the drop of a piece and switches the scene to its
 * end. The functions keep nothing between calls: a drop is settled from the piece's place, its
 * stored home and its matching link, so home and link must be set before the first drag.
 */
#include "activities/shadowmatch/MatchUpPlay.h"

#include "activities/digital/VocabPhysicals.h"
#include "activities/matchmaster/MatchMasterActivityBase.h"
#include "activities/shadowmatch/ShadowMatchUpScene.h"

#include "layouts/DigitalShared.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "app/services/Overlay.h"
#include "audio/FMODEvent.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::DigitalActivities::ShadowMatchUp {

Engine::Ref<Common::Physicals::RectTransformSprite>
MatchUpPlay::MakeCard(Common::Physicals::RectTransformSprite& master,
                      const Engine::Ref<Engine::Sprite>& sprite, glm::vec2 size) {
    auto card = master.CloneInstantiate<Common::Physicals::RectTransformSprite>();
    card->SetSprite(sprite);
    // Sliced drawing stretches the middle of a sprite and keeps its borders, so one master serves
    // cards of different sizes.
    if (auto* layout = card->GetLayout(); layout && layout->SpriteRenderer) {
        layout->SpriteRenderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        layout->SpriteRenderer->SetSize(size);
    }
    return card;
}

std::optional<bool> MatchUpPlay::Drop(VocabPhysical& piece,
                                      const std::vector<Engine::Ref<VocabPhysical>>& candidates,
                                      Tech::FMOD::FMODEvent& correct, Tech::FMOD::FMODEvent& incorrect,
                                      bool missIsWrong) {
    auto* rect = piece.RectTransform();
    const glm::vec3 at = rect ? rect->Owner().GetTransform().Position() : piece.Position();
    auto* target = MatchMaster::FirstWithin(candidates, at, MatchMaster::DropRadius(piece));
    // The first candidate in reach settles the drop, so the order of the list matters. The piece
    // may itself be listed; finding itself is a wrong answer, not a miss.
    if (target && target != &piece && piece.MatchingVocabPhysical.Get() == target) {
        if (auto* targetRect = target->RectTransform())
            piece.SetPosition(targetRect->Owner().GetTransform().Position());
        correct.Play(true);
        return true;
    }
    // Both remaining outcomes send the piece home, so this comes before they part into a silent
    // miss and a wrong answer.
    piece.SetPosition(piece.OriginalPosition());
    if (!target && !missIsWrong)
        return std::nullopt;
    incorrect.Play(true);
    return false;
}

void MatchUpPlay::ShowEnd(ShadowMatchUpScene& scene, Tech::Vexel::Physical2D* startCard) {
    Overlay::Get().SetMode(OverlayMode::Hidden);
    if (auto* thumbs = scene.SceneLayout().ThumbsUpSceneNode.Get())
        thumbs->SetActive(true);
    if (startCard && !startCard->IsDeleted())
        startCard->SetActive(false);
}

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
