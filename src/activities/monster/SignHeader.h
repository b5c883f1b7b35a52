#pragma once

#include "app/animation/Animation.h"

#include "framework/scene/Physical.h"

#include "layouts/SpellFighting.h"

#include "engine/core/Event.h"

#include <optional>

namespace Client::Activities::Monster {

class MonsterActivity;
class PhonicsHeader;
class Question;

/// The round's sign at the top of the screen: the word's picture or text, or only a speaker
/// when the word is heard, and for a word spelt by its sounds a row of blanks below. It says the
/// word when it asks (sounding it out when it is spelt), and again when tapped.
class SignHeader : public Tech::Vexel::CloneableWrapper<SignHeader, Tech::Vexel::Physical> {
public:
    explicit SignHeader(MonsterActivity& activity);
    SignHeader(const SignHeader& other) = default;

    /// The row of blanks and letters, made for the first word spelt by its sounds.
    Engine::Ref<Monster::PhonicsHeader> PhonicsHeader;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// The word is said: read aloud with its text, or only heard.
    bool IsVocal() const;
    /// The word is answered by spelling it with its sounds.
    bool IsPhonics() const;
    Tech::Flow::Routine Prepare(Engine::Ref<Question> question);
    Tech::Flow::Routine Enters();
    /// Asks the word: says it when it is said, with the sign's wiggle; taps wait meanwhile.
    Tech::Flow::Routine Activate(bool fullPhonemeSequence);
    /// After a right answer the word is asked once more first.
    Tech::Flow::Routine Exits(bool review);
    /// Says the word; what to wait for while it is said.
    Engine::Ref<Tech::Flow::Transient> PlayAudio(bool fullPhonemeSequence);
    /// A tap asks again, unless the question is answered or the sign is asking.
    void OnClick();
    /// The row shows the letters answered so far.
    void Refresh();
    bool Listening() const noexcept { return _listening; }
    const Engine::Ref<Question>& CurrentQuestion() const noexcept { return _question; }

protected:
    void PostInstantiate() override;

private:
    int32_t Play(const Animation& state);

    Engine::Weak<MonsterActivity> _activity;
    std::optional<Layouts::Activities::Monster::Physicals::SignHeader::SignHeaderLayout> _layout;
    Engine::Ref<Question> _question;
    Engine::Ref<Tech::Flow::Transient> _vocalisedGoal;
    bool _listening = false;
    bool _subscribed = false;
};

} // namespace Client::Activities::Monster
