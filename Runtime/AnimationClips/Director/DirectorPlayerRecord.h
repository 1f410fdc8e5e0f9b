#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Playables/Playable.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class DirectorPlayer;

// When a record's time advances: 0 and 1 by the frame's scaled delta, 2 by the unscaled delta,
// 3 never (the player sets its time itself and the record is not scheduled).
enum DirectorTimeUpdateMode : int32_t
{
    kDirectorTimeScaled = 0,
    kDirectorTimeGame = 1,
    kDirectorTimeUnscaled = 2,
    kDirectorTimeManual = 3,
};

// One playing player: the graph it binds, the binding's time and the stage it is prepared at.
// The arrays hold one binding each in this engine.
struct DirectorPlayerRecord
{
    int32_t timeUpdateMode = kDirectorTimeScaled;
    dynamic_array<DirectorPlayer*> players{kMemDirector};
    dynamic_array<kinetra::animation::Playable*> roots{kMemDirector};
    dynamic_array<uint64_t> fingerprints{kMemDirector};
    dynamic_array<int32_t> ports{kMemDirector};
    kinetra::animation::FrameData frameData;
    uint32_t playerDataHandle = 0;
    // 0: prepared in the fixed steps; 1 to 6: once per frame at that stage.
    int32_t prepareStage = 2;
    bool registered = false;
    bool released = false;
};

// One binding as a stage sees it. A batch skips entries whose record is released: their player
// was destroyed during the stage and is gone.
struct StageEntry
{
    DirectorPlayerRecord* record = nullptr;
    DirectorPlayer* player = nullptr;
    int32_t port = 0;
    kinetra::animation::Playable* root = nullptr;
    uint64_t lastFingerprint = 0;
};

using StageBatchFunction = void (*)(dynamic_array<StageEntry>& entries);

// What a player asks to be called with at a stage, together with every other player that
// asked for the same function there.
struct StageCallback
{
    StageBatchFunction function = nullptr;
    int32_t stage = 0;
};

struct StageBatch
{
    StageBatchFunction function = nullptr;
    dynamic_array<StageEntry> entries{kMemDirector};
};
