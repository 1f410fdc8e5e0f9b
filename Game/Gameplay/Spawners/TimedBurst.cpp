/*
 * Plays a run of effects around an object taken from a pool, then returns the object and tells the
 * level controller to wait for completion. Awake looks up the sound player and the controller,
 * OnTakenFromPool draws the pace and starts the routine by name, and RunBurst carries out the
 * steps. Awake must have run first, because the routine uses both lookups.
 */
#include "Game/Gameplay/Spawners/TimedBurst.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::TimedBurst, GameScripts::kGameAssemblyName, "", "TimedBurst", OrvexEngine::MonoBehaviour)
{
    using Game::TimedBurst;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&TimedBurst::prefab>("prefab");
    c.Field<&TimedBurst::interval>("interval", kState);
    c.Field<&TimedBurst::firstDelay>("firstDelay");
    c.Field<&TimedBurst::steps>("steps");
    c.Field<&TimedBurst::soundEffects>("soundEffects", kState);
    c.Field<&TimedBurst::levelController>("levelController", kState);
    c.Constructor<&TimedBurst::_ctor>();
    c.Method<&TimedBurst::Awake>("Awake", kMethodPrivate);
    c.Method<&TimedBurst::OnTakenFromPool>("OnTakenFromPool");
    c.Method<&TimedBurst::Burst>(Game::Names::kTimedBurstRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Random;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

constexpr float kNoticeLead = 0.125f;
constexpr float kReach = 8.0f;
constexpr float kRise = 4.0f;

GameObject* TaggedObject(const char* tag)
{
    return NullCheck(GameObject::FindGameObjectWithTag(System::String::FromUtf8(tag)));
}

XELCOR_ITERATOR xelcor::Iterator RunBurst(TimedBurst* self)
{
    Quillomar::SpawnPool* effects = PoolNamed(Names::kEffectsPool);
    // With steps at 3, step 0 spawns an effect and waits firstDelay, step 1 spawns one in the same
    // place, steps 2 and 3 spawn at random offsets, and step 4 ends the run: four effects in all.
    // A negative steps value ends at once, with no effect or sound.
    for (int32_t step = 0;; ++step)
    {
        // The position is read from this transform again at each step, so the effects follow the
        // object if it moves.
        Transform* here = self->get_transform();
        if (self->steps < step)
        {
            // Started on the controller, not on this object, so the routine does not depend on an
            // object that the next line hands back to the pool.
            StartRoutineByName(NullCheck(self->levelController), Names::kCompleteWhenSettledRoutine);
            PoolNamed(Names::kObjectsPool)->Despawn(here);
            co_return;
        }
        // Both offsets are drawn at every step, used or not.
        const float x = Random::Range(-kReach, kReach);
        const float y = Random::Range(-kRise, kRise);
        const Vector3 offsetPlace = Vector3::op_Addition(here->get_position(), Vector3{x, y, 0.0f});
        if (step == 0)
        {
            effects->Spawn(NullCheck(self->prefab)->get_transform(), here->get_position(), here->get_rotation());
            // The notice gets a delay slightly shorter than the wait below: a firstDelay of 1 s
            // passes 0.875 s, so that time is up 0.125 s before the sound plays. A firstDelay
            // below 0.125 would pass a negative number.
            StartRoutineByName(NullCheck(self->levelController), Names::kFlashNoticeRoutine,
                               reinterpret_cast<System::Object*>(xelcor::Box(self->firstDelay - kNoticeLead)));
            co_yield Waits::Seconds(self->firstDelay);
            // The destruction sound.
            NullCheck(self->soundEffects)->PlayEffect16();
        }
        else
        {
            const Vector3 place = step == 1 ? here->get_position() : offsetPlace;
            effects->Spawn(NullCheck(self->prefab), place, here->get_rotation());
            co_yield Waits::Seconds(self->interval);
        }
    }
}
}

void TimedBurst::Awake()
{
    soundEffects = TaggedObject(Names::kSoundObject)->GetComponent<SoundEffectsPlayer>();
    levelController = TaggedObject(Names::kGameControllerTag)->GetComponent<LevelController>();
}

void TimedBurst::OnTakenFromPool(Quillomar::SpawnPool*)
{
    // Drawn anew each time the object is taken, then kept for the whole burst, so the gaps within
    // one burst are equal while bursts differ in pace.
    interval = Random::Range(0.05f, 0.1f);
    StartRoutineByName(this, Names::kTimedBurstRoutine);
}

System::Collections::IEnumerator* TimedBurst::Burst() { return Routine(RunBurst(this)); }
}
