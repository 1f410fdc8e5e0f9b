// The message popup with the level controller it hands back to: a prepared message shows the
// panel on a conversation of its category with a portrait the other scripts left (or the panel's
// own when they left none), a category 2 message marks for good that play begins with the
// countdown, the touch input stays off from the opening until the conversation has ended, and
// the resume then begins play, or, once play has begun, only switches the input back on.

#include <vector>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MessagePopup.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Effects/DamageTint.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/IconRow.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShipShield.h"
#include "Game/Tests/CargoTestWorld.h"
#include "Game/Tests/ConversationDatabaseSupport.h"
#include "Game/Tests/ConversationPanelBuilder.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Static storage: the collector scans it, so the sprites' wrappers stay the ones compared.
OrvexEngine::Sprite* gPopupPanelSprite = nullptr;
OrvexEngine::Sprite* gPopupLeftSprite = nullptr;

class MessagePopupTest : public CargoWorldTest
{
protected:
    static constexpr int32_t kCategoryOneId = 0;
    static constexpr int32_t kCategoryTwoId = 1;
    static constexpr int32_t kCategoryThreeId = 2;

    void SetUp() override
    {
        CargoWorldTest::SetUp();
        GetGlobalRandom().SetSeed(125);
        GameTest::UseOneLineConversations(3);
        m_Data->currentHearts = 3;
        MakeController(MakeCreaturePrefab("Drifter"));
        AddAudioSource(MakeGameObject(Game::Names::kMenuMusicChild, NativeOf(m_Data->get_gameObject())), nullptr);
        m_Ship = MakeShip(Vector3{0.0f, 5.0f, 0.0f});
        MakeShipHitBox();
        MakeTouchInput();
        MakeObjective();
        MakePopup();
        // Awake finds the ship and the input; Start, which sets a level up, stays off.
        m_Level->set_enabled(false);
        WakeController();
        m_Level->shieldObject = MakeShield();
        m_Level->messageController = m_Popup;
        m_Spawner->waveStartDelay = 1000.0f;
        // Made after the wake, whose unloading of unused assets they would not outlive.
        gPopupPanelSprite = MakeSprite("PanelPortrait");
        m_Panel->portrait->set_sprite(gPopupPanelSprite);
    }
    void TearDown() override
    {
        gPopupPanelSprite = nullptr;
        gPopupLeftSprite = nullptr;
        GameTest::ClearConversationStatics();
        CargoWorldTest::TearDown();
        for (Sprite* sprite : m_Sprites)
            DeleteObject(sprite);
        System::GC::Collect();
    }

    static GameObject* NativeOf(OrvexEngine::GameObject* managed) { return static_cast<GameObject*>(managed->GetCachedPtr()); }
    OrvexEngine::Sprite* MakeSprite(const char* name)
    {
        auto* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        sprite->SetName(name);
        m_Sprites.push_back(sprite);
        return GameTest::Managed<OrvexEngine::Sprite>(sprite);
    }
    // The ship's sprite, and the body's hit box that the level switches on with the controls.
    void MakeShipHitBox()
    {
        m_Ship.mover->spriteObject = ManagedObject(MakeGameObject("ShipSprite", m_Ship.object));
        GameObject& body = MakeGameObject(Game::Names::kShipBodyChild, m_Ship.object);
        GameObject& hitBox = MakeGameObject(Game::Names::kShipHitBoxChild, &body);
        GameTest::Managed<OrvexEngine::Collider2D>(&GameTest::AddNative<BoxCollider2D>(hitBox))->set_enabled(false);
        ShipCollider()->set_enabled(false);
    }
    void MakeTouchInput()
    {
        GameObject& object = MakeGameObject(Game::Names::kTouchInputObject);
        ManagedObject(object)->set_tag(System::String::FromUtf8(Game::Names::kTouchInputTag));
        m_Input = Add<Game::TouchInputController>(object);
        // The test sets the input's switches; no touch reading overwrites them.
        m_Input->set_enabled(false);
        m_Input->inputEnabled = true;
    }
    void MakeObjective()
    {
        m_Objective = Add<Game::LevelObjective>(*m_Controller);
        m_Objective->levelController = m_Level;
        GameObject& gauge = MakeGameObject("Gauge");
        gauge.SetActive(false);
        m_Objective->gauge = Add<OrvexEngine::UI::Image>(gauge);
    }
    // The shield off, as a level without the shield upgrade has it, started.
    OrvexEngine::GameObject* MakeShield()
    {
        GameObject& object = MakeGameObject("Shield");
        object.SetActive(false);
        Add<Game::HealthRecord>(object);
        auto* shield = Add<Game::ShipShield>(object);
        GameObject& visual = MakeGameObject("ShieldVisual", &object);
        GameTest::AddNative<SpriteRenderer>(visual);
        shield->damageTint = Add<Game::DamageTint>(visual);
        shield->activeBehaviour = shield->damageTint;
        shield->shieldVisual = ManagedObject(visual);
        shield->healthIcons = Add<Game::IconRow>(MakeGameObject("ShieldIcons", &object));
        shield->armourIcons = Add<Game::IconRow>(MakeGameObject("ArmourIcons", &object));
        object.SetActive(true);
        RunFrame();
        return ManagedObject(object);
    }
    // The panel hidden, as the scene holds it until a message is prepared; the popup with one
    // conversation per category.
    void MakePopup()
    {
        GameObject& panelRoot = *CreateGameObject("MessagePanel", {"RectTransform"});
        GetTransformOf(panelRoot)->SetParent(GetTransformOf(MakeGameObject("Interface")));
        panelRoot.SetActive(false);
        m_Panel = GameTest::BuildConversationPanel(panelRoot, ToneClip("click", 0.05), 0.0f);
        GameObject& object = MakeGameObject("MessagePopup");
        m_Popup = Add<Game::MessagePopup>(object);
        m_Popup->panel = m_Panel;
        m_Popup->categoryOneIds->Add(kCategoryOneId);
        m_Popup->categoryTwoIds->Add(kCategoryTwoId);
        m_Popup->categoryThreeIds->Add(kCategoryThreeId);
        m_Popup->touchInput = m_Input;
        m_Popup->levelController = m_Level;
    }

    OrvexEngine::Collider2D* ShipCollider() { return ManagedObject(*m_Ship.object)->GetComponent<OrvexEngine::Collider2D>(); }
    bool GaugeShown() { return m_Objective->gauge->get_gameObject()->get_activeSelf(); }
    bool PanelShown() { return m_Panel->get_gameObject()->get_activeSelf(); }

    // The message opened by the routine, its line read to the end and tapped away; the input is
    // off from the opening to the end and play has not changed before the conversation ended.
    void ShowAndReadMessage()
    {
        const bool playBegunBefore = m_Level->playBegun;
        m_Popup->StartCoroutine(m_Popup->ShowMessageRoutine());
        int framesToOpen = 0;
        for (; m_Input->inputEnabled && framesToOpen < 60; ++framesToOpen)
            RunFrame();
        ASSERT_FALSE(m_Input->inputEnabled);
        EXPECT_GE(framesToOpen * kFrameSeconds, 0.5 - 1e-9) << "opened half a second on";
        EXPECT_FALSE(m_Input->touching);
        EXPECT_FALSE(m_Input->secondaryHeld);
        ASSERT_TRUE(RunUntil([&] { return m_Panel->lineBubble->typing; }, 2.0));
        ASSERT_TRUE(RunUntil([&] { return !m_Panel->lineBubble->typing; }, 5.0));
        RunUntil([] { return false; }, 0.5);
        EXPECT_FALSE(m_Input->inputEnabled) << "the line waits for its tap";
        EXPECT_FALSE(m_Panel->isFinished);
        EXPECT_EQ(m_Level->playBegun, playBegunBefore);
        EXPECT_EQ(GaugeShown(), playBegunBefore) << "no countdown before play";
        m_Panel->Continue();
        ASSERT_TRUE(RunUntil([&] { return m_Panel->isFinished; }, 2.0));
        EXPECT_FALSE(m_Input->inputEnabled) << "the resume waits one more frame";
        EXPECT_EQ(m_Level->playBegun, playBegunBefore);
        ASSERT_TRUE(RunUntil([&] { return m_Input->inputEnabled; }, 3 * kFrameSeconds));
    }

    Ship m_Ship;
    Game::TouchInputController* m_Input = nullptr;
    Game::LevelObjective* m_Objective = nullptr;
    Game::ConversationPanel* m_Panel = nullptr;
    Game::MessagePopup* m_Popup = nullptr;
    std::vector<Sprite*> m_Sprites;
};

TEST_F(MessagePopupTest, ACategoryPicksItsConversationAndCategoryTwoStaysMarkedForGood)
{
    struct Case
    {
        int32_t category;
        int32_t conversationId;
        bool categoryTwoShown;
    };
    // In order: another category leaves the id the last message set.
    const Case cases[] = {{1, kCategoryOneId, false}, {3, kCategoryThreeId, false}, {0, kCategoryThreeId, false},
                          {2, kCategoryTwoId, true},  {1, kCategoryOneId, true},    {3, kCategoryThreeId, true},
                          {7, kCategoryThreeId, true}};
    for (const Case& c : cases)
    {
        m_Popup->PrepareMessage(c.category);
        EXPECT_TRUE(PanelShown()) << "category " << c.category;
        EXPECT_EQ(m_Panel->conversationId, c.conversationId) << "category " << c.category;
        EXPECT_EQ(m_Popup->categoryTwoShown, c.categoryTwoShown) << "category " << c.category;
    }
}

TEST_F(MessagePopupTest, ThePortraitLeftByTheOtherScriptsIsShownOnceAndNoneLeftKeepsThePanelsOwn)
{
    gPopupLeftSprite = MakeSprite("LeftPortrait");
    m_Popup->portraits->Add(gPopupLeftSprite);
    m_Popup->PrepareMessage(1);
    EXPECT_EQ(m_Panel->portrait->get_sprite(), gPopupLeftSprite);
    EXPECT_EQ(m_Popup->portraits->get_Count(), 0) << "the portraits let go";

    m_Panel->portrait->set_sprite(gPopupPanelSprite);
    EXPECT_EQ(GameTest::RaisedClassOf([&] { m_Popup->PrepareMessage(1); }), "(nothing raised)");
    EXPECT_EQ(m_Panel->portrait->get_sprite(), gPopupPanelSprite);
    EXPECT_TRUE(PanelShown());
}

TEST_F(MessagePopupTest, ACategoryTwoBriefHoldsTheInputUntilReadThenBeginsPlayWithTheCountdown)
{
    m_Input->touching = true;
    m_Input->secondaryHeld = true;
    m_Popup->PrepareMessage(2);
    ASSERT_TRUE(m_Popup->categoryTwoShown);
    ShowAndReadMessage();
    EXPECT_TRUE(m_Level->playBegun);
    EXPECT_TRUE(GaugeShown()) << "the level's countdown runs";
    EXPECT_EQ(CoroutinesOf(m_Objective), 1);
    EXPECT_GE(m_Objective->totalFrames, 1000.0f);
    EXPECT_LE(m_Objective->totalFrames, 1500.0f);
    EXPECT_TRUE(ShipCollider()->get_enabled()) << "the ship's controls are on";
    EXPECT_TRUE(m_Ship.mover->get_enabled());
    EXPECT_TRUE(m_Level->shieldObject->get_activeSelf());
    EXPECT_TRUE(m_Spawner->waveActive) << "the first wave begins";
}

TEST_F(MessagePopupTest, AMessageReadAfterPlayBeganOnlyGivesTheInputBack)
{
    m_Popup->PrepareMessage(2);
    m_Level->Resume();
    ASSERT_TRUE(m_Level->playBegun);
    ASSERT_TRUE(GaugeShown());
    RunFrame();
    const float totalFrames = m_Objective->totalFrames;
    m_Spawner->waveActive = false;
    ShipCollider()->set_enabled(false);

    m_Popup->PrepareMessage(1);
    ShowAndReadMessage();
    EXPECT_TRUE(m_Input->inputEnabled);
    EXPECT_FALSE(m_Spawner->waveActive) << "no second wave begun";
    EXPECT_FALSE(ShipCollider()->get_enabled()) << "the controls are not set up again";
    EXPECT_EQ(m_Objective->totalFrames, totalFrames) << "the countdown is not drawn again";
    EXPECT_LT(m_Objective->framesLeft, totalFrames - 60.0f) << "it has run on through the message";
    EXPECT_EQ(CoroutinesOf(m_Objective), 1);
}

// The layout opens the brief of the level kind it settled on, and a target level's waves go on
// until its countdown decides the level.
TEST_F(MessagePopupTest, EachLevelKindOpensItsOwnBriefAndOnlyATargetLevelsWavesNeverEnd)
{
    struct Case
    {
        const char* kind;
        bool targetLevel;
        bool objectLevel;
        int32_t conversationId;
        bool endlessWaves;
    };
    const Case cases[] = {{"cargo", false, false, kCategoryOneId, false},
                          {"object", false, true, kCategoryThreeId, false},
                          {"target", true, false, kCategoryTwoId, true}};
    GameObject& prefab = MakeGameObject("Placed");
    prefab.SetActive(false);
    m_Layout->targetPrefab = GameTest::Managed<Transform>(prefab.GetTransform());
    m_Layout->objectPrefab = GameTest::Managed<Transform>(prefab.GetTransform());
    m_Layout->messageController = m_Popup;
    m_Layout->levelController = m_Level;
    m_Layout->showBriefing = true;
    // A negative draw keeps the kind the test sets; one cargo finds no pile to lie on.
    m_Layout->kindRollMin = -1;
    m_Layout->kindRollMax = -1;
    m_Layout->minExtra = 1;
    m_Layout->maxExtra = 1;
    for (const Case& c : cases)
    {
        m_Spawner->endlessWaves = false;
        m_Layout->targetLevel = c.targetLevel;
        m_Layout->objectLevel = c.objectLevel;
        EXPECT_EQ(GameTest::RaisedClassOf([&] { m_Layout->Generate(30.0f); }), "(nothing raised)") << c.kind;
        EXPECT_TRUE(PanelShown()) << c.kind;
        EXPECT_EQ(m_Panel->conversationId, c.conversationId) << c.kind;
        EXPECT_EQ(m_Spawner->endlessWaves, c.endlessWaves) << c.kind;
    }
    EXPECT_TRUE(m_Popup->categoryTwoShown) << "the target level's brief starts its countdown with play";
}
}
