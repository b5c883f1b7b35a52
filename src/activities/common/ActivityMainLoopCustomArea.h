#pragma once

#include "activities/ActivityMainLoop.h"
#include "activities/ActivitySequence.h"
#include "activities/ActivityVariationExecutor.h"
#include "activities/common/ICustomAreaHandler.h"

#include "world/areas/AreaManager.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"

namespace Client::Activities::Common {

/// Whether this build is the home edition, whose child walks about one world.
bool IsHomeEdition();
/// Plays a sound once on the loop's scope with its variant parameter set to the place's.
void PlayVariantOneShot(Tech::Vexel::Scope& scope, Engine::EnumKey fmodKey, std::string_view paramKey,
                        int32_t variant);
/// The edition's way of taking the child into a place and back.
Engine::Ref<ICustomAreaHandler> MakeCustomAreaHandler();

/// A main loop played in a place of its own: the child is taken there while the loop loads,
/// the body starts once the place is entered, and the child goes back when the activity exits.
/// A restart hands the origin of the first run to the new loop.
template <class TAssetLoader, class TActivityData>
class ActivityMainLoopCustomArea : public LoadedActivityMainLoop<TAssetLoader, TActivityData>,
                                   public CustomAreaPlacement {
    using Base = LoadedActivityMainLoop<TAssetLoader, TActivityData>;

public:
    ActivityMainLoopCustomArea(
        Engine::Ref<TActivityData> activityData, Client::Activities::ActivitySequence& sequence,
        Engine::Ref<ActivityVariationExecutor> executor,
        Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> registrar = {})
        : Base(std::move(activityData), sequence, std::move(registrar)),
          VariationExecutor(std::move(executor)), _restartedActivity(sequence.IsRestarting),
          _customAreaHandler(MakeCustomAreaHandler()) {
        TakeChoice();
    }
    explicit ActivityMainLoopCustomArea(const ActivityBlueprint& blueprint)
        : Base(blueprint), VariationExecutor(blueprint.ActivityVariationExecutor),
          _restartedActivity(blueprint.ActivitySequence->IsRestarting),
          _customAreaHandler(MakeCustomAreaHandler()) {
        TakeChoice();
    }

    const Engine::Ref<ActivityVariationExecutor> VariationExecutor;

    bool IsCustomArea() const override { return true; }
    bool CullWorldSfx() const override { return false; }
    bool PlayerReturnToOriginalPositionOnComplete() const override { return false; }
    /// The way back takes the camera down itself, while the screen is covered.
    bool DestroyActivityCameraAtFinish() const override { return false; }
    /// The place is entered under a transition, so the camera is simply there, and gone.
    Enums::LerpMode GetStartLerpMode() const override { return Enums::LerpMode::Snap; }
    Enums::LerpMode GetEndLerpMode() const override { return Enums::LerpMode::Snap; }
    std::optional<float> FMODVariantParam() const override {
        if (!SelectedAreaDetail)
            return std::nullopt;
        return static_cast<float>(SelectedAreaDetail->FMODVariantParam);
    }
    ActivityMainLoop& PlacedLoop() override { return *this; }
    const Engine::Ref<ICustomAreaHandler>& CustomAreaHandler() const noexcept { return _customAreaHandler; }
    bool RestartedActivity() const noexcept { return _restartedActivity; }

    /// Plays the sound event once, in the variant of the chosen place.
    void PlayOneShot(Engine::EnumKey fmodKey, std::string_view paramKey) {
        PlayVariantOneShot(*this, fmodKey, paramKey,
                           SelectedAreaDetail ? SelectedAreaDetail->FMODVariantParam : 0);
    }

protected:
    Tech::Flow::Routine LoadAllContent() override {
        // Started without a launcher (from a menu, a lesson), the executor has not chosen yet.
        if (!SelectedAreaDetail && VariationExecutor) {
            co_yield VariationExecutor->Initialise();
            TakeChoice();
        }
        if (auto* sequence = this->ActivitySequence.Get())
            co_yield _customAreaHandler->SendPlayerToCustomArea(*this, *sequence, _restartedActivity);
        if (auto* sequence = this->ActivitySequence.Get(); sequence && sequence->IsQuiting)
            co_return;
        co_yield Base::LoadAllContent();
    }

    Tech::Flow::Routine RunActivityInternal() override {
        // Without a place chosen there is nothing to wait for.
        while (auto* manager = SelectedAreaDetail ? Areas::AreaManager::Instance() : nullptr) {
            auto* current = manager->Current();
            if (current && !current->IsDeleted() && current->AreaName() == SelectedAreaName)
                break;
            co_yield nullptr;
        }
        co_yield this->WaitForActivityCamera();
        co_yield Base::RunActivityInternal();
    }

    Tech::Flow::Routine TransplantInternal(Engine::Ref<ActivityMainLoop> oldMainLoop) override {
        auto* old = dynamic_cast<ActivityMainLoopCustomArea*>(oldMainLoop.Get());
        if (!old)
            throw Engine::InvalidOperationError(
                "This can't be right! A new main loop instance should only be "
                "transplanted with the old main loop instance of the same type!");
        OriginalAreaName = old->OriginalAreaName;
        OriginalPlayerTransform = old->OriginalPlayerTransform;
        PlayerParent = old->PlayerParent;
        co_yield _customAreaHandler->SendPlayerToAppropriateAreaWhenRestart(*this);
        co_yield Base::TransplantInternal(std::move(oldMainLoop));
    }

    Tech::Flow::Routine ExitActivityInternal() override {
        co_yield _customAreaHandler->SendPlayerBackToOriginalArea(*this);
        co_yield Base::ExitActivityInternal();
    }

private:
    void TakeChoice() {
        if (!VariationExecutor)
            return;
        SelectedAreaName = VariationExecutor->AreaName;
        SelectedAreaDetail = VariationExecutor->CustomAreaDetail;
    }

    bool _restartedActivity = false;
    Engine::Ref<ICustomAreaHandler> _customAreaHandler;
};

/// The closed form for activities with plain data and nothing of their own to load.
class ActivityMainLoopCustomAreaPlain
    : public ActivityMainLoopCustomArea<DummyAssetLoader, Client::Activities::ActivityData> {
public:
    ActivityMainLoopCustomAreaPlain(Engine::Ref<Client::Activities::ActivityData> activityData,
                                    Client::Activities::ActivitySequence& sequence,
                                    Engine::Ref<ActivityVariationExecutor> executor)
        : ActivityMainLoopCustomArea(std::move(activityData), sequence, std::move(executor)) {}
};

} // namespace Client::Activities::Common
