// The simple conversation box: what a tap shows for a line with answers, with an empty answer
// list, and after the conversation has ended.
#include "Game/FrontEnd/Menu/SimpleConversationBox.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using System::String;

// Calls the box's conversation steps by hand, with no dialogue running behind it, and checks which
// objects are active after each one. `Next` stands for the player's tap.
class SimpleConversationBoxTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        GameObject& object = MakeUiObject("Box");
        // The fields are filled while the component is still asleep, so they are in place when it
        // wakes.
        box = AddAsleep<Game::SimpleConversationBox>(object, [&](Game::SimpleConversationBox* b) {
            b->lineText = Add<OrvexEngine::UI::Text>(MakeUiObject("Line", &object));
            b->lineFrame = Add<GameTest::CallRecorder>(MakeGameObject("Frame"));
            b->answerTexts = System::SZArray<OrvexEngine::UI::Text*>::New(2);
            b->answerButtons = System::SZArray<OrvexEngine::Component*>::New(2);
            for (int i = 0; i < 2; ++i)
            {
                GameObject& answer = MakeUiObject("Answer", &object);
                // Button and text share one object, so hiding the button hides its answer too.
                b->answerButtons->Set(i, Add<GameTest::CallRecorder>(answer));
                b->answerTexts->Set(i, Add<OrvexEngine::UI::Text>(answer));
            }
        });
        // One frame lets the box start and hide its parts, which the test checks first.
        RunFrame();
    }

    // Looks at the object's own active flag, not at its parents.
    bool Shown(OrvexEngine::Component* component) const { return component->get_gameObject()->get_activeSelf(); }

    Game::SimpleConversationBox* box = nullptr;
};

TEST_F(SimpleConversationBoxTest, ATapOnALineWithAnswersShowsOneButtonEachAndAnEmptyListShowsNone)
{
    EXPECT_FALSE(Shown(box->lineFrame) || Shown(box->answerButtons->Get(0)) || Shown(box->answerButtons->Get(1)));
    box->OnStarted();
    EXPECT_TRUE(box->isActive);
    EXPECT_TRUE(Shown(box->lineFrame));

    auto* options = System::SZArray<String*>::New(2);
    options->Set(0, String::FromUtf8("Yes"));
    options->Set(1, String::FromUtf8("No"));
    box->currentOptions = options;
    box->Next();
    EXPECT_FALSE(Shown(box->lineFrame));
    EXPECT_TRUE(Shown(box->answerButtons->Get(0)) && Shown(box->answerButtons->Get(1)));
    EXPECT_EQ(String::ToUtf8(box->answerTexts->Get(1)->get_text()), "No");

    // Showing the line again also hides the old answers, so the empty list is tried from a clean
    // start.
    box->ShowLine();
    EXPECT_FALSE(Shown(box->answerButtons->Get(0)));
    // The array is empty but not null: there is an answer list with nothing in it.
    box->currentOptions = System::SZArray<String*>::New(0);
    box->Next();
    EXPECT_FALSE(Shown(box->lineFrame)) << "the line is hidden";
    EXPECT_FALSE(Shown(box->answerButtons->Get(0)) || Shown(box->answerButtons->Get(1))) << "and no button shows";

    box->OnEnded();
    // The frame is switched on by hand so that the tap, and not `OnEnded`, must be what hides it.
    box->lineFrame->get_gameObject()->SetActive(true);
    box->Next();
    EXPECT_FALSE(Shown(box->lineFrame)) << "after the end a tap only hides the box";
}
}
