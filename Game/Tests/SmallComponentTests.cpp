// The small in-level components: the health record's deduction through armour, the icon row's
// count, the counter and the directional mover's steering by keys.

#include <utility>
#include <vector>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/IconRow.h"
#include "Game/Gameplay/Level/SimpleCounter.h"
#include "Game/Tests/LevelTestWorld.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/SceneGraph/InputManager.h"

namespace
{
// Each test adds one component to a fresh game object, drives it through its public fields,
// methods or key states, and compares the fields or transforms that result. The health record,
// icon row and counter answer their calls at once, so those tests run no frames. The directional
// mover works per frame, so its tests set speed, direction or keys first and read the result after
// RunFrame.
class SmallComponentTest : public LevelWorldTest
{
};

TEST_F(SmallComponentTest, DeductTakesTheHitFromArmourThatCoversItWholeElseFromHealthPastTheArmoursWholePoints)
{
    struct Case
    {
        float health;
        float armour;
        int32_t amount;
        float healthAfter;
        float armourAfter;
    };
    // Armour that is at least the hit pays for all of it: 5.5 against 2 leaves 3.5 and the health
    // alone. Otherwise the armour drops to 0 and its whole points soften the hit: 2.5 against 3
    // absorbs 2, so health goes from 10 to 9. In the last row 0.9 has no whole point, so the full
    // hit of 1 lands.
    const Case cases[] = {
        {10.0f, 2.5f, 3, 9.0f, 0.0f},   // 3 - trunc(2.5)
        {10.0f, 3.0f, 3, 10.0f, 0.0f},  // covered exactly
        {10.0f, 5.5f, 2, 10.0f, 3.5f},
        {10.0f, 0.0f, 4, 6.0f, 0.0f},
        {10.0f, 0.0f, -2, 10.0f, 2.0f},  // a negative hit is covered by no armour and adds to it
        {1.0f, 0.9f, 1, 0.0f, 0.0f},
    };
    auto* record = Add<Game::HealthRecord>(MakeGameObject("Health"));
    for (const Case& c : cases)
    {
        // One record serves all the rows, so both fields are set again before each hit.
        record->health = c.health;
        record->armour = c.armour;
        record->Deduct(c.amount);
        EXPECT_EQ(record->health, c.healthAfter) << c.health << " " << c.armour << " " << c.amount;
        EXPECT_EQ(record->armour, c.armourAfter) << c.health << " " << c.armour << " " << c.amount;
    }
    // The shield fields and the maximum armour get non-zero values first, so that Clear has
    // something to reset.
    record->shield = 3.0f;
    record->maxShield = 3.0f;
    record->maxArmour = 2.0f;
    record->shielded = true;
    record->Clear();
    EXPECT_EQ(record->shield + record->maxShield + record->armour + record->maxArmour, 0.0f);
    EXPECT_FALSE(record->shielded);
    EXPECT_EQ(record->health, 0.0f) << "Clear leaves the health";
}

TEST_F(SmallComponentTest, ShowCountShowsTheFirstIconsAndHidesTheRest)
{
    auto* row = Add<Game::IconRow>(MakeGameObject("Row"));
    std::vector<GameObject*> icons;
    for (int i = 0; i < 4; ++i)
    {
        icons.push_back(&MakeGameObject("Icon"));
        row->icons->Add(GameTest::Managed<OrvexEngine::GameObject>(icons.back()));
    }
    // Counts outside the row are accepted: 9 shows all four icons and -1 hides them all. The order
    // also makes icons go both ways, from hidden to shown and back again.
    for (int32_t count : {0, 2, 4, 9, -1})
    {
        row->ShowCount(count);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(icons[size_t(i)]->IsActive(), i < count) << "count " << count << ", icon " << i;
    }
}

TEST_F(SmallComponentTest, TheCounterStartsAt10AndSubtracts)
{
    auto* counter = Add<Game::SimpleCounter>(MakeGameObject("Counter"));
    EXPECT_EQ(counter->value, 10.0f);
    counter->Subtract(2.5f);
    EXPECT_EQ(counter->value, 7.5f);
}

TEST_F(SmallComponentTest, TheDirectionalMoverMovesAlongItsDirectionInItsOwnSpace)
{
    GameObject& body = MakeGameObject("Body");
    auto* mover = Add<Game::DirectionalMover>(body);
    auto* transform = GameTest::Managed<OrvexEngine::Transform>(body.GetTransform());
    // A quarter turn about z points the object's own right along the world's up. Movement in world
    // space would show up in x instead of y.
    transform->Rotate(0.0f, 0.0f, 90.0f);
    mover->speed = 6.0f;
    mover->direction = OrvexEngine::Vector3{1.0f, 0.0f, 0.0f};
    float travelled = 0.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        RunFrame();
        // The expected distance is summed from each frame's own delta, so the check does not
        // depend on a particular frame length.
        travelled += 6.0f * OrvexEngine::Time::get_deltaTime();
    }
    const OrvexEngine::Vector3 at = transform->get_position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, travelled, 1e-4f) << "along its own right, the world's up";
    mover->speed = 0.0f;
    RunFrame();
    EXPECT_NEAR(transform->get_position().y, at.y, 1e-6f);
}

TEST_F(SmallComponentTest, KeysSteerTheDirectionalMoverAndTheLastKeyGoingUpStopsIt)
{
    auto* mover = Add<Game::DirectionalMover>(MakeGameObject("Body"));
    mover->speed = 1.0f;
    struct Step
    {
        std::vector<std::pair<int32_t, bool>> keys;
        OrvexEngine::Vector3 direction;
        int32_t lastKey;
    };
    // Keys stay down until a step releases them, so 100 and 115 are still held when 97 goes down
    // again in the fifth step. The direction turns left all the same, which shows that a fresh
    // press steers and a held key does not. A release stops the mover only when it is the release
    // of lastKey.
    const Step steps[] = {
        {{{100, true}}, {1.0f, 0.0f, 0.0f}, 100},
        {{{97, true}, {115, true}}, {0.0f, -1.0f, 0.0f}, 115},  // read a, d, w, s: the later wins
        {{{97, false}}, {0.0f, -1.0f, 0.0f}, 115},              // not the last key
        {{{119, true}, {119, false}}, {0.0f, 0.0f, 0.0f}, 119},  // down and up in one frame
        {{{97, true}}, {-1.0f, 0.0f, 0.0f}, 97},
        {{{97, false}}, {0.0f, 0.0f, 0.0f}, 97},
    };
    int index = 0;
    for (const Step& step : steps)
    {
        for (const auto& [key, down] : step.keys)
            m_Input->SetKeyState(key, down);
        RunFrame();
        // The input moves on only after the mover's frame has read it, so one step's presses and
        // releases are not taken for new ones in the next.
        m_Input->NextFrame();
        EXPECT_EQ(mover->direction.x, step.direction.x) << "step " << index;
        EXPECT_EQ(mover->direction.y, step.direction.y) << "step " << index;
        EXPECT_EQ(mover->lastKey, step.lastKey) << "step " << index;
        ++index;
    }
}
}  // namespace
