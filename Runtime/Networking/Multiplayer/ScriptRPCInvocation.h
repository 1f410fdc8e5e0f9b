#pragma once

#include <cstdint>

#include "Platform/RakNet/RakNetTypes.h"
#include "Runtime/Mono/ScriptingWrappers.h"

class BitStream;
class GameObject;
class MonoBehaviour;
class Component;
struct NetworkViewID;

// Running an arriving remote call on the scripts of a game object: the first script whose class
// has an `RPC`-attributed method of the call's name gets it invoked with arguments decoded from
// the payload. `contextInstanceID` is the target view's instance ID (0 without one); every
// message is posted with it, whatever the network debug level.

// The call's context as the invoked method sees it.
struct ScriptRPCContext
{
    int32_t senderPlayerID = -1;   // -1: not a connected player
    const NetworkViewID* viewID = nullptr;
    RakNetTime timestamp = 0;   // milliseconds
    int32_t contextInstanceID = 0;
};

// The payload is positioned at the first argument.
void InvokeScriptRPC(GameObject& gameObject, const char* name, BitStream& payload, const ScriptRPCContext& context);

enum FindRPCMethodResult : int
{
    kRPCMethodFailed = -1,    // logged; the search stops
    kRPCMethodAbsent = 0,
    kRPCMethodFound = 1,
};
FindRPCMethodResult FindRPCMethod(Component* component, const char* name, ScriptingMethodHandle& method, int32_t contextInstanceID);

// True when the method ran without a managed exception.
bool UnpackAndInvokeRPCMethod(MonoBehaviour& script, ScriptingMethodHandle method, BitStream& payload,
                              const ScriptRPCContext& context);

bool IsSupportedRPCArrayElement(ScriptingTypePtr arrayType);
