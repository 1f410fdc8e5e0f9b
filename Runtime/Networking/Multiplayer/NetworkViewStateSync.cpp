// A network view's state: who gets an initial state and who updates, the state packets 127 and
// 128 with their delta-compressed values, and applying a received state to the observed
// component.
#include <cmath>
#include <iterator>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Modules/IPhysics.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/Networking/Multiplayer/NetworkLog.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkObjectHooks.h"
#include "Runtime/Networking/Multiplayer/NetworkProtocol.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "Runtime/SceneGraph/Transform.h"

using enum NetworkLogLevel;

namespace
{
// These deltas are handed to the packer with each value; a rotation component uses 1e-4, ten times
// the 1e-5 of a position or scale component.
constexpr float kPositionDelta = 1e-5f;
constexpr float kRotationDelta = 1e-4f;
constexpr float kScaleDelta = 1e-5f;

// std::isfinite is false for a NaN and for both infinities, so one bad component fails the whole
// vector.
bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Quaternionf& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A transform's values travel as one run of floats: position, rotation, scale.
constexpr float kTransformDeltas[10] = {kPositionDelta, kPositionDelta, kPositionDelta, kRotationDelta, kRotationDelta,
                                        kRotationDelta, kRotationDelta, kScaleDelta,    kScaleDelta,    kScaleDelta};

// A received state holding an infinity or a NaN is refused whole: no placement or body state
// can be made of it.
void SerializeTransform(Transform& transform, NetValuePacker& packer, bool reading)
{
    // The array starts from the current local values in both directions: when writing they are
    // what is packed, when reading the packer works over them. The order must match
    // kTransformDeltas: indexes 0 to 2 are position, 3 to 6 rotation and 7 to 9 scale.
    const Vector3f position = transform.GetLocalPosition();
    const Quaternionf rotation = transform.GetLocalRotation();
    const Vector3f scale = transform.GetLocalScale();
    float values[10] = {position.x, position.y, position.z, rotation.x, rotation.y,
                        rotation.z, rotation.w, scale.x,    scale.y,    scale.z};
    packer.Serialize(values, kTransformDeltas, 10);
    if (!reading)
        return;
    const Vector3f newPosition(values[0], values[1], values[2]);
    const Quaternionf newRotation(values[3], values[4], values[5], values[6]);
    const Vector3f newScale(values[7], values[8], values[9]);
    // All three parts are tested before the single SetLocalTRS call, so a NaN in the scale alone
    // also leaves position and rotation as they were.
    if (IsFinite(newPosition) && IsFinite(newRotation) && IsFinite(newScale))
        transform.SetLocalTRS(newPosition, newRotation, newScale);
}

// The physics module's class; this library does not link it.
constexpr int kRigidbodyClassID = 54;
constexpr float kVelocityDelta = 1e-5f;
// Thirteen entries in the order of the values array below: three for position, four for rotation,
// then three each for velocity and angular velocity, which share one delta.
constexpr float kBodyDeltas[13] = {kPositionDelta, kPositionDelta, kPositionDelta, kRotationDelta, kRotationDelta,
                                   kRotationDelta, kRotationDelta, kVelocityDelta, kVelocityDelta, kVelocityDelta,
                                   kVelocityDelta, kVelocityDelta, kVelocityDelta};

// The body's state through the physics module; without one nothing is packed or applied.
void SerializeRigidbody(Component& body, NetValuePacker& packer, bool reading)
{
    // Without the module the packer is left untouched, yet SerializeObserved still reports the
    // class as handled, so neither Pack nor Unpack logs an unsupported type.
    IPhysics* physics = GetPhysicsInterface();
    if (physics == nullptr)
        return;
    // A Rigidbody is a Component at the same address (single inheritance).
    Rigidbody& rigidbody = *reinterpret_cast<Rigidbody*>(&body);
    RigidbodyState state;
    physics->GetRigidbodyState(rigidbody, state);
    float values[13] = {state.position.x,        state.position.y,        state.position.z,       state.rotation.x,
                        state.rotation.y,        state.rotation.z,        state.rotation.w,       state.velocity.x,
                        state.velocity.y,        state.velocity.z,        state.angularVelocity.x, state.angularVelocity.y,
                        state.angularVelocity.z};
    packer.Serialize(values, kBodyDeltas, 13);
    // The state is rebuilt from the array in both directions, but it reaches the body only on a
    // read whose four parts are all finite. When writing, the rebuilt copy is simply dropped.
    state.position = Vector3f(values[0], values[1], values[2]);
    state.rotation = Quaternionf(values[3], values[4], values[5], values[6]);
    state.velocity = Vector3f(values[7], values[8], values[9]);
    state.angularVelocity = Vector3f(values[10], values[11], values[12]);
    if (reading && IsFinite(state.position) && IsFinite(state.rotation) && IsFinite(state.velocity) &&
        IsFinite(state.angularVelocity))
        physics->SetRigidbodyState(rigidbody, state);
}

// The script's OnSerializeNetworkView with a managed BitStream bound to the packer for the call.
void SerializeScript(MonoBehaviour& script, NetValuePacker& packer, const NetworkMessageInfo& info)
{
    // The script takes no part, and nothing is packed or read, when it has no game object, the
    // object is inactive, the managed instance is absent or the stream class is unknown. A script
    // without the callback is passed over in the same way.
    GameObject* gameObject = script.GetGameObject();
    ScriptingClassPtr bitStreamClass = GetCoreScriptingClasses().bitStream;
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !script.HasInstance() || bitStreamClass == nullptr)
        return;
    ScriptingMethodHandle method = script.GetMethod(kScriptMethodOnSerializeNetworkView);
    if (method.IsEmpty())
        return;
    auto* stream = reinterpret_cast<OrvexEngine::BitStream*>(ScriptingObjectNew(bitStreamClass));
    if (stream == nullptr)
        return;
    // The managed stream holds a raw pointer to a packer that lives on the caller's stack. It is
    // cleared right after the call, so a script that keeps the stream object is not left with the
    // address of a dead packer. An exception comes back through the out parameter, so the clearing
    // line runs then too.
    stream->nativePacker = reinterpret_cast<intptr_t>(&packer);
    NetworkMessageInfo infoArgument = info;
    // The runtime takes an object as the reference itself and a struct as the address of its
    // value. The address is that of a local copy, so whatever the script does to it cannot alter
    // the caller's const info.
    void* arguments[] = {stream, &infoArgument};
    ScriptingExceptionPtr exception = nullptr;
    ScriptingMethodInvoke(method, script.GetInstance(), arguments, &exception);
    stream->nativePacker = 0;
    if (exception != nullptr)
        LogScriptingException(exception, script.GetInstanceID(), "");
}

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}
}  // namespace

// The observed component as the caller found it: looking it up costs a registry search.
bool NetworkView::SerializeObserved(Component& observedComponent, NetValuePacker& packer, bool reading,
                                    const NetworkMessageInfo& info)
{
    // Rigidbody and Transform are matched by exact class ID, scripts by derivation from
    // MonoBehaviour. The result says only whether the class is supported: true does not mean that
    // anything was packed or applied. Writing and reading both come through here, so the two sides
    // lay out the values alike.
    Component* observed = &observedComponent;
    if (observed->GetClassID() == kRigidbodyClassID)
    {
        SerializeRigidbody(*observed, packer, reading);
        return true;
    }
    if (observed->GetClassID() == Transform::kClassID)
    {
        SerializeTransform(*static_cast<Transform*>(observed), packer, reading);
        return true;
    }
    if (observed->IsDerivedFrom(MonoBehaviour::kClassID))
    {
        SerializeScript(*static_cast<MonoBehaviour*>(observed), packer, info);
        return true;
    }
    return false;
}

// Writes the header and then the observed component's values, and returns whether the packer saw a
// change. False also stands for a missing observed component or an unsupported class; the header
// is already in the stream by then.
bool NetworkView::Pack(BitStream& stream, dynamic_array<uint8_t>* recorded, const uint8_t* reference, int32_t referenceSize,
                       uint8_t messageID)
{
    NetworkManager* manager = GetManager();
    stream.Reset();
    // A client that goes through the proxy puts this marker before everything else, so the
    // timestamp is no longer the first byte.
    if (manager != nullptr && manager->GetUseProxy() && manager->IsClient())
        stream.Write(uint8_t(NET_PROXY_STATE));
    // RakNet looks for the time directly after ID_TIMESTAMP and for the real message ID after the
    // time, so the order of these writes is part of the wire format.
    stream.Write(uint8_t(ID_TIMESTAMP));
    stream.Write(uint64_t(RakNet::GetTime()));
    stream.Write(messageID);
    m_ViewID.Write(stream);
    Component* observed = m_Observed;
    if (observed == nullptr)
        return false;
    // With a recording buffer the packer works against the reference state and collects the new
    // one; without a buffer it just writes the values. Unpack makes the same choice from the
    // synchronization mode, and the two must agree or the values are misread.
    NetValuePacker packer = recorded != nullptr ? NetValuePacker(stream, recorded, reference, referenceSize, false)
                                                : NetValuePacker(stream, false);
    NetworkMessageInfo info;
    info.viewID = m_ViewID;
    if (!SerializeObserved(*observed, packer, false, info))
    {
        NetworkLog(kAlwaysError, manager != nullptr ? manager->GetDebugLevel() : 0, GetInstanceID(),
                   "Network View synchronization of  %s is not supported. Pack the state manually from a script.",
                   observed->GetClassName());
        return false;
    }
    return packer.HasChanged();
}

namespace
{
// The packet buffer of the last send on this thread, taken by the next: a script packing a state
// may send another view's meanwhile, which then finds none and makes its own.
thread_local BitStream tSparePacket;
}  // namespace

// Packs the state once and sends that one packet to every recipient, so all of them must need the
// same kind, initial or update. The manager and its peer must exist; SendState checks both before
// it calls this.
void NetworkView::SendStateTo(const StateRecipients& recipients, bool initial)
{
    NetworkManager* manager = GetManager();
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    // The state before the last sent one holds the room the next needs; taken, so that a send
    // from inside the packing finds none.
    dynamic_array<uint8_t> recorded = std::move(m_SpareSentState);
    recorded.clear();
    if (delta)
        recorded.reserve(m_LastSentState.size());
    BitStream packet = std::move(tSparePacket);
    // Hands the packet buffer back on every way out, including the early return for an unchanged
    // state. It is declared after the packet, so it is destroyed first and still finds the packet
    // alive.
    struct KeepPacket
    {
        BitStream& packet;
        ~KeepPacket()
        {
            packet.Reset();
            tSparePacket = std::move(packet);
        }
    } keepPacket{packet};
    const uint8_t messageID = uint8_t(initial ? NET_STATE_FULL : NET_STATE_DELTA);
    // An initial state is packed with no reference, since its recipients hold nothing to compare
    // with; an update is packed against the last state sent.
    const bool changed = initial ? Pack(packet, delta ? &recorded : nullptr, nullptr, 0, messageID)
                                 : Pack(packet, delta ? &recorded : nullptr, m_LastSentState.data(),
                                        int32_t(m_LastSentState.size()), messageID);
    // An unchanged update is not sent, and m_LastSentState stays the reference for the next pass.
    // An initial state goes out whether or not anything changed, because its recipients have none
    // yet.
    if (!initial && !changed)
    {
        m_SpareSentState = std::move(recorded);
        return;
    }
    // A delta can be decoded only by a receiver that holds the state before it, so delta packets,
    // like initial ones, must arrive and in order. Other updates carry whole values: a lost one is
    // made good by the next, and sequencing drops one that arrives late.
    const PacketReliability reliability = initial || delta ? RELIABLE_ORDERED : UNRELIABLE_SEQUENCED;
    RakPeerInterface* peer = manager->GetPeer();
    // Players reached directly get the packet in runs, one transport packet for a run; a relayed
    // one ends a run, so that every player's sends keep their order.
    SystemAddress run[16];
    size_t runLength = 0;
    // SendToEach gives back the number of failed sends, and one line is logged for each. Resetting
    // the length here lets the caller fill the array again from index 0.
    auto sendRun = [&] {
        const size_t failed = peer->SendToEach(&packet, HIGH_PRIORITY, reliability, 0, run, runLength);
        for (size_t index = 0; index < failed; ++index)
            manager->Log(kError, 0, initial ? "Failed to send initial update" : "Failed to send state update");
        runLength = 0;
    };
    // With 20 direct players the run is sent at 16 and the remaining 4 go after the loop. With
    // direct A and B, proxied C and direct D, the sends are A and B together, then C wrapped, then
    // D.
    for (const StateRecipient& record : recipients)
    {
        if (!record.proxied)
        {
            run[runLength++] = record.address;
            if (runLength == std::size(run))
                sendRun();
            continue;
        }
        if (runLength > 0)
            sendRun();
        {
            manager->Log(kDetail, 0,
                         initial ? "Sending initial state relay message through proxy, destination is %s"
                                 : "Sending state update relay message through proxy, destination is %s",
                         record.address.ToString().c_str());
            // The proxy gets the forward ID, the final destination and then the finished packet
            // byte for byte, so the inner packet is the same one that direct players receive.
            BitStream wrapped;
            wrapped.Write(uint8_t(NET_PROXY_FORWARD));
            WriteNetAddressField(wrapped, record.address);
            wrapped.Write(reinterpret_cast<const char*>(packet.GetData()), packet.GetNumberOfBytesUsed());
            if (!peer->Send(&wrapped, HIGH_PRIORITY, reliability, 0, manager->GetProxyAddress(), false))
                manager->Log(kError, 0, initial ? "Failed to send relayed initial update" : "Failed to send relayed state update");
        }
    }
    if (runLength > 0)
        sendRun();
    // The view ID's text only when the line is kept: this runs for every view every pass.
    if (NetworkLogPasses(kDetail, manager->GetDebugLevel()))
        manager->Log(kDetail, 0,
                     initial ? "Sending generic initial state update, broadcast %s, view ID '%s'\n"
                             : "Sending generic state update, broadcast %s, view ID '%s'\n",
                     OnOff(recipients.size() > 1), m_ViewID.ToString().c_str());
    // The state just packed becomes the reference for the next update, and the one it replaces
    // becomes the spare, kept only for its storage. If A was last sent and B is new, B is now last
    // sent and A's buffer is reused. Without delta compression nothing was recorded, so the
    // reference is empty.
    std::swap(m_LastSentState, recorded);
    m_SpareSentState = std::move(recorded);
}

// Sends to everyone but the target when broadcasting, otherwise to the target alone. Players are
// split by whether they already hold an initial state, as the two groups need different packets.
void NetworkView::SendState(const SystemAddress& target, bool broadcast)
{
    NetworkManager* manager = GetManager();
    if (manager == nullptr || manager->GetPeer() == nullptr)
        return;
    // By index, each record read before anything that logs: a log listener may change the list.
    StateRecipients updates(kMemNetwork);
    StateRecipients initials(kMemNetwork);
    for (size_t index = 0; index < manager->GetPlayers().size(); ++index)
    {
        const ConnectedPlayer& record = manager->GetPlayers()[index];
        const StateRecipient recipient{record.address, record.proxied};
        const int32_t slot = record.slot;
        const bool addressed = broadcast ? recipient.address != target : recipient.address == target;
        if (!addressed || (manager->IsServer() && !manager->MaySendToPlayer(recipient.address, m_Group)))
            continue;
        // Asked only for players who are addressed and permitted, because the check itself puts a
        // slot it has not seen before in scope.
        if (!CheckScope(slot))
            continue;
        if (WasInitialStateSent(slot))
            updates.emplace_back(recipient);
        else
        {
            initials.emplace_back(recipient);
            // Marked while the list is built, before the packet goes out, so a send started from
            // within the packing already treats this player as having its initial state.
            SetInitState(slot, true);
        }
    }
    // Updates go first because they are packed against m_LastSentState, which the initial send
    // replaces. The other way round, a delta would refer to a state that these players never
    // received.
    if (!updates.empty())
        SendStateTo(updates, false);
    if (!initials.empty())
        SendStateTo(initials, true);
}

// Reads one state packet, whose header has already been consumed, into the observed component. It
// mirrors Pack: same mode, same reference, same order of values.
void NetworkView::Unpack(BitStream& stream, const NetworkMessageInfo& info, int messageID)
{
    NetworkManager* manager = GetManager();
    const int debugLevel = manager != nullptr ? manager->GetDebugLevel() : 0;
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    // A full state is packed with no reference, so the stored one is emptied to match before
    // decoding. An update that comes before any full state is refused only in delta mode; in the
    // other modes each packet is complete in itself.
    if (messageID == NET_STATE_FULL)
    {
        m_InitialStateReceived = true;
        m_LastReceivedState.clear();
    }
    else if (!m_InitialStateReceived && delta)
    {
        NetworkLog(kError, debugLevel, 0,
                   "Received state update for view ID %s but no initial state has ever been sent. Ignoring message.\n",
                   m_ViewID.ToString().c_str());
        return;
    }
    dynamic_array<uint8_t> recorded(kMemNetwork);
    if (delta)
        recorded.reserve(m_LastReceivedState.size());
    NetValuePacker packer = delta ? NetValuePacker(stream, &recorded, m_LastReceivedState.data(), int32_t(m_LastReceivedState.size()), true)
                                  : NetValuePacker(stream, true);
    Component* observed = m_Observed;
    if (observed == nullptr)
    {
        NetworkLog(kAlwaysLog, debugLevel, GetInstanceID(),
                   "Receiving state for an object whose network view exists but the observed object no longer exists");
        return;
    }
    if (!SerializeObserved(*observed, packer, true, info))
    {
        NetworkLog(kAlwaysError, debugLevel, GetInstanceID(),
                   "Network View synchronization error. Received packet but the observed class is not supported as a "
                   "synchronization type");
        return;
    }
    NetworkLog(kDetail, debugLevel, 0, "Received state update for view ID %s\n", m_ViewID.ToString().c_str());
    // Replaced only after decoding, because the packer reads the old state as its reference until
    // then. The early returns above leave that reference as it was.
    m_LastReceivedState = std::move(recorded);
}

void NetworkView::SetScope(int32_t slot, bool inScope)
{
    if (slot < 0)
        return;
    NetworkManager* manager = GetManager();
    const int debugLevel = manager != nullptr ? manager->GetDebugLevel() : 0;
    // A slot at or past the end makes the list grow to slot + 1 entries: slot 4 with 2 entries
    // gives 5. Both log formats take the same three arguments, so the choice between them changes
    // only the wording.
    const bool grown = size_t(slot) >= m_Scope.size();
    if (grown)
        m_Scope.resize(size_t(slot) + 1, false);
    m_Scope[size_t(slot)] = inScope;
    NetworkLog(kInfo, debugLevel, 0, grown ? "New scope index %d is now %s scope for %s" : "Scope index %d is now %s scope for %s",
               slot, inScope ? "in" : "out of", m_ViewID.ToString().c_str());
}

// Not a pure query: a slot beyond the list is put in scope and stored, so a new player receives
// the view unless told otherwise. A negative slot is never in scope.
bool NetworkView::CheckScope(int32_t slot)
{
    if (slot < 0)
        return false;
    if (size_t(slot) < m_Scope.size())
        return m_Scope[size_t(slot)];
    SetScope(slot, true);
    return true;
}

void NetworkView::SetInitState(int32_t slot, bool sent)
{
    if (slot < 0)
        return;
    // Clearing a slot past the end stores nothing, since there is no entry to clear. Setting one
    // makes the list grow with false, so the slots passed over still count as not sent.
    if (size_t(slot) < m_InitialStateSent.size())
    {
        m_InitialStateSent[size_t(slot)] = sent;
        NetworkManager* manager = GetManager();
        NetworkLog(kInfo, manager != nullptr ? manager->GetDebugLevel() : 0, 0, "Initial state being sent to index %d", slot);
    }
    else if (sent)
    {
        m_InitialStateSent.resize(size_t(slot) + 1, false);
        m_InitialStateSent[size_t(slot)] = true;
    }
}
