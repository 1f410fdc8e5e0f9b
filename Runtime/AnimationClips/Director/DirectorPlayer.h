#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Director/DirectorPlayerRecord.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Behaviour.h"

// A behaviour that has one playable graph evaluated every frame by the director manager. It
// holds a record only while it plays; subclasses choose the update mode and the batches they
// want called at the stages.
class DirectorPlayer : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(DirectorPlayer, Behaviour, 320)
public:
    DirectorPlayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // The base asks for the process-frame pass at stage 2.
    virtual void AddStageCallbacks(dynamic_array<StageCallback>& callbacks);
    virtual void OnGraphTopologyChanged(kinetra::animation::FrameData& frameData, kinetra::animation::Playable* root,
                                        int32_t port)
    {
    }
    virtual int32_t GetTimeUpdateMode() const { return kDirectorTimeGame; }
    // The binding's time; the previous time stays.
    virtual void SetTime(double time);
    virtual double GetTime() const;
    // Stops, then binds root in a fresh record and hands it to the manager.
    virtual void Play(kinetra::animation::Playable* root, ScriptingObjectPtr playerData);
    virtual void Stop();
    virtual void OnEngineCleanup() {}
    virtual void UpdatePrepareStage();

    DirectorPlayerRecord* GetRecord() const { return m_Record; }

    // Walks every entry's graph with ProcessFrame, through inputs of positive weight only.
    static void ProcessFrameBatch(dynamic_array<StageEntry>& entries);

private:
    void ReleaseRecord();

    DirectorPlayerRecord* m_Record = nullptr;
};

// The graph's output port 0 then names the player. Logs and binds nothing for a null root or
// player. The prepare pass runs once so that the record knows its fingerprint and whether the
// graph may be prepared off the main thread.
void BindDirectorPlayerRecord(DirectorPlayerRecord& record, kinetra::animation::Playable* root, DirectorPlayer* player,
                              int32_t port, ScriptingObjectPtr playerData);
// Marks the record released, unpins the player data and queues its removal; a record never
// registered is freed at once.
void ReleaseDirectorPlayerRecord(DirectorPlayerRecord* record);
void FreeDirectorPlayerRecord(DirectorPlayerRecord* record);
