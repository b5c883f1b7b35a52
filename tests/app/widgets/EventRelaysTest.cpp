/*
 * Checks small components that pass events on to listeners: named animation triggers, an object
 * being switched on or off, key presses, and a setter that follows a shared verse event. Each test
 * puts a component on a new object under the fixture's canvas and compares what was heard or
 * counted. The listeners hold references to local variables, so nothing may raise them after the
 * test has returned.
 */
#include "app/widgets/EventRelays.h"
#include "app/widgets/WidgetScene.h"

#include "engine/input/Input.h"

namespace {

using namespace Client::UiExtensions;

class Relays : public Client::Testing::WidgetScene {};

TEST_F(Relays, AnimationEventListenersAreCalledInOrderAndKeysStayUntilRemovedWhole) {
    auto object = Engine::UI::CreateUIObject("Prop", Canvas.Get());
    auto& trigger = object->AddComponent<AnimationEventTrigger>();
    std::vector<std::string> calls;
    trigger.AnimationTriggerEvent("Jump"); // no list: nothing
    int first =
        trigger.AddEventTriggerListener("Jump", [&](const std::string& k) { calls.push_back("a " + k); });
    trigger.AddEventTriggerListener("Jump", [&](const std::string& k) { calls.push_back("b " + k); });
    trigger.AnimationTriggerEvent("Jump");
    EXPECT_EQ(calls, (std::vector<std::string>{"a Jump", "b Jump"}));
    trigger.RemoveEventTriggerListener("Jump", first);
    // The second listener is still found as 2 after the first has gone, so these numbers are fixed
    // handles and not positions that move up.
    trigger.RemoveEventTriggerListener("Jump", 2);
    EXPECT_TRUE(trigger.OnTriggers.contains("Jump")) << "the key stays with an empty list";
    calls.clear();
    trigger.AnimationTriggerEvent("Jump");
    EXPECT_TRUE(calls.empty());
    // Without a number the whole key goes, not just its listeners.
    trigger.RemoveEventTriggerListener("Jump", std::nullopt);
    EXPECT_FALSE(trigger.OnTriggers.contains("Jump"));
    // This listener adds to the list that is being called at that moment. The change during the
    // walk is reported as an error instead of being let through.
    trigger.AddEventTriggerListener("Jump", [&](const std::string&) {
        trigger.AddEventTriggerListener("Jump", [](const std::string&) {});
    });
    EXPECT_THROW(trigger.AnimationTriggerEvent("Jump"), Engine::InvalidOperationError);
}

TEST_F(Relays, DisablingTheObjectRaisesActiveChanged) {
    auto object = Engine::UI::CreateUIObject("Listener", Canvas.Get());
    auto& listener = object->AddComponent<ScenescriptListener>();
    std::vector<bool> changes;
    // The object is already active when the listener joins, so the list starts with the first
    // switch and holds one entry for each of the two.
    listener.ActiveChanged.Add([&](bool active) { changes.push_back(active); });
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    listener.ActiveChanged.Clear(); // the teardown disables it after `changes` is gone
}

TEST_F(Relays, AKeyIsPressedOncePerPhysicalPressAndOnlyWhileTheListenerIsActive) {
    auto object = Engine::UI::CreateUIObject("Keys", Canvas.Get());
    auto& listener = object->AddComponent<ScenescriptKeyboardListener>();
    std::vector<std::string> heard;
    // Presses and releases go into one list, so their order relative to each other is checked too.
    listener.KeyPressed.Add([&](Engine::KeyCode key) { heard.push_back("+" + std::to_string(int(key))); });
    listener.KeyReleased.Add([&](Engine::KeyCode key) { heard.push_back("-" + std::to_string(int(key))); });
    using Engine::Input;
    using Engine::KeyCode;
    Input::QueueKey(KeyCode::T, true);
    Input::QueueKey(KeyCode::A, true);
    Frame();
    Input::QueueKey(KeyCode::T, true); // a repeat of the held key
    Frame();
    // Held keys are listed in the order of pressing, and the repeated T has not been added twice.
    EXPECT_EQ(listener.PressedKeys(), (std::vector<KeyCode>{KeyCode::T, KeyCode::A}));
    Input::QueueKey(KeyCode::T, false);
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"+116", "+97", "-116"}));
    // Hidden, the listener hears nothing.
    object->SetActive(false);
    Input::QueueKey(KeyCode::C, true);
    Frame();
    Input::QueueKey(KeyCode::C, false);
    Frame();
    // Still three entries: C went unheard, and A, which was held when the object was hidden,
    // brought no release either.
    EXPECT_EQ(heard.size(), 3u);
    object->SetActive(true);
    // Both events are emptied before `heard`, which their listeners write to, goes out of scope.
    listener.KeyPressed.Clear();
    listener.KeyReleased.Clear();
}

TEST_F(Relays, ASetterWritesOncePerRaisingAndLeavesTheVerseEventWhenDestroyed) {
    auto object = Engine::UI::CreateUIObject("Singer", Canvas.Get());
    // The event is static and may have other listeners, so the test compares with this count and
    // not with zero.
    size_t before = AnimatorSetter::OnNewVerse().Count();
    auto& setter = object->AddComponent<AnimatorSetter>();
    Frame();
    EXPECT_EQ(AnimatorSetter::OnNewVerse().Count(), before + 1);
    // Without an animator nothing is written and the flag is not taken.
    setter.TriggerParameter = true;
    Frames(3);
    EXPECT_FALSE(setter.HasFired());
    AnimatorSetter::OnNewVerse().Raise(2); // fewer verse objects than the index: no rebinding
    EXPECT_EQ(setter.Animator.Get(), nullptr);
    // The setter's listener is counted after two more frames, which leave time for the destruction
    // to be carried out.
    Engine::SceneObject::Destroy(*object);
    Frames(2);
    EXPECT_EQ(AnimatorSetter::OnNewVerse().Count(), before) << "a destroyed setter no longer listens";
}

} // namespace
