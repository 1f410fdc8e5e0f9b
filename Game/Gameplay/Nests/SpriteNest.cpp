/*
 * Update raises spinSpeed as a plain counter, without turning the object, and starts the spawn
 * routine by name once the counter reaches triggerSpin; Begin starts the same routine without
 * waiting for the counter. The routine quiets the sibling, waits for spawnDelay and then either
 * spawns or, with the level over, just retires the nest. Start replaces the constructor's delay
 * with a random one, and Stop draws another after cancelling the nest's routines.
 */
#include "Game/Gameplay/Nests/SpriteNest.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Nests/NestSettings.h"
#include "Game/Gameplay/Nests/NestSpawn.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::SpriteNest, GameScripts::kGameAssemblyName, "", "SpriteNest", OrvexEngine::MonoBehaviour)
{
    using Game::SpriteNest;
    c.Flags(kTypeAttributePublic);
    c.Field<&SpriteNest::spinAcceleration>("spinAcceleration");
    c.Field<&SpriteNest::spinSpeed>("spinSpeed");
    c.Field<&SpriteNest::triggerSpin>("triggerSpin");
    c.Field<&SpriteNest::spawnDelay>("spawnDelay");
    c.Field<&SpriteNest::settleColor>("settleColor");
    c.Field<&SpriteNest::spawnEffectPrefab>("spawnEffectPrefab");
    c.Constructor<&SpriteNest::_ctor>();
    c.Method<&SpriteNest::Start>("Start", kMethodPrivate);
    c.Method<&SpriteNest::Begin>("Begin");
    c.Method<&SpriteNest::Stop>("Stop");
    c.Method<&SpriteNest::ResetSpin>("ResetSpin");
    c.Method<&SpriteNest::Update>("Update", kMethodPrivate);
    c.Method<&SpriteNest::SpawnRoutine>("SpawnRoutine");
}

namespace Game
{
namespace
{
using xelcor::NullCheck;

constexpr float kNestShortestDelay = 2.0f;
constexpr float kNestLongestDelay = 5.0f;
}

void SpriteNest::_ctor()
{
    triggerSpin = 800.0f;
    spawnDelay = 5.0f;
    settleColor = OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void SpriteNest::DrawSpawnDelay()
{
    spawnDelay = OrvexEngine::Random::Range(kNestShortestDelay, kNestLongestDelay);
}

void SpriteNest::Begin()
{
    StartRoutineByName(this, Names::kNestSpawnRoutine);
}

void SpriteNest::Stop()
{
    // spinSpeed is untouched, so a nest already at triggerSpin starts the routine again at its
    // next Update; ResetSpin is the separate step that makes it wind up from zero.
    StopAllCoroutines();
    DrawSpawnDelay();
}

void SpriteNest::Update()
{
    // With a step of 10 and a trigger of 800, the counter arrives in frame 80 and the routine
    // first starts in frame 81.
    if (spinSpeed < triggerSpin)
        spinSpeed += spinAcceleration;
    else
        StartRoutineByName(this, Names::kNestSpawnRoutine);
    auto* sprite = NullCheck(GetComponent<OrvexEngine::SpriteRenderer>());
    sprite->set_color(OrvexEngine::Color::Lerp(sprite->get_color(), settleColor, OrvexEngine::Time::get_deltaTime()));
}

System::Collections::IEnumerator* SpriteNest::SpawnRoutine()
{
    return Routine(RunSpawn(this));
}

XELCOR_ITERATOR xelcor::Iterator SpriteNest::RunSpawn(SpriteNest* nest)
{
    // Done before the wait, so the sibling is already quiet during the delay.
    nest->StopSibling();
    co_yield Waits::Seconds(nest->spawnDelay);
    // Tested after the wait, so a level that ends during the delay gets no creature. The nest
    // still has to be retired here, because SpawnFromNest, which otherwise does it, is skipped.
    if (RequiredGameData()->levelOver)
    {
        DespawnOrDeactivate(Names::kCoinPool, nest->get_transform());
        co_return;
    }
    nest->SpawnCreature();
}

// A nest with no idle sibling has nothing to stop.
void SpriteNest::StopSibling()
{
    // The sibling is found by class name and handled as a plain MonoBehaviour, so this code needs
    // no declaration of its type.
    auto* sibling = xelcor::IsInstance<OrvexEngine::MonoBehaviour>(
        reinterpret_cast<XelcorObject*>(GetComponent(System::String::FromUtf8(Names::kNestSiblingClass))));
    if (OrvexEngine::Object::op_Equality(sibling, nullptr))
        return;
    // These are separate effects: the first ends the sibling's coroutines, and disabling it below
    // ends its per-frame updates.
    sibling->StopAllCoroutines();
    SetValueFieldByName(sibling, Names::kNestSiblingFlag, false);
    sibling->set_enabled(false);
}

void SpriteNest::SpawnCreature()
{
    // The table comes from the nest's own settings, not from a tally object, and the creature
    // takes the prefab's local rotation.
    SpawnFromNest(this, spawnEffectPrefab, NullCheck(GetComponent<NestSettings>())->weightTable, true);
}
}
