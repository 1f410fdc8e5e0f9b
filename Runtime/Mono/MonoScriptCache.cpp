/*
 * Turns a managed class into a table of method handles that can be read by slot index. Building
 * classifies the class, gathers its methods into a map by name, then fills the built-in slots
 * followed by the message slots; a rejected method is logged and its slot stays empty. Lookup goes
 * through the manager by a hash of the class name text, and a new cache reaches that registry when
 * it is first retained. The built-in table and the RPC callback are shared globals read during a
 * build, so changing them does not alter caches that already exist.
 */
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/ScriptCommandListTable.h"

#include <cstring>
#include <map>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Utilities/MurmurHash.h"
#include "Runtime/ObjectModel/MessageIdentifier.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
constexpr uint32_t kScriptClassHashSeed = 0xd00dd00d;
// Parameter class IDs from here up must match exactly; smaller ones are looked up as native
// classes, where inheritance counts too.
constexpr int kManagedParameterClassIDs = 100000;

struct BuiltinMethod
{
    const char* name;
    ScriptMethodChecker checker;
};

ScriptingMethodHandle CheckOnRenderImage(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* context);
ScriptingMethodHandle CheckOnSerializeNetworkView(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* context);
ScriptingMethodHandle CheckOnNetworkInstantiate(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* context);
ScriptingMethodHandle CheckOnAudioFilterRead(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* context);

// Indexed by BuiltinScriptMethod, so the row order must follow the enum. Start and Main appear
// twice because rows 10 and 11 hold the coroutine forms. Rows 21 to 27 are zero-initialised, and
// their null name makes the slot filler skip them until RegisterBuiltinScriptMethod names them.
BuiltinMethod gBuiltinMethods[kBuiltinScriptMethodCount] = {
    {"Update", nullptr},
    {"LateUpdate", nullptr},
    {"FixedUpdate", nullptr},
    {"Awake", nullptr},
    {"Start", nullptr},
    {"Main", nullptr},
    {"OnRenderObject", nullptr},
    {"OnEnable", nullptr},
    {"OnDisable", nullptr},
    {"OnDisableINTERNAL", nullptr},
    {"Start", nullptr},
    {"Main", nullptr},
    {"OnRenderImage", &CheckOnRenderImage},
    {"OnDrawGizmos", nullptr},
    {"OnGUI", nullptr},
    {"OnValidate", nullptr},
    {"OnSerializeNetworkView", &CheckOnSerializeNetworkView},
    {"OnNetworkInstantiate", &CheckOnNetworkInstantiate},
    {"OnDestroy", nullptr},
    {"OnAudioFilterRead", &CheckOnAudioFilterRead},
    {"OnDidApplyAnimationProperties", nullptr},
};

RPCNameCallback gRPCNameCallback = nullptr;

int32_t InstanceIDOf(Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

// Links the entry to the object that was being bound and to the scripting manager by instance ID,
// with 0 standing in when either is absent.
void PostScriptError(const std::string& message, Object* logContext)
{
    MonoManager* manager = FindMonoManager();
    PostLogEntry(message.c_str(), 0, "", 0, kLogModeScriptError, InstanceIDOf(logContext),
                 manager != nullptr ? manager->GetInstanceID() : 0);
}

// Arrays collapse to their element class, so float[] and float both give System.Single here. A
// caller that must tell them apart has to look at the parameter type itself.
ScriptingClassPtr ParameterClass(ScriptingMethodHandle method, int index)
{
    ScriptingTypePtr type = ScriptingMethodGetParameterType(method, index);
    return type != nullptr ? ScriptingTypeGetClassOrElementClass(type) : nullptr;
}

ScriptingClassPtr CorlibClass(const char* namespaze, const char* name)
{
    return ScriptingClassFromName(ScriptingGetCorlibImage(), namespaze, name);
}

ScriptingMethodHandle Checked(bool accepted, ScriptingMethodHandle method)
{
    return accepted ? method : ScriptingMethodHandle();
}

ScriptingMethodHandle CheckOnRenderImage(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* context)
{
    ScriptingClassPtr renderTexture = GetCoreScriptingClasses().renderTexture;
    const ScriptingClassPtr expected[] = {renderTexture, renderTexture};
    return Checked(CheckScriptMethodParameters(method, klass, expected, 2, context), method);
}

// The second parameter is optional. A method with one parameter is checked against the bit stream
// alone; any other count is checked against two, so a method with none is logged as needing
// exactly 2.
ScriptingMethodHandle CheckOnSerializeNetworkView(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* context)
{
    const CoreScriptingClasses& core = GetCoreScriptingClasses();
    const ScriptingClassPtr expected[] = {core.bitStream, core.networkMessageInfo};
    const int count = ScriptingMethodGetParameterCount(method) == 1 ? 1 : 2;
    return Checked(CheckScriptMethodParameters(method, klass, expected, count, context), method);
}

ScriptingMethodHandle CheckOnNetworkInstantiate(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* context)
{
    const ScriptingClassPtr expected[] = {GetCoreScriptingClasses().networkMessageInfo};
    return Checked(CheckScriptMethodParameters(method, klass, expected, 1, context), method);
}

ScriptingMethodHandle CheckOnAudioFilterRead(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* context)
{
    ScriptingClassPtr single = CorlibClass("System", "Single");
    ScriptingClassPtr floatArray = single != nullptr ? ScriptingArrayClassGet(single, 1) : nullptr;
    // Parameters are compared by their element class, so a float[] compares as its floats; the
    // first parameter must also be the array itself.
    ScriptingTypePtr first = ScriptingMethodGetParameterCount(method) > 0 ? ScriptingMethodGetParameterType(method, 0) : nullptr;
    // A float[] parameter arrives in the check as Single, so Single is expected in that case. For
    // a plain float the expected class stays the array class, which makes the comparison fail and
    // puts the array's name in the error text.
    const bool firstIsFloatArray = first != nullptr && floatArray != nullptr && ScriptingClassFromType(first) == floatArray;
    const ScriptingClassPtr expected[] = {firstIsFloatArray ? single : floatArray, CorlibClass("System", "Int32")};
    return Checked(CheckScriptMethodParameters(method, klass, expected, 2, context), method);
}

// Recurses outwards first, so a class C inside B inside A gives "A+B+C".
std::string NestedClassName(ScriptingClassPtr klass)
{
    ScriptingClassPtr outer = ScriptingClassGetDeclaringClass(klass);
    return outer != nullptr ? NestedClassName(outer) + "+" + ScriptingClassGetName(klass) : ScriptingClassGetName(klass);
}

// The order decides which reason is reported: an abstract class derived from MonoBehaviour is
// reported as abstract, because that test comes before the base class tests. Both usable results
// are zero or above, and every rejection is negative.
int32_t ExamineScriptType(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return kScriptTypeClassNotFound;
    if (ScriptingClassIsAbstract(klass))
        return kScriptTypeAbstract;
    if (ScriptingClassIsGeneric(klass) || ScriptingClassIsInflated(klass))
        return kScriptTypeGeneric;
    const CoreScriptingClasses& core = GetCoreScriptingClasses();
    if (core.monoBehaviour != nullptr && ScriptingClassIsSubclassOf(klass, core.monoBehaviour))
        return kScriptTypeMonoBehaviour;
    if (core.scriptableObject != nullptr && ScriptingClassIsSubclassOf(klass, core.scriptableObject))
        return kScriptTypeScriptableObject;
    return kScriptTypeNotDerived;
}

// Every method of the class and its parents up to and including OrvexEngine.Object, most
// derived class first, each class in the runtime's order.
std::vector<ScriptingMethodHandle> CollectMethods(ScriptingClassPtr klass)
{
    ScriptingClassPtr engineObject = GetCoreScriptingClasses().object;
    std::vector<ScriptingMethodHandle> methods;
    for (ScriptingClassPtr current = klass; current != nullptr; current = ScriptingClassGetParent(current))
    {
        // The same vector is passed for each class, so the result depends on this call appending
        // to it. The parent test comes afterwards so that the engine's base object contributes its
        // own methods before the walk ends.
        ScriptingClassGetMethods(current, methods);
        if (current == engineObject)
            break;
    }
    return methods;
}

// Orders keys by their text. The default ordering of a const char* map compares addresses, so a
// literal such as "Update" would not find the runtime's own copy of that name.
struct CStringLess
{
    bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};
using MethodsByName = std::map<const char*, ScriptingMethodHandle, CStringLess>;

// Walks the list backwards so that base classes are written first and derived ones overwrite them:
// with Derived.Update ahead of Base.Update in the list, Derived.Update is stored last and wins.
// Among overloads in one class, the first in the runtime's order wins. Static methods are left
// out. The map stores the name pointers without copying the text.
MethodsByName InstanceMethodsByName(const std::vector<ScriptingMethodHandle>& methods)
{
    MethodsByName byName;
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
    {
        if (ScriptingMethodIsInstance(*it))
            byName[ScriptingMethodGetName(*it)] = *it;
    }
    return byName;
}

// Matches the return class against IEnumerator itself, so a method that returns a type merely
// implementing it is not treated as a coroutine.
bool ReturnsEnumerator(ScriptingMethodHandle method)
{
    ScriptingTypePtr returnType = ScriptingMethodGetReturnType(method);
    ScriptingClassPtr enumerator = CorlibClass("System.Collections", "IEnumerator");
    return returnType != nullptr && enumerator != nullptr && ScriptingTypeGetClassOrElementClass(returnType) == enumerator;
}

// Resolves each named row against the map. A slot keeps its empty handle when the class lacks the
// method or the signature is refused, so callers can test the handle to learn whether there is
// anything to call.
void FillBuiltinSlots(MonoScriptCache& cache, const MethodsByName& byName, Object* logContext)
{
    const char* className = ScriptingClassGetName(cache.klass);
    for (int slot = 0; slot < kBuiltinScriptMethodCount; ++slot)
    {
        const BuiltinMethod& builtin = gBuiltinMethods[slot];
        if (builtin.name == nullptr)
            continue;
        auto found = byName.find(builtin.name);
        if (found == byName.end())
            continue;
        ScriptingMethodHandle method = found->second;
        if (builtin.checker != nullptr)
        {
            // A checker replaces the general rules below entirely, including the ban on
            // parameters. It returns the empty handle to refuse the method.
            cache.methods[size_t(slot)] = builtin.checker(method, cache.klass, logContext);
            continue;
        }
        if (ScriptingMethodGetParameterCount(method) > 0)
        {
            PostScriptError(std::string("Script error (") + className + "): " + builtin.name + "() can not take parameters.", logContext);
            continue;
        }
        if (ReturnsEnumerator(method))
        {
            // An IEnumerator Start is found twice by name: at slot 4 it is passed over silently,
            // and at slot 10 it is stored. For other rows without a checker, such as Update,
            // returning an enumerator is an error.
            if (slot == kScriptMethodCoroutineStart || slot == kScriptMethodCoroutineMain)
                cache.methods[size_t(slot)] = method;
            else if (slot != kScriptMethodStart && slot != kScriptMethodMain)
                PostScriptError(std::string("Script error (") + className + "): " + builtin.name + "() can not be a coroutine.",
                                logContext);
            continue;
        }
        cache.methods[size_t(slot)] = method;
    }
}

// Empty when the method may receive the message; otherwise the reason.
std::string MessageParameterProblem(const MessageIdentifier& message, ScriptingMethodHandle method)
{
    const int count = ScriptingMethodGetParameterCount(method);
    // The count is settled before any type is looked at. A method without parameters can receive
    // every message, even one that carries a value, while two or more parameters are always
    // refused.
    if (count >= 2)
        return "The message must have 0 or 1 parameters.\n";
    if (count == 0)
        return std::string();
    if (message.parameterClassID == 0)
        return "The message may not have any parameters.\n";

    ScriptingClassPtr parameter = ParameterClass(method, 0);
    MonoManager* manager = FindMonoManager();
    // First match: the message names an engine class and the method takes exactly that class.
    if (message.parameterClassName != nullptr && manager != nullptr)
    {
        ScriptingImagePtr engineImage = manager->GetCorlibClasses().engineImage;
        if (engineImage != nullptr && ScriptingClassFromName(engineImage, "OrvexEngine", message.parameterClassName) == parameter)
            return std::string();
    }
    // A System.Object parameter accepts whatever value the message carries.
    if (parameter != nullptr && parameter == CorlibClass("System", "Object"))
        return std::string();
    const int parameterClassID = manager != nullptr ? manager->GetClassIDForScriptingClass(parameter) : -1;
    if (message.parameterClassID >= kManagedParameterClassIDs && message.parameterClassID == parameterClassID)
        return std::string();
    // For native classes the parameter may be a base of what the message carries: a message
    // carrying a derived class suits a method that asks for its parent, but not the reverse. IDs
    // without a known name do not take this route.
    const bool messageHasNativeClass = message.parameterClassID < kManagedParameterClassIDs && Object::ClassIDToName(message.parameterClassID) != nullptr;
    if (messageHasNativeClass && parameterClassID >= 0 && parameterClassID < kManagedParameterClassIDs &&
        Object::IsDerivedFrom(message.parameterClassID, parameterClassID))
        return std::string();
    if (message.parameterClassID == MessageIdentifier::kManagedObjectParameter)
        return std::string();
    const char* expected = messageHasNativeClass ? Object::ClassIDToName(message.parameterClassID)
                           : message.parameterClassName != nullptr ? message.parameterClassName
                                                                   : "";
    return std::string("This message parameter has to be of type: ") + expected + "\n";
}

// Message slots follow the 28 built-in ones, so messageIndex 3 lands in slot 31. Messages not
// meant for scripts, or with a negative index, are skipped, and the size test keeps an index
// beyond the table from writing outside it.
void FillMessageSlots(MonoScriptCache& cache, const MethodsByName& byName, Object* logContext)
{
    for (const MessageIdentifier* message : GetMessageIdentifierList())
    {
        if ((message->options & MessageIdentifier::kSendToScripts) == 0 || message->messageIndex < 0)
            continue;
        const size_t slot = size_t(kBuiltinScriptMethodCount + message->messageIndex);
        if (slot >= cache.methods.size())
            continue;
        auto found = byName.find(message->name);
        if (found == byName.end())
            continue;
        std::string problem = MessageParameterProblem(*message, found->second);
        if (problem.empty())
            cache.methods[slot] = found->second;
        else
            PostScriptError(std::string("Script error: ") + message->name + "\n" + problem + "The message will be ignored.", logContext);
    }
}

// Reads the full method list instead of the name map, so overloads and overridden base methods
// carrying the attribute are reported too, and one name can reach the callback more than once.
void ReportRPCMethods(ScriptingClassPtr klass)
{
    ScriptingClassPtr rpc = GetCoreScriptingClasses().rpc;
    if (gRPCNameCallback == nullptr || rpc == nullptr)
        return;
    for (ScriptingMethodHandle method : CollectMethods(klass))
    {
        if (ScriptingMethodIsInstance(method) && ScriptingMethodHasAttribute(method, rpc))
            gRPCNameCallback(ScriptingMethodGetName(method));
    }
}
}  // namespace

std::string ScriptClassNameText(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return "ClassNotFound";
    return FormatString("%s:%s:%s", ScriptingClassGetAssemblyName(klass), ScriptingClassGetNamespace(klass),
                        NestedClassName(klass).c_str());
}

// The registry key. It depends on the exact text, so callers should pass what ScriptClassNameText
// produced; otherwise one class would be looked up under different keys.
uint32_t ScriptClassNameHash(const std::string& classNameText)
{
    return MurmurHash2A(classNameText.data(), classNameText.size(), kScriptClassHashSeed);
}

// Accepts a null class, which is recorded as not found. Returns null if the allocation fails. The
// result starts with one reference and is not registered; RetainScriptCache does that.
MonoScriptCache* BuildScriptCache(const std::string& classNameText, ScriptingClassPtr klass, Object* logContext)
{
    MonoScriptCache* cache = NewLabeled<MonoScriptCache>(kMemScriptManager);
    if (cache == nullptr)
        return nullptr;
    cache->klass = klass;
    cache->nameHash = ScriptClassNameHash(classNameText);
    cache->scriptType = ExamineScriptType(klass);
    // Unusable classes keep an empty methods vector, so scriptType or the vector's size must be
    // checked before a slot is read.
    if (cache->scriptType != kScriptTypeMonoBehaviour && cache->scriptType != kScriptTypeScriptableObject)
        return cache;

    // Sized from the message list as it stands now. A message registered later has no slot in this
    // cache if its index falls past the end.
    cache->methods.assign(kBuiltinScriptMethodCount + GetMessageIdentifierList().size(), ScriptingMethodHandle());
    const MethodsByName byName = InstanceMethodsByName(CollectMethods(klass));
    FillBuiltinSlots(*cache, byName, logContext);
    FillMessageSlots(*cache, byName, logContext);
    ReportRPCMethods(klass);

    const CoreScriptingClasses& core = GetCoreScriptingClasses();
    cache->isStateMachineBehaviour = core.stateMachineBehaviour != nullptr && ScriptingClassIsSubclassOf(klass, core.stateMachineBehaviour);
    cache->sharedBetweenAnimators =
        core.sharedBetweenAnimatorsAttribute != nullptr && ScriptingClassHasAttribute(klass, core.sharedBetweenAnimatorsAttribute);
    return cache;
}

// A null class also gets a cache, keyed by the hash of "ClassNotFound", so all missing classes can
// share one. A newly built cache is not in the registry until it is retained.
MonoScriptCache* GetOrCreateScriptCache(ScriptingClassPtr klass, Object* logContext)
{
    const std::string text = ScriptClassNameText(klass);
    if (MonoManager* manager = FindMonoManager())
    {
        if (MonoScriptCache* registered = manager->FindScriptCache(ScriptClassNameHash(text)))
            return registered;
    }
    return BuildScriptCache(text, klass, logContext);
}

void RetainScriptCache(MonoScriptCache* cache)
{
    if (cache == nullptr)
        return;
    // The caller's reference is added before registering, so giving up the built reference below
    // cannot bring the count to zero. A new cache goes from 1 to 2 here: if registered it stays at
    // 2, one for the registry and one for the caller; if not, it drops to 1. The exchange lets
    // that drop happen once, however many retains follow.
    cache->referenceCount.fetch_add(1);
    MonoManager* manager = FindMonoManager();
    const bool registered = manager != nullptr && manager->RegisterScriptCache(cache);
    // Without a registry, or with another cache already under the hash, nobody would ever drop
    // the reference the cache was built with: the cache would outlive its last user.
    if (!registered && !cache->builtReferenceDropped.exchange(true))
        cache->referenceCount.fetch_sub(1);
}

void ReleaseScriptCache(MonoScriptCache* cache)
{
    if (cache == nullptr)
        return;
    // Copied before the decrement, because once this reference is gone another holder may delete
    // the cache.
    const uint32_t hash = cache->nameHash;
    // fetch_sub returns the earlier value, so 1 means this was the last reference. The command
    // list table is owned by the cache and goes with it.
    if (cache->referenceCount.fetch_sub(1) == 1)
    {
        FreeScriptCommandListTable(cache->commandListTable.exchange(nullptr));
        DeleteLabeled(cache, kMemScriptManager);
        return;
    }
    // Other references remain, possibly just the registry's own, so the manager is told by hash
    // and can decide whether to let its entry go.
    if (MonoManager* manager = FindMonoManager())
        manager->ReleaseRegisteredScriptCache(hash);
}

// Replaces the whole row, including any earlier checker. The name pointer is stored as given, so
// the string must outlive the table. Out-of-range slots are ignored.
void RegisterBuiltinScriptMethod(int slot, ScriptMethodChecker checker, const char* name)
{
    if (slot < 0 || slot >= kBuiltinScriptMethodCount)
        return;
    gBuiltinMethods[slot] = BuiltinMethod{name, checker};
}

void SetRPCNameCallback(RPCNameCallback callback)
{
    gRPCNameCallback = callback;
}

// Usable types and the not-yet-examined value give an empty string, so an empty result means there
// is nothing to report.
std::string GetScriptTypeErrorMessage(int32_t scriptType, const char* classDisplayName)
{
    const char* name = classDisplayName != nullptr && classDisplayName[0] != '\0' ? classDisplayName : "Unknown";
    switch (scriptType)
    {
        case kScriptTypeNotDerived:
            return FormatString("The class named '%s' is not derived from MonoBehaviour or ScriptableObject!", name);
        case kScriptTypeAbstract:
            return FormatString("The class named '%s' is abstract. The script class can't be abstract!", name);
        case kScriptTypeGeneric:
            return FormatString("The class named '%s' is generic. Generic MonoBehaviours are not supported!", name);
        case kScriptTypeClassNotFound:
            return "The referenced script on this Behaviour is missing!";
        default:
            return std::string();
    }
}

// Stops at the first mismatch, but the message lists the whole expected signature. Checkers rely
// on the logging done here and add none of their own.
bool CheckScriptMethodParameters(ScriptingMethodHandle method, ScriptingClassPtr klass, const ScriptingClassPtr* expected,
                                 int count, Object* logContext)
{
    const char* className = ScriptingClassGetName(klass);
    const char* methodName = ScriptingMethodGetName(method);
    if (ScriptingMethodGetParameterCount(method) != count)
    {
        std::string text = FormatString("Script error (%s): %s.\n", className, methodName);
        PostScriptError(FormatString("%sThe function must have exactly %i parameters.\n%s", text.c_str(), count,
                                     "The function will be ignored."),
                        logContext);
        return false;
    }
    ScriptingClassPtr systemObject = CorlibClass("System", "Object");
    for (int i = 0; i < count; ++i)
    {
        ScriptingClassPtr parameter = ParameterClass(method, i);
        // The parameter may be the expected class or one of its bases, since the value passed must
        // fit into it. A null expected class, one that could not be resolved, leaves System.Object
        // as the sole accepted parameter.
        const bool accepted = parameter != nullptr && (parameter == systemObject ||
                                                       (expected[i] != nullptr && ScriptingClassIsSubclassOf(expected[i], parameter)));
        if (accepted)
            continue;
        std::string text = FormatString("Script error(%s): %s.\n", className, methodName) + "The function parameters have to be of type: ";
        for (int k = 0; k < count; ++k)
        {
            if (k > 0)
                text += " and ";
            text += expected[k] != nullptr ? ScriptingClassGetName(expected[k]) : "";
        }
        PostScriptError(text + ".\n" + "The function will be ignored.", logContext);
        return false;
    }
    return true;
}
