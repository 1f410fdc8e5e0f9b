/*
 * Decodes the arguments of an arriving remote call from its payload and invokes the named method
 * on a game object's scripts. InvokeScriptRPC walks the scripts, FindRPCMethod checks that the
 * method exists and carries the RPC attribute, and UnpackAndInvokeRPCMethod decodes each parameter
 * by its declared type before the call. The payload holds no types, so the method's signature
 * alone decides how the bits are read. A decoder lives for one call and owns the argument storage,
 * which must outlast the invocation.
 */
#include "Runtime/Networking/Multiplayer/ScriptRPCInvocation.h"

#include <cstddef>
#include <string>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/StringCompressor.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/Networking/Multiplayer/NetworkLog.h"
#include "Runtime/Networking/Multiplayer/NetworkObjectHooks.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"
#include "Runtime/Networking/Multiplayer/ScriptRPCArgumentArena.h"
#include "Runtime/ObjectModel/GameObject.h"

using enum NetworkLogLevel;

namespace
{
// The runtime's element-type codes.
enum RPCTypeCode : int32_t
{
    // The numeric order matters: IsSupportedRPCArrayElement compares these codes as a range as
    // well as one by one.
    kRPCTypeBoolean = 2,
    kRPCTypeUnsigned8 = 5,
    kRPCTypeInt32 = 8,
    kRPCTypeFloat32 = 12,
    kRPCTypeString = 14,
    kRPCTypeValueType = 17,
    kRPCTypeArray = 29,
};

// Passed to the string decoder as the upper limit for a single text.
constexpr int kRPCStringLimit = 4096;
// Far more elements than a remote call can carry usefully; a count above it is a mismatch.
constexpr int32_t kMaximumRPCArrayLength = 1 << 20;
// The smallest coded string: its 16-bit byte count and the 7-bit flag.
constexpr uint32_t kMinimumCodedStringBits = 17;
// Parameters beyond this many take their pointer array from the argument storage.
constexpr int kStackArgumentCount = 16;

// The managed message information is filled in place: same fields, same offsets.
static_assert(offsetof(NetworkMessageInfo, sender) == 8 && offsetof(NetworkMessageInfo, viewID) == 12 &&
              sizeof(NetworkMessageInfo) == 24);

// Used for log lines only. A script whose class is not loaded has no runtime class to ask, so its
// stored class name is used.
std::string RPCScriptClassName(const MonoBehaviour& script)
{
    ScriptingClassPtr klass = script.GetClass();
    return klass != nullptr ? ScriptingClassGetName(klass) : script.GetScriptClassName();
}

// One call's decoding: a plain reading packer over the payload and the argument storage.
class RPCArgumentDecoder
{
public:
    // The packer and the string decoder read from the same stream, so their reads follow one
    // another in parameter order. The context is held by reference and must outlive the decoder.
    RPCArgumentDecoder(BitStream& payload, const ScriptRPCContext& context)
        : m_Payload(payload), m_Packer(payload, true), m_Context(context)
    {
    }

    // The pointer the runtime receives for the parameter; false when the type is not accepted
    // or its value could not be read whole.
    bool Decode(ScriptingTypePtr type, void*& argument)
    {
        // Value types and primitives yield the address of a copy in the arena, while strings and
        // arrays yield the managed reference itself, as the runtime expects for each kind. A lone
        // string that fails to decode becomes a null argument and is still accepted. Unsigned
        // bytes are accepted as array elements only, so a single byte parameter falls to the
        // default case.
        switch (ScriptingTypeGetTypeCode(type))
        {
            case kRPCTypeBoolean:
                return DecodeBool(argument);
            case kRPCTypeInt32:
                return DecodeValue<int32_t>(argument);
            case kRPCTypeFloat32:
                return DecodeFloat(argument);
            case kRPCTypeString:
                argument = DecodeString(false);
                return true;
            case kRPCTypeValueType:
                return DecodeStruct(ScriptingTypeGetClassOrElementClass(type), argument);
            case kRPCTypeArray:
                return DecodeArray(type, argument);
            default:
                return false;
        }
    }

    // The value decoders return true without looking at the stream, so a payload that ends too
    // early shows up only here. The caller must ask after the last parameter.
    bool IsOk() const { return m_Packer.IsOk(); }
    // Takes the pointer array from the same arena as the values: 20 parameters need 160 bytes with
    // 8-byte pointers.
    void** AllocatePointers(int count) { return static_cast<void**>(m_Arena.Allocate(sizeof(void*) * size_t(count))); }

private:
    bool DecodeBool(void*& argument)
    {
        bool value = false;
        m_Packer.Serialize(value);
        *static_cast<bool*>(argument = m_Arena.Allocate(1)) = value;
        return true;
    }

    template <class T>
    bool DecodeValue(void*& argument)
    {
        T value{};
        m_Packer.Serialize(value);
        *static_cast<T*>(argument = m_Arena.Allocate(sizeof(T))) = value;
        return true;
    }

    // Kept apart from DecodeValue because the packer's float overload also takes a delta, which is
    // zero here.
    bool DecodeFloat(void*& argument)
    {
        float value = 0.0f;
        m_Packer.Serialize(value, 0.0f);
        *static_cast<float*>(argument = m_Arena.Allocate(sizeof(float))) = value;
        return true;
    }

    template <class T>
    bool DecodeWithDelta(void*& argument)
    {
        T value{};
        m_Packer.Serialize(value, 0.0f);
        *static_cast<T*>(argument = m_Arena.Allocate(sizeof(T))) = value;
        return true;
    }

    // Null for a text that fails to decode; `strict` marks that as a failed read instead.
    ScriptingStringPtr DecodeString(bool strict)
    {
        // Reads from the payload directly and not through the packer, so a failure here has to be
        // reported through the return value or m_ElementFailed.
        std::string text;
        if (!StringCompressor::Instance().DecodeString(text, kRPCStringLimit, m_Payload))
        {
            if (strict)
                m_ElementFailed = true;
            return nullptr;
        }
        return ScriptingStringNew(text);
    }

    bool DecodeStruct(ScriptingClassPtr klass, void*& argument)
    {
        // Structs are recognised by comparing class pointers with the engine's own, so a
        // user-defined struct is refused. A network player travels as a plain 32-bit integer.
        const CoreScriptingClasses& classes = GetCoreScriptingClasses();
        if (klass == nullptr)
            return false;
        if (klass == classes.networkPlayer)
            return DecodeValue<int32_t>(argument);
        if (klass == classes.networkViewID)
            return DecodeValue<NetworkViewID>(argument);
        if (klass == classes.vector3)
            return DecodeWithDelta<Vector3f>(argument);
        if (klass == classes.quaternion)
            return DecodeWithDelta<Quaternionf>(argument);
        // Message information takes no bits from the payload: it is filled from the context. A
        // method may therefore declare it without the sender having packed anything for it.
        if (klass == classes.networkMessageInfo)
        {
            argument = m_Arena.Allocate(sizeof(NetworkMessageInfo));
            FillMessageInfo(*static_cast<NetworkMessageInfo*>(argument));
            return true;
        }
        return false;
    }

    void FillMessageInfo(NetworkMessageInfo& info) const
    {
        // The context's time is in milliseconds and scripts get seconds: 2500 becomes 2.5. Without
        // a view ID the field keeps the arena's zero bytes.
        info.timestamp = double(m_Context.timestamp) / 1000.0;
        info.sender = m_Context.senderPlayerID;
        if (m_Context.viewID != nullptr)
            info.viewID = *m_Context.viewID;
    }

    bool DecodeArray(ScriptingTypePtr type, void*& argument)
    {
        if (!IsSupportedRPCArrayElement(type))
            return false;
        int32_t count = 0;
        m_Packer.Serialize(count);
        ScriptingClassPtr elementClass = ScriptingTypeGetClassOrElementClass(type);
        const bool strings = ScriptingTypeGetTypeCode(ScriptingClassGetType(elementClass)) == kRPCTypeString;
        // Measured after the count has been read, so it covers only what is left for the elements.
        const uint64_t unread = m_Payload.GetNumberOfUnreadBits();
        const int32_t elementSize = strings ? 0 : ScriptingClassGetArrayElementSize(elementClass);
        if (!m_Packer.IsOk() || count < 0 || count > kMaximumRPCArrayLength)
            return false;
        // The count comes from the network, so it is compared with the bits really present before
        // an array is allocated for it. Three Vector3 elements of 12 bytes need 288 bits, and
        // three strings at least 51; with fewer left the call is refused.
        if (strings ? uint64_t(count) * kMinimumCodedStringBits > unread : uint64_t(count) * uint64_t(elementSize) * 8 > unread)
            return false;
        ScriptingArrayPtr array = ScriptingArrayNew(elementClass, elementSize, uintptr_t(count));
        if (array == nullptr)
            return false;
        argument = array;
        if (strings)
            return DecodeStringElements(array, count);
        // The elements are read in one piece straight into the array's memory. An empty array is
        // skipped, as it has no element 0 to take the address of.
        if (count > 0)
            m_Packer.Serialize(static_cast<uint8_t*>(ScriptingArrayElementAddress(array, 0, elementSize)), count * elementSize);
        // The bytes were copied as they came, and a managed bool should hold only 0 or 1, so a 7
        // is turned into 1.
        if (ScriptingTypeGetTypeCode(ScriptingClassGetType(elementClass)) == kRPCTypeBoolean)
            NormaliseBoolElements(array, count);
        return true;
    }

    // Each element is a coded text of its own: element bytes cannot stand for references.
    bool DecodeStringElements(ScriptingArrayPtr array, int32_t count)
    {
        // Decoding is strict here, so one bad text fails the whole array, and the loop stops
        // without reading further from a stream that has lost its place.
        for (int32_t index = 0; index < count && !m_ElementFailed; ++index)
            ScriptingArraySetReference(array, index, reinterpret_cast<ScriptingObjectPtr>(DecodeString(true)));
        return !m_ElementFailed;
    }

    static void NormaliseBoolElements(ScriptingArrayPtr array, int32_t count)
    {
        auto* elements = static_cast<uint8_t*>(ScriptingArrayElementAddress(array, 0, 1));
        for (int32_t index = 0; index < count; ++index)
            elements[index] = elements[index] != 0 ? 1 : 0;
    }

    BitStream& m_Payload;
    NetValuePacker m_Packer;
    const ScriptRPCContext& m_Context;
    // Freed together with the decoder, so the argument pointers are valid only while the decoder
    // exists.
    ScriptRPCArgumentArena m_Arena;
    // Set by a string element that failed and never cleared, as a decoder serves a single call.
    bool m_ElementFailed = false;
};

void StartRPCCoroutine(MonoBehaviour& script, ScriptingMethodHandle method, ScriptingObjectPtr result)
{
    // A method that returns void gives a null result, and there is nothing to start.
    if (result != nullptr)
        script.StartCoroutineFromResult(method, result);
}
}  // namespace

bool IsSupportedRPCArrayElement(ScriptingTypePtr arrayType)
{
    // A null type or one without an element class is refused here, so the code lookup below has a
    // class to work on.
    ScriptingClassPtr elementClass = arrayType != nullptr ? ScriptingTypeGetClassOrElementClass(arrayType) : nullptr;
    if (elementClass == nullptr)
        return false;
    const int32_t code = ScriptingTypeGetTypeCode(ScriptingClassGetType(elementClass));
    // Codes outside 8 to 17 are settled at once: of those only boolean (2) and unsigned byte (5)
    // pass. Inside the range 8, 12 and 14 pass directly, and 17 passes only for the four engine
    // structs compared below.
    if (code < kRPCTypeInt32 || code > kRPCTypeValueType)
        return code == kRPCTypeBoolean || code == kRPCTypeUnsigned8;
    if (code == kRPCTypeInt32 || code == kRPCTypeFloat32 || code == kRPCTypeString)
        return true;
    if (code != kRPCTypeValueType)
        return false;
    const CoreScriptingClasses& classes = GetCoreScriptingClasses();
    return elementClass == classes.networkPlayer || elementClass == classes.networkViewID || elementClass == classes.quaternion ||
           elementClass == classes.vector3;
}

// Three outcomes steer the caller. Found means the method may be invoked; absent means the script
// is loaded but has no such method, which is not logged so that the next script can be tried;
// failed means the reason is already logged and the search should end.
FindRPCMethodResult FindRPCMethod(Component* component, const char* name, ScriptingMethodHandle& method, int32_t contextInstanceID)
{
    auto* script = component != nullptr && component->IsDerivedFrom(MonoBehaviour::kClassID) ? static_cast<MonoBehaviour*>(component)
                                                                                           : nullptr;
    if (script == nullptr)
    {
        NetworkLog(kAlwaysError, 0, contextInstanceID, "RPC call failed because the observed object is not a script.");
        return kRPCMethodFailed;
    }
    method = script->FindMethod(name);
    if (!method.IsEmpty())
    {
        // The attribute is what permits a remote call: without this test a peer could invoke any
        // method by name.
        if (ScriptingMethodHasAttribute(method, GetCoreScriptingClasses().rpc))
            return kRPCMethodFound;
        NetworkLog(kAlwaysError, 0, contextInstanceID,
                   "RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You need to add the "
                   "RPC attribute in front of the function declaration",
                   name, RPCScriptClassName(*script).c_str());
        return kRPCMethodFailed;
    }
    if (script->HasInstance())
        return kRPCMethodAbsent;
    NetworkLog(kAlwaysError, 0, contextInstanceID, "RPC call failed because the script couldn't be loaded. The function was '%s'.",
               name);
    return kRPCMethodFailed;
}

bool UnpackAndInvokeRPCMethod(MonoBehaviour& script, ScriptingMethodHandle method, BitStream& payload,
                              const ScriptRPCContext& context)
{
    const int parameterCount = ScriptingMethodGetParameterCount(method);
    RPCArgumentDecoder decoder(payload, context);
    void* stackArguments[kStackArgumentCount];
    // Up to 16 parameters use the stack array; a 17th moves the whole pointer array into the
    // decoder's arena, which lives until this function returns.
    void** arguments = parameterCount <= kStackArgumentCount ? stackArguments : decoder.AllocatePointers(parameterCount);
    bool matched = true;
    for (int index = 0; index < parameterCount; ++index)
    {
        arguments[index] = nullptr;
        // Decode stands first in the condition, so it runs for every parameter even after a
        // mismatch, while one refusal keeps the result false. Each pointer is set to null
        // beforehand, so a refused parameter leaves no stray address.
        matched = decoder.Decode(ScriptingMethodGetParameterType(method, index), arguments[index]) && matched;
    }
    // The method is invoked only when every type was accepted and the stream held enough data; a
    // partly decoded argument list never reaches the script.
    if (!matched || !decoder.IsOk())
    {
        NetworkLog(kAlwaysError, 0, context.contextInstanceID,
                   "Failed to invoke arriving RPC method because the parameters didn't match the function declaration. '%s' of '%s'.",
                   ScriptingMethodGetName(method), RPCScriptClassName(script).c_str());
        return false;
    }
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = ScriptingMethodInvoke(method, script.GetInstance(), arguments, &exception);
    // A script exception is logged against the script that threw it and reported as false, and no
    // coroutine is started from the result.
    if (exception != nullptr)
    {
        LogScriptingException(exception, script.GetInstanceID(), "");
        return false;
    }
    StartRPCCoroutine(script, method, result);
    return true;
}

void InvokeScriptRPC(GameObject& gameObject, const char* name, BitStream& payload, const ScriptRPCContext& context)
{
    // The read position of the first argument, remembered because each attempt at decoding moves
    // the stream forward.
    const BitSize_t start = payload.GetReadOffset();
    bool found = false;
    // The count is read again on each pass, since an invoked script may add or remove components.
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        if (gameObject.GetComponentClassIDAtIndex(index) != MonoBehaviour::kClassID)
            continue;
        ScriptingMethodHandle method;
        const FindRPCMethodResult result = FindRPCMethod(gameObject.GetComponentAtIndex(index), name, method, context.contextInstanceID);
        if (result == kRPCMethodFailed)
            return;
        if (result == kRPCMethodAbsent)
            continue;
        // Set before decoding, so a call whose parameters do not match is not also reported below
        // as a function that does not exist.
        found = true;
        // Puts the stream back to the first argument, so this script decodes the payload from its
        // start whatever an earlier attempt consumed.
        payload.SetReadOffset(start);
        if (UnpackAndInvokeRPCMethod(*static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(index)), method, payload, context))
            return;
    }
    if (!found)
        NetworkLog(kAlwaysError, 0, context.contextInstanceID,
                   "RPC call failed because the function '%s' does not exist in any script attached to'%s'", name,
                   gameObject.GetName());
}
