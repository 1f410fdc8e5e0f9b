/*
 * Stores the connections between playables as ports on pooled nodes and walks the resulting graph
 * from a root down through its inputs. A link has two halves, an input port on the consumer and an
 * output port on the source; ConnectPlayables checks for a cycle, then writes both. Beside the
 * ports, a playable keeps reverse lists of who names it, which the port setters update and
 * destruction reads to clear the neighbours' ports. The walk multiplies weights on its way down,
 * calls the context's visitor and gathers a topology hash and a native-only flag.
 */
#include "Runtime/AnimationClips/Playables/Playable.h"

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/AnimationClips/Playables/PlayableScriptCallbacks.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

namespace kinetra
{
namespace animation
{
namespace
{
constexpr int32_t kLargestSizeClass = PlayableNodePool::kSizeClassCount - 1;
constexpr uint64_t kTopologyHashMultiplier = 0x106689d45497fdb5ull;

std::atomic<int32_t> gPlayableUniqueId{0};

// Must come before any dereference of a port's target: the player marker is a non-null pointer
// with no object behind it.
bool IsPlayable(const Playable* target)
{
    return target != nullptr && target != kPlayerOutput;
}

// Writes the ports directly instead of through SetInputTarget or SetOutputTarget, because
// DetachFromGraph is iterating the very lists those would shrink. The caller empties the lists
// afterwards.
void ClearPortsNaming(dynamic_array<PlayableConnection>& ports, const Playable* playable)
{
    for (PlayableConnection& port : ports)
    {
        if (port.target == playable)
            port.target = nullptr;
    }
}

// Whether `to` can be reached from `from` through input ports.
bool ReachesThroughInputs(const Playable* from, const Playable* to)
{
    std::vector<const Playable*> pending{from};
    std::vector<const Playable*> seen;
    while (!pending.empty())
    {
        const Playable* playable = pending.back();
        pending.pop_back();
        // Tested before the inputs are looked at, so a playable reaches itself and connecting one
        // to itself is refused too.
        if (playable == to)
            return true;
        bool visited = false;
        for (const Playable* earlier : seen)
            visited = visited || earlier == playable;
        // An input shared by several consumers is expanded once, which bounds the walk by the
        // number of distinct playables.
        if (visited)
            continue;
        seen.push_back(playable);
        for (int32_t i = 0; i < playable->GetInputCount(); ++i)
        {
            const Playable* input = playable->GetInputPorts()[i].target;
            if (IsPlayable(input))
                pending.push_back(input);
        }
    }
    return false;
}

uint64_t RotateLeft(uint64_t value, uint32_t shift)
{
    shift &= 63;
    // A shift of 0 is answered apart because shifting a 64-bit value right by 64 is undefined. It
    // does occur: port 63 asks for 64, which the mask turns into 0.
    return shift == 0 ? value : (value << shift) | (value >> (64 - shift));
}

void TraverseBelow(PlayableTraverseContext& context, FrameData& frameData, Playable* playable, Playable* parent,
                   float weight, Object* player, int32_t port, void* extra)
{
    if (playable == nullptr || playable == kPlayerOutput)
        return;
    // A null parent marks the root, so the results start afresh there. A null root or a player
    // marker returns earlier and leaves the context's old values in place.
    if (parent == nullptr)
    {
        context.topologyHash = 0;
        context.allNative = playable->CanPrepareOffMainThread();
    }
    else if (context.allNative && !playable->CanPrepareOffMainThread())
    {
        context.allNative = false;
    }
    // The weight is the product along the path: 0.5 under 0.5 arrives as 0.25. At 0 the visitor is
    // skipped, yet the inputs below are still examined, so hash and native flag also cover silent
    // branches.
    if (weight > 0.0f)
        context.visitor(frameData, *playable, parent, player, port, extra);
    for (int32_t i = 0; i < playable->GetInputCount(); ++i)
    {
        const PlayableConnection input = playable->GetInputPorts()[i];
        Playable* target = input.target == kPlayerOutput ? nullptr : input.target;
        // Rotating by the port number makes order count: swapping two different inputs gives
        // another hash, where a plain XOR would not. An empty port contributes 0.
        context.topologyHash ^= RotateLeft(uint64_t(reinterpret_cast<uintptr_t>(target)) * kTopologyHashMultiplier,
                                           uint32_t(i + 1));
        // With followPlaying set, a playing input is entered even at weight 0; otherwise its own
        // port weight must be above 0.
        if (target != nullptr && target->GetPlayState() == kPlayStatePlaying && context.followPlaying)
            TraverseBelow(context, frameData, target, playable, input.weight * weight, player, port, extra);
        else if (input.weight > 0.0f)
            TraverseBelow(context, frameData, target, playable, input.weight * weight, player, port, extra);
    }
}
}  // namespace

Playable::Playable()
{
    TakeFreshNode();
}

Playable::~Playable()
{
    // The node has to outlive DetachFromGraph, which still reads and clears its ports, so it is
    // released last.
    ForgetLentScriptObject();
    DetachFromGraph();
    GetPlayableNodePool().Release(m_Node);
    m_Node = nullptr;
}

void Playable::TakeFreshNode()
{
    m_Node = GetPlayableNodePool().Acquire(0);
    m_Node->outputs.push_back(PlayableConnection{0.0f, nullptr});
}

// The node's ports stop naming anything before it goes back to the pool.
void Playable::ReleaseNode()
{
    for (int32_t i = 0; i < GetInputCount(); ++i)
        SetInputTarget(i, nullptr);
    for (int32_t i = 0; i < GetOutputCount(); ++i)
        SetOutputTarget(i, nullptr);
    // m_Node still points at the released node here; TakeFreshNode must follow before any port is
    // touched.
    GetPlayableNodePool().Release(m_Node);
}

// Removes a single entry, since a playable naming this one through two ports is listed twice. The
// last entry fills the gap, so the order of the list means nothing.
void Playable::RemoveNamer(dynamic_array<Playable*>& namers, Playable* namer)
{
    for (size_t i = 0; i < namers.size(); ++i)
    {
        if (namers[i] == namer)
        {
            namers[i] = namers.back();
            namers.pop_back();
            return;
        }
    }
}

// The index must already be checked. The old target forgets this playable before the new one
// records it, so setting the same target again still leaves one entry for the port.
void Playable::SetInputTarget(int32_t index, Playable* target)
{
    PlayableConnection& port = m_Node->inputs[size_t(index)];
    if (IsPlayable(port.target))
        RemoveNamer(port.target->m_NamedByInputs, this);
    port.target = target;
    if (IsPlayable(target))
        target->m_NamedByInputs.push_back(this);
}

void Playable::SetOutputTarget(int32_t index, Playable* target)
{
    PlayableConnection& port = m_Node->outputs[size_t(index)];
    if (IsPlayable(port.target))
        RemoveNamer(port.target->m_NamedByOutputs, this);
    port.target = target;
    if (IsPlayable(target))
        target->m_NamedByOutputs.push_back(this);
}

// A playable that goes must not stay named by its neighbours: the next walk, fingerprint or
// time change would read freed memory.
void Playable::DetachFromGraph()
{
    // A consumer listed twice is harmless: the first pass clears all its matching ports and the
    // second finds none.
    for (Playable* consumer : m_NamedByInputs)
        ClearPortsNaming(consumer->m_Node->inputs, this);
    for (Playable* feeder : m_NamedByOutputs)
        ClearPortsNaming(feeder->m_Node->outputs, this);
    m_NamedByInputs.clear();
    m_NamedByOutputs.clear();
    for (int32_t i = 0; i < GetInputCount(); ++i)
        SetInputTarget(i, nullptr);
    for (int32_t i = 0; i < GetOutputCount(); ++i)
        SetOutputTarget(i, nullptr);
}

void Playable::GrowNode()
{
    // The largest class has no successor in the pool, so the node stays and its arrays double
    // their capacity.
    if (m_Node->sizeClass >= kLargestSizeClass)
    {
        m_Node->inputs.reserve(m_Node->inputs.capacity() * 2);
        m_Node->outputs.reserve(m_Node->outputs.capacity() * 2);
        return;
    }
    PlayableNode* grown = GetPlayableNodePool().Acquire(m_Node->sizeClass + 1);
    if (grown == nullptr)
        return;
    // Ports are copied raw, without the setters: the reverse lists hold playables, not nodes, so
    // they stay correct when the storage moves.
    grown->inputs.append(m_Node->inputs.begin(), m_Node->inputs.end());
    grown->outputs.append(m_Node->outputs.begin(), m_Node->outputs.end());
    GetPlayableNodePool().Release(m_Node);
    m_Node = grown;
}

bool Playable::SetInputConnection(Playable* source, int32_t index)
{
    if (index == -1)
    {
        // Grows while one slot is still free: with capacity 4, the node is replaced when the
        // fourth input is added. Pointers from GetInputPorts do not survive that.
        if (m_Node->inputs.size() + 1 >= m_Node->inputs.capacity())
            GrowNode();
        // The port is appended empty and then filled through SetInputTarget, so the source learns
        // who names it.
        m_Node->inputs.push_back(PlayableConnection{1.0f, nullptr});
        SetInputTarget(GetInputCount() - 1, source);
        return true;
    }
    if (index < 0 || index >= GetInputCount())
        return false;
    if (m_Node->inputs[size_t(index)].target == kPlayerOutput)
        return false;
    // A source replaced here keeps its own output port as it was; DisconnectInput is what frees
    // it.
    SetInputTarget(index, source);
    return true;
}

bool Playable::SetOutputConnection(Playable* target, int32_t index)
{
    const int32_t port = index == -1 ? 0 : index;
    if (port < 0 || port >= GetOutputCount())
    {
        ErrorString("attempting to explicitely set an output connection to a non-existing port");
        return false;
    }
    const Playable* fed = m_Node->outputs[size_t(port)].target;
    // An empty or player-bound port may be overwritten. One feeding a playable refuses even a null
    // target, so it has to be freed from the consumer's side.
    if (fed != nullptr && fed != kPlayerOutput)
    {
        ErrorString(FormatString("Cannot connect output %d, it is already connected, the tree topology will be "
                                 "invalid. Disconnect it first",
                                 port));
        return false;
    }
    SetOutputTarget(port, target);
    return true;
}

Playable* Playable::GetInput(int32_t index) const
{
    if (index < 0 || index >= GetInputCount())
        return nullptr;
    Playable* target = m_Node->inputs[size_t(index)].target;
    return target == kPlayerOutput ? nullptr : target;
}

Playable* Playable::GetOutput(int32_t index) const
{
    if (index < 0 || index >= GetOutputCount())
        return nullptr;
    Playable* target = m_Node->outputs[size_t(index)].target;
    return target == kPlayerOutput ? nullptr : target;
}

void Playable::DisconnectInput(int32_t index)
{
    if (index < 0 || index >= GetInputCount())
    {
        ErrorString(FormatString("Attempt to disconnect invalid input (%d)", index));
        return;
    }
    Playable* input = m_Node->inputs[size_t(index)].target;
    // Uses the setter directly because SetOutputConnection would refuse a port that is in use.
    if (IsPlayable(input) && input->GetOutputCount() > 0)
        input->SetOutputTarget(0, nullptr);
    SetInputTarget(index, nullptr);
}

void Playable::ClearInputs()
{
    // Disconnecting first frees the sources' output ports; ReleaseNode clears only this playable's
    // side.
    for (int32_t i = 0; i < GetInputCount(); ++i)
        DisconnectInput(i);
    ReleaseNode();
    TakeFreshNode();
}

void Playable::SetInputWeight(int32_t index, float weight)
{
    if (index < 0 || index >= GetInputCount() || weight < 0.0f)
        return;
    m_Node->inputs[size_t(index)].weight = weight;
}

float Playable::GetInputWeight(int32_t index) const
{
    if (index < 0 || index >= GetInputCount())
        return -1.0f;
    return m_Node->inputs[size_t(index)].weight;
}

void Playable::SetTime(double time)
{
    // The callback gets the time as a float, while the inputs receive the full double. A false
    // answer ends the propagation here.
    if (m_ScriptMethodIndex > 0 && !InvokeSetTime(*this, float(time)))
        return;
    for (const PlayableConnection& input : m_Node->inputs)
    {
        if (IsPlayable(input.target))
            input.target->SetTime(time);
    }
}

void Playable::SetPlayState(int32_t state)
{
    // Stored before the callback, so the new state holds even when the callback's answer keeps it
    // from the inputs.
    m_PlayState = state;
    if (m_ScriptMethodIndex > 0 && !InvokeSetPlayState(*this, state))
        return;
    for (const PlayableConnection& input : m_Node->inputs)
    {
        if (IsPlayable(input.target))
            input.target->SetPlayState(state);
    }
}

void PreparePlayableVisitor(FrameData& frameData, Playable& playable, Playable*, Object*, int32_t, void*)
{
    playable.PrepareFrame(frameData);
}

void ProcessPlayableVisitor(FrameData& frameData, Playable& playable, Playable*, Object* player, int32_t port,
                            void* extra)
{
    playable.ProcessFrame(port, frameData, player, extra);
}

bool ConnectPlayables(Playable* source, Playable* target, int32_t sourceOutputPort, int32_t targetInputPort)
{
    // Checked before either port changes. If A already feeds B, connecting B into A is refused,
    // because A is found among B's inputs.
    if (IsPlayable(source) && IsPlayable(target) && ReachesThroughInputs(source, target))
    {
        ErrorString("Cannot connect the playables: the input already depends on its consumer, which would make a cycle");
        return false;
    }
    // The input half goes first, so a refusing target leaves the source untouched. With a null
    // target or the player marker, only the output half is made.
    if (IsPlayable(target) && !target->SetInputConnection(source, targetInputPort))
        return false;
    if (source != nullptr && !source->SetOutputConnection(target, sourceOutputPort))
        return false;
    return true;
}

int32_t GenerateUniqueId()
{
    // fetch_add returns the value before the addition, so adding 1 makes the first id 1, and
    // concurrent callers get different numbers.
    return gPlayableUniqueId.fetch_add(1) + 1;
}

void TraversePlayableGraph(PlayableTraverseContext& context, FrameData& frameData, Playable* root, Object* player,
                           int32_t port, void* extra)
{
    TraverseBelow(context, frameData, root, nullptr, 1.0f, player, port, extra);
}
}  // namespace animation
}  // namespace kinetra
