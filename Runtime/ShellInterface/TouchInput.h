#pragma once

#include <cstdint>

#include "Platform/Host/Touch.h"

class HostView;

// The engine's touches: a fixed table of 128 slots that the platform's touch events merge into
// between frames, and a per-frame snapshot that the managed input API reads. Main thread only.

constexpr int kMaxTouchCount = 128;

// The public touch data of a slot, in the managed touch record's order (68 bytes).
struct TouchPublicData
{
    int32_t fingerId;
    float position[2];       // screen pixels, origin at the bottom left
    float rawPosition[2];    // points in the coordinate view, origin at the top left
    float positionDelta[2];  // pixels moved during the current frame
    float timeDelta;         // seconds between this frame's first and last event of the touch
    int32_t tapCount;
    int32_t phase;  // 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled
    int32_t type;   // 0 direct, 1 indirect, 2 stylus
    float pressure;
    float maximumPressure;
    float radius;
    float radiusVariance;
    float altitudeAngle;
    float azimuthAngle;
};
static_assert(sizeof(TouchPublicData) == 68, "the managed touch record is 68 bytes");

// One slot: the public data followed by what the merge keeps.
struct TouchRecord : TouchPublicData
{
    HostTouchRef touch;  // the touch this slot follows; empty when free
    uint32_t frame;      // input frame of the slot's latest update
    float lastTimestamp;
    int32_t pendingPhase;  // 3 or 4 when an end arrived in the frame the touch began
};

// Merges the changed touches of one event (all: every touch of the event) into the table.
void ProcessTouches(const HostTouchSet& changed, const HostTouchSet& all);
// Ends an input frame: stationary and pending phases, the snapshot, the counter, freed slots.
void TouchFrameUpdate();
void ResetTouches();
// The input frame counter; AppInitGraphics sets it to 1.
void SetInputFrame(uint32_t frame);
uint32_t GetInputFrame();

int GetTouchCount();
// Copies the public bytes of snapshot entry index; false when index is not below the count.
bool GetTouchAt(int index, void* output);
// Snapshot entries with a touch, a phase other than ended and cancelled and a type other than indirect.
int CountPointerTouches();
bool IsMousePresent();

// Touch handling per view: mode 0 drops its touches, mode 1 locates them in the game view,
// any other mode (and no mode) in the touched view itself.
void AppSetViewTouchProcessing(const HostView* view, int mode);
void AppResetViewTouchProcessing(const HostView* view);
// The game view the mode-1 views' touches are located in.
void SetTouchGameView(const HostView* view);

void AppTouchesBegan(const HostTouchSet& touches, const HostTouchSet& all);
void AppTouchesMoved(const HostTouchSet& touches, const HostTouchSet& all);
void AppTouchesEnded(const HostTouchSet& touches, const HostTouchSet& all);
void AppTouchesCancelled(const HostTouchSet& touches, const HostTouchSet& all);
