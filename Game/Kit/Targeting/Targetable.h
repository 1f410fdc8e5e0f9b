#pragma once

// Quillomar.Targetable: makes its object detectable by the trackers' areas. It records which
// trackers detect it, raises OnDetected, OnNotDetected and OnHit, can be switched off at run
// time (leaving every area) and on again (its colliders re-enter the areas), and supplies the
// values trackers sort by: the squared distance to a point, the destination metric over its
// waypoints, and a strength.

#include "Game/Kit/Targeting/EventInfoList.h"
#include "Game/Kit/Targeting/TargetList.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct Collider;
struct Collider2D;
}

namespace Quillomar
{
struct TargetTracker;

struct Targetable : OrvexEngine::MonoBehaviour
{
    struct OnDetectedDelegate : System::TypedDelegate<OnDetectedDelegate, void(TargetTracker*)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnHitDelegate : System::TypedDelegate<OnHitDelegate, void(EventInfoList*, Target)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct OnNotDetectedDelegate : System::TypedDelegate<OnNotDetectedDelegate, void(TargetTracker*)>
    {
        XELCOR_MANAGED_CLASS();
    };
    using TrackerList = System::Collections::Generic::List<TargetTracker*>;
    using WaypointList = System::Collections::Generic::List<OrvexEngine::Vector3>;

    bool isTargetableFlag;
    TrackerList* trackers;
    OrvexEngine::GameObject* cachedGameObject;
    OrvexEngine::Collider* collider;
    OrvexEngine::Collider2D* collider2D;
    OnDetectedDelegate* OnDetected;
    OnNotDetectedDelegate* OnNotDetected;
    OnHitDelegate* OnHit;
    WaypointList* waypoints;
    float strength;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    bool get_isTargetable();
    void set_isTargetable(bool value);
    float get_Strength() { return strength; }
    void set_Strength(float value) { strength = value; }

    void OnDetectedBy(TargetTracker* tracker);
    void OnNotDetectedBy(TargetTracker* tracker);
    // The listeners get a copy of the list stamped with the current game time.
    void OnHitBy(EventInfoList* eventInfoList, Target target);
    float GetSqrDistToPos(OrvexEngine::Vector3 position);
    float GetDistToPos(OrvexEngine::Vector3 position);
    // The path length from the own position through every waypoint in order; 0 without any.
    float GetDestinationMetric();

    void AddOnDetectedDelegate(OnDetectedDelegate* listener);
    void SetOnDetectedDelegate(OnDetectedDelegate* listener);
    void RemoveOnDetectedDelegate(OnDetectedDelegate* listener);
    void AddOnNotDetectedDelegate(OnNotDetectedDelegate* listener);
    void SetOnNotDetectedDelegate(OnNotDetectedDelegate* listener);
    void RemoveOnNotDetectedDelegate(OnNotDetectedDelegate* listener);
    void AddOnHitDelegate(OnHitDelegate* listener);
    void SetOnHitDelegate(OnHitDelegate* listener);
    void RemoveOnHitDelegate(OnHitDelegate* listener);

    void Awake();
    void OnDisable() { LeaveAllTrackers(); }
    void OnDestroy() { LeaveAllTrackers(); }

private:
    void LeaveAllTrackers();
    // Toggled off and on so that the physics reports their trigger contacts afresh.
    void RefreshColliders();
};
}
