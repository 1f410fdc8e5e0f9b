// The nests, seeded: a spinning nest counts down and spawns one creature that leaves as its
// settings say, or goes without a spawn when the tally is full; a sprite nest starts its spawn
// routine every frame once it spins fast enough, stops its idle sibling, spawns once and leaves
// play, and spawns nothing once the level is over.

#include <string>
#include <vector>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Nests/CreatureTally.h"
#include "Game/Gameplay/Nests/NestSettings.h"
#include "Game/Gameplay/Nests/SpinningNest.h"
#include "Game/Gameplay/Nests/SpriteNest.h"
#include "Game/Tests/LevelStandIns.h"
#include "Game/Tests/LevelTestWorld.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"

namespace
{
using OrvexEngine::Vector3;

// Fixture that puts one creature prefab in the weight table, so whichever draw a nest makes, the
// creature is the same. Tests make a nest with MakeSpinningNest or MakeSpriteNest, step frames,
// and then read the outcome from the m_Creatures pool and from whether the nest is still in play.
class NestTest : public LevelWorldTest
{
protected:
    void SetUp() override
    {
        LevelWorldTest::SetUp();
        // A fixed seed makes the random draws repeat from run to run.
        GetGlobalRandom().SetSeed(107);
        GameObject& prefab = MakeCreaturePrefab("Hatchling");
        MakeController(prefab);
        WakeController();
        GameObject& tally = MakeGameObject("Tally");
        GameTest::Managed<OrvexEngine::GameObject>(&tally)->set_tag(System::String::FromUtf8(Game::Names::kCreatureTallyTag));
        m_Tally = Add<Game::CreatureTally>(tally);
        // The tally's cap of 4 is the limit that the full-tally cases count against.
        m_Tally->cap = 4;
        m_TallyTable = Add<Game::SpawnWeightTable>(tally);
        m_TallyTable->prefabs->Add(GameTest::Managed<Transform>(prefab.GetTransform()));
        m_TallyTable->weights->Add(100);
        m_NestEffect = &MakeGameObject("NestEffect");
        m_NestEffect->SetActive(false);
    }
    // The effect clones are found by name and removed before the base teardown. The materials come
    // last: MakeNestObject produces them on their own, not as part of a nest object, so they need
    // a sweep of their own.
    void TearDown() override
    {
        // The spawn effects are instantiated at the scene's root, outside the test's own objects.
        std::vector<Object*> objects;
        Object::FindObjectsOfType(GameObject::kClassID, objects, false);
        for (Object* object : objects)
            if (std::string(static_cast<GameObject*>(object)->GetName()) == "NestEffect(Clone)")
                DestroyObjectImmediate(object, true);
        LevelWorldTest::TearDown();
        std::vector<Object*> materials;
        Object::FindObjectsOfType(Material::kClassID, materials, false);
        for (Object* material : materials)
            DestroyObjectImmediate(material, true);
    }
    // An inactive nest object at (3, 4, 0) with its settings and a sprite renderer with a material.
    GameObject& MakeNestObject()
    {
        GameObject& nest = MakeGameObject("Nest");
        // The nest stays inactive until the Make functions have filled in its fields, because its
        // scripts read the settings when they wake. Activating it sooner would wake them on
        // defaults.
        nest.SetActive(false);
        GameTest::Managed<Transform>(nest.GetTransform())->set_position(Vector3{3.0f, 4.0f, 0.0f});
        auto& renderer = GameTest::AddNative<SpriteRenderer>(nest);
        auto* material = static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The material starts white and the settings below are red. The green channel therefore
        // tells the two apart: 1 is the material's own colour, 0 the nest's start colour.
        material->GetSavedProperties().m_Colors[FastPropertyName(Game::Names::kNestColorProperty).index] = ColorRGBA{1.0f, 1.0f, 1.0f, 1.0f};
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material->GetInstanceID(), 0);
        m_Settings = Add<Game::NestSettings>(nest);
        m_Settings->color = OrvexEngine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        m_Settings->launchDirection = Vector3{0.0f, 1.0f, 0.0f};
        m_Settings->launchSpeed = 6.5f;
        m_Settings->weightTable = m_TallyTable;
        return nest;
    }
    // Takes the countdown in seconds. The acceleration of 100 adds 100 to the spin speed each
    // frame, which the spin-up test relies on for its exact figure.
    Game::SpinningNest* MakeSpinningNest(float countdown)
    {
        GameObject& nest = MakeNestObject();
        auto* spinning = Add<Game::SpinningNest>(nest);
        spinning->countdown = countdown;
        spinning->spinAcceleration = 100.0f;
        spinning->spawnEffectPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_NestEffect);
        nest.SetActive(true);
        return spinning;
    }
    Game::SpriteNest* MakeSpriteNest()
    {
        GameObject& nest = MakeNestObject();
        auto* sprite = Add<Game::SpriteNest>(nest);
        sprite->spinAcceleration = 400.0f;
        sprite->spawnEffectPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_NestEffect);
        m_Idle = Add<GameTest::NestIdleStandIn>(nest);
        m_Idle->idling = true;
        // Activation comes before StartCoroutine, since an inactive object cannot run coroutines.
        // The idle routine has to be running already, so that a test can see the nest stop it.
        nest.SetActive(true);
        m_Idle->StartCoroutine(m_Idle->Idle());
        return sprite;
    }
    // Call this as soon as the wait for the spawn ends: it expects the creature to be exactly at
    // the nest's position, before its mover has carried it off. The ASSERT on the count leaves
    // only this helper, not the calling test.
    void ExpectOneLaunchedCreature()
    {
        ASSERT_EQ(m_Creatures->get_Count(), 1);
        Transform* creature = m_Creatures->get_Item(0);
        const Vector3 at = creature->get_position();
        EXPECT_EQ(at.x, 3.0f);
        EXPECT_EQ(at.y, 4.0f);
        auto* mover = creature->GetComponent<Game::DirectionalMover>();
        EXPECT_EQ(mover->direction.y, 1.0f);
        EXPECT_EQ(mover->speed, 6.5f);
    }
    // Reads the object's own active flag, so it suits a nest that is deactivated after its spawn.
    // A destroyed nest is checked through op_Equality instead.
    static bool InPlay(OrvexEngine::MonoBehaviour* nest) { return nest->get_gameObject()->get_activeSelf(); }

    Game::CreatureTally* m_Tally = nullptr;
    Game::SpawnWeightTable* m_TallyTable = nullptr;
    Game::NestSettings* m_Settings = nullptr;
    GameTest::NestIdleStandIn* m_Idle = nullptr;
    GameObject* m_NestEffect = nullptr;
};

TEST_F(NestTest, ASpinningNestCountsDownWholeSecondsThenSpawnsOneLaunchedCreatureAndLeavesPlay)
{
    Game::SpinningNest* nest = MakeSpinningNest(2.0f);
    RunFrame();
    EXPECT_EQ(nest->tallyObject, m_Tally->get_gameObject());
    EXPECT_EQ(nest->startColor.g, 0.0f) << "taken from the settings at wake";
    // The two waits bracket the spawn: nothing within 1.9 seconds, then a creature within the next
    // 0.2, which places it around the full 2 seconds.
    EXPECT_FALSE(RunUntil([&] { return m_Creatures->get_Count() > 0; }, 1.9));
    ASSERT_TRUE(RunUntil([&] { return m_Creatures->get_Count() > 0; }, 0.2));
    EXPECT_FALSE(InPlay(nest)) << "the scene's own nest is deactivated, not left spawning";
    ExpectOneLaunchedCreature();
    EXPECT_EQ(nest->countdown, 0.0f);
    // A condition that is never true simply runs the frames for the given time. Here that is 1.5
    // more seconds in which a second spawn would show.
    RunUntil([] { return false; }, 1.5);
    EXPECT_EQ(m_Creatures->get_Count(), 1);
}

TEST_F(NestTest, ASpinningNestWithAFullTallyIsDestroyedWithoutSpawning)
{
    struct Case
    {
        int32_t chasers;
        int32_t strafers;
        bool spawns;
    };
    // Chasers and strafers are added together and compared with the cap of 4. 4+0, 1+3 and 2+5
    // reach or pass it, so the nest is destroyed; 2+1 leaves room for one more, so it spawns.
    for (const Case& c : {Case{4, 0, false}, Case{1, 3, false}, Case{2, 5, false}, Case{2, 1, true}})
    {
        m_Tally->chasers = c.chasers;
        m_Tally->strafers = c.strafers;
        const int32_t before = m_Creatures->get_Count();
        Game::SpinningNest* nest = MakeSpinningNest(0.0f);
        // The object is fetched before the frames run, because the nest may be gone afterwards.
        // Engine equality with null is true for a destroyed object, though the pointer itself is
        // not null.
        OrvexEngine::GameObject* object = nest->get_gameObject();
        RunFrame();
        RunFrame();
        EXPECT_EQ(m_Creatures->get_Count() - before, c.spawns ? 1 : 0) << c.chasers << "+" << c.strafers;
        EXPECT_EQ(OrvexEngine::Object::op_Equality(object, nullptr), !c.spawns) << c.chasers << "+" << c.strafers;
    }
}

TEST_F(NestTest, ASpinningNestSpinsUpToItsMaximumWhileItsColourSettles)
{
    Game::SpinningNest* nest = MakeSpinningNest(5.0f);
    // The maximum is tested before the step is added, not after. From 200, still below 250, one
    // more step of 100 gives 300, and there the speed stays for the remaining frames.
    nest->maxSpinSpeed = 250.0f;
    RunFrame();
    nest->ApplyStartColor();
    auto* material = nest->GetComponent<OrvexEngine::Renderer>()->get_material();
    auto property = [] { return System::String::FromUtf8(Game::Names::kNestColorProperty); };
    EXPECT_EQ(material->GetColor(property()).g, 0.0f);
    for (int i = 0; i < 5; ++i)
        RunFrame();
    EXPECT_EQ(nest->spinSpeed, 300.0f) << "the step that crosses the maximum is still taken";
    const float green = material->GetColor(property()).g;
    // Green began at 0 and is moving towards the material's original 1. After five frames it must
    // have left the one without reaching the other.
    EXPECT_GT(green, 0.0f);
    EXPECT_LT(green, 1.0f);
    nest->ResetCountdown();
    EXPECT_EQ(nest->spinSpeed, 0.0f);
    EXPECT_EQ(nest->countdown, 0.0f);
}

TEST_F(NestTest, ASpriteNestStartsItsRoutineEveryFrameOnceSpunUpAndSpawnsOnce)
{
    Game::SpriteNest* nest = MakeSpriteNest();
    RunFrame();
    EXPECT_GE(nest->spawnDelay, 2.0f);
    EXPECT_LE(nest->spawnDelay, 5.0f);
    // The second frame brings the speed to 2 x 400 = 800 and still starts nothing. The routines
    // begin with the next frame, one more in each, so the count equals the loop's frame number.
    RunFrame();
    EXPECT_EQ(nest->spinSpeed, 800.0f);
    EXPECT_EQ(CoroutinesOf(nest), 0);
    for (int frame = 1; frame <= 3; ++frame)
    {
        RunFrame();
        EXPECT_EQ(CoroutinesOf(nest), frame);
    }
    EXPECT_FALSE(m_Idle->idling);
    EXPECT_FALSE(m_Idle->get_enabled());
    EXPECT_EQ(CoroutinesOf(m_Idle), 0);
    // The delay is drawn between 2 and 5 seconds, so 5.1 covers the longest draw.
    ASSERT_TRUE(RunUntil([&] { return !InPlay(nest); }, 5.1));
    ExpectOneLaunchedCreature();
    // Several routines were started, and each could spawn. The extra second gives the later ones
    // time to come due and shows that only one creature appears.
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(m_Creatures->get_Count(), 1);
}

TEST_F(NestTest, ASpriteNestSpawnsNothingOnceTheLevelIsOver)
{
    Game::SpriteNest* nest = MakeSpriteNest();
    nest->Begin();
    // The level ends after Begin, while the routine is still waiting, so the flag must be looked
    // at when the delay runs out. The nest leaves play all the same.
    m_Data->levelOver = true;
    ASSERT_TRUE(RunUntil([&] { return !InPlay(nest); }, 5.1));
    EXPECT_EQ(m_Creatures->get_Count(), 0);
}

TEST_F(NestTest, StoppingASpriteNestEndsItsRoutinesAndDrawsANewDelay)
{
    Game::SpriteNest* nest = MakeSpriteNest();
    RunFrame();
    // Begin does not replace a routine that is already running: two calls leave two, and one Stop
    // must end both.
    nest->Begin();
    nest->Begin();
    EXPECT_EQ(CoroutinesOf(nest), 2);
    nest->Stop();
    EXPECT_EQ(CoroutinesOf(nest), 0);
    EXPECT_GE(nest->spawnDelay, 2.0f);
    EXPECT_LE(nest->spawnDelay, 5.0f);
    nest->ResetSpin();
    EXPECT_EQ(nest->spinSpeed, 0.0f);
}
}
