#include "support/drive/SpeechCommands.h"

#include "support/drive/Driver.h"

#include "activities/common/RecordButton.h"
#include "assets/AssetKeys.h"
#include "audio/speech/Recognition.h"
#include "audio/speech/SphinxRecognizer.h"
#include "framework/scene/PhysicalGeneric.h"
#include "framework/scene/Scope.h"

#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Drive {

namespace {

using Client::Activities::Common::UI::RecordButton;

/// A page that asks the child to say a word: its picture, the words, and the record button
/// over the page's corner.
class SpeakingStage : public Tech::Vexel::Scope {
public:
    SpeakingStage(std::string picture, std::string word)
        : Word(std::move(word)), _picture(std::move(picture)) {}

    const std::string Word;
    Engine::Ref<RecordButton> Button;
    int Finished = 0;

    /// Each recording needs the word again: a release clears it.
    void Ask() { Button->Initialize(Word, std::make_shared<std::vector<std::string>>(std::vector{Word})); }

protected:
    void CreatePhysicals() override {
        _page = Engine::New<Tech::Vexel::PhysicalGeneric>(
            *this, Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::UI::StorybookSpread));
        Button = Engine::New<RecordButton>(*this);
    }
    void PostLoad() override {
        _page->Instantiate();
        _page->SetCanvasAsParent();
        auto& node = _page->SceneNode();
        if (auto* picture = node.Find("LeftPage/Picture"))
            picture->GetComponent<Engine::UI::Image>()->SetSprite(
                Engine::RenderAssets::LoadSprite("curriculum/pictures/" + _picture + ".png"));
        if (auto* words = node.Find("RightPage/Words"))
            words->GetComponent<Engine::UI::PlainText>()->SetText("Say: " + Word);
        if (auto* number = node.Find("RightPage/PageNumber"))
            number->SetActive(false);
        Button->Instantiate();
        Button->SetCanvasAsParent();
        if (auto* rect = Button->SceneNode().GetComponent<Engine::UI::RectTransform>())
            rect->SetAnchoredPosition({260, -160});
        Button->FinishedListening.Add(this, [this](const RecordButton::Results&) { ++Finished; });
        Ask();
    }

private:
    std::string _picture;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _page;
};

Engine::Ref<SpeakingStage>& Stage() {
    static Engine::Ref<SpeakingStage> stage;
    return stage;
}

/// The world's runtime brings up the recogniser; before the world has loaded, the prompt
/// brings one up once.
void EnsureRecognizer(Context& c) {
    static Engine::Ref<Tech::Speech::SphinxRecognizer> recognizer;
    if (Tech::Speech::Recognition::Recognizer())
        return;
    recognizer = Engine::New<Tech::Speech::SphinxRecognizer>();
    c.WaitUntil([] { return recognizer->Ready(); }, 30, "the speech recogniser");
}

SpeakingStage& OpenStage() {
    if (!Stage() || Stage()->IsDeleted() || Stage()->IsLoading())
        throw Failure("no speaking prompt is open: speak-prompt first");
    return *Stage();
}

} // namespace

void RegisterSpeechCommands() {
    // Answers are judged on the recogniser's thread: each is judged before the next step, so what
    // was heard is known in the frame after the recording ends however busy the machine is, and
    // a run repeats exactly.
    Commands::AddBeforeStep([] { Tech::Speech::Recognition::WaitForJudgements(); });
    Commands::Register("speak-prompt", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: speak-prompt PICTURE WORD");
        EnsureRecognizer(c);
        if (Stage() && !Stage()->IsDeleted())
            Stage()->Delete();
        Stage() = Engine::New<SpeakingStage>(a[0], a[1]);
        c.WaitUntil([] { return !Stage()->IsLoading(); }, 5, "the speaking prompt to open");
        c.Frame();
    });
    // `hold-record SECONDS`: presses the record button, keeps it held, and lets go.
    Commands::Register("hold-record", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: hold-record SECONDS");
        auto& stage = OpenStage();
        stage.Ask();
        std::optional<glm::vec2> point;
        for (const auto& resolve : Commands::Resolvers())
            if ((point = resolve("ui:" + stage.Button->SceneNode().Name())))
                break;
        if (!point)
            throw Failure("the record button is not on the screen");
        c.Drag(*point, *point, std::stod(a[0]));
    });
    Commands::RegisterCondition("recording", [](Context&, const std::vector<std::string>&) {
        return OpenStage().Button->IsListening();
    });
    // `heard N yes|no`: the Nth recording is over, and the prompt's word was heard in it or not.
    Commands::RegisterCondition("heard", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2 || (a[1] != "yes" && a[1] != "no"))
            throw Failure("heard N yes|no");
        auto& stage = OpenStage();
        return stage.Finished == std::stoi(a[0]) && stage.Button->DidYouSay(stage.Word) == (a[1] == "yes");
    });
}

} // namespace Drive
