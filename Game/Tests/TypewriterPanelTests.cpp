// The typewriter message box and the grid panel over stepped frames: opening, typing a code
// point a step, skipping, closing (and a close of a closed box), and the grid panel's opening
// sequence and toggles.
#include <string>
#include <vector>

#include "Game/FrontEnd/Audio/UiSoundPlayer.h"
#include "Game/FrontEnd/Panels/ExpandingGridPanel.h"
#include "Game/FrontEnd/Panels/RectResizer.h"
#include "Game/FrontEnd/Panels/SlideInButton.h"
#include "Game/FrontEnd/Panels/TypewriterPanel.h"
#include "Game/FrontEnd/Widgets/SlideInPanel.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Effects/Outline.h"
#include "Managed/UIGraphicsLayout/Effects/Shadow.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector2;
using System::String;

// Fixture for the message box tests. SetUp builds a box with an inner rect, a text and a separate
// marker, and the tests drive m_Panel and read the outcome back from the text, the box size and
// the active flags.
class TypewriterPanelTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        m_Box = &MakeUiObject("Bubble");
        GameObject& inner = MakeUiObject("Inner", m_Box);
        GameObject& text = MakeUiObject("Text", m_Box);
        m_Text = Add<OrvexEngine::UI::Text>(text);
        Add<OrvexEngine::UI::Outline>(text);
        Add<OrvexEngine::UI::Shadow>(text);
        RectOf(text)->set_sizeDelta(Vector2{300.0f, 40.0f});
        m_Marker = &MakeGameObject("Marker");
        RectOf(*m_Box)->set_sizeDelta(Vector2{200.0f, 80.0f});
        // The references and speeds are filled in by the callback, so they are in place when the
        // panel starts up. The first test depends on this: it reads the start-up results straight
        // after SetUp, without running a frame.
        m_Panel = AddAsleep<Game::TypewriterPanel>(*m_Box, [&](Game::TypewriterPanel* panel) {
            panel->inner = RectOf(inner);
            panel->messageText = m_Text;
            panel->marker = ManagedObject(*m_Marker);
            // With no delay between characters one code point appears in each frame, which lets
            // tests compare the text frame by frame. The skip test raises the delay again.
            panel->charDelay = 0.0f;
            panel->openSpeed = 12.0f;
            panel->sizeMargin = 20.0f;
        });
    }

    std::string Shown() { return String::ToUtf8(m_Text->get_text()); }
    // Gives the raw UTF-16 units, so a test can see half a surrogate pair if one were shown; Shown
    // converts to UTF-8 and suits plain text.
    std::u16string ShownUnits() { return std::u16string(m_Text->get_text()->View()); }

    // Returns in the frame in which typing begins. By then the first code point is already on
    // show, so a caller that records the text per frame must take its first sample before running
    // another frame.
    void OpenWith(const char* message)
    {
        m_Panel->SetMessage(String::FromUtf8(message));
        m_Panel->Show();
        FramesUntil([&] { return m_Panel->typing; });
    }

    GameObject* m_Box = nullptr;
    GameObject* m_Marker = nullptr;
    OrvexEngine::UI::Text* m_Text = nullptr;
    Game::TypewriterPanel* m_Panel = nullptr;
};

TEST_F(TypewriterPanelTest, StartUpClosesTheBoxAndOpeningFitsItToTheTextThenTypesACharacterAStep)
{
    EXPECT_FALSE(m_Box->IsActive()) << "start-up hides the box";
    EXPECT_EQ(RectOf(*m_Box)->get_sizeDelta().x, 0.0f);
    // 60 equals the box height of 80 less the sizeMargin of 20; the width of 200 would have given
    // 180.
    EXPECT_EQ(m_Panel->innerSize, 60.0f);

    // The doubled backslash puts a backslash and the letter n into the message, two characters and
    // no real line break. The panel turns them into a break in the shown text and leaves its own
    // message field untouched.
    m_Panel->SetMessage(String::FromUtf8("Hello\\nthere"));
    EXPECT_EQ(Shown(), "Hello\nthere") << "the marker breaks the line";
    EXPECT_EQ(String::ToUtf8(m_Panel->message), "Hello\\nthere") << "the message is kept as given";
    // The full text is already in the component at this point but fully transparent, so nothing is
    // seen before the box has opened. The alpha is back at 1 when typing ends.
    EXPECT_EQ(m_Text->get_color().a, 0.0f);

    m_Panel->Show();
    EXPECT_TRUE(m_Box->IsActive());
    const int frames = FramesUntil([&] { return m_Panel->typing; });
    // At 60 frames a second, 15 frames make up a quarter second. Only a lower limit is checked,
    // because the opening itself adds frames.
    EXPECT_GE(frames, 15) << "a quarter second passes first";
    EXPECT_EQ(m_Panel->openWidth, 460.0f + 20.0f);
    // The height follows the text's own 40 from SetUp: 40 + 1.125 * 20 = 62.5. The width above
    // does not use the text's 300; it is 460 plus the margin, 480.
    EXPECT_EQ(m_Panel->openHeight, 40.0f + 1.125f * 20.0f);
    EXPECT_EQ(RectOf(*m_Box)->get_sizeDelta().x, 480.0f);
    EXPECT_TRUE(m_Marker->IsActive()) << "the marker shows once the box is open";
    EXPECT_FALSE(m_Text->GetComponent<OrvexEngine::UI::Outline>()->get_enabled());

    // The first sample holds the character shown on opening, and the loop adds one per frame. The
    // limit of 100 samples ends the loop if typing never stops.
    std::vector<std::string> typed = {Shown()};
    while (m_Panel->typing && typed.size() < 100)
    {
        RunFrame();
        typed.push_back(Shown());
    }
    const std::string whole = "Hello\nthere";
    ASSERT_GE(typed.size(), whole.size());
    // Stops one short of the end on purpose. The text has 11 characters, so samples 0 to 9 must be
    // the prefixes of length 1 to 10; the last character comes from the completion step and is
    // checked after the loop.
    for (size_t i = 0; i + 1 < whole.size(); ++i)
        EXPECT_EQ(typed[i], whole.substr(0, i + 1)) << i;
    EXPECT_EQ(Shown(), whole) << "the completion step shows the last character";
    EXPECT_FALSE(m_Panel->charTyped);
    EXPECT_EQ(m_Text->get_color().a, 1.0f);
}

TEST_F(TypewriterPanelTest, ASkipWhileTypingShowsTheWholeMessageOnTheNextStep)
{
    // A delay of 0.05 is three frames at 60 a second, so after one more frame most of the message
    // is still untyped and there is something left to skip.
    m_Panel->charDelay = 0.05f;
    OpenWith("A long message to skip");
    RunFrame();
    ASSERT_TRUE(m_Panel->typing);
    ASSERT_LT(Shown().size(), 5u);
    // Skip only records the request: typing drops at once, but the whole text appears when the
    // typing routine takes its next step. Until then skipRequested stays set, and a further skip
    // call must leave it so.
    m_Panel->Skip();
    EXPECT_FALSE(m_Panel->typing);
    EXPECT_TRUE(m_Panel->skipRequested);
    m_Panel->SkipTyping();
    EXPECT_TRUE(m_Panel->skipRequested) << "a second skip changes nothing";
    FramesUntil([&] { return Shown() == "A long message to skip"; }, 5);
    EXPECT_EQ(Shown(), "A long message to skip");
    EXPECT_FALSE(m_Panel->typing);
    EXPECT_FALSE(m_Panel->charTyped);
}

TEST_F(TypewriterPanelTest, ASurrogatePairIsTypedInOneStepAndNeverSplit)
{
    // U+1F600 and U+1D11E take two UTF-16 units each.
    OpenWith("a\xF0\x9F\x98\x80" "b\xF0\x9D\x84\x9E" "c");
    std::vector<std::u16string> typed = {ShownUnits()};
    while (m_Panel->typing && typed.size() < 50)
    {
        RunFrame();
        typed.push_back(ShownUnits());
    }
    const std::u16string whole = u"a\U0001F600b\U0001D11Ec";
    // Lengths in UTF-16 units after each step: a gives 1, the first pair brings 3, b 4, the second
    // pair 6 and c 7. A length of 2 or 5 would mean that a pair had been split.
    const std::vector<size_t> expectedLengths = {1, 3, 4, 6, 7};
    // An assertion that ends the test, since the loop below uses the sample index to read
    // expectedLengths.
    ASSERT_EQ(typed.size(), expectedLengths.size()) << "one step a code point, the last by completion";
    for (size_t i = 0; i < typed.size(); ++i)
        EXPECT_EQ(typed[i], whole.substr(0, expectedLengths[i])) << i;
}

TEST_F(TypewriterPanelTest, AMessageOfOneCharacterOrNoneIsShownWholeByTheCompletionStep)
{
    for (const char* message : {"", "x"})
    {
        // OpenWith waits for typing to become true, so this also shows that an empty message goes
        // through the typing state and does not skip it.
        OpenWith(message);
        RunFrame();
        EXPECT_EQ(Shown(), message);
        EXPECT_FALSE(m_Panel->typing);
        m_Panel->Close();
        // Both messages use the same box. The close has to finish before the next pass, so that
        // each message opens from a hidden box.
        FramesUntil([&] { return !m_Box->IsActive(); });
    }
}

TEST_F(TypewriterPanelTest, CloseShrinksTheOpenBoxAndHidesItWhileACloseOfAClosedBoxStartsNothing)
{
    LogCapture log;
    // SetUp leaves the box closed, so this close has nothing to do. The capture is created first
    // so that it would record a message from the call itself or from the frame after it.
    m_Panel->Close();
    RunFrame();
    EXPECT_FALSE(m_Box->IsActive());
    EXPECT_EQ(log.Count(), 0u) << "no coroutine is started on the inactive box";

    OpenWith("Bye");
    FramesUntil([&] { return !m_Panel->typing; });
    m_Panel->Close();
    EXPECT_FALSE(m_Text->get_gameObject()->get_activeSelf()) << "the text hides while the box shrinks";
    FramesUntil([&] { return !m_Box->IsActive(); });
    EXPECT_FALSE(m_Box->IsActive());
    EXPECT_EQ(RectOf(*m_Box)->get_sizeDelta().x, 0.0f);
    // The text object was switched off for the shrinking. Once the box is hidden it must be on
    // again and empty, or the next opening would type into a hidden object or flash the old
    // message.
    EXPECT_TRUE(m_Text->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(m_Marker->IsActive());
}

TEST_F(TypewriterPanelTest, AReopenDuringTheCloseStopsItAndOpensAgain)
{
    OpenWith("Again");
    FramesUntil([&] { return !m_Panel->typing; });
    m_Panel->Close();
    // A single frame leaves the box partly shrunk, so Reopen meets a close that is still running.
    RunFrame();
    // No SetMessage follows, so the text typed the second time comes from the message the panel
    // has kept.
    m_Panel->Reopen();
    // Waiting for typing to start comes first for a reason: it is already false at this point, so
    // the next wait alone would return at once, before the box had reopened.
    FramesUntil([&] { return m_Panel->typing; });
    FramesUntil([&] { return !m_Panel->typing; });
    EXPECT_TRUE(m_Box->IsActive());
    EXPECT_EQ(Shown(), "Again");
}

// Fixture for the grid panel: a screen with a main rect, its content, a grid of two items and two
// side panels, wired to one ExpandingGridPanel. The content and the grid start inactive, so a
// later active flag is the panel's doing.
class GridPanelTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        GameObject& screen = MakeUiObject("Screen");
        m_Panel = Add<Game::ExpandingGridPanel>(screen);
        m_Panel->sizer = Add<Game::RectResizer>(screen);
        m_Panel->sizer->speed = 20.0f;
        auto* clicks = Add<Game::UiSoundPlayer>(screen);
        GameObject& click = MakeGameObject("Click");
        // The tone lasts 0.2 seconds, long enough to be still playing when a test checks it right
        // after the click.
        clicks->clickSource = AddAudioSource(click, ToneClip("click", 0.2));
        m_Panel->clickSounds = clicks;
        m_Main = &MakeUiObject("Main", &screen);
        m_Panel->mainRect = RectOf(*m_Main);
        GameObject& content = MakeGameObject("Content");
        content.SetActive(false);
        m_Panel->mainContent = ManagedObject(content)->get_transform();
        m_Content = &content;
        m_Grid = &MakeUiObject("Grid", &screen);
        for (const char* name : {"Item0", "Item1"})
        {
            GameObject& item = MakeUiObject(name, m_Grid);
            Add<Game::RectResizer>(item)->speed = 20.0f;
            m_Items.push_back(&item);
        }
        m_Grid->SetActive(false);
        m_Panel->grid = ManagedObject(*m_Grid);
        // The first pass finds sideSlideA empty and fills it, the second finds it taken and fills
        // sideSlideB. The order of the names therefore decides which side slides in first.
        for (const char* name : {"SideA", "SideB"})
        {
            GameObject& side = MakeUiObject(name, &screen);
            auto* slide = Add<Game::SlideInPanel>(side);
            slide->firstPosition = Vector2{-300.0f, 0.0f};
            slide->speed = 10.0f;
            (m_Panel->sideSlideA == nullptr ? m_Panel->sideSlideA : m_Panel->sideSlideB) = slide;
        }
        RunFrame();
    }

    Game::ExpandingGridPanel* m_Panel = nullptr;
    GameObject* m_Main = nullptr;
    GameObject* m_Content = nullptr;
    GameObject* m_Grid = nullptr;
    std::vector<GameObject*> m_Items;
};

TEST_F(GridPanelTest, AToggleBeforeOpenAllOnlyLogs)
{
    LogCapture log;
    // Neither the main panel nor the grid is shown yet, so there is nothing to swap. The call must
    // log the refusal and leave the flags and both objects as they were.
    m_Panel->Toggle();
    EXPECT_TRUE(log.ContainsSubstring(Game::Names::kMoveRefusedLog));
    EXPECT_FALSE(m_Panel->mainShown || m_Panel->gridShown);
    EXPECT_FALSE(m_Grid->IsActive());
    EXPECT_FALSE(m_Content->IsActive());
}

TEST_F(GridPanelTest, OpenAllSlidesTheSidesInOneAfterTheOtherThenGrowsTheMainPanelAndTogglesSwapIt)
{
    EXPECT_EQ(GameTest::RaisedClassOf([&] { m_Panel->OpenAll(); }), "(nothing raised)");
    EXPECT_TRUE(m_Panel->sideSlideA->moving);
    // Side B has to wait for side A. The waits below follow the same chain: side B, then the main
    // panel.
    EXPECT_FALSE(m_Panel->sideSlideB->shown);
    FramesUntil([&] { return m_Panel->sideBShown; });
    EXPECT_TRUE(m_Panel->sideSlideB->shown);
    EXPECT_TRUE(m_Panel->clickSounds->clickSource->get_isPlaying()) << "side B comes in with a click";
    FramesUntil([&] { return m_Panel->mainShown; });
    EXPECT_TRUE(m_Content->IsActive());
    // Exact equality is intended: the growth must land on 480 and not just come close. The content
    // is already active while the rect is still growing.
    FramesUntil([&] { return RectOf(*m_Main)->get_sizeDelta().x == 480.0f; });
    EXPECT_EQ(RectOf(*m_Main)->get_sizeDelta().y, 246.0f);

    m_Panel->Toggle();
    EXPECT_TRUE(m_Panel->gridShown);
    EXPECT_FALSE(m_Content->IsActive());
    EXPECT_TRUE(m_Grid->IsActive());
    // Two animations run side by side, the main rect shrinking and the items growing, so the wait
    // needs both to end. It watches the last item; the loop below then checks each one.
    FramesUntil([&] { return !m_Main->IsActive() && RectOf(*m_Items.back())->get_sizeDelta().x == 480.0f; });
    EXPECT_FALSE(m_Main->IsActive()) << "the main panel shrinks away";
    for (GameObject* item : m_Items)
    {
        EXPECT_TRUE(item->IsActive());
        EXPECT_EQ(RectOf(*item)->get_sizeDelta().x, 480.0f);
        EXPECT_EQ(RectOf(*item)->get_sizeDelta().y, 150.0f);
    }

    // No frame runs between this call and the checks, so the flags and active states must change
    // within Toggle itself. Only the sizes take further frames.
    m_Panel->Toggle();
    EXPECT_TRUE(m_Panel->mainShown);
    EXPECT_FALSE(m_Grid->IsActive());
    EXPECT_TRUE(m_Content->IsActive());
    EXPECT_TRUE(m_Main->IsActive()) << "growing shows the main panel again";
}

TEST_F(GridPanelTest, ASlideInButtonClicksAndSlidesItsPanelIn)
{
    auto* button = Add<Game::SlideInButton>(MakeGameObject("Button"));
    button->slide = m_Panel->sideSlideB;
    button->clickSounds = m_Panel->clickSounds;
    // OpenAll has not run in this test, so side B being shown can only come from the button.
    button->Press();
    EXPECT_TRUE(m_Panel->sideSlideB->shown);
    EXPECT_TRUE(m_Panel->clickSounds->clickSource->get_isPlaying());
}
}
