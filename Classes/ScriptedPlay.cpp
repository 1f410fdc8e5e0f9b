/*
 * Plays a touch script against the player on a clock that moves only when told to, so each run
 * sees the same times. TakeOverHostClock comes first; then each frame is enclosed by BeforeFrame,
 * which advances the clock, delivers input and requests screenshots, and AfterFrame, which
 * completes the files. The list of pending shots carries the requests from one to the other.
 */
#include "Classes/ScriptedPlay.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/MachTime.h"
#include "Platform/Host/Window.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"
#include "Runtime/SceneGraph/Screen/Screenshot.h"
#include "Runtime/ShellInterface/AppInputKeys.h"

namespace
{
constexpr uint64_t kClockStartTicks = 1;
constexpr double kFramesPerSecond = 60.0;

// Ticks are nanoseconds; frame n starts n / 60 s after the clock's start, rounded, so that 60
// frames are exactly one second.
uint64_t TicksAtFrame(long frame)
{
    // Frame 1 gives 16666668, frame 3 gives 50000001 and frame 60 gives 1000000001, each including
    // the starting tick.
    return kClockStartTicks + uint64_t(double(frame) * 1e9 / kFramesPerSecond + 0.5);
}

double SecondsAtFrame(long frame)
{
    return double(frame) / kFramesPerSecond;
}
}  // namespace

ScriptedPlay::ScriptedPlay(TouchScript script, std::string shotsFolder, long firstFrame)
    : m_Script(std::move(script)), m_ShotsFolder(std::move(shotsFolder)), m_FirstFrame(firstFrame)
{
}

void ScriptedPlay::TakeOverHostClock()
{
    // A 1:1 timebase makes a tick one nanosecond. The monotonic clock is restarted last, so that
    // it begins from the manual time.
    HostClockSetTimebase(1, 1);
    HostClockSetManual(kClockStartTicks);
    RestartMonotonicClock();
}

void ScriptedPlay::BeforeFrame(long frame, HostWindow* window, HostDisplayLink* displayLink)
{
    // Advancing by the difference of two rounded positions keeps rounding errors from adding up:
    // the first three steps are 16666667, 16666666 and 16666667. Frames must therefore be passed
    // consecutively.
    HostClockAdvance(TicksAtFrame(frame) - TicksAtFrame(frame - 1));
    // The game's frame rate would leave refreshes without a frame, on which the run loop waits
    // for a clock that stands still.
    if (displayLink != nullptr)
        displayLink->SetFrameInterval(1);
    // Script frames count from 1: with m_FirstFrame at 10, frame 10 takes script frame 1.
    const std::vector<TouchScriptEvent> events = m_Cursor.TakeFrame(frame - m_FirstFrame + 1);
    DeliverTouchesAndKeys(events, frame, window);
    RequestShots(events);
}

void ScriptedPlay::DeliverTouchesAndKeys(const std::vector<TouchScriptEvent>& events, long frame, HostWindow* window)
{
    for (const TouchScriptEvent& event : events)
    {
        // Without a window finger events are dropped, while key events still reach the engine.
        if (event.kind == TouchScriptEvent::Kind::kFinger && window != nullptr)
            window->DeliverFinger(event.finger, event.phase, event.x, event.y, SecondsAtFrame(frame));
        else if (event.kind == TouchScriptEvent::Kind::kKey)
            AppSetKeyState(event.keyCode, event.keyDown);
    }
}

void ScriptedPlay::RequestShots(const std::vector<TouchScriptEvent>& events)
{
    for (const TouchScriptEvent& event : events)
        if (event.kind == TouchScriptEvent::Kind::kShot)
            m_PendingShots.push_back((std::filesystem::path(m_ShotsFolder) / (event.shotName + ".png")).string());
    if (m_PendingShots.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(m_ShotsFolder, error);
    // One request serves all shots of the frame, since they show the same picture; AfterFrame
    // copies the first file to the other names.
    RequestScreenshot(m_PendingShots.front().c_str(), 0);
}

void ScriptedPlay::AfterFrame(long frame)
{
    if (m_PendingShots.empty())
        return;
    const std::vector<std::string> shots = std::move(m_PendingShots);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly before the next
    // frame adds to it.
    m_PendingShots.clear();
    if (IsScreenshotPending())
    {
        // Nothing presented this frame: the request goes, not onto a later frame.
        RequestScreenshot(nullptr, 0);
        std::printf("Player: shot of frame %ld not written: the frame was not presented on a graphics device\n", frame);
        return;
    }
    // The first file must be complete on disk before it is copied.
    WaitForScreenshotSaving();
    std::error_code error;
    for (size_t i = 1; i < shots.size(); ++i)
        std::filesystem::copy_file(shots.front(), shots[i], std::filesystem::copy_options::overwrite_existing, error);
    for (const std::string& shot : shots)
    {
        if (std::filesystem::is_regular_file(shot, error))
            std::printf("Player: frame %ld written as a PNG to %s\n", frame, shot.c_str());
        else
            std::printf("Player: frame %ld could not be written as a PNG to %s\n", frame, shot.c_str());
    }
    std::fflush(stdout);
}
