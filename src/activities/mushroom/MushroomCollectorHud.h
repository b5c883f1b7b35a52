#pragma once

#include "framework/scene/Physical.h"

#include "layouts/PictureRevealRhymesAndMushrooms.h"

#include <map>
#include <optional>
#include <vector>

namespace Client::Physicals {
class Actor;
}

namespace Client::Activities::MushroomCollector {

class Mushroom;
class MushroomActivity;

/// One row of the score board: a collector's name and count. The child's picked things fly
/// into its row and count when they land; a classmate's count at once.
class StudentScoreHud {
public:
    StudentScoreHud(Engine::SceneObject& row, Physicals::Actor& student);

    int32_t MushroomCount() const noexcept { return _mushroomCount; }
    void SetMushroomCount(int32_t count);
    Physicals::Actor* Student() const { return _student.Get(); }
    Engine::SceneObject* Icon() const { return _layout.IconSceneNode.Get(); }

private:
    int32_t _mushroomCount = 0;
    Client::Layouts::Activities::MushroomCollector::UI::MushroomCollectorHud::StudentScoreLayout _layout;
    Engine::Weak<Physicals::Actor> _student;
};

/// The race's score board at the top of the screen: the child's row first, then the
/// classmates'. Every tenth thing the child picks, up to 300, is cheered by a sound.
class MushroomCollectorHud
    : public Tech::Vexel::CloneableWrapper<MushroomCollectorHud, Tech::Vexel::Physical> {
public:
    explicit MushroomCollectorHud(MushroomActivity& activity);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    const std::vector<StudentScoreHud>& Scores() const noexcept { return _scoreElements; }
    /// The row of a collector, if it has one.
    StudentScoreHud* ScoreOf(const Physicals::Actor& student);
    void SetBots(const std::vector<Physicals::Actor*>& bots);
    void AddScoreDisplay(Physicals::Actor& student);
    void Shake();
    void Hide();
    /// The cheer for a total, if the total earns one.
    static std::optional<Engine::EnumKey> FeedbackSound(int32_t count);

protected:
    void PostInstantiate() override;

private:
    void OnMushroomCollected(Mushroom& mushroom, Physicals::Actor& student);
    Tech::Flow::Routine MushroomCollectSequence(int32_t value, bool gold, glm::vec3 from,
                                                Engine::Weak<Physicals::Actor> student);

    Engine::Weak<MushroomActivity> _activity;
    std::optional<
        Client::Layouts::Activities::MushroomCollector::UI::MushroomCollectorHud::MushroomCollectorHudLayout>
        _layout;
    std::vector<StudentScoreHud> _scoreElements;
    bool _hiding = false;
    Engine::Ref<Tech::Vexel::Physical> _collectedMaster;
};

} // namespace Client::Activities::MushroomCollector
