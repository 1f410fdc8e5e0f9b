/*
 * Delivers animator state messages to the script behaviours attached to a state or state machine.
 * SendStateMessage and SendStateMachineMessage pack the arguments and a key of hash and layer;
 * DispatchBehaviourMessage turns the key into a range of behaviour indices and calls each
 * behaviour's method in that order. A script may destroy the sender, destroy behaviours or change
 * their list during a call, so activity, bounds and references are checked again before each one.
 * RegisterStateMachineBehaviourMessages ties method names to the indices by which the dispatch
 * finds methods in a script cache.
 */
#include "Runtime/AnimationStateMachines/Behaviours/StateMachineBehaviourMessages.h"

#include <algorithm>

#include "Runtime/AnimationStateMachines/Behaviours/AnimationScriptingClasses.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/ObjectModel/InstanceIDMap.h"

namespace kinetra
{
namespace animation
{
namespace
{
// The order the behaviour ranges must be sorted in for FindBehaviourRange's binary search: state
// ID first, then layer, so (5, 1) comes before (7, 0).
bool KeyLess(const StateKey& a, const StateKey& b)
{
    if (a.m_StateID != b.m_StateID)
        return a.m_StateID < b.m_StateID;
    return a.m_LayerIndex < b.m_LayerIndex;
}

int SuppliedArgumentCount(BehaviourMessageKind kind)
{
    return kind == BehaviourMessageKind::kState ? 3 : 2;
}

// Called only for methods that take the playable, since asking the sender may create the managed
// object.
ScriptingObjectPtr ControllerPlayableObjectOf(const StateMachineBehaviourContext& context)
{
    if (context.m_ControllerPlayableObject != nullptr)
        return context.m_ControllerPlayableObject;
    return context.m_Sender != nullptr ? context.m_Sender->GetManagedControllerPlayable() : nullptr;
}

// The behaviours of a range are looked up a chunk at a time in the registry under one lock.
// Before its call each one is trusted only while nothing has left the registry since and its
// reference still names the object looked up; else it is looked up again, since an earlier call
// may have destroyed it or changed the behaviours.
constexpr uint64_t kBehaviourLookupChunk = 64;

struct LookedUpBehaviour
{
    int instanceID = 0;
    MonoBehaviour* behaviour = nullptr;  // null: looked up again at the call
};

struct BehaviourLookups
{
    LookedUpBehaviour entries[kBehaviourLookupChunk];
    // Read under the same lock as the entries, so an unchanged count later means that no looked-up
    // object has left the registry.
    uint64_t removalCount = 0;
};

void LookUpBehaviours(const dynamic_array<PPtr<MonoBehaviour>>& behaviours, const dynamic_array<uint32_t>& indices,
                      uint64_t begin, uint64_t end, BehaviourLookups& lookups)
{
    // The lock is released only at the end of the function, so the loop must not gain an early
    // return.
    LockObjectRegistry();
    lookups.removalCount = GetObjectRegistryRemovalCount();
    const InstanceIDMap* registry = GetInstanceIDMap();
    for (uint64_t i = begin; i < end; ++i)
    {
        LookedUpBehaviour& entry = lookups.entries[i - begin];
        const uint32_t index = indices[size_t(i)];
        entry.instanceID = index < behaviours.size() ? behaviours[index].GetInstanceID() : 0;
        entry.behaviour = nullptr;
        if (registry == nullptr || entry.instanceID == 0)
            continue;
        const InstanceIDMap::const_iterator found = registry->find(entry.instanceID);
        if (found != registry->end())
            entry.behaviour = CastToObjectClass<MonoBehaviour>(found->second);
    }
    UnlockObjectRegistry();
}

// The enabled state is tested at the moment of the call, so a behaviour disabled by an earlier
// script in the same message is passed over.
MonoBehaviour* ResolveEnabledBehaviour(const PPtr<MonoBehaviour>& reference, const LookedUpBehaviour& lookedUp,
                                       uint64_t removalCount)
{
    // Comparing the IDs catches a list changed by a script, where the same index now names another
    // behaviour.
    const bool stillTheSame = lookedUp.behaviour != nullptr && lookedUp.instanceID == reference.GetInstanceID() &&
                              GetObjectRegistryRemovalCount() == removalCount;
    MonoBehaviour* behaviour = stillTheSame ? lookedUp.behaviour : reference.Dereference();
    if (behaviour == nullptr || behaviour->GetInstance() == nullptr || !behaviour->GetEnabled())
        return nullptr;
    return behaviour;
}

ScriptingMethodHandle MessageMethod(const MonoBehaviour& behaviour, int32_t messageIndex)
{
    const MonoScriptCache* cache = behaviour.GetScriptCache();
    if (cache == nullptr || messageIndex < 0 || size_t(messageIndex) >= cache->methods.size())
        return ScriptingMethodHandle();
    return cache->methods[size_t(messageIndex)];
}

// Builds the parameter list the script method must have and returns the method, or an empty handle
// on a mismatch. A non-null second class means a state message, where the fourth parameter is
// optional; a null one means a state-machine message with an optional third.
ScriptingMethodHandle CheckMessageSignature(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* context,
                                            ScriptingClassPtr second)
{
    const AnimationScriptingClasses& classes = GetAnimationScriptingClasses();
    const int parameters = ScriptingMethodGetParameterCount(method);
    const ScriptingClassPtr int32Class = ScriptingClassFromName(ScriptingGetCorlibImage(), "System", "Int32");
    ScriptingClassPtr expected[4] = {classes.animator, second, int32Class, classes.animatorControllerPlayable};
    int count = 3;
    if (second == nullptr)
    {
        // A state-machine message: animator, path hash (, controller playable).
        expected[1] = int32Class;
        expected[2] = classes.animatorControllerPlayable;
        // Only the exact long form brings in the playable; any other parameter count is checked
        // against the short form of two.
        count = parameters == 3 ? 3 : 2;
    }
    else
    {
        count = parameters == 4 ? 4 : 3;
    }
    return CheckScriptMethodParameters(method, klass, expected, count, context) ? method : ScriptingMethodHandle();
}

ScriptingMethodHandle CheckStateMessage(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* context)
{
    return CheckMessageSignature(method, klass, context, GetAnimationScriptingClasses().animatorStateInfo);
}

ScriptingMethodHandle CheckStateMachineMessage(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* context)
{
    return CheckMessageSignature(method, klass, context, nullptr);
}
}  // namespace

// Whole values are matched, not bits, so a mask such as 3 for enter and exit gives -1. The results
// must agree with the indices used in RegisterStateMachineBehaviourMessages.
int32_t StateMachineMessageIndex(uint32_t messageID)
{
    switch (messageID)
    {
        case kOnStateEnter: return 21;
        case kOnStateExit: return 22;
        case kOnStateUpdate: return 23;
        case kOnStateMove: return 24;
        case kOnStateIK: return 25;
        case kOnStateMachineEnter: return 26;
        case kOnStateMachineExit: return 27;
        default: return -1;
    }
}

StateRange FindBehaviourRange(const StateMachineBehaviourVectorDescription& description, const StateKey& key)
{
    const auto& ranges = description.m_StateMachineBehaviourRanges;
    const auto found = std::lower_bound(ranges.begin(), ranges.end(), key,
                                        [](const StateRangeEntry& entry, const StateKey& k) { return KeyLess(entry.first, k); });
    // lower_bound gives the first key not less than the one sought, so with keys (5, 0) and (7, 0)
    // a search for (6, 0) lands on (7, 0) and must be refused here.
    if (found == ranges.end() || found->first.m_StateID != key.m_StateID || found->first.m_LayerIndex != key.m_LayerIndex)
        return StateRange{0, 0};
    return found->second;
}

bool IsSenderActive(const StateMachineBehaviourContext& context)
{
    return context.m_Sender != nullptr && context.m_Sender->IsActive();
}

bool DispatchBehaviourMessage(const StateMachineBehaviourContext& context, const StateKey& key,
                              const ScriptingArguments& arguments, uint32_t messageID, BehaviourMessageKind kind)
{
    if (context.m_Sender == nullptr)
        return false;
    const dynamic_array<PPtr<MonoBehaviour>>& behaviours = context.m_Sender->GetBehaviours();
    const StateMachineBehaviourVectorDescription& description = context.m_Sender->GetDescription();
    const StateRange range = FindBehaviourRange(description, key);
    const dynamic_array<uint32_t>& indices = description.m_StateMachineBehaviourIndices;
    // The sum is taken in 64 bits so that it cannot wrap, then cut to the indices that exist.
    const uint64_t end = std::min<uint64_t>(uint64_t(range.m_StartIndex) + range.m_Count, indices.size());
    const int32_t messageIndex = StateMachineMessageIndex(messageID);
    BehaviourLookups lookups;
    bool anyCompleted = false;
    for (uint64_t i = range.m_StartIndex; i < end; ++i)
    {
        // Tested before every behaviour, as the previous call may have cost the sender its memory;
        // the list references must not be read after that.
        if (!context.m_Sender->IsActive())
            return anyCompleted;
        // With a start of 10, i = 74 gives 0 again and the entries are refilled for 74 to 137 at
        // most.
        const uint64_t chunkIndex = (i - range.m_StartIndex) % kBehaviourLookupChunk;
        if (chunkIndex == 0)
            LookUpBehaviours(behaviours, indices, i, std::min(end, i + kBehaviourLookupChunk), lookups);
        const uint32_t index = indices[size_t(i)];
        if (index >= behaviours.size())
            continue;
        MonoBehaviour* behaviour =
            ResolveEnabledBehaviour(behaviours[index], lookups.entries[chunkIndex], lookups.removalCount);
        if (behaviour == nullptr)
            continue;
        // Placed after the enabled test, so an unknown message warns once for each enabled
        // behaviour and stays silent when there is none.
        if (messageIndex < 0)
        {
            WarningStringObject(FormatString("Unknow Message ID: %x", messageID),
                                context.m_Animator != nullptr ? context.m_Animator->GetInstanceID() : 0);
            continue;
        }
        const ScriptingMethodHandle method = MessageMethod(*behaviour, messageIndex);
        if (method.IsEmpty())
            continue;
        // Each behaviour gets the arguments its own method takes.
        ScriptingInvocation invocation(method);
        invocation.object = behaviour->GetInstance();
        // The shared arguments are copied for each call, so a playable added for one behaviour
        // does not reach the next.
        invocation.arguments = arguments;
        if (ScriptingMethodGetParameterCount(method) == SuppliedArgumentCount(kind) + 1)
            invocation.arguments.AddObject(ControllerPlayableObjectOf(context));
        // Exceptions come back through the pointer and are logged against the behaviour below; the
        // loop then goes on, so one failing script does not stop the others.
        invocation.logException = false;
        ScriptingExceptionPtr exception = nullptr;
        invocation.Invoke(&exception);
        if (exception != nullptr)
            LogScriptingException(exception, behaviour->GetInstanceID(), "");
        else
            anyCompleted = true;
    }
    return anyCompleted;
}

bool SendStateMessage(const StateMachineBehaviourContext& context, void* stateInfo, uint32_t fullPathHash,
                      int32_t layerIndex, uint32_t messageID)
{
    ScriptingArguments arguments;
    arguments.AddObject(GetOrCreateManagedWrapper(context.m_Animator));
    arguments.AddStruct(stateInfo);
    arguments.AddInt(layerIndex);
    return DispatchBehaviourMessage(context, StateKey{fullPathHash, layerIndex}, arguments, messageID,
                                    BehaviourMessageKind::kState);
}

// layerIndex only helps to choose the behaviours; scripts receive the animator and the hash.
bool SendStateMachineMessage(const StateMachineBehaviourContext& context, uint32_t pathHash, int32_t layerIndex,
                             uint32_t messageID)
{
    ScriptingArguments arguments;
    arguments.AddObject(GetOrCreateManagedWrapper(context.m_Animator));
    // Scripts see the hash as a signed integer, so 0xFFFFFFFF arrives as -1.
    arguments.AddInt(int32_t(pathHash));
    return DispatchBehaviourMessage(context, StateKey{pathHash, layerIndex}, arguments, messageID,
                                    BehaviourMessageKind::kStateMachine);
}

void RegisterStateMachineBehaviourMessages()
{
    // Position sets the index: "OnStateEnter" at 0 becomes 21 and "OnStateIK" at 4 becomes 25, so
    // reordering the names breaks the mapping in StateMachineMessageIndex.
    const char* const kStateMessages[] = {"OnStateEnter", "OnStateExit", "OnStateUpdate", "OnStateMove", "OnStateIK"};
    for (int i = 0; i < 5; ++i)
        RegisterBuiltinScriptMethod(kFirstStateMachineMessageIndex + i, &CheckStateMessage, kStateMessages[i]);
    RegisterBuiltinScriptMethod(26, &CheckStateMachineMessage, "OnStateMachineEnter");
    RegisterBuiltinScriptMethod(27, &CheckStateMachineMessage, "OnStateMachineExit");
}
}  // namespace animation
}  // namespace kinetra
