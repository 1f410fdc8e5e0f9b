// Links: Networking
// Arriving script remote calls: arbitrary payloads through the receive handler (header, relay,
// lookup) and through the script invocation onto a networked object whose script takes every
// accepted parameter kind (the sender here is no connected player, so the handler itself stops
// before the scripts). The first byte picks the method and the mode, the rest is the payload
// after the view ID and mode. Bad payloads are mismatches or failed lookups; anything else is a
// fault.
#include <cstdint>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"
#include "Runtime/Networking/Multiplayer/ScriptRPCInvocation.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace RPCPayloadFuzzScripts
{
template <class T>
using Array = System::SZArray<T>;

// Every accepted parameter kind; the bodies only touch what arrived.
struct Target : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Values(bool, int32_t, float, System::String* text, OrvexEngine::NetworkPlayer, OrvexEngine::NetworkViewID,
                OrvexEngine::Vector3, OrvexEngine::Quaternion, OrvexEngine::NetworkMessageInfo)
    {
        if (text != nullptr)
            (void)text->ToUtf8();
    }
    void Arrays(Array<bool>*, Array<uint8_t>*, Array<int32_t>*, Array<float>*, Array<System::String*>* texts,
                Array<OrvexEngine::NetworkPlayer>*, Array<OrvexEngine::NetworkViewID>*, Array<OrvexEngine::Vector3>*,
                Array<OrvexEngine::Quaternion>*)
    {
        // The array itself and each of its elements may be null. The null test sits in the loop
        // condition, so a missing array gives no rounds; ToUtf8 makes the whole text be read.
        for (int32_t index = 0; texts != nullptr && index < texts->Length(); ++index)
            if (texts->Data()[index] != nullptr)
                (void)texts->Data()[index]->ToUtf8();
    }
    // Neither a lone uint8_t nor an array of doubles occurs in the two methods above, although an
    // array of uint8_t does.
    void Unsupported(uint8_t, Array<double>*) {}
};
}  // namespace RPCPayloadFuzzScripts

// The method names given here are the ones kMethods asks for, and the assembly, namespace and
// class names are repeated in the start function's lookup. A change in one place has to be made in
// the others.
XELCOR_DEFINE_CLASS(RPCPayloadFuzzScripts::Target, "RPCPayloadFuzz.dll", "RPCPayloadFuzzScripts", "Target", OrvexEngine::MonoBehaviour)
{
    using RPCPayloadFuzzScripts::Target;
    c.Method<&Target::Values>("Values").Attribute<OrvexEngine::RPC>();
    c.Method<&Target::Arrays>("Arrays").Attribute<OrvexEngine::RPC>();
    c.Method<&Target::Unsupported>("Unsupported").Attribute<OrvexEngine::RPC>();
}

namespace
{
// Set once by the start function and used by every run after it; neither this nor the object below
// is released between runs.
NetworkManager* gManager = nullptr;
GameObject* gGameObject = nullptr;
// Indexed by two bits of the control byte, so it must keep four entries. No script defines
// "Missing", which makes its lookup fail.
const char* const kMethods[] = {"Values", "Arrays", "Unsupported", "Missing"};

// Works from the bottom up: native classes, message handler, scripting runtime, assemblies, the
// two managers, and last the object with its view and script. Each stage uses the ones before it.
void StartScriptsAndNetworkedObject()
{
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterMonoClasses();
    RegisterNetworkingClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    SetForwardScriptExceptions(false);

    const char* arguments[] = {"RPCPayloadFuzz"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    xelcor::RegisterAssembly("RPCPayloadFuzz.dll", {&RPCPayloadFuzzScripts::Target::Class});
    auto* scripting = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kMonoManager, scripting);
    // The names must be set before AfterLoad, and both assemblies are registered by then. The
    // engine's assembly stands first; Target's base class comes from it.
    scripting->GetAssemblyNames() = {"OrvexEngine.dll", "RPCPayloadFuzz.dll"};
    scripting->AfterLoad(0);
    GetCoreScriptingClasses();

    gManager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kNetworkManager, gManager);
    GameObject* gameObject = gGameObject = CreateGameObjectWithTransform("Fuzzed");
    auto* view = static_cast<NetworkView*>(AddComponent(*gameObject, NetworkView::kClassID, nullptr));
    // Scene ID 1 ties the two halves together: each run writes the same ID at the head of its
    // payload, so the handler's lookup leads to this view.
    NetworkViewID id;
    id.SetSceneID(1);
    view->SetViewID(id);
    ScriptingClassPtr target = FindScriptingClass("RPCPayloadFuzz.dll", "RPCPayloadFuzzScripts", "Target");
    AddComponentByManagedType(*gameObject, ScriptingClassGetReflectionType(target));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartScriptsAndNetworkedObject();
    return 0;
}

// Byte 0: bits 0-1 the method, bits 2-4 the mode, bit 5 a relay flag when the mode is 3.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // For example, 0x2D is 101101 in binary: the low bits 01 pick "Arrays", the next three, 011,
    // give mode 3, and bit 5 sets the relay flag.
    const uint8_t control = data[0];
    // Built in the order the handler reads it: view ID, three bits of mode, the relay bit if there
    // is one, then the input's own bytes.
    BitStream payload;
    NetworkViewID id;
    id.SetSceneID(1);
    id.Write(payload);
    const uint8_t mode = uint8_t((control >> 2) & 7);
    payload.WriteBits(&mode, 3, true);
    // Only the low two mode bits are tested, so mode 7 carries the relay bit just as mode 3 does.
    if ((mode & 3) == 3)
        payload.Write((control & 0x20) != 0);
    payload.Write(reinterpret_cast<const char*>(data + 1), uint32_t(size - 1));

    RPCParameters call;
    call.input = payload.GetData();
    // The length is given in bits because the mode and relay bits need not fill a whole byte.
    call.numberOfBitsOfData = payload.GetNumberOfBitsUsed();
    call.sender = SystemAddress("127.0.0.1", 40000);
    call.remoteTimestamp = 1234;
    call.functionName = kMethods[control & 3];
    call.recipient = gManager->GetPeer();
    NetworkManager::ReceiveScriptRPC(&call);

    // The second route takes the same bytes without view ID, mode or relay bit and hands them
    // straight to the object's scripts. The arguments therefore start on a byte boundary here, and
    // the mode has no influence.
    BitStream arguments(data + 1, size - 1);
    ScriptRPCContext context;
    context.senderPlayerID = 3;
    // Only the address is stored, so the local ID has to outlive the call below.
    context.viewID = &id;
    context.timestamp = 1234;
    InvokeScriptRPC(*gGameObject, kMethods[control & 3], arguments, context);
    return 0;
}
