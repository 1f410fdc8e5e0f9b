/*
 * Turns the text of a touch script into a list of events and hands them out frame by frame.
 * ReadFile loads the text and passes it to Parse, which cuts each line into words; ParseLine
 * checks the frame and picks a parser by the command word. The helpers report failure through a
 * cause string, to which Parse adds the line number and ReadFile the path. Because frames never go
 * back in a parsed script, TouchScriptCursor can walk the list with one index and no search.
 */
#include "Classes/TouchScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Runtime/SceneGraph/InputKeyNames.h"

namespace
{
// A whole decimal number in [lowest, highest]; nothing else on the word.
bool ParseWhole(const std::string& word, long lowest, long highest, long& value)
{
    // Nine digits at most keep the value within even a 32-bit long, so strtol cannot overflow.
    // Signs and spaces fail the digit test below.
    if (word.empty() || word.size() > 9)
        return false;
    for (char c : word)
        if (c < '0' || c > '9')
            return false;
    value = std::strtol(word.c_str(), nullptr, 10);
    return value >= lowest && value <= highest;
}

// A fraction of the view: a finite number from 0 to 1.
bool ParseFraction(const std::string& word, double& value)
{
    // Shares the word with strtod, which stops at the first character it cannot use: "0.5x" leaves
    // end short of the word's end and is refused. errno is cleared first because strtod sets it on
    // a range error but does not reset it on success. The finite test turns away "nan" and "inf",
    // which strtod accepts.
    if (word.empty() || word.size() > 32)
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(value) && value >= 0.0 && value <= 1.0;
}

// A shot's name becomes a file name in the shots folder: no folders, no hidden files.
bool IsShotName(const std::string& word)
{
    // A leading dot is refused, which also rules out "." and ".."; with no slash among the allowed
    // characters, the name cannot lead to another folder.
    if (word.empty() || word.size() > 64 || word[0] == '.')
        return false;
    for (char c : word)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

// Expects the caller to have checked that words[1] is down, move or up: whatever is neither down
// nor move gets phase 3. For example, "12 move 0 0.25 0.5" gives phase 1, finger 0, x 0.25 and y
// 0.5. A failure may leave the event half filled, and Parse then drops it.
bool ParseFinger(const std::vector<std::string>& words, TouchScriptEvent& event, std::string& cause)
{
    event.kind = TouchScriptEvent::Kind::kFinger;
    event.phase = words[1] == "down" ? 0 : words[1] == "move" ? 1 : 3;
    if (words.size() != 5)
    {
        cause = "a finger event is '<frame> " + words[1] + " <finger> <x> <y>'";
        return false;
    }
    long finger = 0;
    if (!ParseWhole(words[2], 0, TouchScript::kHighestFinger, finger))
    {
        cause = "the finger '" + words[2] + "' is not one of 0 to 9";
        return false;
    }
    event.finger = int(finger);
    if (!ParseFraction(words[3], event.x) || !ParseFraction(words[4], event.y))
    {
        cause = "x and y are fractions of the view from 0 to 1";
        return false;
    }
    return true;
}

bool ParseKey(const std::vector<std::string>& words, TouchScriptEvent& event, std::string& cause)
{
    event.kind = TouchScriptEvent::Kind::kKey;
    long code = 0;
    // The count is tested first, so words[2] is read only when there are four words.
    if (words.size() != 4 || (words[2] != "down" && words[2] != "up"))
    {
        cause = "a key event is '<frame> key down|up <code>'";
        return false;
    }
    if (!ParseWhole(words[3], 1, kKeyCodeCount - 1, code))
    {
        cause = "the key code '" + words[3] + "' is not one of 1 to " + std::to_string(kKeyCodeCount - 1);
        return false;
    }
    event.keyDown = words[2] == "down";
    event.keyCode = int(code);
    return true;
}

// The name is stored as written, without the .png ending.
bool ParseShot(const std::vector<std::string>& words, TouchScriptEvent& event, std::string& cause)
{
    event.kind = TouchScriptEvent::Kind::kShot;
    if (words.size() != 3 || !IsShotName(words[2]))
    {
        cause = "a shot is '<frame> shot <name>', the name of letters, digits, '-', '_' and '.'";
        return false;
    }
    event.shotName = words[2];
    return true;
}

// One event line; `previousFrame` is the frame of the line before.
bool ParseLine(const std::vector<std::string>& words, long previousFrame, TouchScriptEvent& event, std::string& cause)
{
    if (words.size() < 2)
    {
        cause = "an event is '<frame> <command> ...'";
        return false;
    }
    if (!ParseWhole(words[0], 1, TouchScript::kLastFrame, event.frame))
    {
        cause = "the frame '" + words[0] + "' is not a number from 1 to " + std::to_string(TouchScript::kLastFrame);
        return false;
    }
    // An equal frame passes, so several events can share one. Parse starts with a previous frame
    // of 0, below the lowest valid frame, so the first event may have any frame in range.
    if (event.frame < previousFrame)
    {
        cause = "frame " + words[0] + " comes after frame " + std::to_string(previousFrame);
        return false;
    }
    const std::string& command = words[1];
    if (command == "down" || command == "move" || command == "up")
        return ParseFinger(words, event, cause);
    if (command == "key")
        return ParseKey(words, event, cause);
    if (command == "shot")
        return ParseShot(words, event, cause);
    cause = "unknown command '" + command + "' (down, move, up, key or shot)";
    return false;
}

// Splits at white space of any length, so tabs, indentation and the carriage return of a Windows
// line ending vanish; a line of only spaces gives no words.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream stream(line);
    return {std::istream_iterator<std::string>(stream), std::istream_iterator<std::string>()};
}
}  // namespace

// Replaces whatever the script held before. The error is written only on failure.
bool TouchScript::Parse(const std::string& text, std::string& error)
{
    m_Events.clear();
    std::istringstream lines(text);
    std::string line;
    long previousFrame = 0;
    for (long number = 1; std::getline(lines, line); ++number)
    {
        // Without a '#', find gives npos and substr keeps the whole line. Blank and comment lines
        // are skipped but still counted, so the number in an error matches the one an editor
        // shows.
        const std::vector<std::string> words = Words(line.substr(0, line.find('#')));
        if (words.empty())
            continue;
        TouchScriptEvent event;
        std::string cause;
        if (!ParseLine(words, previousFrame, event, cause))
        {
            error = "line " + std::to_string(number) + ": " + cause;
            m_Events.clear();
            return false;
        }
        // The frame is copied before the event is moved into the list.
        previousFrame = event.frame;
        m_Events.push_back(std::move(event));
    }
    return true;
}

// A file that cannot be opened returns before Parse runs, so events from an earlier parse stay in
// place; a file that fails to parse leaves the script empty.
bool TouchScript::ReadFile(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot read the touch script '" + path + "'";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (Parse(text, error))
        return true;
    error = path + ": " + error;
    return false;
}

// Steps over events of frames that were not asked for, then takes those of this frame. With events
// at frames 2, 5 and 5, asking for 3 drops the first and returns nothing, and asking for 5 returns
// the other two. The index never moves back, so an earlier frame gives an empty list. The cursor
// refers to the script's own list, so the script must outlive it and must not be parsed again
// during the walk.
std::vector<TouchScriptEvent> TouchScriptCursor::TakeFrame(long frame)
{
    while (m_Next < m_Events.size() && m_Events[m_Next].frame < frame)
        ++m_Next;
    std::vector<TouchScriptEvent> events;
    while (m_Next < m_Events.size() && m_Events[m_Next].frame == frame)
        events.push_back(m_Events[m_Next++]);
    return events;
}
