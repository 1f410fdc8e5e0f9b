/*
 * Gives a player one playable graph and its time, held in a heap record that exists from Play
 * until Stop or destruction. Play fills the record, runs one prepare traversal over the graph and
 * hands the record to the director manager, whose stages then reach the graph through StageEntry
 * batches such as ProcessFrameBatch. Releasing marks the record before queueing its removal,
 * because stage entries may still point at it.
 */
#include "Runtime/AnimationClips/Director/DirectorPlayer.h"

#include "Runtime/AnimationClips/Director/DirectorManager.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

using kinetra::animation::ConnectPlayables;
using kinetra::animation::FrameData;
using kinetra::animation::kPlayerOutput;
using kinetra::animation::Playable;
using kinetra::animation::PlayableTraverseContext;
using kinetra::animation::TraversePlayableGraph;

template <class TransferFunction>
void DirectorPlayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
}

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(DirectorPlayer)

void DirectorPlayer::CleanupBeforeDestroy()
{
    // The manager drops its entries for this player while m_Record is still set; releasing comes
    // second.
    if (DirectorManager* manager = GetDirectorManagerPtr())
        manager->RemovePlayer(this);
    ReleaseRecord();
    Super::CleanupBeforeDestroy();
}

void DirectorPlayer::AddStageCallbacks(dynamic_array<StageCallback>& callbacks)
{
    callbacks.push_back(StageCallback{&DirectorPlayer::ProcessFrameBatch, 2});
}

void DirectorPlayer::SetTime(double time)
{
    // Time lives only in the record, so a time set before Play or after Stop is dropped, and
    // GetTime then reads 0.0.
    if (m_Record != nullptr)
        m_Record->frameData.m_Time = time;
}

double DirectorPlayer::GetTime() const
{
    return m_Record != nullptr ? m_Record->frameData.m_Time : 0.0;
}

void DirectorPlayer::Play(Playable* root, ScriptingObjectPtr playerData)
{
    // Play overwrites m_Record, so the old record has to be released first or it would leak.
    Stop();
    m_Record = NewLabeled<DirectorPlayerRecord>(kMemDirector);
    if (m_Record == nullptr)
        return;
    m_Record->frameData.m_AllNative = true;
    m_Record->timeUpdateMode = GetTimeUpdateMode();
    // The stage can be chosen only between allocation and registration: UpdatePrepareStage ignores
    // a null or registered record.
    UpdatePrepareStage();
    BindDirectorPlayerRecord(*m_Record, root, this, -1, playerData);
    if (m_Record->registered)
        return;
    if (m_Record->playerDataHandle != 0)
        m_Record->frameData.m_PlayerData = ScriptingGCHandleGetTarget(m_Record->playerDataHandle);
    // A manual-time record stays out of the manager's schedule, yet is still flagged registered
    // below.
    if (m_Record->timeUpdateMode != kDirectorTimeManual)
        if (DirectorManager* manager = GetDirectorManagerPtr())
            manager->RegisterRecord(m_Record);
    m_Record->registered = true;
}

void DirectorPlayer::Stop()
{
    ReleaseRecord();
}

void DirectorPlayer::UpdatePrepareStage()
{
    if (m_Record != nullptr && !m_Record->registered)
        m_Record->prepareStage = 2;
}

void DirectorPlayer::ReleaseRecord()
{
    if (m_Record == nullptr)
        return;
    // The record may already be freed when this returns, so only the pointer is touched
    // afterwards.
    ReleaseDirectorPlayerRecord(m_Record);
    m_Record = nullptr;
}

void DirectorPlayer::ProcessFrameBatch(dynamic_array<StageEntry>& entries)
{
    for (StageEntry& entry : entries)
    {
        // Tested before the entry's player is used, since that player may already be destroyed.
        if (entry.record->released)
            continue;
        PlayableTraverseContext context;
        context.visitor = &kinetra::animation::ProcessPlayableVisitor;
        context.followPlaying = false;
        TraversePlayableGraph(context, entry.record->frameData, entry.root, entry.player, entry.port, nullptr);
    }
}

void BindDirectorPlayerRecord(DirectorPlayerRecord& record, Playable* root, DirectorPlayer* player, int32_t port,
                              ScriptingObjectPtr playerData)
{
    if (root == nullptr)
    {
        ErrorString("The playable you are trying to bind is null.");
        return;
    }
    if (player == nullptr)
    {
        ErrorString("The player you are trying to bind is null.");
        return;
    }
    ConnectPlayables(root, kPlayerOutput, -1, -1);
    record.players.push_back(player);
    // Read after the connect, so the new output counts: with port -1 and three outputs, port 2 is
    // stored.
    record.ports.push_back(port < 0 ? root->GetOutputCount() - 1 : port);
    record.roots.push_back(root);
    record.frameData.m_UpdateId = 0;
    if (playerData != nullptr)
        record.playerDataHandle = ScriptingGCHandleNew(playerData);
    PlayableTraverseContext context;
    context.visitor = &kinetra::animation::PreparePlayableVisitor;
    context.followPlaying = true;
    TraversePlayableGraph(context, record.frameData, root, player, record.ports.back(), nullptr);
    // Both results are valid only after the traversal, which gathers them in the context.
    record.frameData.m_AllNative = context.allNative;
    // Players, ports, roots and fingerprints share an index, so each bind pushes exactly one of
    // each.
    record.fingerprints.push_back(context.topologyHash);
}

void ReleaseDirectorPlayerRecord(DirectorPlayerRecord* record)
{
    record->released = true;
    if (record->playerDataHandle != 0)
        ScriptingGCHandleFree(record->playerDataHandle);
    record->playerDataHandle = 0;
    record->frameData.m_PlayerData = nullptr;
    DirectorManager* manager = GetDirectorManagerPtr();
    // With no registration or no manager, nobody else will free the record, so it goes now.
    if (!record->registered || manager == nullptr)
    {
        FreeDirectorPlayerRecord(record);
        return;
    }
    // Cleared before queueing, as the record must not be touched once the manager has it.
    record->registered = false;
    manager->QueueUnregisterRecord(record);
}

void FreeDirectorPlayerRecord(DirectorPlayerRecord* record)
{
    DeleteLabeled(record, kMemDirector);
}
