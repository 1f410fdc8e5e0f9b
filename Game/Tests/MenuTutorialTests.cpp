// The menu tutorial's step machine over the menu's shop scene: its first hint, the taps that
// only complete a typing bubble, the taps it ignores, and the way to the shop; the hint bubble
// typing its line from the asset's lines.
#include <string>

#include "Game/FrontEnd/Menu/HintBubble.h"
#include "Game/FrontEnd/Menu/MenuTutorial.h"
#include "Game/FrontEnd/Widgets/SlideInPanel.h"
#include "Game/Tests/MenuTestScene.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
// Sets the world and the hearts before Wake, because the tutorial starts during that call.
class MenuTutorialTest : public MenuSceneTest
{
protected:
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        data->worldNumber = 5;
        data->currentHearts = data->maxHearts;
        Wake();
    }

    bool Shown(OrvexEngine::GameObject* object) const { return object->get_activeSelf(); }
    // Hints are numbered from 1 as in the holders' names, so number 1 reads bubbles[0]; valid
    // numbers are 1 to 5.
    Game::HintBubble* Bubble(int number) const { return bubbles[size_t(number - 1)]; }
    void WaitUntilTyping(Game::HintBubble* bubble) { FramesUntil([&] { return bubble->typing; }); }
    // Waits for the typing to begin before waiting for its end. The second wait alone would finish
    // at once on a bubble that has not started yet.
    void WaitUntilTyped(Game::HintBubble* bubble)
    {
        WaitUntilTyping(bubble);
        FramesUntil([&] { return !bubble->typing; });
    }
};

TEST_F(MenuTutorialTest, StartOpensTheShopBehindAClosedPanelAndShowsTheFirstHintsLine)
{
    EXPECT_TRUE(SlotShown(0));
    EXPECT_FALSE(tutorial->panelRect->get_gameObject()->get_activeSelf());
    EXPECT_EQ(tutorial->panelRect->get_sizeDelta().x, 0.0f);
    EXPECT_EQ(System::String::ToUtf8(Bubble(1)->messageText->get_text()), "Hint number 1") << "the hint screen's refresh";
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(Shown(Bubble(n)->get_gameObject())) << "each bubble waits closed in its holder";
}

// Walks the whole way in order, as each tap depends on the state the last one left. Steps and
// holders are numbered apart: step 1 shows holder 1, step 2 holder 3 and step 5 holder 4.
TEST_F(MenuTutorialTest, WithOddsOfOneItStartsAtHintOneAndATapWhileTypingOnlyCompletesTheText)
{
    tutorial->Begin();
    EXPECT_EQ(tutorial->step, 1);
    EXPECT_TRUE(Shown(tutorial->hintHolder1));
    EXPECT_TRUE(tutorial->slideB->shown);

    WaitUntilTyping(Bubble(1));
    tutorial->Next();
    EXPECT_EQ(tutorial->step, 1) << "the tap only completes the typing";
    EXPECT_TRUE(Shown(tutorial->nextMarker));
    const auto wholeLine = [&] { return System::String::ToUtf8(Bubble(1)->messageText->get_text()) == "Hint number 1"; };
    // The next typing step comes within the delay of 0.02 s. A frame lasts about 0.0167 s, so two
    // frames, 0.033 s, are enough to reach it.
    EXPECT_LE(FramesUntil(wholeLine), 2) << "the whole line shows at the typing's next step";

    tutorial->Next();
    EXPECT_EQ(tutorial->step, 2);
    EXPECT_TRUE(Shown(tutorial->hintHolder3));
    EXPECT_TRUE(tutorial->slideA->shown);
    FramesUntil([&] { return !Shown(tutorial->hintHolder1); });
    EXPECT_FALSE(Shown(tutorial->hintHolder1)) << "the first bubble closed";

    // The line must be finished first, or the tap would complete the text and leave the step at 2.
    WaitUntilTyped(Bubble(3));
    tutorial->Next();
    EXPECT_EQ(tutorial->step, 5);
    EXPECT_TRUE(Shown(tutorial->hintHolder4));
    EXPECT_FALSE(Shown(tutorial->nextMarker));

    tutorial->Next();
    EXPECT_EQ(tutorial->step, 5) << "step 5 waits for the choice";

    tutorial->Choose(0);
    EXPECT_EQ(tutorial->step, 0);
    EXPECT_FALSE(Shown(tutorial->choiceObjectA) || Shown(tutorial->choiceObjectB));
    EXPECT_FALSE(tutorial->slideA->shown || tutorial->slideB->shown);
    tutorial->Next();
    EXPECT_EQ(tutorial->step, 0) << "a tap with the shop open does nothing";
    // The limit of 1134.9 matches the tolerance of 0.1 below, so the wait ends as soon as the
    // width would pass.
    FramesUntil([&] { return tutorial->panelRect->get_sizeDelta().x >= 1134.9f; });
    EXPECT_NEAR(tutorial->panelRect->get_sizeDelta().x, 1135.0f, 0.1f);
    EXPECT_NEAR(tutorial->panelRect->get_sizeDelta().y, 642.0f, 0.1f);
}

// Calls ShowHint4 directly to reach the choice without the earlier taps. Answer 3 is unknown and
// leaves step 5 in place, which is why answer 1 is still accepted afterwards and leads to step 7.
TEST_F(MenuTutorialTest, TheOtherAnswerShowsTheLastHintAndAnUnknownOneOnlyHidesTheChoice)
{
    tutorial->ShowHint4();
    tutorial->Choose(3);
    EXPECT_EQ(tutorial->step, 5);
    EXPECT_FALSE(Shown(tutorial->choiceObjectA));
    tutorial->Choose(1);
    EXPECT_EQ(tutorial->step, 7);
    EXPECT_TRUE(Shown(tutorial->hintHolder5));
    WaitUntilTyped(Bubble(5));
}
}
