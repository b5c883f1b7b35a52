/*
 * Checks that ShowBackground puts a picture on an image once the picture is read, and ends without
 * an exception when the image or the picture is gone. Each case starts it as a coroutine on a
 * fresh game, lets it wait on an unsettled future, then settles that future by a value or by
 * deletion. Frames drives both the engine and the coroutines by hand.
 */
#include "activities/digital/EmptyScene.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::DigitalActivities::Common::Scenes::ShowBackground;

void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::Testing::Frame();
        Tech::Flow::Transient::StepAll();
    }
}

TEST(Background, ShownWhenReadAndNotOnAnImageGoneWithItsScene) {
    struct Case {
        const char* Name;
        bool Read;
        bool ImageGoes;
        bool Shown;
    };
    for (const auto& c : {Case{"read", true, false, true}, Case{"the game quit meanwhile", true, true, false},
                          Case{"the picture could not be read", false, false, false}}) {
        auto game = Engine::New<Tech::Flow::Transient>("game");
        auto picture = game->NewFuture<Engine::Ref<Engine::Sprite>>();
        auto node = Engine::SceneObject::Create("Background");
        node->AddComponent<Engine::UI::RectTransform>();
        // Kept readable after its object is destroyed, to see that nothing was set on it.
        Engine::Ref<Engine::UI::Image> image(&node->AddComponent<Engine::UI::Image>());
        auto shown = game->NewCoroutine([picture, target = Engine::Weak<Engine::UI::Image>(image.Get())] {
            return ShowBackground(picture, target);
        });
        Frames(2);
        ASSERT_FALSE(shown->IsDeleted()) << c.Name << ": it waits for the picture";
        // The node has to go while the coroutine is still waiting, so that the picture arrives
        // with no image left to show it on.
        if (c.ImageGoes)
            Engine::SceneObject::Destroy(*node);
        auto sprite = Engine::Sprite::Create(Engine::New<Engine::Texture2D>(4, 4));
        if (c.Read)
            picture->SetValue(sprite);
        else
            picture->Delete();
        ASSERT_NO_THROW(Frames(3)) << c.Name;
        EXPECT_TRUE(shown->IsDeleted()) << c.Name;
        EXPECT_EQ(image->GetSprite() == sprite, c.Shown) << c.Name;
        // When the game quit meanwhile, the node was already destroyed above, so it is destroyed
        // here only if it is still there.
        if (!c.ImageGoes)
            Engine::SceneObject::Destroy(*node);
        game->Delete();
        Frames(1);
    }
}

} // namespace
