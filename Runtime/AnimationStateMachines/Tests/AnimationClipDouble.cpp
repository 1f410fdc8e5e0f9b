/*
 * Implements a test clip and a small playable graph held in memory, so that controller and state
 * machine code can run without real playables. Nodes are created through Make, linked and weighted
 * by port, and kept in one list even after destruction, which lets a test inspect them afterwards.
 * Bindings builds are logged, while destroyed nodes are flagged and counted instead of freed.
 */
#include "Runtime/AnimationStateMachines/Tests/AnimationClipDouble.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(TestAnimationClip)

void TestAnimationClip::InitializeClass()
{
    // Counts each controller-modified message that reaches the clip, so a test can check that its
    // users were notified.
    RegisterMessageCallback(
        kClassID, kOnDidModifyAnimatorController,
        [](Object* receiver, int, MessageData&) { ++static_cast<TestAnimationClip*>(receiver)->controllerNotifications; },
        kOnDidModifyAnimatorController.parameterClassID);
}

void* RecordingAnimationServices::CreateAnimationSetBindings(const kinetra::animation::ControllerConstant& constant,
                                                             Object* const* clips, uint32_t clipCount,
                                                             kinetra::memory::Allocator& allocator)
{
    // The clip pointers are copied, so the log outlives the caller's array, but the constant is
    // kept by address only and must still be alive if a test reads through it.
    builds.push_back(BindingsBuild{&constant, std::vector<Object*>(clips, clips + clipCount)});
    return allocator.Allocate(16, 16);
}

TwoWayLinkList* RecordingAnimationServices::GetClipUserList(Object& clip)
{
    // An object of another class yields null here, and length 0 in GetClipLength, instead of a bad
    // cast.
    auto* testClip = dynamic_cast<TestAnimationClip*>(&clip);
    return testClip == nullptr ? nullptr : &testClip->users;
}

float RecordingAnimationServices::GetClipLength(Object& clip)
{
    auto* testClip = dynamic_cast<TestAnimationClip*>(&clip);
    return testClip == nullptr ? 0.0f : testClip->length;
}

RecordingAnimationServices::Playable* RecordingAnimationServices::Make(Playable::Kind kind, Object* clip)
{
    // Each node has its own heap allocation, so returned pointers stay valid when the vector
    // grows.
    playables.push_back(std::make_unique<Playable>());
    playables.back()->kind = kind;
    playables.back()->clip = clip;
    return playables.back().get();
}

void RecordingAnimationServices::DestroyPlayableWithInputs(Playable* playable, kinetra::memory::Allocator& allocator)
{
    if (playable == nullptr || playable->destroyed)
        return;
    // Set before the recursion, so a node reached twice, through a shared input or a cycle, is
    // counted once and the walk ends.
    playable->destroyed = true;
    ++destroyed;
    for (auto& input : playable->inputs)
        DestroyPlayableWithInputs(input.first, allocator);
    playable->inputs.clear();
}

bool RecordingAnimationServices::Connect(Playable* child, Playable* parent, int32_t, int32_t parentInputPort)
{
    if (child == nullptr || parent == nullptr)
        return false;
    // A negative port means append. The new input starts at weight 0 and contributes nothing until
    // SetInputWeight is called.
    if (parentInputPort < 0)
    {
        parent->inputs.push_back({child, 0.0f});
        return true;
    }
    // Grows the inputs up to the requested port. Port 2 on an empty parent gives three inputs,
    // with 0 and 1 left null.
    if (size_t(parentInputPort) >= parent->inputs.size())
        parent->inputs.resize(size_t(parentInputPort) + 1, {nullptr, 0.0f});
    // An occupied port is refused, not replaced; the caller has to disconnect it first.
    if (parent->inputs[size_t(parentInputPort)].first != nullptr)
        return false;
    parent->inputs[size_t(parentInputPort)].first = child;
    return true;
}

void RecordingAnimationServices::DisconnectInput(Playable* parent, int32_t port)
{
    if (port < 0 || size_t(port) >= parent->inputs.size())
    {
        ErrorString(FormatString("Attempt to disconnect invalid input (%d)", port));
        return;
    }
    // Empties the slot but keeps it, so higher ports keep their numbers and GetInputCount does not
    // change.
    parent->inputs[size_t(port)] = {nullptr, 0.0f};
}

RecordingAnimationServices::Playable* RecordingAnimationServices::GetInput(const Playable* playable, int32_t port)
{
    if (playable == nullptr || port < 0 || size_t(port) >= playable->inputs.size())
        return nullptr;
    return playable->inputs[size_t(port)].first;
}

void RecordingAnimationServices::SetInputWeight(Playable* playable, int32_t port, float weight)
{
    // A negative weight or unknown port is ignored, leaving the earlier weight in place.
    if (weight < 0.0f || port < 0 || size_t(port) >= playable->inputs.size())
        return;
    playable->inputs[size_t(port)].second = weight;
}

float RecordingAnimationServices::GetInputWeight(const Playable* playable, int32_t port)
{
    if (port < 0 || size_t(port) >= playable->inputs.size())
        return -1.0f;
    // SetInputWeight stores no negative weight, so the -1 returned above stands apart from real
    // values.
    return playable->inputs[size_t(port)].second;
}

size_t RecordingAnimationServices::LivePlayables(Playable::Kind kind) const
{
    size_t count = 0;
    for (const auto& playable : playables)
        count += playable->kind == kind && !playable->destroyed ? 1 : 0;
    return count;
}
