/*
 * Applies hits to a target: each hit throws out debris, lowers the shield or the health in a
 * separate record, answers with a sound or an effect where health was touched, and resizes the
 * bar. Start has to run before the first hit, because it looks up the sound player, the transform
 * and the coordinator that TakeHit and its helpers use. The health record, the prefabs and the bar
 * are not looked up here and must be assigned from outside. When health runs out, the coordinator
 * is called by method name, so no type of it is needed here.
 */
#include "Game/Gameplay/Scenery/DestructibleWithBar.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::DestructibleWithBar, GameScripts::kGameAssemblyName, "", "DestructibleWithBar", OrvexEngine::MonoBehaviour)
{
    using Game::DestructibleWithBar;
    c.Flags(kTypeAttributePublic);
    c.Field<&DestructibleWithBar::hitEffect>("hitEffect");
    c.Field<&DestructibleWithBar::health>("health");
    c.Field<&DestructibleWithBar::effects>("effects");
    c.Field<&DestructibleWithBar::self>("self");
    c.Field<&DestructibleWithBar::debrisPrefab>("debrisPrefab");
    c.Field<&DestructibleWithBar::coordinator>("coordinator");
    c.Field<&DestructibleWithBar::bar>("bar");
    c.Field<&DestructibleWithBar::barWidth>("barWidth");
    c.Method<&DestructibleWithBar::Start>("Start", kMethodPrivate);
    c.Method<&DestructibleWithBar::TakeHit>("TakeHit");
    c.Method<&DestructibleWithBar::UpdateBar>("UpdateBar");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;

constexpr int32_t kFewestDebris = 3;
constexpr int32_t kPastMostDebris = 7;
}

void DestructibleWithBar::Start()
{
    GameObject* soundObject = GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kSoundObject));
    effects = xelcor::NullCheck(soundObject)->GetComponent<SoundEffectsPlayer>();
    self = get_transform();
    GameObject* coordinatorObject = GameObject::Find(System::String::FromUtf8(Names::kLevelCoordinatorObject));
    // Fetched by class name, the same constant LevelCoordinator registers itself under, so the two
    // must stay in step. The result is a plain Component and is narrowed to the MonoBehaviour that
    // CallByName is given.
    OrvexEngine::Component* found =
        xelcor::NullCheck(coordinatorObject)->get_transform()->GetComponent(System::String::FromUtf8(Names::kLevelCoordinatorClass));
    coordinator = xelcor::IsInstance<OrvexEngine::MonoBehaviour>(reinterpret_cast<XelcorObject*>(found));
}

// A heavy hit goes past the shield straight to health; a light one reaches health only when the
// shield is at zero or below. Debris comes out for every hit, even one the shield takes.
void DestructibleWithBar::TakeHit(bool heavy, float amount)
{
    SpawnDebris();
    // The game-wide factor scales every hit: a factor of 2 and an amount of 1.5 make 3 damage.
    const float damage = float(RequiredGameData()->damageFactor) * amount;
    HealthRecord* record = xelcor::NullCheck(health);
    SoundEffectsPlayer* sounds = xelcor::NullCheck(effects);
    if (heavy)
    {
        record->health -= damage;
        sounds->PlayEffect12();
        if (record->health <= 0.0f)
            Destroy();
        else
            SpawnHitEffect();
    }
    else if (record->shield > 0.0f)
    {
        // The shield takes the whole hit and nothing spills over to health: shield 1 and damage 3
        // leave the shield at -2 and health unchanged, and the next light hit goes to health.
        record->shield -= damage;
    }
    else
    {
        record->health -= damage;
        if (record->health <= 0.0f)
        {
            sounds->PlayEffect12();
            OrvexEngine::Debug::Log(System::String::FromUtf8(Names::kDestroyedLog));
            Destroy();
        }
        else
        {
            sounds->PlayEffect20();
            SpawnHitEffect();
        }
    }
    // Runs after every kind of hit, though a shield hit leaves the width as it was, since only
    // health sets it.
    UpdateBar();
}

// barWidth is the width of one health point, not of the full bar: 2 units and 50 health give a bar
// 100 wide. The height is read back first so that only the width changes.
void DestructibleWithBar::UpdateBar()
{
    OrvexEngine::RectTransform* shown = xelcor::NullCheck(bar);
    const float height = shown->get_sizeDelta().y;
    shown->set_sizeDelta(OrvexEngine::Vector2{barWidth * xelcor::NullCheck(health)->health, height});
}

void DestructibleWithBar::SpawnDebris()
{
    OrvexEngine::Transform* prefab = xelcor::NullCheck(debrisPrefab);
    // The upper bound is exclusive, so a hit throws 3 to 6 pieces.
    const int32_t count = OrvexEngine::Random::Range(kFewestDebris, kPastMostDebris);
    for (int32_t i = 0; i < count; ++i)
        PoolNamed(Names::kRubblePool)->Spawn(prefab, xelcor::NullCheck(self)->get_position(), prefab->get_rotation());
}

void DestructibleWithBar::SpawnHitEffect()
{
    OrvexEngine::Transform* at = xelcor::NullCheck(self);
    PoolNamed(Names::kEffectsPool)->Spawn(hitEffect, at->get_position(), at->get_rotation());
}

// Nothing here removes or disables the object, so a further hit on spent health comes through
// again; the coordinator's ended flag drops the repeated calls.
void DestructibleWithBar::Destroy()
{
    SpawnHitEffect();
    CallByName(coordinator, Names::kEndLevelMethod);
}
}
