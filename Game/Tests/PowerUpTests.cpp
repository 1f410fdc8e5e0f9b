// The ship's power-ups: the two speed boosts (thrust, camera pull-back, untouchable layers and the
// ease back), ghost mode counted in frames, and the spawn trigger and radial burst.
#include <gtest/gtest.h>

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/Widgets/RoutineStarter.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/BoostEffectHolder.h"
#include "Game/Gameplay/Ship/GhostPowerUp.h"
#include "Game/Gameplay/Ship/InertPowerUps.h"
#include "Game/Gameplay/Ship/PoolSpawnTrigger.h"
#include "Game/Gameplay/Ship/PooledSpeedBoost.h"
#include "Game/Gameplay/Ship/RadialBurst.h"
#include "Game/Gameplay/Ship/ShipHitBoxHolder.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/SpeedBoost.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/PlayTestWorld.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Tests/Support/RaisedManagedException.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Vector3;

// Frames of a tenth of a second keep the boosts' waits well clear of a frame's edge.
constexpr double kTenth = 0.1;
// These starting values differ from the 9 of a boost and from the 2, 3 and -1 a pooled boost
// restores, so a camera check shows which of the three sets is in force.
constexpr float kZoomTime = 4.0f;
constexpr float kFollowTime = 5.0f;
constexpr float kLookAhead = -3.0f;

// Adds to the ship scene what the boosts act on: a camera follow on the main camera, a hit box
// with its own layer, and an effect prefab. The boosts themselves are added by each test through
// the two helpers, so each test chooses its thrust.
class PowerUpTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        m_Ship = MakeShipScene();
        // The camera is off while the follow gets its target, so the follow never wakes without
        // one.
        m_Camera->SetActive(false);
        m_Follow = Add<Game::CameraFollow>(*m_Camera);
        m_Follow->target = ManagedObject(*m_Ship.object);
        m_Camera->SetActive(true);
        m_HitBox = &MakeGameObject("HitBox", m_Ship.object);
        m_HitBox->SetLayer(Game::Names::kShipHitBoxLayer);
        Add<Game::ShipHitBoxHolder>(*m_Ship.object)->hitBoxObject = ManagedObject(*m_HitBox);
        m_Effect = &MakePrefab("BoostStreak");
        Frame();
        // Set after the frame that starts the follow, and before any boost is added, since a
        // SpeedBoost saves the camera values it finds at its own start.
        SetCamera(kZoomTime, kFollowTime, kLookAhead, -kLookAhead);
    }

    void SetCamera(float zoomTime, float followTime, float left, float right)
    {
        m_Follow->zoomSmoothing = zoomTime;
        m_Follow->lateralSmoothing = followTime;
        m_Follow->leftLateral = left;
        m_Follow->rightLateral = right;
    }

    void ExpectCamera(float zoomTime, float followTime, float left, float right, const char* when)
    {
        EXPECT_FLOAT_EQ(m_Follow->zoomSmoothing, zoomTime) << when;
        EXPECT_FLOAT_EQ(m_Follow->lateralSmoothing, followTime) << when;
        EXPECT_FLOAT_EQ(m_Follow->leftLateral, left) << when;
        EXPECT_FLOAT_EQ(m_Follow->rightLateral, right) << when;
    }

    void ExpectLayers(int ship, int hitBox, const char* when)
    {
        EXPECT_EQ(int(m_Ship.object->GetLayer()), ship) << when;
        EXPECT_EQ(int(m_HitBox->GetLayer()), hitBox) << when;
    }

    // Adds a boost that carries its own values to restore. A look-ahead of -1 comes back as -1 on
    // the left and 1 on the right. The holder supplies the effect and decides through keepLayers
    // whether the layers return; the closing frame lets both start.
    Game::PooledSpeedBoost* AddPooledBoost(float boostThrust, bool keepLayers = false)
    {
        auto* holder = Add<Game::BoostEffectHolder>(*m_Ship.object);
        holder->effectPrefab = ManagedObject(*m_Effect);
        holder->keepLayers = keepLayers;
        auto* boost = Add<Game::PooledSpeedBoost>(*m_Ship.object);
        boost->boostThrust = boostThrust;
        boost->boostCameraTime = 9.0f;
        boost->restoreZoomTime = 2.0f;
        boost->restoreFollowTime = 3.0f;
        boost->restoreLookAhead = -1.0f;
        // Between two frames of a tenth: 0.2 s is still inside the duration and 0.3 s is past it,
        // so the third frame ends the wait without depending on rounding.
        boost->duration = 0.25f;
        Frame();
        return boost;
    }

    // Unlike the pooled boost this one has no values to restore. It saves the camera's during the
    // frame run here, so the camera must be set up before this call, and changes made later do not
    // alter what comes back.
    Game::SpeedBoost* AddSpeedBoost(float boostThrust)
    {
        auto* boost = Add<Game::SpeedBoost>(*m_Ship.object);
        boost->cameraObject = ManagedObject(*m_Camera);
        boost->effectPrefab = ManagedObject(*m_Effect);
        boost->boostThrust = boostThrust;
        boost->boostCameraTime = 9.0f;
        boost->duration = 0.25f;
        Frame();
        return boost;
    }

    static int SpawnedIn(const char* pool) { return Game::PoolNamed(pool)->get_Count(); }
    // The index follows the order of spawning, so the newest object is at the count less one.
    static OrvexEngine::Transform* SpawnedAt(const char* pool, int index) { return Game::PoolNamed(pool)->get_Item(index); }

    Ship m_Ship;
    Game::CameraFollow* m_Follow = nullptr;
    GameObject* m_HitBox = nullptr;
    GameObject* m_Effect = nullptr;
};

TEST_F(PowerUpTest, APooledBoostRaisesTheThrustPullsTheCameraBackAndTrailsItsEffectFromTheSmokePool)
{
    auto* boost = AddPooledBoost(500.0f);
    // The second activation comes while the first is still in force, as no routine has been
    // started to end it. That is why two effects are in the pool and the offsets have doubled
    // twice.
    for (bool facingLeft : {true, false})
    {
        m_Ship.mover->facingLeft = facingLeft;
        boost->Activate();
        OrvexEngine::Transform* effect = SpawnedAt(Game::Names::kSmokePool, SpawnedIn(Game::Names::kSmokePool) - 1);
        // Angles are read between 0 and 360, so a turn of -90 degrees shows up as 270.
        const float yaw = effect->get_eulerAngles().y;
        EXPECT_NEAR(yaw, facingLeft ? 90.0f : 270.0f, 1e-3f) << "the effect trails a ship facing " << (facingLeft ? "left" : "right");
    }
    EXPECT_EQ(SpawnedIn(Game::Names::kSmokePool), 2);
    // Activating sets the thrust and does not add to it: it is 500 after two activations as after
    // one.
    EXPECT_FLOAT_EQ(m_Ship.mover->thrust, 500.0f);
    // Two activations double the offsets twice: -3, 3 to -12, 12.
    ExpectCamera(9.0f, 9.0f, -12.0f, 12.0f, "boosted");
    ExpectLayers(Game::Names::kUntouchableShipLayer, Game::Names::kUntouchableShipLayer, "boosted");
}

TEST_F(PowerUpTest, DoubledLookAheadOffsetsStayWithinSixtyOnEitherSide)
{
    struct Case
    {
        float left, right;
        float doubledLeft, doubledRight;
    };
    // Each side is limited only outwards. -40 doubles to -80 and is held at -60, while -30 lands
    // on the limit exactly. In the last row a left offset of 5 becomes 10, which would fail if the
    // left side were also kept from going above zero.
    const Case cases[] = {
        {-40.0f, 10.0f, -60.0f, 20.0f},
        {-20.0f, 40.0f, -40.0f, 60.0f},
        {-30.0f, 30.0f, -60.0f, 60.0f},
        {5.0f, -5.0f, 10.0f, -10.0f},  // signs the wrong way round are only doubled
    };
    auto* boost = AddPooledBoost(500.0f);
    for (const Case& c : cases)
    {
        // Activate doubles whatever the camera holds at that moment, so each case has to put its
        // own offsets back first.
        SetCamera(kZoomTime, kFollowTime, c.left, c.right);
        boost->Activate();
        EXPECT_FLOAT_EQ(m_Follow->leftLateral, c.doubledLeft) << c.left;
        EXPECT_FLOAT_EQ(m_Follow->rightLateral, c.doubledRight) << c.right;
    }
}

TEST_F(PowerUpTest, ABoostAtMostFifteenAboveTheBaseThrustEndsInTheFirstFrameAfterItsDuration)
{
    // Fifteen is the largest excess that is dropped at once; anything above it is eased away over
    // several frames.
    auto* boost = AddPooledBoost(m_Ship.mover->baseThrust + 15.0f);
    boost->Activate();
    // Activate only switches the boost on. The waiting and restoring are done by a coroutine
    // started separately by name; without this call the boost would stay on.
    Game::StartRoutineByName(boost, Game::PooledSpeedBoost::kBoostRoutine);
    Frames(2, kTenth);
    // 25 is the base thrust of 10 plus the 15 of this boost.
    EXPECT_FLOAT_EQ(m_Ship.mover->thrust, 25.0f) << "0.2 s of 0.25";
    ExpectLayers(Game::Names::kUntouchableShipLayer, Game::Names::kUntouchableShipLayer, "within the duration");
    Frame(kTenth);
    EXPECT_FLOAT_EQ(m_Ship.mover->thrust, m_Ship.mover->baseThrust);
    ExpectCamera(2.0f, 3.0f, -1.0f, 1.0f, "the frame the duration ends");
    ExpectLayers(Game::Names::kShipLayer, Game::Names::kShipHitBoxLayer, "the frame the duration ends");
    // The routine finishes in the same frame that restores the ship, so nothing is left running to
    // change it later.
    EXPECT_EQ(CoroutinesOf(boost), 0);
}

TEST_F(PowerUpTest, AStrongBoostEasesBackOverSeveralFramesAndThenRestoresExactly)
{
    auto* boost = AddSpeedBoost(500.0f);
    SetCamera(1.0f, 1.0f, 0.0f, 0.0f);  // changed after the start: the saved values stay
    boost->Activate();
    EXPECT_TRUE(boost->active);
    Game::StartRoutineByName(boost, Game::SpeedBoost::kBoostRoutine);
    // At the default frame length 0.25 s takes about fifteen frames. The limit of 30 makes a boost
    // that never ends fail the assertion below instead of looping for ever.
    for (int frame = 0; frame < 30 && m_Ship.mover->thrust == 500.0f; ++frame)
        Frame();
    ASSERT_LT(m_Ship.mover->thrust, 500.0f) << "the duration has ended";
    // The loop above stops after the first easing step, so the thrust here is about 10 + 490 * 5/6
    // = 418.3. After 19 steps the excess is about 15.3, still over 15, and after 20 about 12.8, so
    // one more frame restores.
    int easingFrames = 0;
    float lastThrust = m_Ship.mover->thrust;
    while (boost->active && easingFrames < 100)
    {
        EXPECT_GT(m_Ship.mover->thrust, m_Ship.mover->baseThrust);
        // Less or equal, because in the first pass lastThrust is the present thrust itself.
        EXPECT_LE(m_Ship.mover->thrust, lastThrust);
        lastThrust = m_Ship.mover->thrust;
        // The ship stays untouchable through the whole easing, not just for the duration; the
        // layers return only with the exact base thrust.
        ExpectLayers(Game::Names::kUntouchableShipLayer, Game::Names::kUntouchableShipLayer, "easing back");
        Frame();
        ++easingFrames;
    }
    // Each sixtieth of a second keeps 5/6 of the excess over the base thrust: 490 (5/6)^n is at
    // most 15 from n = 20 on, so 19 more steps and then the frame that restores.
    EXPECT_EQ(easingFrames, 20);
    EXPECT_FLOAT_EQ(m_Ship.mover->thrust, m_Ship.mover->baseThrust);
    ExpectCamera(kZoomTime, kFollowTime, kLookAhead, -kLookAhead, "the saved camera");
    ExpectLayers(Game::Names::kShipLayer, Game::Names::kShipHitBoxLayer, "after the boost");
    EXPECT_EQ(CoroutinesOf(boost), 0);
}

TEST_F(PowerUpTest, WithKeepCameraOnlyTheThrustChangesYetTheCameraIsRestoredAfterwards)
{
    auto* boost = AddPooledBoost(500.0f);
    // Has to be set before Activate, which is where the camera and the layers would be changed.
    boost->keepCamera = true;
    boost->Activate();
    EXPECT_FLOAT_EQ(m_Ship.mover->thrust, 500.0f);
    EXPECT_EQ(SpawnedIn(Game::Names::kSmokePool), 1) << "the effect still shows";
    ExpectCamera(kZoomTime, kFollowTime, kLookAhead, -kLookAhead, "keeping the camera");
    ExpectLayers(Game::Names::kShipLayer, Game::Names::kShipHitBoxLayer, "keeping the camera");
    Game::StartRoutineByName(boost, Game::PooledSpeedBoost::kBoostRoutine);
    // Two seconds are well past the 0.25 s wait and the easing of an excess of 490. The number of
    // frames is not what this test measures.
    Frames(20, kTenth);
    EXPECT_FLOAT_EQ(m_Ship.mover->thrust, m_Ship.mover->baseThrust);
    // The end of the routine writes the restore values even though the boost left the camera
    // alone, so it finishes at 2 and 3 and not at the 4 and 5 it had.
    ExpectCamera(2.0f, 3.0f, -1.0f, 1.0f, "after the boost");
}

TEST_F(PowerUpTest, AnEffectHolderThatKeepsTheLayersLeavesTheShipUntouchableAfterTheBoost)
{
    // A thrust of 20 is 10 over the base, within the fifteen that is dropped at once, so three
    // frames of a tenth complete the boost.
    auto* boost = AddPooledBoost(20.0f, true);
    boost->Activate();
    Game::StartRoutineByName(boost, Game::PooledSpeedBoost::kBoostRoutine);
    Frames(3, kTenth);
    // The thrust being back shows that the routine has run to its end, so the layers below were
    // left on purpose and not because the boost is still on.
    EXPECT_FLOAT_EQ(m_Ship.mover->thrust, m_Ship.mover->baseThrust);
    ExpectLayers(Game::Names::kUntouchableShipLayer, Game::Names::kUntouchableShipLayer, "layers kept");
}

// Adds ghost mode to the ship, with a sprite for it to tint and three other power-ups for it to
// suspend.
class GhostPowerUpTest : public PowerUpTest
{
protected:
    void SetUp() override
    {
        PowerUpTest::SetUp();
        // Comes before the ghost is added, because the ghost takes its colours from the level's
        // tint. The tint's parts are all different, so a mixed-up channel would show.
        MakeIdleLevelController(Color{0.5f, 0.25f, 1.0f, 0.75f});
        m_ShipSprite = &AddNative<SpriteRenderer>(*m_Ship.sprite);
        m_Ghost = Add<Game::GhostPowerUp>(*m_Ship.object);
        m_Ghost->shipSprite = GameTest::Managed<OrvexEngine::SpriteRenderer>(m_ShipSprite);
        m_Ghost->suspendedA = Add<Game::InertPowerUpA>(*m_Ship.object);
        m_Ghost->suspendedB = Add<Game::InertPowerUpB>(*m_Ship.object);
        m_Ghost->suspendedC = Add<Game::InertPowerUpC>(*m_Ship.object);
        Frame();
    }

    Color SpriteColor() { return m_Ghost->shipSprite->get_color(); }
    // True only when all three are off. Its opposite would mean just that at least one is on, so
    // the check that they have resumed tests each of them itself.
    bool Suspended()
    {
        return !m_Ghost->suspendedA->get_enabled() && !m_Ghost->suspendedB->get_enabled() && !m_Ghost->suspendedC->get_enabled();
    }

    SpriteRenderer* m_ShipSprite = nullptr;
    Game::GhostPowerUp* m_Ghost = nullptr;
};

TEST_F(GhostPowerUpTest, GhostModeLastsItsCountOfRenderedFramesWhateverTheirLength)
{
    // Both colours come from the tint: the ship keeps the tint's alpha of 0.75, while the ghost
    // has 0.25 and the same red, green and blue.
    EXPECT_FLOAT_EQ(m_Ghost->ghostColor.a, 0.25f);
    EXPECT_FLOAT_EQ(m_Ghost->shipColor.a, 0.75f);
    // Frames of a full second would end a wait measured in time at once, so the same count in both
    // rounds shows that frames are counted. The second round also shows that the ghost can be used
    // again after it has ended.
    for (double frameSeconds : {kFrameSeconds, 1.0})
    {
        m_Ghost->Activate();
        Game::StartRoutineByName(m_Ghost, Game::GhostPowerUp::kGhostRoutine);
        for (int frame = 1; frame <= 4; ++frame)
        {
            Frame(frameSeconds);
            EXPECT_TRUE(m_Ghost->active) << "frame " << frame;
            EXPECT_TRUE(Suspended()) << "frame " << frame;
            EXPECT_FLOAT_EQ(SpriteColor().a, 0.25f) << "frame " << frame;
            EXPECT_FLOAT_EQ(SpriteColor().g, 0.25f);
            ExpectLayers(Game::Names::kUntouchableShipLayer, Game::Names::kUntouchableShipLayer, "ghost");
        }
        // The ghost lasts through four frames and is over in the fifth, in which the colour, the
        // layers and the suspended power-ups all come back.
        Frame(frameSeconds);
        EXPECT_FALSE(m_Ghost->active) << "the fifth frame ends it";
        EXPECT_TRUE(m_Ghost->suspendedA->get_enabled() && m_Ghost->suspendedB->get_enabled() && m_Ghost->suspendedC->get_enabled());
        EXPECT_FLOAT_EQ(SpriteColor().a, 0.75f);
        EXPECT_FLOAT_EQ(SpriteColor().r, 0.5f);
        ExpectLayers(Game::Names::kShipLayer, Game::Names::kShipHitBoxLayer, "after the ghost");
        // One further frame is run before counting, which gives the coroutine time to finish after
        // ghost mode has been switched off.
        Frame(frameSeconds);
        EXPECT_EQ(CoroutinesOf(m_Ghost), 0);
    }
}

// The ghost button's wiring: Activate, then the routine starter on the button starts the coroutine
// that ends ghost mode. Without a name it starts nothing and reports the null reference.
TEST_F(GhostPowerUpTest, ARoutineStarterStartsTheNamedCoroutineThatEndsTheGhostMode)
{
    GameObject& button = MakeGameObject("GhostButton");
    auto* starter = Add<Game::RoutineStarter>(button);
    starter->target = m_Ghost;
    m_Ghost->Activate();
    // With no name set the call raises before anything starts, so the count below stays at zero.
    // That zero also shows that Activate starts no coroutine by itself.
    EXPECT_EQ(RaisedBy([&] { starter->StartRoutine(); }).className, "NullReferenceException");
    EXPECT_EQ(CoroutinesOf(m_Ghost), 0);
    starter->routineName = System::String::FromUtf8(Game::GhostPowerUp::kGhostRoutine);
    starter->StartRoutine();
    EXPECT_EQ(CoroutinesOf(m_Ghost), 1);
    // Five frames match the ghost's own count, here with the routine started by the button and not
    // by the test.
    for (int frame = 1; frame <= 5; ++frame)
        Frame();
    EXPECT_FALSE(m_Ghost->active) << "ended after its five frames";
    ExpectLayers(Game::Names::kShipLayer, Game::Names::kShipHitBoxLayer, "after the ghost");
}

TEST_F(PowerUpTest, ARadialBurstThrowsSevenObjectsTurnedAboutZAndATriggerSpawnsOneFromTheEffectsPool)
{
    GameObject& piece = MakePrefab("BurstPiece");
    GameObject& burstObject = MakeGameObject("Burst");
    PlaceAt(burstObject, Vector3{3.0f, 4.0f, 0.0f});
    auto* burst = Add<Game::RadialBurst>(burstObject);
    burst->prefab = GameTest::Managed<OrvexEngine::Transform>(piece.GetTransform());
    auto* trigger = Add<Game::PoolSpawnTrigger>(burstObject);
    // The trigger uses the same prefab but another pool, so its single spawn can be counted apart
    // from the burst's pieces.
    trigger->prefab = burst->prefab;
    Frame();
    // Starts after the frame that wakes the components, so only messages from Fire and Spawn are
    // counted.
    LogCapture log;
    burst->Fire();
    // An assertion that stops the test, because the loop below reads the pool by index up to this
    // count.
    ASSERT_EQ(SpawnedIn(Game::Names::kObjectsPool), Game::RadialBurst::kBurstCount);
    for (int i = 0; i < Game::RadialBurst::kBurstCount; ++i)
    {
        OrvexEngine::Transform* thrown = SpawnedAt(Game::Names::kObjectsPool, i);
        const Vector3 at = thrown->get_position();
        EXPECT_FLOAT_EQ(at.x, 3.0f);
        EXPECT_FLOAT_EQ(at.y, 4.0f);
        const Vector3 euler = thrown->get_eulerAngles();
        // With x and y at zero each piece is turned about z alone. The z angle has no fixed value
        // to compare with, so only the range of the last one is checked after the loop.
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
    }
    EXPECT_GE(burst->lastAngle, 0.0f);
    EXPECT_LE(burst->lastAngle, 360.0f);
    // One message for the whole burst, not one for each piece.
    EXPECT_EQ(log.CountOf(Game::RadialBurst::kFireLog), 1u);

    trigger->Spawn();
    EXPECT_EQ(SpawnedIn(Game::Names::kEffectsPool), 1);
    // The trigger shares the burst's object, so its piece also appears at x = 3.
    EXPECT_FLOAT_EQ(SpawnedAt(Game::Names::kEffectsPool, 0)->get_position().x, 3.0f);
    EXPECT_EQ(log.CountOf(Game::PoolSpawnTrigger::kSpawnLog), 1u);
}
}
