#pragma once

// Quillomar.DetectionArea: the component on an area tracker's area object. The physics' trigger
// messages add and remove targets; every accepted entry and every removal re-assigns the
// tracker's targets. It is also a read-mostly collection of its targets: enumeration walks by
// index, so it survives changes under it, and every member that would edit it raises
// NotImplementedException.

#include "Game/Kit/Targeting/TargetList.h"
#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider;
struct Collider2D;
struct Rigidbody;
struct Rigidbody2D;
}

namespace Quillomar
{
struct TargetTracker;
struct Targetable;

struct DetectionArea : OrvexEngine::MonoBehaviour
{
    TargetTracker* tracker;
    TargetList* targets;
    OrvexEngine::GameObject* cachedGameObject;
    OrvexEngine::Collider* collider;
    OrvexEngine::Rigidbody* rigidbody;
    OrvexEngine::Collider2D* collider2D;
    OrvexEngine::Rigidbody2D* rigidbody2D;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();

    // Checks, in order, that the targetable is targetable, this area is active, the target is
    // new, its layer is one of the tracker's and no accept listener rejects it.
    void Add(Target target);
    void Add(Targetable* targetable);
    // False when absent; also false, without telling anyone, once the target or this area's
    // transform is gone or the area has been unparented.
    bool Remove(Target target);
    bool Remove(Targetable* targetable);
    bool Remove(OrvexEngine::Transform* transform);
    // Tells every target it is no longer detected, then assigns the empty list.
    void Clear();
    bool IsOwnColliderInOverlap();

    void OnTriggerEnter(OrvexEngine::Collider* other);
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    void OnTriggerExit(OrvexEngine::Collider* other);
    void OnTriggerExit2D(OrvexEngine::Collider2D* other);

    int32_t get_Count() { return targets->get_Count(); }
    Target get_Item(int32_t index) { return targets->get_Item(index); }
    void set_Item(int32_t index, Target value);
    bool Contains(Target target) { return targets->Contains(target); }
    bool Contains(OrvexEngine::Transform* transform);
    void CopyTo(System::SZArray<Target>* array, int32_t arrayIndex);
    System::Collections::IEnumerator* GetEnumerator();
    void Insert(int32_t index, Target value);
    void RemoveAt(int32_t index);
    int32_t IndexOf(Target target);
    bool get_IsReadOnly();
    System::String* ToString();

private:
    XELCOR_ITERATOR static xelcor::Iterator EnumerateTargets(DetectionArea* area);
};
}
