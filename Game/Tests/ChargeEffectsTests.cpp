// The charge glow and the charge effect over a real charge: their reset on a fresh instance's
// hand-out, the glow's growth and hum, its return in the release frame, the fade, and the
// effect's ramp cut short by a release.
#include <gtest/gtest.h>

#include "Game/Gameplay/Effects/ChargeEffect.h"
#include "Game/Gameplay/Effects/ChargeGlow.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Tests/PlayTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Managed/EngineAPI/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;

// Every test here starts from a ship in charge mode with the steering finger already down.
// BeginCharge adds the fire finger and ChargeTo runs frames up to a level. The tests then read the
// spawned glow and effect through m_Glow and m_Effect, which stay usable after the controller has
// cleared its own references.
class ChargeEffectsTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        m_Ship = MakeShipScene();
        m_Ship.attack->chargeMode = true;
        m_Ship.attack->chargeStep = 0.1f;
        MakeChargePrefabs(m_Ship.attack);
        // The steering finger gets a frame of its own, so the press in BeginCharge arrives as the
        // second touch.
        m_Steer = Press(200, 200);
        Frame();
    }

    // The fire finger goes down; the glow and effect it spawned.
    void BeginCharge()
    {
        m_Fire = Press(600, 100);
        Frame();
        // Both references are checked before the GetComponent calls below go through them.
        ASSERT_NE(m_Ship.attack->chargeGlow, nullptr);
        ASSERT_NE(m_Ship.attack->chargeEffect, nullptr);
        m_Glow = m_Ship.attack->chargeGlow->GetComponent<Game::ChargeGlow>();
        m_Effect = m_Ship.attack->chargeEffect->GetComponent<Game::ChargeEffect>();
    }

    // Frames until the charge reaches the level.
    void ChargeTo(int32_t level)
    {
        // The cap of 600 frames ends the loop when the level never comes. The equality check after
        // it then fails, as it also does when a frame jumps past the level asked for.
        for (int frame = 0; frame < 600 && m_Ship.attack->chargeLevel < level; ++frame)
            Frame();
        ASSERT_EQ(m_Ship.attack->chargeLevel, level);
    }

    // A returned instance is switched off, not destroyed, so its own active flag tells whether it
    // is handed out.
    static bool IsOut(OrvexEngine::Component* component) { return component->get_gameObject()->get_activeSelf(); }

    Ship m_Ship;
    HostTouchRef m_Steer;
    HostTouchRef m_Fire;
    Game::ChargeGlow* m_Glow = nullptr;
    Game::ChargeEffect* m_Effect = nullptr;
};

TEST_F(ChargeEffectsTest, AFreshGlowIsResetOnItsFirstHandOutWithoutAMissingReference)
{
    // The capture has to exist before the hand-out, because the reset it watches runs inside
    // BeginCharge.
    LogCapture log;
    BeginCharge();
    EXPECT_FALSE(log.ContainsSubstring("NullReferenceException"));
    EXPECT_FALSE(m_Glow->fading);
    EXPECT_EQ(m_Glow->hum->get_volume(), 0.0f);
}

TEST_F(ChargeEffectsTest, AChargeOfNothingShowsNoGlowAndASilentHum)
{
    BeginCharge();
    Frame();
    EXPECT_EQ(m_Ship.attack->chargeLevel, 0);
    const Vector3 scale = m_Glow->get_transform()->get_localScale();
    EXPECT_EQ(scale.x, 0.0f);
    EXPECT_EQ(scale.y, 0.0f);
    EXPECT_EQ(scale.z, 0.0f);
    EXPECT_EQ(m_Glow->hum->get_volume(), 0.0f);
    EXPECT_EQ(m_Glow->hum->get_pitch(), 0.0f);
}

TEST_F(ChargeEffectsTest, TheGlowGrowsAndHumsWithTheCharge)
{
    BeginCharge();
    ChargeTo(2);
    // ChargeTo stops in the frame that reaches the level; one more frame lets the glow take that
    // level up.
    Frame();
    // At level 2 of 5 the scale is 2 * 2/5 = 0.8, the volume 0.5 * 2/5 = 0.2 and the pitch 2 *
    // 0.05 = 0.1.
    EXPECT_FLOAT_EQ(m_Glow->get_transform()->get_localScale().x, 2.0f * 2.0f / 5.0f);
    EXPECT_FLOAT_EQ(m_Glow->hum->get_volume(), 0.5f * 2.0f / 5.0f);
    EXPECT_FLOAT_EQ(m_Glow->hum->get_pitch(), 2.0f * 0.05f);
}

TEST_F(ChargeEffectsTest, AReleaseAtAnyLevelReturnsTheGlowInTheSameFrame)
{
    for (int32_t level : {0, 2, 5})
    {
        BeginCharge();
        if (level > 0)
            ChargeTo(level);
        Lift(m_Fire);
        // A single frame between the lift and the checks is what proves the return happens in the
        // release frame.
        Frame();
        EXPECT_FALSE(IsOut(m_Glow)) << level;
        EXPECT_EQ(m_Ship.attack->chargeGlow, nullptr) << level;
        // The frame's scale was still applied after the return.
        EXPECT_EQ(m_Glow->get_transform()->get_localScale().x, m_Glow->scale.x) << level;
        EXPECT_FLOAT_EQ(m_Glow->hum->get_pitch(), m_Glow->chargeLevel * 0.05f) << level;
        Frames(2);
    }
}

TEST_F(ChargeEffectsTest, AFullChargeFadesTheHumOutAndTheFadeGoesOnUntilReuse)
{
    BeginCharge();
    ChargeTo(5);
    Frame();
    ASSERT_TRUE(m_Glow->fading);
    const float fadingFrom = m_Glow->volume;
    // A hum that followed the full charge would be at 0.5 * 5/5 = 0.5, so a lower value shows the
    // fade has begun.
    EXPECT_LT(fadingFrom, 0.5f);
    m_Ship.attack->chargeLevel = 1;
    Frames(10);
    EXPECT_TRUE(m_Glow->fading);
    EXPECT_LT(m_Glow->volume, fadingFrom);
    // Still fading from where it was, not following the lower charge.
    EXPECT_GT(m_Glow->hum->get_volume(), 0.5f * 1.0f / 5.0f);

    Lift(m_Fire);
    Frames(2);
    // BeginCharge overwrites m_Glow. Getting the same instance back shows that the cleared flag is
    // a reset and not the default of a new object.
    Game::ChargeGlow* first = m_Glow;
    BeginCharge();
    EXPECT_EQ(m_Glow, first);
    EXPECT_FALSE(m_Glow->fading);
}

TEST_F(ChargeEffectsTest, ACutShortChargeDespawnsTheEffectNextFrameAndClearsTheReference)
{
    BeginCharge();
    Frames(18);
    EXPECT_TRUE(IsOut(m_Effect));
    EXPECT_GT(m_Effect->stepsLeft, 0.0f);
    Lift(m_Fire);
    Frame();
    // The first frame handles the release; the effect goes back in the second.
    Frame();
    EXPECT_FALSE(IsOut(m_Effect));
    EXPECT_EQ(m_Ship.attack->chargeEffect, nullptr);
    EXPECT_EQ(m_Effect->stepsLeft, 0.0f);
}

TEST_F(ChargeEffectsTest, TheRampDrawsTheParticlesInwardPastALifetimeOfZero)
{
    BeginCharge();
    Frames(40);
    // The ramp does not stop at zero: both values go negative, and the particle system has to
    // receive them unclamped.
    EXPECT_LT(m_Effect->lifetime, 0.0f);
    EXPECT_LT(m_Effect->speed, -4.0f);
    EXPECT_FLOAT_EQ(m_Effect->particles->get_startLifetime(), m_Effect->lifetime);
    EXPECT_FLOAT_EQ(m_Effect->particles->get_startSpeed(), m_Effect->speed);
}
}
