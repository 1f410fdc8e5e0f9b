/*
 * Runs the summon as one coroutine: the boss vanishes through the teleport action, creatures
 * appear one by one around the ship, and after a pause the boss reappears and the action finishes.
 * Execute is the entry point, as it hides the extra object that the coroutine shows again at the
 * end. The drawn count, the choice and the chosen prefab are kept in fields, so each draw replaces
 * the last.
 */
#include "Game/Gameplay/Bosses/MainBossSummonAction.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/MainBossTeleportAction.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MainBossSummonAction, GameScripts::kGameAssemblyName, "", "MainBossSummonAction", Game::MainBossAction)
{
    using Game::MainBossSummonAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&MainBossSummonAction::hiddenObject>("hiddenObject");
    c.Field<&MainBossSummonAction::teleport>("teleport");
    c.Field<&MainBossSummonAction::creaturePrefabA>("creaturePrefabA");
    c.Field<&MainBossSummonAction::creaturePrefabB>("creaturePrefabB");
    c.Field<&MainBossSummonAction::chosenPrefab>("chosenPrefab");
    c.Field<&MainBossSummonAction::maxCount>("maxCount");
    c.Field<&MainBossSummonAction::minCount>("minCount");
    c.Field<&MainBossSummonAction::count>("count");
    c.Field<&MainBossSummonAction::choice>("choice");
    c.Constructor<&MainBossSummonAction::_ctor>();
    c.Virtual<&MainBossSummonAction::Execute>("Execute");
    c.Virtual<&MainBossSummonAction::Perform>("Perform");
    // Cancel has an empty body, so cancelling does not cut a summon short.
    c.Virtual<&MainBossSummonAction::Cancel>("Cancel");
}

namespace Game
{
namespace
{
using OrvexEngine::Random;

// Creatures land up to 15 units either side of the ship, 0 to 19 units up.
constexpr int32_t kLeftmostOffset = -15;
// The upper end is left out of an integer draw, so the offsets run from -15 to 14.
constexpr int32_t kPastRightmostOffset = 15;
constexpr int32_t kPastHighest = 20;
constexpr float kShortestGap = 0.125f;
constexpr float kLongestGap = 0.5f;
constexpr float kReturnSeconds = 1.5f;
}

void MainBossSummonAction::_ctor()
{
    MainBossAction::_ctor();
    // The upper limit is exclusive: 4 and 6 draw 4 or 5, and the loop in RunPerform makes that
    // five or six creatures.
    maxCount = 6;
    minCount = 4;
}

void MainBossSummonAction::Execute()
{
    xelcor::NullCheck(hiddenObject)->SetActive(false);
    // Goes through the virtual slot of the base class, so a derived action's own Perform would be
    // the one started.
    StartCoroutine(xelcor::CallVirtual<&MainBossAction::Perform>(this));
}

System::Collections::IEnumerator* MainBossSummonAction::Perform()
{
    return Routine(RunPerform(this));
}

XELCOR_ITERATOR xelcor::Iterator MainBossSummonAction::RunPerform(MainBossSummonAction* self)
{
    MainBossTeleportAction* teleport = xelcor::NullCheck(self->teleport);
    teleport->Vanish();
    self->running = true;
    self->count = Random::Range(self->minCount, self->maxCount);
    // One more than the draw: the walk runs while i <= count.
    for (int32_t i = 0; i <= self->count; ++i)
    {
        self->SummonOne();
        // The gap also follows the last creature, so the boss returns between about 1.6 and 2
        // seconds after it.
        co_yield Waits::Seconds(Random::Range(kShortestGap, kLongestGap));
    }
    co_yield Waits::Seconds(kReturnSeconds);
    teleport->Reappear();
    // Used without a null check because Execute has already checked the same pointer.
    self->hiddenObject->SetActive(true);
    self->Finish();
}

void MainBossSummonAction::SummonOne()
{
    choice = Random::Range(0, 2);
    chosenPrefab = choice == 1 ? creaturePrefabB : creaturePrefabA;
    // The ship's x is read anew for each creature, so the group follows a moving ship. With the
    // ship at 100 a creature lands between 85 and 114.
    const float x = xelcor::NullCheck(ship)->get_position().x + float(Random::Range(kLeftmostOffset, kPastRightmostOffset));
    // Height is counted from world zero, not from the ship.
    const float y = float(Random::Range(0, kPastHighest));
    OrvexEngine::Transform* prefab = xelcor::NullCheck(chosenPrefab);
    PoolNamed(Names::kCreaturePool)->Spawn(prefab, OrvexEngine::Vector3{x, y, 0.0f}, prefab->get_rotation());
    xelcor::NullCheck(soundPlayer)->PlayEffect11();
}
}
