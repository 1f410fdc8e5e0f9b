#pragma once

// "NetworkTests.dll": scripts whose RPC methods take every accepted parameter kind, for the
// remote-call tests. Each call appends a line to RPCCalls().

#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace RPCFixture
{
template <class T>
using Array = System::SZArray<T>;

std::vector<std::string>& RPCCalls();

struct Receiver : OrvexEngine::MonoBehaviour
{
    int32_t tag;   // tells the peers' copies apart in the call lines
    // Tell's line has the timestamp to a tenth of a second: peers' clocks are aligned to a few
    // milliseconds.
    XELCOR_MANAGED_CLASS();
    void Tell(int32_t value, OrvexEngine::NetworkMessageInfo info);
    void TakeIntAndInfo(int32_t value, OrvexEngine::NetworkMessageInfo info);
    void TakeValues(bool flag, int32_t number, float ratio, System::String* text, OrvexEngine::NetworkPlayer player,
                    OrvexEngine::NetworkViewID viewID, OrvexEngine::Vector3 position, OrvexEngine::Quaternion rotation);
    void TakeArrays(Array<bool>* flags, Array<uint8_t>* bytes, Array<int32_t>* numbers, Array<float>* ratios,
                    Array<System::String*>* texts, Array<OrvexEngine::NetworkPlayer>* players,
                    Array<OrvexEngine::NetworkViewID>* viewIDs, Array<OrvexEngine::Vector3>* positions,
                    Array<OrvexEngine::Quaternion>* rotations);
    void TakeByte(uint8_t value);
    void TakeBytes(Array<uint8_t>* bytes);
    void TakeStrings(Array<System::String*>* texts);
    void TakeDoubles(Array<double>* values);
    void TakeString(System::String* text);
    void Shared(int32_t value);
    void Unmarked(int32_t value);
    System::Collections::IEnumerator* Walk(int32_t steps);
};

// Its Shared records the call, then raises.
struct Thrower : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Shared(int32_t value);
};

// Has Shared, but without the attribute.
struct Unmarker : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Shared(int32_t value);
};

// Hears its network instantiation.
struct Spawned : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnNetworkInstantiate(OrvexEngine::NetworkMessageInfo info);
};

// Its value travels as its view's state.
struct Synced : OrvexEngine::MonoBehaviour
{
    int32_t value;
    XELCOR_MANAGED_CLASS();
    void OnSerializeNetworkView(OrvexEngine::BitStream* stream, OrvexEngine::NetworkMessageInfo info);
};

// Has no RPC methods at all.
struct Bystander : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Update() {}
};

// Records each MoveNext; ends after `remaining` steps.
struct WalkEnumerator : System::Object
{
    XELCOR_MANAGED_CLASS();
    int32_t remaining;
    bool MoveNext();
    System::Object* get_Current() { return nullptr; }
    void Reset() {}
};

// Starts the runtime with the engine assembly and this one, once per process.
void StartRuntimeWithRPCScripts();
// Deletes the run-time script assets that adding these scripts made.
void DeleteRPCScriptAssets();
}  // namespace RPCFixture
