#pragma once

#include <string>
#include <vector>

#include "Classes/TouchScript.h"

class HostDisplayLink;
class HostWindow;

// A touch script played into the running player, one script frame per player frame: its fingers
// go through the window's touch path as a touch screen's would, its keys into the input manager,
// and its shots ask for the frame as a PNG in the shots folder. While it plays, game time is the
// script's own: the host clock stands still but for exactly 1/60 s before each frame, and every
// screen refresh runs a frame, so a script plays the same way on every machine and never waits.
class ScriptedPlay
{
public:
    // The script's frame 1 is player frame `firstFrame`: the player plays one script from its
    // start, a test may play one after another.
    ScriptedPlay(TouchScript script, std::string shotsFolder, long firstFrame = 1);
    ScriptedPlay(const ScriptedPlay&) = delete;
    ScriptedPlay& operator=(const ScriptedPlay&) = delete;

    // Puts the host clock under the script; before the engine starts.
    static void TakeOverHostClock();

    // Before player frame `frame` (from 1) runs: the clock moved on, every refresh a frame, the
    // frame's touches and keys delivered and its shot asked for.
    void BeforeFrame(long frame, HostWindow* window, HostDisplayLink* displayLink);
    // After the frame ran: its shot written (the frame's PNG under each name it was given).
    void AfterFrame(long frame);

private:
    void DeliverTouchesAndKeys(const std::vector<TouchScriptEvent>& events, long frame, HostWindow* window);
    void RequestShots(const std::vector<TouchScriptEvent>& events);

    TouchScript m_Script;
    TouchScriptCursor m_Cursor{m_Script};
    std::string m_ShotsFolder;
    long m_FirstFrame;
    // The names asked for in the frame that runs now; the first is the file the frame is read into.
    std::vector<std::string> m_PendingShots;
};
