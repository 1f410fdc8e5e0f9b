/*
 * Two activities run side by side: Update spins the nest and fades its colour, while a coroutine
 * begun in Start counts down and ends in a spawn or in the nest's destruction. Awake takes the
 * start colour from NestSettings, and Start finds the tally object, which the coroutine uses for
 * both the cap and the weight table. ResetCountdown and ApplyStartColor restore the spin,
 * countdown and colour without starting the coroutine again.
 */
#include "Game/Gameplay/Nests/SpinningNest.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Nests/CreatureTally.h"
#include "Game/Gameplay/Nests/NestSettings.h"
#include "Game/Gameplay/Nests/NestSpawn.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::SpinningNest, GameScripts::kGameAssemblyName, "", "SpinningNest", OrvexEngine::MonoBehaviour)
{
    using Game::SpinningNest;
    c.Flags(kTypeAttributePublic);
    c.Field<&SpinningNest::spinAcceleration>("spinAcceleration");
    c.Field<&SpinningNest::spinSpeed>("spinSpeed");
    c.Field<&SpinningNest::maxSpinSpeed>("maxSpinSpeed");
    c.Field<&SpinningNest::countdown>("countdown");
    c.Field<&SpinningNest::countdownStart>("countdownStart");
    c.Field<&SpinningNest::settleColor>("settleColor");
    c.Field<&SpinningNest::startColor>("startColor");
    c.Field<&SpinningNest::tallyObject>("tallyObject");
    c.Field<&SpinningNest::spawnEffectPrefab>("spawnEffectPrefab");
    c.Constructor<&SpinningNest::_ctor>();
    c.Method<&SpinningNest::Awake>("Awake", kMethodPrivate);
    c.Method<&SpinningNest::Start>("Start", kMethodPrivate);
    c.Method<&SpinningNest::ResetCountdown>("ResetCountdown");
    c.Method<&SpinningNest::ApplyStartColor>("ApplyStartColor");
    c.Method<&SpinningNest::Update>("Update", kMethodPrivate);
    c.Method<&SpinningNest::SpawnRoutine>("SpawnRoutine");
}

namespace Game
{
namespace
{
using xelcor::NullCheck;

constexpr float kNestCountdownStep = 1.0f;

OrvexEngine::Material* NestMaterial(SpinningNest* nest)
{
    return NullCheck(NullCheck(nest->GetComponent<OrvexEngine::Renderer>())->get_material());
}

System::String* NestColorProperty() { return System::String::FromUtf8(Names::kNestColorProperty); }
}

void SpinningNest::_ctor()
{
    maxSpinSpeed = 800.0f;
    settleColor = OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void SpinningNest::Awake()
{
    startColor = NullCheck(GetComponent<NestSettings>())->color;
}

void SpinningNest::Start()
{
    tallyObject = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kCreatureTallyTag));
    StartCoroutine(SpawnRoutine());
}

void SpinningNest::ResetCountdown()
{
    // Only fields change here: a countdown still running sees the new value at its next check, and
    // one that has ended stays ended.
    spinSpeed = 0.0f;
    countdown = countdownStart;
}

void SpinningNest::ApplyStartColor()
{
    NestMaterial(this)->SetColor(NestColorProperty(), startColor);
}

void SpinningNest::Update()
{
    // The step is added per frame and the test comes before it, so the speed can pass the maximum
    // by less than one step: with a step of 30 and a maximum of 800, 780 becomes 810 and stays
    // there.
    if (spinSpeed < maxSpinSpeed)
        spinSpeed += spinAcceleration;
    const float frame = OrvexEngine::Time::get_deltaTime();
    get_transform()->Rotate(OrvexEngine::Vector3{0.0f, frame * spinSpeed, 0.0f});
    OrvexEngine::Material* material = NestMaterial(this);
    // The fade starts from the material's current colour, not from startColor, so it slows as it
    // goes: a frame of 0.02 s closes 2% of the gap that is left.
    material->SetColor(NestColorProperty(), OrvexEngine::Color::Lerp(material->GetColor(NestColorProperty()), settleColor, frame));
}

System::Collections::IEnumerator* SpinningNest::SpawnRoutine()
{
    return Routine(RunSpawn(this));
}

XELCOR_ITERATOR xelcor::Iterator SpinningNest::RunSpawn(SpinningNest* nest)
{
    // A countdown of 3 waits three times, and so does 2.5 (2.5, 1.5, 0.5), since a part of a
    // second costs a full wait. At zero or below there is no wait.
    while (nest->countdown > 0.0f)
    {
        nest->countdown -= kNestCountdownStep;
        co_yield Waits::Seconds(kNestCountdownStep);
    }
    // The tally is read after the wait, so creatures counted during the countdown are included.
    if (NullCheck(OrvexEngine::GameObject::GetComponent<CreatureTally>(NullCheck(nest->tallyObject)))->IsFull())
    {
        OrvexEngine::Object::Destroy(nest->get_gameObject());
        // Without this return the routine would go on to spawn a creature despite the full tally.
        co_return;
    }
    nest->SpawnCreature();
}

void SpinningNest::SpawnCreature()
{
    // RunSpawn has already checked tallyObject for null; a missing table is caught in
    // SpawnFromNest.
    SpawnWeightTable* table = OrvexEngine::GameObject::GetComponent<SpawnWeightTable>(tallyObject);
    SpawnFromNest(this, spawnEffectPrefab, table, false);
}
}
