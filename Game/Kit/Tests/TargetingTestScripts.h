#pragma once

// The targeting tests' listeners, in "KitTests.dll": static methods that the kit's events call
// and that note each call in KitTest::Events(), some of which also edit what they are handed.

#include <string>
#include <vector>

#include "Game/Kit/Constraints/SmoothLookAtConstraint.h"
#include "Game/Kit/Targeting/EventInfoList.h"
#include "Game/Kit/Targeting/TargetList.h"
#include "Game/Kit/Targeting/TrackerMessageData.h"
#include "Managed/EngineAPI/Component.h"

namespace Quillomar
{
struct TargetTracker;
struct EventTrigger;
}

namespace KitTest
{
struct TargetingListeners : System::Object
{
    XELCOR_MANAGED_CLASS();
    // How many entries RemoveFromPostSort and RemoveFromPreFire take off the end.
    static int32_t s_EntriesToRemove;
    // The list the last post-sort listener was handed.
    static Quillomar::TargetList* s_LastList;
    // The addresses of the lists Hit was handed, in order (compared, never followed).
    static std::vector<const void*> s_HitLists;

    static void PostSort(Quillomar::TargetTracker* tracker, Quillomar::TargetList* targets);
    static void RemoveFromPostSort(Quillomar::TargetTracker* tracker, Quillomar::TargetList* targets);
    static void TargetsChanged(Quillomar::TargetTracker* tracker);
    static bool Accept(Quillomar::TargetTracker* tracker, Quillomar::Target target);
    static bool Reject(Quillomar::TargetTracker* tracker, Quillomar::Target target);
    static void Detected(Quillomar::TargetTracker* tracker);
    static void NotDetected(Quillomar::TargetTracker* tracker);
    static void Hit(Quillomar::EventInfoList* eventInfoList, Quillomar::Target target);
    static void Start();
    static void Update();
    static void TargetUpdate(Quillomar::TargetList* targets);
    static void IdleUpdate();
    static void Stop();
    static void PreFire(Quillomar::TargetList* targets);
    static void RemoveFromPreFire(Quillomar::TargetList* targets);
    static void Fire(Quillomar::TargetList* targets);
    static void TriggerSpawned(Quillomar::EventTrigger* trigger);
    static void TriggerFire(Quillomar::TargetList* targets);
    static void FireUpdate(float progress);
    static void HitTarget(Quillomar::Target target);
    static void ListenStart();
};

// Receives the messenger's messages by name, on its object only.
struct MessageReceiver : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnFireControllerStart();
    void OnFireControllerFire(Quillomar::TargetList* targets);
    void OnTargetableDetected(Quillomar::TargetTracker* tracker);
    // Notes the count of the list it is handed and keeps it in TargetingListeners::s_LastList.
    void OnTargetTrackerPostSort(Quillomar::TrackerMessageData data);
};

// A smooth look-at whose own GetLookVector looks along +X, wherever its target is.
struct FixedLookAt : Quillomar::SmoothLookAtConstraint
{
    XELCOR_MANAGED_CLASS();
    OrvexEngine::Vector3 GetLookVector() { return OrvexEngine::Vector3{1.0f, 0.0f, 0.0f}; }
};

std::string NameOfTarget(const Quillomar::Target& target);
std::string NamesOf(Quillomar::TargetList* targets);
}
