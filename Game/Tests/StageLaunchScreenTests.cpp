// The stage launch panel: told a node, it shows the node's stage-kind picture; its start plays
// the stage in the mode of the node's kind through the loader, once, and refuses a node the map
// does not have.

#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Map/MapConnectorTable.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/Map/StageLaunchScreen.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/GameTestWorld.h"
#include "Game/Tests/MapStandIns.h"
#include "Game/Tests/MapTestWorld.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::StageLaunchScreen;
using Calls = std::vector<std::string>;

class StageLaunchScreenTest : public MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // The recorded calls are reached through a free function, not held by the fixture, so a
        // call left by an earlier test would break the exact comparisons here.
        GameTest::RecordedCalls().clear();
        m_Panel = &MakeUiObject("LaunchPanel");
        // Starts hidden, so a later active panel can only come from SetShown.
        m_Panel->SetActive(false);
        auto* picture = Add<OrvexEngine::UI::Image>(MakeUiObject("KindPicture", m_Panel));
        m_Launch = Add<StageLaunchScreen>(*m_Screen);
        m_Launch->graph = m_Graph;
        m_Launch->loader = Add<GameTest::LevelLoader>(*m_Screen);
        m_Launch->panel = ManagedObject(*m_Panel);
        m_Launch->kindImage = picture;
    }

    void TearDown() override
    {
        // The sprites are produced directly and belong to no game object, so the fixture keeps the
        // native pointers and deletes them itself.
        for (Sprite* sprite : m_Sprites)
            DeleteObject(sprite);
        MapTest::TearDown();
    }

    OrvexEngine::Sprite* MakeSprite(const char* name)
    {
        auto* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        sprite->SetName(name);
        m_Sprites.push_back(sprite);
        // Tests get the managed side, which is what a node's normalSprite takes; the native side
        // stays in m_Sprites for deletion.
        return GameTest::Managed<OrvexEngine::Sprite>(sprite);
    }

    GameObject* m_Panel = nullptr;
    StageLaunchScreen* m_Launch = nullptr;
    std::vector<Sprite*> m_Sprites;
};

TEST_F(StageLaunchScreenTest, ToldANodeItShowsThatNodesKindPictureAndShowsOrHidesItsPanel)
{
    OrvexEngine::Sprite* cave = MakeSprite("Cave");
    Node(4)->normalSprite = cave;
    m_Launch->SetNode(4, false);
    m_Launch->Refresh();
    m_Launch->SetShown(true);
    EXPECT_EQ(m_Launch->kindImage->get_sprite(), cave);
    EXPECT_TRUE(m_Panel->IsActive());
    m_Launch->SetShown(false);
    EXPECT_FALSE(m_Panel->IsActive());
}

TEST_F(StageLaunchScreenTest, ItsStartPlaysTheNodeInItsKindsModeThroughTheLoaderOnceUntilTheMapTellsItANode)
{
    struct Case
    {
        int32_t kind;
        bool cargo, beamBoss;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}})
    {
        GameTest::RecordedCalls().clear();
        // All three flags start true, so a false afterwards proves that the start cleared it. With
        // kind 1, specialWaveMode must end true and the other two false.
        m_Data->extraPrefabMode = m_Data->specialWaveMode = m_Data->beamBossPending = true;
        Node(6)->nodeState = c.kind;
        // Telling the node again also ends the busy state left by the round before; without that,
        // the second and third kinds would record no load.
        m_Launch->SetNode(6, false);
        m_Launch->StartStage();
        m_Launch->StartStage();
        EXPECT_EQ(GameTest::RecordedCalls(), Calls{"LoadLevel 6"}) << "kind " << c.kind << ": one load, the second tap is ignored";
        EXPECT_TRUE(m_Launch->busy);
        EXPECT_EQ(m_Data->specialWaveMode, c.cargo) << c.kind;
        EXPECT_EQ(m_Data->beamBossPending, c.beamBoss) << c.kind;
        EXPECT_FALSE(m_Data->extraPrefabMode) << "the earlier mode is cleared, " << c.kind;
    }
}

TEST_F(StageLaunchScreenTest, ACountingDownNodesStageCountsAsPlayedFromTheMap)
{
    // Starts false, so only the start of a node told with true can set it.
    m_Data->levelFromMap = false;
    m_Launch->SetNode(3, true);
    m_Launch->StartStage();
    EXPECT_TRUE(m_Data->levelFromMap);
}

TEST_F(StageLaunchScreenTest, ANodeTheMapDoesNotHaveIsRefusedWithALogAndNothingLoads)
{
    // One below the first index, the first index past the end, and the largest int32_t, which a
    // check that adds to the index would overflow.
    for (int32_t node : {-1, Game::MapLayout::kNodeCount, 2147483647})
    {
        // A new capture each round ties the logged number to this round's node.
        LogCapture log;
        GameTest::RecordedCalls().clear();
        m_Launch->SetNode(node, false);
        m_Launch->Refresh();
        m_Launch->StartStage();
        EXPECT_EQ(GameTest::RecordedCalls(), Calls{}) << node;
        EXPECT_TRUE(log.ContainsSubstring(StageLaunchScreen::kUnknownNodeLog + std::to_string(node))) << node;
        EXPECT_FALSE(m_Launch->busy) << node;
    }
}
}  // namespace
