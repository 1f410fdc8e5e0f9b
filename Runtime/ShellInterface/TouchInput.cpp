#include "Runtime/ShellInterface/TouchInput.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "Platform/Host/EmulatedDevice.h"
#include "Platform/Host/View.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ShellInterface/MouseEmulation.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"

namespace
{
constexpr int kPhaseBegan = 0, kPhaseMoved = 1, kPhaseStationary = 2, kPhaseEnded = 3, kPhaseCancelled = 4;
constexpr int kTypeIndirect = 1, kTypeStylus = 2;

struct TouchState
{
    TouchRecord live[kMaxTouchCount];
    int liveCount = 0;
    TouchRecord snapshot[kMaxTouchCount];
    int snapshotCount = 0;
    // Read by the accelerometer's thread when it queues a sample.
    std::atomic<uint32_t> frame{1};
    std::vector<const HostView*> ignoredViews;
    std::vector<const HostView*> gameViewViews;
    const HostView* gameView = nullptr;
};

TouchState& State()
{
    static TouchState state;
    return state;
}

bool IsFinished(int phase)
{
    return phase == kPhaseEnded || phase == kPhaseCancelled;
}

bool Contains(const std::vector<const HostView*>& views, const HostView* view)
{
    return std::find(views.begin(), views.end(), view) != views.end();
}

bool SystemAtLeast(const char* version)
{
    return HostCompareNumeric(HostGetSystemVersion(), version) >= 0;
}

void ToScreen(const HostView* view, double x, double y, float& outX, float& outY)
{
    ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    const double width = view != nullptr && view->Width() > 0 ? view->Width() : 1;
    const double height = view != nullptr && view->Height() > 0 ? view->Height() : 1;
    outX = float(screen.GetWidth() * x / width);
    outY = float(screen.GetHeight() * (1 - y / height));
}

int FindSlot(TouchState& state, const HostTouch* touch)
{
    for (int i = 0; i < state.liveCount; ++i)
    {
        const TouchRecord& slot = state.live[i];
        if (slot.touch.get() == touch && !IsFinished(slot.pendingPhase) &&
            (slot.frame < state.frame || !IsFinished(slot.phase)))
            return i;
    }
    return -1;
}

int TakeFreeSlot(TouchState& state, const HostTouchRef& touch)
{
    for (int i = 0; i < kMaxTouchCount; ++i)
    {
        if (state.live[i].touch != nullptr)
            continue;
        state.live[i].touch = touch;
        state.liveCount = std::max(state.liveCount, i + 1);
        return i;
    }
    return -1;
}

void ResetFrameData(TouchRecord& slot, int phase)
{
    slot.positionDelta[0] = slot.positionDelta[1] = 0;
    slot.timeDelta = 0;
    slot.tapCount = 0;
    slot.phase = phase;
    slot.pendingPhase = 0;
    slot.pressure = slot.maximumPressure = 1.0f;
    slot.altitudeAngle = slot.azimuthAngle = 0;
}

void MergePhase(TouchRecord& slot, int phase, uint32_t frame)
{
    if (phase == kPhaseBegan || slot.frame < frame)
    {
        ResetFrameData(slot, phase);
        return;
    }
    // A further event of the touch within the same frame.
    if (IsFinished(phase))
    {
        if (slot.phase == kPhaseBegan)
            slot.pendingPhase = phase;
        else
            slot.phase = phase;
    }
    else if (phase == kPhaseMoved && slot.phase == kPhaseStationary)
        slot.phase = phase;
}

void MergeTouch(TouchState& state, const HostTouchRef& touch)
{
    if (Contains(state.ignoredViews, touch->view))
        return;
    int index = FindSlot(state, touch.get());
    if (index < 0)
        index = TakeFreeSlot(state, touch);
    if (index < 0)
    {
        ErrorString("Out of free touches!");
        return;
    }
    TouchRecord& slot = state.live[index];
    if (touch->phase == kPhaseBegan)
        slot.lastTimestamp = float(touch->timestamp);
    MergePhase(slot, touch->phase, state.frame);

    const HostView* coordinateView = Contains(state.gameViewViews, touch->view) ? state.gameView : touch->view;
    if (SystemAtLeast("9.0"))
        slot.type = touch->type;
    double x, y, previousX, previousY;
    touch->LocationInView(coordinateView, x, y);
    touch->PreviousLocationInView(coordinateView, previousX, previousY);
    float screenX, screenY, previousScreenX, previousScreenY;
    ToScreen(coordinateView, x, y, screenX, screenY);
    ToScreen(coordinateView, previousX, previousY, previousScreenX, previousScreenY);
    slot.position[0] = screenX;
    slot.position[1] = screenY;
    slot.rawPosition[0] = float(x);
    slot.rawPosition[1] = float(y);
    slot.positionDelta[0] += screenX - previousScreenX;
    slot.positionDelta[1] += screenY - previousScreenY;
    if (SystemAtLeast("8.0"))
    {
        slot.radius = float(touch->majorRadius);
        slot.radiusVariance = float(touch->majorRadiusTolerance);
    }
    slot.tapCount = touch->tapCount;
    slot.timeDelta += std::max(0.0f, float(touch->timestamp) - slot.lastTimestamp);
    slot.lastTimestamp = float(touch->timestamp);
    slot.frame = state.frame;
    // This host has no force-touch screen: only a stylus reports its force.
    if (slot.type == kTypeStylus)
    {
        slot.pressure = float(touch->force);
        slot.maximumPressure = float(touch->maximumPossibleForce);
    }
    if (slot.timeDelta < 0)
        slot.timeDelta = 0;
    if (slot.lastTimestamp < 0)
        slot.lastTimestamp = 0;
}

void CancelStaleTouches(TouchState& state, const HostTouchSet& all)
{
    for (int i = 0; i < state.liveCount; ++i)
    {
        TouchRecord& slot = state.live[i];
        if (slot.touch == nullptr || IsFinished(slot.phase) || IsFinished(slot.pendingPhase))
            continue;
        const bool reported = std::any_of(all.begin(), all.end(), [&slot](const HostTouchRef& t) { return t == slot.touch; });
        if (reported)
            continue;
        slot.phase = kPhaseCancelled;
        ErrorString("Stale touch detected!");
    }
}
}  // namespace

void ProcessTouches(const HostTouchSet& changed, const HostTouchSet& all)
{
    TouchState& state = State();
    for (const HostTouchRef& touch : changed)
        if (touch != nullptr)
            MergeTouch(state, touch);
    CancelStaleTouches(state, all);
}

void TouchFrameUpdate()
{
    TouchState& state = State();
    const uint32_t frame = state.frame;
    for (int i = 0; i < state.liveCount; ++i)
    {
        TouchRecord& slot = state.live[i];
        if (slot.touch == nullptr || slot.frame == frame || IsFinished(slot.phase))
            continue;
        if (IsFinished(slot.pendingPhase))
        {
            slot.phase = slot.pendingPhase;
            slot.pendingPhase = 0;
        }
        else
            slot.phase = kPhaseStationary;
        slot.positionDelta[0] = slot.positionDelta[1] = 0;
        slot.frame = frame;
    }
    state.snapshotCount = 0;
    for (int i = 0; i < state.liveCount; ++i)
        if (state.live[i].touch != nullptr)
            state.snapshot[state.snapshotCount++] = state.live[i];
    for (int i = state.snapshotCount; i < kMaxTouchCount; ++i)
        state.snapshot[i].touch.reset();
    state.frame = frame + 1;
    int highest = -1;
    for (int i = 0; i < state.liveCount; ++i)
    {
        TouchRecord& slot = state.live[i];
        if (IsFinished(slot.phase))
            slot.touch.reset();
        if (slot.touch != nullptr)
            highest = i;
    }
    state.liveCount = highest + 1;
    EmulateMouseFromTouches(0);
}

void ResetTouches()
{
    TouchState& state = State();
    for (int i = 0; i < kMaxTouchCount; ++i)
    {
        TouchRecord& slot = state.live[i];
        slot = TouchRecord{};
        slot.fingerId = i;
        slot.phase = kPhaseCancelled;
        state.snapshot[i].touch.reset();
    }
    state.liveCount = 0;
    state.snapshotCount = 0;
}

void SetInputFrame(uint32_t frame)
{
    State().frame = frame;
}

uint32_t GetInputFrame()
{
    return State().frame;
}

int GetTouchCount()
{
    return State().snapshotCount;
}

bool GetTouchAt(int index, void* output)
{
    const TouchState& state = State();
    if (index < 0 || index >= state.snapshotCount || output == nullptr)
        return false;
    std::memcpy(output, static_cast<const TouchPublicData*>(&state.snapshot[index]), sizeof(TouchPublicData));
    return true;
}

int CountPointerTouches()
{
    const TouchState& state = State();
    int count = 0;
    for (int i = 0; i < state.snapshotCount; ++i)
    {
        const TouchRecord& entry = state.snapshot[i];
        if (entry.touch != nullptr && !IsFinished(entry.phase) && entry.type != kTypeIndirect)
            ++count;
    }
    return count;
}

bool IsMousePresent()
{
    return false;
}

void AppSetViewTouchProcessing(const HostView* view, int mode)
{
    AppResetViewTouchProcessing(view);
    TouchState& state = State();
    if (mode == 0)
        state.ignoredViews.push_back(view);
    else if (mode == 1)
        state.gameViewViews.push_back(view);
}

void AppResetViewTouchProcessing(const HostView* view)
{
    TouchState& state = State();
    std::erase(state.ignoredViews, view);
    std::erase(state.gameViewViews, view);
}

void SetTouchGameView(const HostView* view)
{
    State().gameView = view;
}

void AppTouchesBegan(const HostTouchSet& touches, const HostTouchSet& all)
{
    ProcessTouches(touches, all);
}

void AppTouchesMoved(const HostTouchSet& touches, const HostTouchSet& all)
{
    ProcessTouches(touches, all);
}

void AppTouchesEnded(const HostTouchSet& touches, const HostTouchSet& all)
{
    ProcessTouches(touches, all);
}

void AppTouchesCancelled(const HostTouchSet& touches, const HostTouchSet& all)
{
    ProcessTouches(touches, all);
}
