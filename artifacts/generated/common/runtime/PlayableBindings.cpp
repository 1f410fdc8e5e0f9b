// The native side of OrvexEngine.Experimental.Director.Playable over the director's playables.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include "Managed/EngineAPI/Platform/Playable.h"
#include "Managed/EngineAPI/Platform/PlayableInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/AnimationClips/Playables/Playable.h"
#include "Runtime/AnimationClips/Playables/PlayableScriptCallbacks.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "artifacts/generated/common/runtime/BindingSupport.h"

using kinetra::animation::GetManagedPlayablePointer;
using kinetra::animation::kPlayerOutput;
using kinetra::animation::Playable;
using kinetra::animation::PlayableConnection;

// The engine reads and writes managed playables through this layout.
static_assert(XELCOR_OFFSETOF(OrvexEngine::Experimental::Director::Playable, nativePlayable) ==
              XELCOR_OFFSETOF(kinetra::animation::ManagedPlayableLayout, nativePlayable));
// Both fields are checked because native code reaches into the managed object by offset; a moved
// field would otherwise be read as something else.
static_assert(XELCOR_OFFSETOF(OrvexEngine::Experimental::Director::Playable, uniqueId) ==
              XELCOR_OFFSETOF(kinetra::animation::ManagedPlayableLayout, uniqueId));

namespace
{
// The native playable of the managed object; raises "GetRef" when it has none.
Playable& PlayableOf(XelcorObject* self)
{
    // Looks the pointer up afresh on each call, so a playable released in the meantime is noticed.
    Playable* playable = GetManagedPlayablePointer(self);
    // The raise has to leave the function, because the next line dereferences the pointer.
    if (playable == nullptr)
        RaiseNullReferenceException("GetRef");
    return *playable;
}

// The managed playable a port names: null for an empty port and for a player binding.
XelcorObject* ManagedPlayableOf(const Playable* target)
{
    // kPlayerOutput is a marker, not a playable to call into, so it must be compared before
    // GetScriptObject is reached.
    return target == nullptr || target == kPlayerOutput ? nullptr : target->GetScriptObject();
}

// Finds the script object behind one port. A bad index gives null rather than an exception: with
// two ports, 1 names the second, while 2 and -1 give null. The same null also stands for an empty
// port, so it does not prove that the index was wrong.
XelcorObject* ManagedAtPort(const dynamic_array<PlayableConnection>& ports, int32_t index)
{
    if (index < 0 || size_t(index) >= ports.size())
        return nullptr;
    return ManagedPlayableOf(ports[size_t(index)].target);
}

// Copies the ports into temporary memory, giving inputs and outputs the same form for the helpers
// above and below. The copy is a snapshot and does not follow later connections.
dynamic_array<PlayableConnection> InputPortsOf(const Playable& playable)
{
    dynamic_array<PlayableConnection> ports(kMemTempAlloc);
    ports.append(playable.GetInputPorts(), playable.GetInputPorts() + playable.GetInputCount());
    return ports;
}

dynamic_array<PlayableConnection> OutputPortsOf(const Playable& playable)
{
    dynamic_array<PlayableConnection> ports(kMemTempAlloc);
    // Outputs are read one by one through their index. The 0.0f merely fills the weight field; the
    // helpers that take this list look at target alone.
    for (int32_t i = 0; i < playable.GetOutputCount(); ++i)
        ports.push_back(PlayableConnection{0.0f, playable.GetOutput(i)});
    return ports;
}

// Builds a managed array with one element per port. Empty ports and player bindings stay in as
// null, so an element's position equals its port number.
XelcorArray* ManagedPlayableArray(const dynamic_array<PlayableConnection>& ports)
{
    auto* array = reinterpret_cast<XelcorArray*>(
        ScriptingArrayNew(GetCoreScriptingClasses().playable, int32_t(sizeof(XelcorObject*)), ports.size()));
    // With no array there is nothing to fill, and the caller gets null.
    if (array == nullptr)
        return nullptr;
    // The elements are written straight through this address. With zero ports the loop does not
    // run and nothing is stored.
    auto* elements = static_cast<XelcorObject**>(reinterpret_cast<System::Array*>(array)->ElementAddress(0));
    for (size_t i = 0; i < ports.size(); ++i)
        elements[i] = ManagedPlayableOf(ports[i].target);
    return array;
}

// Fills a list the script supplies, where ManagedPlayableArray makes a new array. Nulls are kept
// here too, so list positions match port numbers.
void FillPlayableList(XelcorObject* results, const dynamic_array<PlayableConnection>& ports)
{
    dynamic_array<XelcorObject*> gathered(kMemTempAlloc);
    for (const PlayableConnection& port : ports)
        gathered.push_back(ManagedPlayableOf(port.target));
    EngineBindings::FillManagedList(results, GetCoreScriptingClasses().playable, gathered.data(), gathered.size(),
                                    sizeof(XelcorObject*));
}

void Playable_InstantiateEnginePlayable(XelcorObject* self)
{
    // The check comes first because the steps below read from self and attach to it.
    if (self == nullptr)
        RaiseNullReferenceException("GetRef");
    // A second instantiation must not strand the first native playable with its pinned handle.
    kinetra::animation::ReleasePlayableFromScript(GetManagedPlayablePointer(self));
    // If this yields null, the function ends without an exception and no new playable is attached.
    Playable* playable = NewLabeled<Playable>(kMemDirector);
    if (playable != nullptr)
        playable->AttachScriptObject(self);
}

void Playable_ReleaseEnginePlayable(XelcorObject* self)
{
    // The pointer is read before the slot is cleared, since afterwards it could no longer be
    // found.
    Playable* playable = GetManagedPlayablePointer(self);
    // Cleared before the release, so that the managed object does not point at a playable that is
    // going away. Later calls through PlayableOf then raise.
    kinetra::animation::SetManagedPlayablePointer(self, nullptr);
    kinetra::animation::ReleasePlayableFromScript(playable);
}

int32_t Playable_GetUniqueIDInternal(XelcorObject* self)
{
    // The id is the low 32 bits of the native address: 0x7F0012345678 gives 0x12345678. It belongs
    // to the native playable, so instantiating again can change it.
    return int32_t(uint32_t(reinterpret_cast<uintptr_t>(&PlayableOf(self))));
}

int32_t Playable_GenerateUniqueId()
{
    // Needs no playable and is unrelated to the address-based id above.
    return kinetra::animation::GenerateUniqueId();
}

void Playable_SetInputWeightInternal(XelcorObject* self, int32_t index, float weight)
{
    // The index is passed on as given; the range check of ManagedAtPort does not apply to weights.
    PlayableOf(self).SetInputWeight(index, weight);
}

float Playable_GetInputWeightInternal(XelcorObject* self, int32_t index)
{
    return PlayableOf(self).GetInputWeight(index);
}

double Playable_get_time(XelcorObject* self)
{
    return PlayableOf(self).GetTime();
}

void Playable_set_time(XelcorObject* self, double time)
{
    PlayableOf(self).SetTime(time);
}

int32_t Playable_get_state(XelcorObject* self)
{
    return PlayableOf(self).GetPlayState();
}

void Playable_set_state(XelcorObject* self, int32_t state)
{
    // The state crosses as a plain integer in both directions and is not validated here.
    PlayableOf(self).SetPlayState(state);
}

bool Playable_ConnectInternal(XelcorObject* source, XelcorObject* target, int32_t sourceOutputPort,
                              int32_t targetInputPort)
{
    // PlayableOf is not used, so a missing native playable does not raise here. Its pointer is
    // passed on as it is, and the outcome comes back as the bool.
    return kinetra::animation::ConnectPlayables(GetManagedPlayablePointer(source), GetManagedPlayablePointer(target),
                                                sourceOutputPort, targetInputPort);
}

void Playable_DisconnectInternal(XelcorObject* target, int32_t inputPort)
{
    // Disconnecting an object without a native playable does nothing, whereas Playable_ClearInputs
    // raises for it.
    if (Playable* playable = GetManagedPlayablePointer(target))
        playable->DisconnectInput(inputPort);
}

XelcorObject* Playable_GetInput(XelcorObject* self, int32_t index)
{
    // The temporary port list lives until the end of this statement, long enough for the lookup.
    return ManagedAtPort(InputPortsOf(PlayableOf(self)), index);
}

XelcorArray* Playable_GetInputs(XelcorObject* self)
{
    return ManagedPlayableArray(InputPortsOf(PlayableOf(self)));
}

int32_t Playable_get_inputCount(XelcorObject* self)
{
    // Counts ports, not connections, so it equals the length of the array from Playable_GetInputs,
    // null entries included.
    return PlayableOf(self).GetInputCount();
}

int32_t Playable_get_outputCount(XelcorObject* self)
{
    return PlayableOf(self).GetOutputCount();
}

void Playable_ClearInputs(XelcorObject* self)
{
    PlayableOf(self).ClearInputs();
}

XelcorObject* Playable_GetOutput(XelcorObject* self, int32_t index)
{
    return ManagedAtPort(OutputPortsOf(PlayableOf(self)), index);
}

XelcorArray* Playable_GetOutputs(XelcorObject* self)
{
    return ManagedPlayableArray(OutputPortsOf(PlayableOf(self)));
}

void Playable_GetInputsInternal(XelcorObject* self, XelcorObject* results)
{
    // The list is tested before self: when both are unusable, the script sees the argument
    // exception.
    if (results == nullptr)
        RaiseArgumentException("%s", "The results list cannot be null");
    FillPlayableList(results, InputPortsOf(PlayableOf(self)));
}

void Playable_GetOutputsInternal(XelcorObject* self, XelcorObject* results)
{
    if (results == nullptr)
        RaiseArgumentException("%s", "The results list cannot be null");
    // The outputs are gathered before the list is touched, so a missing native playable raises
    // with the list unchanged.
    FillPlayableList(results, OutputPortsOf(PlayableOf(self)));
}

const xelcor::InternalCallEntry kPlayableCalls[] = {ORVEX_PLAYABLE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddPlayableBindings()
{
    // The functions above have internal linkage, so scripts reach them through this table.
    AddInternalCallTable(kPlayableCalls);
}
