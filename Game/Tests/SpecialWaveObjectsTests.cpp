// The special wave mode's objects: switched on at wake-up when the game data that lives on is in
// the mode and the scene's own copy (its entry's build) is not, left as they are otherwise.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Level/SpecialWaveObjects.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/GameObject.h"

namespace SpecialWaveObjectsTests
{
class SpecialWaveObjectsTest : public FrontEndTest
{
};

TEST_F(SpecialWaveObjectsTest, OnlyAnEntryBuiltWithoutTheModeShowsThemWhenTheLivingGameDataIsInIt)
{
    struct Case
    {
        bool living;
        bool livingMode;
        bool copyMode;
        bool shown;
    } cases[] = {
        {true, true, false, true},    // a theme level launched as a cargo stage
        {true, true, true, false},    // an entry built for the mode: its objects stay as they are
        {true, false, true, false},   // the copy's mode is stale while the game data lives on
        {true, false, false, false},
        {false, false, true, false},  // the game opened on the level: its copy is the game data
        {false, false, false, false},
    };
    for (const Case& c : cases)
    {
        auto* living = Add<Game::GameDataManager>(MakeGameObject("Living"));
        auto* copy = Add<Game::GameDataManager>(MakeGameObject("SceneCopy"));
        living->specialWaveMode = c.livingMode;
        copy->specialWaveMode = c.copyMode;
        Game::GameDataManager::instance = c.living ? living : nullptr;

        GameObject& off = MakeGameObject("Pad");
        off.SetActive(false);
        GameObject& on = MakeGameObject("Ceiling");
        AddAsleep<Game::SpecialWaveObjects>(MakeGameObject("Controller"), [&](Game::SpecialWaveObjects* script) {
            script->sceneGameData = copy;
            script->objects = System::SZArray<OrvexEngine::GameObject*>::New(3);
            script->objects->Set(0, ManagedObject(off));
            script->objects->Set(1, nullptr);  // a missing entry leaves the others to show
            script->objects->Set(2, ManagedObject(on));
        });
        EXPECT_EQ(ManagedObject(off)->get_activeSelf(), c.shown)
            << "living " << c.living << " mode " << c.livingMode << " copy " << c.copyMode;
        EXPECT_TRUE(ManagedObject(on)->get_activeSelf()) << "an object already on stays on";
        Game::GameDataManager::instance = nullptr;
    }
}

TEST_F(SpecialWaveObjectsTest, AnEmptyListOrNoGameDataAtAllSwitchesNothing)
{
    GameObject& off = MakeGameObject("Pad");
    off.SetActive(false);
    AddAsleep<Game::SpecialWaveObjects>(MakeGameObject("NoData"), [&](Game::SpecialWaveObjects* script) {
        script->objects = System::SZArray<OrvexEngine::GameObject*>::New(1);
        script->objects->Set(0, ManagedObject(off));
    });
    EXPECT_FALSE(ManagedObject(off)->get_activeSelf());
    Game::GameDataManager::instance = MakeGameData();
    Game::GameDataManager::instance->specialWaveMode = true;
    AddAsleep<Game::SpecialWaveObjects>(MakeGameObject("NoList"), [](Game::SpecialWaveObjects*) {});
    RunFrame();
    EXPECT_FALSE(ManagedObject(off)->get_activeSelf());
}
}  // namespace SpecialWaveObjectsTests
