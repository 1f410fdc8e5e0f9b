#pragma once

class GameObject;
class Object;

// Destroying engine objects on request, with the rules about when that is allowed. Main thread
// only.

// Refusals are logged and change nothing. `force` skips the component removal rule.
void DestroyObjectImmediate(Object* object, bool force);
// A game object with its components and its whole transform subtree; the destructors run on the
// batch-delete thread.
void DestroyGameObjectHierarchy(GameObject& gameObject);

// Delayed destruction goes through the delayed-call manager, which installs this scheduler: it
// calls `callback` with the object of `instanceID`, unless destroyed meanwhile, after `delay`
// seconds of the earlier of the fixed and dynamic clocks (mode 0x43 of the manager).
using DestroyCallback = void (*)(Object* object);
using DelayedDestroyScheduler = void (*)(int instanceID, float delay, DestroyCallback callback);
void SetDelayedDestroyScheduler(DelayedDestroyScheduler scheduler);
void DestroyObjectDelayed(Object* object, float delay);
