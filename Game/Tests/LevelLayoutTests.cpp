// The level layout, seeded: the piles' sorting orders, cargo on distinct spots with the level
// controller's counts following the spots there are, the target level's count by level number,
// and the kind draw between equal bounds.

#include <set>
#include <string>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Game/Gameplay/Level/PileSpots.h"
#include "Game/Tests/TargetTestWorld.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"

namespace
{
using OrvexEngine::Vector3;

class LevelLayoutTest : public TargetWorldTest
{
protected:
    void SetUp() override
    {
        TargetWorldTest::SetUp();
        GetGlobalRandom().SetSeed(153);
        MakeLevel();
        m_Layout->pileParent = TransformOf(MakeGameObject("Piles"));
        m_Layout->cargoPrefab = TransformOf(MakePrefab("Cargo"));
        m_Layout->targetPrefab = TransformOf(MakePrefab("Target"));
        m_Layout->pileHeight = 1.5f;
        m_Layout->pileDepth = 2.0f;
    }
    // A pile prefab with its sprite and `spots` child spots; `shared` adds one spot outside it.
    void AddPilePrefab(int spots, Transform* shared = nullptr)
    {
        GameObject& pile = MakePrefab(("Pile" + std::to_string(m_Layout->pilePrefabs->get_Count())).c_str());
        AddNative<SpriteRenderer>(pile);
        auto* places = Add<Game::PileSpots>(pile);
        for (int i = 0; i < spots; ++i)
        {
            GameObject& spot = MakeGameObject("Spot", &pile);
            PlaceAt(spot, Vector3{float(i), 3.0f, 0.0f});
            places->spots->Add(TransformOf(spot));
        }
        if (shared != nullptr)
            places->spots->Add(shared);
        m_Layout->pilePrefabs->Add(places);
    }
    void NormalLevelOf(int32_t cargo)
    {
        m_Layout->kindRollMin = 1;
        m_Layout->kindRollMax = 1;
        m_Layout->minExtra = cargo;
        m_Layout->maxExtra = cargo;
    }
};

TEST_F(LevelLayoutTest, PilesGetSortingOrdersTwoTwoThreeFiveEight)
{
    AddPilePrefab(2);
    NormalLevelOf(10);
    m_Layout->Generate(40.0f);
    ASSERT_EQ(m_Layout->piles->get_Count(), 5);
    std::vector<int32_t> orders;
    for (int32_t i = 0; i < 5; ++i)
    {
        Transform* pile = m_Layout->piles->get_Item(i);
        orders.push_back(pile->GetComponent<OrvexEngine::SpriteRenderer>()->get_sortingOrder());
        EXPECT_EQ(pile->get_parent(), m_Layout->pileParent);
        const Vector3 at = pile->get_localPosition();
        EXPECT_LE(std::abs(at.x), 20.0f);
        EXPECT_EQ(at.y, 1.5f);
        EXPECT_GE(at.z, 1.5f);
        EXPECT_LE(at.z, 2.5f);
    }
    EXPECT_EQ(orders, (std::vector<int32_t>{2, 2, 3, 5, 8}));
    EXPECT_EQ(m_Layout->sortingOrder, 12);
}

TEST_F(LevelLayoutTest, EveryCargoTakesASpotOfItsOwn)
{
    AddPilePrefab(2);
    NormalLevelOf(10);
    m_Layout->Generate(40.0f);
    EXPECT_EQ(m_Layout->count, 10);
    EXPECT_EQ(m_Level->cargoRemaining, 10);
    EXPECT_EQ(m_Level->cargoTotal, 10);
    std::set<Transform*> used;
    for (int32_t i = 0; i < m_Layout->usedSpots->get_Count(); ++i)
        used.insert(m_Layout->usedSpots->get_Item(i));
    EXPECT_EQ(used.size(), 10u);
}

TEST_F(LevelLayoutTest, TooFewSpotsCarryOnlyAsManyCargo)
{
    struct Case
    {
        int spotsPerPile;
        bool sharedSpot;
        int32_t cargo;
    };
    // Five piles of one spot each; a spot every pile lists (outside the pile) counts once.
    for (const Case& c : {Case{1, false, 5}, Case{0, true, 1}})
    {
        MakeLevel();
        m_Layout->pileParent = TransformOf(MakeGameObject("Piles"));
        m_Layout->cargoPrefab = TransformOf(MakePrefab("Cargo"));
        AddPilePrefab(c.spotsPerPile, c.sharedSpot ? TransformOf(MakeGameObject("SharedSpot")) : nullptr);
        NormalLevelOf(10);
        m_Layout->Generate(40.0f);
        EXPECT_EQ(m_Layout->count, c.cargo);
        EXPECT_EQ(m_Level->cargoRemaining, c.cargo);
        EXPECT_EQ(m_Level->cargoTotal, c.cargo);
        EXPECT_EQ(m_Layout->usedSpots->get_Count(), c.cargo);
    }
}

TEST_F(LevelLayoutTest, ATargetLevelHasOneTargetPerFourLevelsAndOneMore)
{
    struct Case
    {
        int32_t levelNumber;
        int32_t targets;
    };
    for (const Case& c : {Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{9, 3}})
    {
        MakeLevel();
        m_Layout->targetPrefab = TransformOf(MakePrefab("Target"));
        m_GameData->levelNumber = c.levelNumber;
        // Equal bounds of 0 always give a special level; redraw until it is a target level, each
        // object level placing its objects before the next draw.
        m_Layout->objectPrefab = TransformOf(*m_DebrisPrefab);
        for (int tries = 0; tries < 50 && !m_Layout->targetLevel; ++tries)
        {
            m_Layout->objectLevel = false;
            m_Layout->Generate(30.0f);
            if (!m_Layout->targetLevel)
                Frame();
        }
        ASSERT_TRUE(m_Layout->targetLevel);
        EXPECT_FALSE(m_Layout->objectLevel);
        EXPECT_EQ(m_Layout->count, c.targets) << c.levelNumber;
        EXPECT_EQ(m_Level->cargoTotal, c.targets);
        m_Objective->targets->Clear();
        Frame();
        EXPECT_EQ(m_Objective->targets->get_Count(), c.targets) << "placed at the end of the frame";
        const Vector3 at = m_Objective->targets->get_Item(0)->get_transform()->get_position();
        EXPECT_LE(std::abs(at.x), 15.0f);
        EXPECT_GE(at.y, 0.0f);
        EXPECT_LE(at.y, 16.0f);
    }
}

TEST_F(LevelLayoutTest, EqualKindBoundsReturnThatBound)
{
    struct Case
    {
        int32_t bound;
        bool special;
    };
    for (const Case& c : {Case{0, true}, Case{3, false}, Case{-2, false}})
    {
        int specials = 0;
        for (int i = 0; i < 10; ++i)
        {
            m_Layout->targetLevel = false;
            m_Layout->objectLevel = false;
            m_Layout->kindRollMin = c.bound;
            m_Layout->kindRollMax = c.bound;
            m_Layout->objectPrefab = TransformOf(*m_DebrisPrefab);
            AddPilePrefab(1);
            m_Layout->Generate(30.0f);
            specials += (m_Layout->targetLevel || m_Layout->objectLevel) ? 1 : 0;
        }
        EXPECT_EQ(specials, c.special ? 10 : 0) << c.bound;
    }
}

TEST_F(LevelLayoutTest, AnObjectLevelSpawnsTwoMoreObjectsThanTheLevelNumber)
{
    m_GameData->levelNumber = 3;
    m_Layout->objectPrefab = TransformOf(*m_DebrisPrefab);
    for (int tries = 0; tries < 50 && !m_Layout->objectLevel; ++tries)
        m_Layout->Generate(30.0f);
    ASSERT_TRUE(m_Layout->objectLevel);
    Frame();
    EXPECT_EQ(m_Objects->get_Count(), 5);
    EXPECT_EQ(m_Level->cargoRemaining, 5);
    EXPECT_EQ(m_Level->cargoTotal, 5);
}
}
