#pragma once

#include <string>
#include <vector>

// A touch script: what a person would do to the game, frame by frame, so that a run plays the
// same way on every machine. One event a line, frames counting from 1 and never going back:
//
//   <frame> down|move|up <finger> <x> <y>   a finger (0 to 9) at x, y: fractions of the view
//                                            from its top left
//   <frame> key down|up <code>               a key of the input manager's codes
//   <frame> shot <name>                      frame <frame> written as <name>.png
//
// From a "#" to the end of its line is a comment; blank lines are left out. Events of one frame keep their order.
struct TouchScriptEvent
{
    enum class Kind
    {
        kFinger,
        kKey,
        kShot,
    };

    long frame = 0;
    Kind kind = Kind::kFinger;
    int phase = 0;  // a finger's: 0 began, 1 moved, 3 ended (the host touch's phases)
    int finger = 0;
    double x = 0, y = 0;
    int keyCode = 0;
    bool keyDown = false;
    std::string shotName;
};

class TouchScript
{
public:
    static constexpr int kHighestFinger = 9;
    static constexpr long kLastFrame = 1000000;

    // False with "line <n>: <cause>" at the first line that is not an event; the script is then
    // left empty.
    bool Parse(const std::string& text, std::string& error);
    // The file's text parsed; a file that cannot be read is named in the error.
    bool ReadFile(const std::string& path, std::string& error);

    const std::vector<TouchScriptEvent>& Events() const { return m_Events; }
    // The frame of the last event (0 for an empty script).
    long LastFrame() const { return m_Events.empty() ? 0 : m_Events.back().frame; }

private:
    std::vector<TouchScriptEvent> m_Events;
};

// Walks a script's events frame by frame, in order.
class TouchScriptCursor
{
public:
    explicit TouchScriptCursor(const TouchScript& script) : m_Events(script.Events()) {}

    // The events of `frame`, once each; frames must be asked in increasing order.
    std::vector<TouchScriptEvent> TakeFrame(long frame);

private:
    const std::vector<TouchScriptEvent>& m_Events;
    size_t m_Next = 0;
};
