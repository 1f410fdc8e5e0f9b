// The in-level menu as the level scene places it behind its exit screen, its buttons tapped
// through the level's event system: the more button shows the extra panel under a menu that
// stays, continue sets the level's flag, and the reward and the offer take the first offer
// slot's reward; those three hide the menu's parts, collapse its panel and fade the level's
// music, and every press clicks.
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Menu/LevelMenuButtons.h"
#include "Game/FrontEnd/Menu/RewardChooser.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/Widgets/ExpandingPanel.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/GameSession.h"

namespace LevelMenuPlay
{
using Game::GameDataManager;
using Game::LevelMenuButtons;

// The heads-up canvas is laid out for 1136 x 640 around the screen's centre: a tap at canvas
// (x, y) is at these fractions of the view from its top left. The lift, which presses the button,
// is the tap's last frame: the click lasts two frames.
std::string TapAt(int canvasX, int canvasY)
{
    const std::string at = std::to_string(0.5 + canvasX / 1136.0) + " " + std::to_string(0.5 - canvasY / 640.0);
    return "1 down 0 " + at + "\n3 up 0 " + at + "\n";
}

// Where LevelMenu.prefab puts its buttons in the panel at the screen's centre.
struct ButtonAt
{
    int x;
    int y;
};
constexpr ButtonAt kReward{-130, 40};
constexpr ButtonAt kContinue{130, 40};
constexpr ButtonAt kExtra{-130, -50};
constexpr ButtonAt kOffer{130, -50};

class LevelMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Session = &GameSession::Start({.firstScene = "Level"});
        m_Data = GameDataManager::instance;
        ASSERT_NE(m_Data, nullptr);
        OrvexEngine::GameObject* hud = GameSession::FindGameObject("HUD");
        ASSERT_NE(hud, nullptr);
        OrvexEngine::Transform* menuObject = hud->get_transform()->Find(System::String::FromUtf8("LevelMenu"));
        ASSERT_NE(menuObject, nullptr);
        // Tests of one program share the level: the first finds the menu as the scene placed it.
        m_HiddenAtFirst = !menuObject->get_gameObject()->get_activeSelf();
        m_Menu = menuObject->GetComponent<LevelMenuButtons>();
        ASSERT_NE(m_Menu, nullptr);
        menuObject->get_gameObject()->SetActive(true);
        ASSERT_TRUE(m_Session->Step(2));
    }

    void Tap(ButtonAt button)
    {
        std::string error;
        ASSERT_TRUE(m_Session->Play(TapAt(button.x, button.y), 3, &error)) << error;
    }

    bool PartsShown() const
    {
        bool shown = true;
        for (OrvexEngine::Component* part : {m_Menu->menuPartA, m_Menu->menuPartB, m_Menu->menuPartC, m_Menu->menuPartD})
            shown = shown && part->get_gameObject()->get_activeSelf();
        return shown;
    }

    bool PartsHidden() const
    {
        bool hidden = true;
        for (OrvexEngine::Component* part : {m_Menu->menuPartA, m_Menu->menuPartB, m_Menu->menuPartC, m_Menu->menuPartD})
            hidden = hidden && !part->get_gameObject()->get_activeSelf();
        return hidden;
    }

    // The menu as it opens again: its parts shown, its panel grown back home, the music's fade
    // forgotten and the click stopped.
    void ShowMenuAgain()
    {
        for (OrvexEngine::Component* part : {m_Menu->menuPartA, m_Menu->menuPartB, m_Menu->menuPartC, m_Menu->menuPartD})
            part->get_gameObject()->SetActive(true);
        m_Menu->expandingPanel->Restore();
        m_Menu->music->fadeSpeed = 0.0f;
        m_Menu->clickSound->Stop();
        ASSERT_TRUE(m_Session->Step(30));
    }

    float PanelHeight() const { return m_Menu->expandingPanel->panelRect->get_sizeDelta().y; }

    GameSession* m_Session = nullptr;
    GameDataManager* m_Data = nullptr;
    LevelMenuButtons* m_Menu = nullptr;
    bool m_HiddenAtFirst = false;
};

TEST_F(LevelMenuTest, MoreShowsTheExtraPanelUnderTheMenuThatStaysAndContinueSetsTheLevelFlagAndClosesIt)
{
    EXPECT_TRUE(m_HiddenAtFirst) << "hidden until the level opens it";
    ASSERT_NE(m_Menu->music, nullptr) << "the scene's music player";
    ASSERT_TRUE(PartsShown());
    EXPECT_NEAR(PanelHeight(), 380.0f, 0.5f);
    EXPECT_GT(m_Session->Shoot("LevelMenu-open").width, 0);
    m_Menu->music->fadeSpeed = 0.0f;

    ASSERT_NO_FATAL_FAILURE(Tap(kExtra));
    EXPECT_TRUE(m_Menu->extraPanel->get_activeSelf());
    EXPECT_TRUE(PartsShown()) << "the menu stays";
    EXPECT_FALSE(m_Menu->expandingPanel->collapsing);
    EXPECT_FALSE(m_Data->levelFlagA);
    EXPECT_EQ(m_Menu->music->fadeSpeed, 0.0f) << "the music plays on";
    EXPECT_TRUE(m_Menu->clickSound->get_isPlaying());
    m_Menu->clickSound->Stop();

    ASSERT_NO_FATAL_FAILURE(Tap(kContinue));
    EXPECT_TRUE(m_Data->levelFlagA);
    EXPECT_TRUE(PartsHidden());
    EXPECT_TRUE(m_Menu->expandingPanel->collapsing);
    EXPECT_EQ(m_Menu->music->fadeSpeed, LevelMenuButtons::kMusicFadeSpeed);
    EXPECT_TRUE(m_Menu->clickSound->get_isPlaying());
    ASSERT_TRUE(m_Session->Step(30));
    EXPECT_LT(PanelHeight(), 0.5f) << "collapsed at the screen's centre";
}

TEST_F(LevelMenuTest, TheRewardAndTheOfferTakeTheFirstOfferSlotsRewardAndCloseTheMenu)
{
    constexpr int32_t kFirstSlotItem = 9;
    m_Data->offerSlotA = kFirstSlotItem;
    m_Data->worldNumber = 0;
    m_Data->progressFlagB = false;
    ASSERT_NO_FATAL_FAILURE(ShowMenuAgain());

    ASSERT_NO_FATAL_FAILURE(Tap(kReward));
    EXPECT_EQ(m_Menu->rewardChooser->rewardKind, kFirstSlotItem);
    EXPECT_TRUE(PartsHidden());
    EXPECT_TRUE(m_Menu->expandingPanel->collapsing);
    EXPECT_EQ(m_Menu->music->fadeSpeed, LevelMenuButtons::kMusicFadeSpeed);
    EXPECT_TRUE(m_Menu->clickSound->get_isPlaying());

    ASSERT_NO_FATAL_FAILURE(ShowMenuAgain());
    m_Menu->rewardChooser->rewardKind = 0;
    ASSERT_NO_FATAL_FAILURE(Tap(kOffer));
    EXPECT_TRUE(m_Data->progressFlagB);
    EXPECT_EQ(m_Menu->rewardChooser->rewardKind, kFirstSlotItem);
    EXPECT_TRUE(PartsHidden());
    EXPECT_EQ(m_Menu->music->fadeSpeed, LevelMenuButtons::kMusicFadeSpeed);
    EXPECT_TRUE(m_Menu->clickSound->get_isPlaying());
}
}  // namespace LevelMenuPlay
