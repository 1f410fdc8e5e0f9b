/*
 * Spawns a prefab copy at a chosen place whenever a source component fires. Start must run first:
 * it looks up the source once and hooks OnSourceFired to a single partner, the fire controller if
 * there is one, otherwise the event trigger. Each firing then asks GetSpawnTransform for the place
 * afresh, so a change to spawnAt or customSpawnAt counts from the next firing, while a later
 * change to sourceObject has no effect on the subscription.
 */
#include "Game/Kit/Targeting/SpawnOnFire.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Pooling/InstanceHelper.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/DetectionArea.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/EventTrigger.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/GameObject.h"

XELCOR_DEFINE_CLASS(Quillomar::SpawnOnFire, Quillomar::kKitAssemblyName, "Quillomar", "SpawnOnFire", OrvexEngine::MonoBehaviour)
{
    using S = Quillomar::SpawnOnFire;
    // The two partners are found by Start, so they are visible to other code but not saved with
    // the component.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Utility - Spawn On Fire (FireController)");
    c.Field<&S::prefab>("prefab");
    c.Field<&S::customSpawnAt>("customSpawnAt");
    c.Field<&S::sourceObject>("sourceObject");
    c.Field<&S::spawnAt>("spawnAt");
    c.Field<&S::sourceFireController>("sourceFireController", kState);
    c.Field<&S::sourceEventTrigger>("sourceEventTrigger", kState);
    c.Constructor<&S::_ctor>();
    c.Method<&S::Start>("Start", kMethodPrivate);
    c.Method<&S::GetSpawnTransform>("GetSpawnTransform");
    c.Method<&S::OnSourceFired>("OnSourceFired");
}

namespace Quillomar
{
using OrvexEngine::Object;
using OrvexEngine::Transform;

void SpawnOnFire::_ctor()
{
    // 3 has no case of its own in GetSpawnTransform and reaches the default branch, so an
    // unconfigured component spawns at itself.
    spawnAt = 3;
}

void SpawnOnFire::Start()
{
    OrvexEngine::GameObject* source = Object::op_Implicit(sourceObject) ? sourceObject : get_gameObject();
    sourceFireController = source->GetComponent<EventFireController>();
    if (Object::op_Implicit(sourceFireController))
    {
        sourceFireController->AddOnFireDelegate(
            KitEvent::Bound<EventFireController::OnFireDelegate, &SpawnOnFire::OnSourceFired>(this));
        // Returning here keeps sourceEventTrigger null, so an object carrying both partners spawns
        // one copy per firing and not two.
        return;
    }
    sourceEventTrigger = source->GetComponent<EventTrigger>();
    if (!Object::op_Implicit(sourceEventTrigger))
        TargetingTexts::RaiseComponentRequired("The spawn-on-fire on '" + PoolTexts::NameOf(get_gameObject()) +
                                               "' finds no fire controller or event trigger on '" + PoolTexts::NameOf(source) + "'.");
    sourceEventTrigger->AddOnFireDelegate(KitEvent::Bound<EventTrigger::OnFireDelegate, &SpawnOnFire::OnSourceFired>(this));
}

Transform* SpawnOnFire::GetSpawnTransform()
{
    const bool hasController = Object::op_Implicit(sourceFireController);
    // Called first in cases 0 and 1, so a missing controller gives a message naming this object
    // before the pointer is used.
    auto requireController = [&] {
        if (!hasController)
            TargetingTexts::RaiseComponentRequired("The spawn-on-fire on '" + PoolTexts::NameOf(get_gameObject()) +
                                                   "' spawns at a fire controller's place but has none.");
    };
    switch (spawnAt)
    {
    case 0: requireController(); return sourceFireController->get_SpawnEventTriggerAt();
    case 1: requireController(); return xelcor::NullCheck(sourceFireController->targetTracker)->get_transform();
    case 2:
    {
        // With a controller present its tracker's area is the only candidate; the trigger is
        // consulted only without one.
        if (hasController)
        {
            DetectionArea* area = xelcor::NullCheck(sourceFireController->targetTracker)->AreaVirtual();
            if (!Object::op_Implicit(area))
                TargetingTexts::RaiseReferenceRequired("The fire controller on '" + PoolTexts::NameOf(sourceFireController->get_gameObject()) +
                                                       "' has a tracker without an area to spawn at.");
            return area->get_transform();
        }
        EventTrigger* trigger = xelcor::NullCheck(sourceEventTrigger);
        // An area reference alone is not enough: the trigger must also have areaHit on, otherwise
        // this choice raises.
        if (!trigger->areaHit || !Object::op_Implicit(trigger->area))
            TargetingTexts::RaiseReferenceRequired("The event trigger on '" + PoolTexts::NameOf(trigger->get_gameObject()) +
                                                   "' has no area hit to spawn at.");
        return trigger->area->get_transform();
    }
    // Returned untested; an unset or destroyed transform is caught in OnSourceFired, which then
    // spawns nothing.
    case 4: return customSpawnAt;
    default: return get_transform();
    }
}

void SpawnOnFire::OnSourceFired(TargetList*)
{
    // Tested before the place is resolved, so a component without a prefab stays quiet even when
    // its spawnAt choice would raise.
    if (!Object::op_Implicit(prefab))
        return;
    Transform* at = GetSpawnTransform();
    if (!Object::op_Implicit(at))
        return;
    InstanceHelper::Spawn(prefab, at->get_position(), at->get_rotation());
}
}
