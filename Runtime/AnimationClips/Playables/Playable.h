#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Playables/PlayableNodePool.h"
#include "Runtime/Mono/ScriptingWrappers.h"

class Object;

namespace kinetra
{
namespace animation
{
class AnimationPlayable;

// The target of an output port bound to a director player; never a real playable.
inline Playable* const kPlayerOutput = reinterpret_cast<Playable*>(uintptr_t(2));

// The time state of one player binding, read by every playable of its graph.
struct FrameData
{
    uint32_t m_UpdateId = 0;
    double m_Time = 0.0;
    double m_PreviousTime = 0.0;
    float m_TimeScale = 1.0f;
    uint32_t m_Flags = 0;  // bit 0: the graph's topology changed this frame
    bool m_AllNative = false;
    void* m_PlayerData = nullptr;
};

inline constexpr int32_t kPlayStatePlaying = 1;

// One node of the graph a director evaluates: input ports (a weight and the playable
// connected), output ports (the playable or player fed). A playable carries one output port.
// Every playable knows which others name it in a port, so destroying it clears all of them:
// no walk reads a playable that is gone. A playable made for a managed object calls the
// callbacks its managed class overrides ("PrepareFrame", "ProcessFrame", "OnSetTime",
// "OnSetPlayState").
class Playable
{
public:
    Playable();
    virtual ~Playable();
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    // The graph walks ask this on every edge of every frame: a virtual answer costs far less
    // than a run-time type search.
    virtual AnimationPlayable* AsAnimationPlayable() { return nullptr; }
    AnimationPlayable* AsAnimationPlayable() const { return const_cast<Playable*>(this)->AsAnimationPlayable(); }

    // Whether the prepare pass may run on a worker: only without managed callbacks.
    virtual bool CanPrepareOffMainThread() const { return m_ScriptMethodIndex == -1; }
    virtual void PrepareFrame(FrameData& frameData);
    // Passes the time on to every connected input, unless the managed class handles time
    // itself or has callbacks but no "OnSetTime".
    virtual void SetTime(double time);
    virtual double GetTime() const { return 0.0; }
    // Stores the state and passes it on to every connected input.
    virtual void SetPlayState(int32_t state);
    int32_t GetPlayState() const { return m_PlayState; }
    virtual void ProcessFrame(int32_t port, FrameData& frameData, Object* player, void* extra);
    // Unpins the managed object.
    virtual void ReleaseScriptObject();

    // Index -1 appends a port of weight 1; an existing port keeps its weight. False for any
    // other index and for a port bound to a player.
    virtual bool SetInputConnection(Playable* source, int32_t index);
    // Index -1 is port 0. Logs and refuses a port that does not exist or already feeds a playable.
    virtual bool SetOutputConnection(Playable* target, int32_t index);

    int32_t GetInputCount() const { return int32_t(m_Node->inputs.size()); }
    int32_t GetOutputCount() const { return int32_t(m_Node->outputs.size()); }
    // The playable at the port; null for an index outside the ports and for a player binding.
    Playable* GetInput(int32_t index) const;
    Playable* GetOutput(int32_t index) const;
    const PlayableConnection* GetInputPorts() const { return m_Node->inputs.data(); }
    int32_t GetInputCapacity() const { return int32_t(m_Node->inputs.capacity()); }
    int32_t GetSizeClass() const { return m_Node->sizeClass; }

    // Logs an index outside the ports; the port stays with its weight, its target is cleared
    // and the former input's output is freed.
    void DisconnectInput(int32_t index);
    // Every input disconnected, fresh storage with one free output port.
    void ClearInputs();
    // Ignores indices outside the ports and negative weights.
    void SetInputWeight(int32_t index, float weight);
    // -1 for an index outside the ports.
    float GetInputWeight(int32_t index) const;

    int16_t GetScriptMethodIndex() const { return m_ScriptMethodIndex; }
    // Pins the managed object, resolves its class's callbacks and hands the playable to the
    // director's live list. Main thread.
    void AttachScriptObject(ScriptingObjectPtr object);
    ScriptingObjectPtr GetScriptObject() const { return m_ScriptObject; }
    // The managed object stops naming this playable.
    void DetachScriptObject();
    // Binds a managed object to a playable the engine owns and keeps: a script releasing that
    // object detaches it and leaves the playable with its owner.
    void LendScriptObject(ScriptingObjectPtr object);
    bool IsLentToScript() const { return m_LentToScript; }
    // The lent object stops naming this playable and is no longer pinned.
    void ForgetLentScriptObject();
    // Set once the playable is queued for destruction, so it is never queued twice.
    bool MarkReleased()
    {
        const bool first = !m_Released;
        m_Released = true;
        return first;
    }

protected:
    ScriptingObjectPtr m_ScriptObject = nullptr;
    uint32_t m_GCHandle = 0;
    int16_t m_ScriptMethodIndex = -1;
    bool m_Released = false;
    bool m_LentToScript = false;

private:
    void TakeFreshNode();
    void ReleaseNode();
    void GrowNode();
    void DetachFromGraph();
    // Every change of a port's target goes through these, so the lists of namers stay true.
    void SetInputTarget(int32_t index, Playable* target);
    void SetOutputTarget(int32_t index, Playable* target);
    static void RemoveNamer(dynamic_array<Playable*>& namers, Playable* namer);

    PlayableNode* m_Node = nullptr;
    // One entry per input port of another playable that names this one, and per output port.
    dynamic_array<Playable*> m_NamedByInputs{kMemDirector};
    dynamic_array<Playable*> m_NamedByOutputs{kMemDirector};
    int32_t m_PlayState = kPlayStatePlaying;
};

// Connects source's output port to target's input port (-1: the first output, a new input).
// A connection through which the target already reaches the source would make the walks
// endless: it is refused with an error. An input made before a refused output step stays.
bool ConnectPlayables(Playable* source, Playable* target, int32_t sourceOutputPort, int32_t targetInputPort);

// Detaches the managed object now and destroys the playable at the director's next stage (at
// once without a director). A second release of the same playable does nothing.
void ReleasePlayable(Playable* playable);
// A script's release: a playable the engine lent only forgets its managed object.
void ReleasePlayableFromScript(Playable* playable);

// 1, 2, 3 ... across all threads.
int32_t GenerateUniqueId();

// The walk of the director's frame passes over the graph below root.
using PlayableGraphVisitor = void (*)(FrameData& frameData, Playable& playable, Playable* parent, Object* player,
                                      int32_t port, void* extra);
struct PlayableTraverseContext
{
    PlayableGraphVisitor visitor = nullptr;
    bool allNative = true;
    uint64_t topologyHash = 0;
    bool followPlaying = false;
};
// The prepare pass (walked with followPlaying set) and the process pass (walked without).
void PreparePlayableVisitor(FrameData& frameData, Playable& playable, Playable* parent, Object* player, int32_t port,
                            void* extra);
void ProcessPlayableVisitor(FrameData& frameData, Playable& playable, Playable* parent, Object* player, int32_t port,
                            void* extra);
void TraversePlayableGraph(PlayableTraverseContext& context, FrameData& frameData, Playable* root, Object* player,
                           int32_t port, void* extra);
}  // namespace animation
}  // namespace kinetra
