#pragma once

// The kit tests' own managed classes, in "KitTests.dll": scripts that record what the pools
// tell their objects and what they find at start-up, and static methods to hook and call back.

#include <string>
#include <vector>

#include "Game/Kit/Pooling/SpawnPool.h"

namespace KitTest
{
void RegisterKitTestScripts();
// Clears the recordings and the hooks' statics.
void ResetKitTestScripts();
// "<object>.<event>[ <pool>]" in order.
std::vector<std::string>& Events();

// Records both pool messages on its object.
struct PoolMessageRecorder : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnTakenFromPool(Quillomar::SpawnPool* pool);
    void OnReturnedToPool(Quillomar::SpawnPool* pool);
};

// The parameterless form of the taken message.
struct TakenWithoutPool : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnTakenFromPool();
};

// A script that has neither message.
struct PlainScript : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Update() {}
};

// Looks its pool up in the registry at start and records whether it was there.
struct PoolLookupAtStart : OrvexEngine::MonoBehaviour
{
    System::String* poolName;
    XELCOR_MANAGED_CLASS();
    void Start();
};

// Static hook and callback targets.
struct PoolHooks : System::Object
{
    XELCOR_MANAGED_CLASS();
    static OrvexEngine::GameObject* s_HandedBack;
    static OrvexEngine::GameObject* HandBack(OrvexEngine::GameObject* prefab, OrvexEngine::Vector3 position,
                                             OrvexEngine::Quaternion rotation);
    static void RecordDestroy(OrvexEngine::GameObject* instance);
    static void FirstCallback(Quillomar::SpawnPool* pool);
    static void SecondCallback(Quillomar::SpawnPool* pool);
};
}
