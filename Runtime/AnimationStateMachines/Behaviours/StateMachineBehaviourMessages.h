#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Controller/StateMachineBehaviourVectorDescription.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/ScriptingArguments.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ObjectModel/PPtr.h"

class MonoBehaviour;
class Object;

namespace kinetra
{
namespace animation
{
// One bit per message; 128 means no message yet this frame.
enum StateMachineMessage : uint32_t
{
    kOnStateEnter = 1,
    kOnStateExit = 2,
    kOnStateUpdate = 4,
    kOnStateMove = 8,
    kOnStateIK = 16,
    kOnStateMachineEnter = 32,
    kOnStateMachineExit = 64,
    kNoStateMachineMessage = 128,
};

// The script message index of each message bit's method ("OnStateEnter" is 21, ...
// "OnStateMachineExit" 27); -1 for anything else.
int32_t StateMachineMessageIndex(uint32_t messageID);
inline constexpr int32_t kFirstStateMachineMessageIndex = 21;

// What a controller playable tells the dispatch about itself.
class IStateMachineBehaviourSender
{
public:
    // False once the playable has lost its controller memory: a script may destroy it.
    virtual bool IsActive() const = 0;
    virtual bool HasBehaviours() const = 0;
    virtual const dynamic_array<PPtr<MonoBehaviour>>& GetBehaviours() const = 0;
    virtual const StateMachineBehaviourVectorDescription& GetDescription() const = 0;
    // The managed playable handed to the four-argument form of the state messages, made when
    // first asked for; null when the sender has none.
    virtual ScriptingObjectPtr GetManagedControllerPlayable() { return nullptr; }

protected:
    ~IStateMachineBehaviourSender() = default;
};

// One per controller playable: who owns it, its managed object and its sender part.
struct StateMachineBehaviourContext
{
    Object* m_Animator = nullptr;
    ScriptingObjectPtr m_ControllerPlayableObject = nullptr;
    IStateMachineBehaviourSender* m_Sender = nullptr;
};

enum class BehaviourMessageKind
{
    kState,         // animator, state info, layer index
    kStateMachine,  // animator, state-machine path hash
};

// The entries of a key's range: (start, count), (0, 0) when the key has none.
StateRange FindBehaviourRange(const StateMachineBehaviourVectorDescription& description, const StateKey& key);
bool IsSenderActive(const StateMachineBehaviourContext& context);

// Calls the message's method on every enabled behaviour of the key; true when at least one
// call ran to its end without an exception.
bool DispatchBehaviourMessage(const StateMachineBehaviourContext& context, const StateKey& key,
                              const ScriptingArguments& arguments, uint32_t messageID, BehaviourMessageKind kind);
// stateInfo is the state record passed to scripts by value; it must outlive the call.
bool SendStateMessage(const StateMachineBehaviourContext& context, void* stateInfo, uint32_t fullPathHash,
                      int32_t layerIndex, uint32_t messageID);
bool SendStateMachineMessage(const StateMachineBehaviourContext& context, uint32_t pathHash, int32_t layerIndex,
                             uint32_t messageID);

// Start-up: the seven messages as script message indices 21 to 27, with their signature checks.
void RegisterStateMachineBehaviourMessages();
}  // namespace animation
}  // namespace kinetra
