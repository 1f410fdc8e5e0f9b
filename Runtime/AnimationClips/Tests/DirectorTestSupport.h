#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "Runtime/AnimationClips/Director/DirectorManager.h"
#include "Runtime/AnimationClips/Director/DirectorPlayer.h"
#include "Runtime/AnimationClips/Playables/Playable.h"

// A native playable that counts its passes and remembers the thread of its last prepare.
class CountingPlayable : public kinetra::animation::Playable
{
public:
    explicit CountingPlayable(bool offMainThread = true) : m_OffMainThread(offMainThread) {}
    bool CanPrepareOffMainThread() const override { return m_OffMainThread && Playable::CanPrepareOffMainThread(); }
    void PrepareFrame(kinetra::animation::FrameData& frameData) override
    {
        ++prepares;
        prepareThread = std::this_thread::get_id();
        Playable::PrepareFrame(frameData);
    }
    void ProcessFrame(int32_t port, kinetra::animation::FrameData& frameData, Object* player, void* extra) override
    {
        ++processes;
        Playable::ProcessFrame(port, frameData, player, extra);
    }

    std::atomic<int> prepares{0};
    std::atomic<int> processes{0};
    std::thread::id prepareThread;

private:
    bool m_OffMainThread;
};

// The test player has no row in the class table: it is registered below the director player
// directly, once the table's classes are.
void RegisterRecordingDirectorPlayerClass();

// A player whose update mode and stage batch are chosen by the test; it counts the changes of
// its graph's shape.
class RecordingDirectorPlayer : public DirectorPlayer
{
    ORVEX_DECLARE_OBJECT_CLASS(RecordingDirectorPlayer, DirectorPlayer, 302)
public:
    RecordingDirectorPlayer(MemoryLabel label, ObjectCreationMode mode) : DirectorPlayer(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }

    void AddStageCallbacks(dynamic_array<StageCallback>& callbacks) override
    {
        if (batch != nullptr)
            callbacks.push_back(StageCallback{batch, batchStage});
        else
            DirectorPlayer::AddStageCallbacks(callbacks);
    }
    void OnGraphTopologyChanged(kinetra::animation::FrameData& frameData, kinetra::animation::Playable*,
                                int32_t) override
    {
        ++topologyChanges;
        flagsAtLastChange = frameData.m_Flags;
    }
    int32_t GetTimeUpdateMode() const override { return updateMode; }

    int32_t updateMode = kDirectorTimeGame;
    StageBatchFunction batch = nullptr;
    int32_t batchStage = 2;
    int topologyChanges = 0;
    uint32_t flagsAtLastChange = 0;
};

RecordingDirectorPlayer* NewDirectorPlayer();
