// The smoke line on a line renderer: its growth to the maximum, one step per frame however long,
// the texture scrolling only once full, and the curved wisp a moving object leaves.

#include "Game/Gameplay/Effects/SmokeLine.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/MeshesRenderers/LineRenderer.h"

namespace
{
using OrvexEngine::Vector3;

// The tests build a vent object with a line renderer and a smoke component, step it with frames of
// chosen length, and read back the vertex count, the timer, the drawn positions and the texture
// offset. Each begins with a frame of zero length, which lets the smoke start up without its timer
// gaining any time. From there a vertex is added per 0.25 s interval, at most one a frame, until
// the line holds ten.
class SmokeLineTest : public PlayPhysicsWorldTest
{
protected:
    Game::SmokeLine* MakeSmoke()
    {
        m_Object = &MakeGameObject("Vent");
        m_Line = &AddNative<LineRenderer>(*m_Object);
        // The renderer and its material are in place before the smoke is added, since the smoke
        // exposes that material and OffsetX reads the scroll from it.
        GiveMaterial(*m_Line);
        auto* smoke = Add<Game::SmokeLine>(*m_Object);
        return smoke;
    }
    float OffsetX(Game::SmokeLine* smoke) { return smoke->material->get_mainTextureOffset().x; }

    GameObject* m_Object = nullptr;
    LineRenderer* m_Line = nullptr;
};

TEST_F(SmokeLineTest, TheDefaultLineGrowsAStepAnIntervalAndIsFullAfterEightStepsWithoutScrollingBefore)
{
    Game::SmokeLine* smoke = MakeSmoke();
    Frame(0.0);
    ASSERT_EQ(smoke->vertexCount, 2);
    for (int step = 1; step <= 8; ++step)
    {
        EXPECT_FALSE(smoke->full) << step;
        // A frame of 0.26 s is just over the interval, so it gives one step and leaves 0.01 s.
        // After eight steps only 0.08 s has gathered, too little for an extra one.
        Frame(0.26);
        EXPECT_EQ(smoke->vertexCount, 2 + step);
        EXPECT_EQ(int(m_Line->GetPositions().size()), 2 + step);
        if (step < 8)
            EXPECT_EQ(OffsetX(smoke), 0.0f) << "no scrolling while growing";
    }
    EXPECT_TRUE(smoke->full);
    Frame(0.26);
    EXPECT_EQ(smoke->vertexCount, 10) << "never past the maximum";
}

TEST_F(SmokeLineTest, ALongFrameTakesOneStepAndKeepsTheRemainder)
{
    Game::SmokeLine* smoke = MakeSmoke();
    Frame(0.0);
    const float before = smoke->timer;
    Frame(0.6);
    EXPECT_EQ(smoke->vertexCount, 3);
    // One interval is paid for the one step taken: 0.6 - 0.25 leaves 0.35.
    EXPECT_NEAR(smoke->timer, before + 0.35f, 1e-3f);
    // No time passes here, but the 0.35 left over covers another interval. That step brings the
    // timer down to 0.1, so the next empty frame adds nothing.
    Frame(0.0);
    EXPECT_EQ(smoke->vertexCount, 4) << "the remainder still holds an interval";
    Frame(0.0);
    EXPECT_EQ(smoke->vertexCount, 4);
    EXPECT_NEAR(smoke->timer, before + 0.1f, 1e-3f);
}

TEST_F(SmokeLineTest, AMovingObjectLeavesACurvedWispWhoseVerticesRiseFromWhereTheyWereBorn)
{
    Game::SmokeLine* smoke = MakeSmoke();
    Frame(0.0);
    for (int step = 1; step <= 6; ++step)
    {
        PlaceAt(*m_Object, Vector3{float(step), 0.0f, 0.0f});
        Frame(0.26);
    }
    const auto& drawn = m_Line->GetPositions();
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_FLOAT_EQ(drawn[0].x, 6.0f) << "vertex 0 sits at the object";
    // Older vertices were born further back along the path and have risen since.
    for (size_t i = 2; i < 7; ++i)
    {
        // The allowance of 0.2 is for sideways drift, which can carry an older vertex slightly
        // towards a newer one.
        EXPECT_LT(drawn[i].x, drawn[i - 1].x + 0.2f) << i;
        EXPECT_GT(drawn[i].y, 0.0f) << i;
    }
    EXPECT_GT(drawn[6].y, drawn[2].y) << "the oldest has drifted longest";
    for (size_t i = 1; i < 8; ++i)
    {
        const Vector3 v = smoke->velocities->Get(int32_t(i));
        // Each velocity is a steady rise of 0.25 plus an offset no longer than 0.2 that does not
        // point downwards, so y lies between 0.25 and 0.45.
        EXPECT_GE(v.y, 0.25f - 1e-6f);
        EXPECT_LE(Vector3::Magnitude(Vector3{v.x, v.y - 0.25f, v.z}), 0.2f + 1e-5f);
    }
}
}  // namespace
