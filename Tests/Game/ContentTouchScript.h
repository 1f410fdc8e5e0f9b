#pragma once

// The content's own touch scripts (Content/Play) played part by part in the game session, so a
// test can look at the game between the parts.

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Tests/Game/GameSession.h"

namespace ContentTouchScript
{
inline std::string Read(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_CONTENT_FOLDER) + "/Play/" + name);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The script's lines for frames first to last, renumbered so that `first` is frame 1.
inline std::string Part(const std::string& script, long first, long last)
{
    std::istringstream lines(script);
    std::string line, part;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        long frame = 0;
        if (line.empty() || line[0] == '#' || !(words >> frame) || frame < first || frame > last)
            continue;
        part += std::to_string(frame - first + 1) + line.substr(line.find(' ')) + "\n";
    }
    return part;
}

// Plays the script's frames first to last.
inline void PlayPart(GameSession& session, const std::string& script, long first, long last)
{
    std::string error;
    ASSERT_TRUE(session.Play(Part(script, first, last), last - first + 1, &error)) << error;
}

// Plays the script one frame at a time from frame `next` until `reached` holds after a frame, at
// most through frame `last`; false when it never held. `next` is left at the frame after.
inline bool PlayUntil(GameSession& session, const std::string& script, long& next, long last, const std::function<bool()>& reached)
{
    while (next <= last)
    {
        PlayPart(session, script, next, next);
        ++next;
        if (::testing::Test::HasFatalFailure())
            return false;
        if (reached())
            return true;
    }
    return false;
}

// A content touch script played a stretch at a time, each stretch from the frame after the last,
// so that a test can look at the game between stretches.
class ScriptStretches
{
public:
    ScriptStretches(GameSession& session, const std::string& name) : m_Session(session), m_Script(Read(name)) {}

    bool Empty() const { return Part(m_Script, 1, std::numeric_limits<long>::max()).empty(); }
    // The script's frames run so far.
    long Ran() const { return m_Ran; }

    // Runs the frames up to `last`, counted from the script's frame 1.
    testing::AssertionResult RunThrough(long last)
    {
        std::string error;
        if (!m_Session.Play(Part(m_Script, m_Ran + 1, last), last - m_Ran, &error))
            return testing::AssertionFailure() << "frames " << m_Ran + 1 << " to " << last << ": " << error;
        m_Ran = last;
        return testing::AssertionSuccess();
    }

    // Goes on with the script's frame `frame` as the next frame, whenever the game got there: a
    // scene that loads in fewer frames than the script allows runs the frames up to it (which
    // hold no touches), one that loads in more has the script's clock set back to it.
    testing::AssertionResult ContinueFrom(long frame)
    {
        if (m_Ran < frame - 1)
            return RunThrough(frame - 1);
        m_Ran = frame - 1;
        return testing::AssertionSuccess();
    }

    // Runs a frame at a time, at most up to `last`, until `done` holds; false when it never did.
    template <class Done>
    bool RunUntil(long last, Done done)
    {
        while (m_Ran < last && !done())
            if (!RunThrough(m_Ran + 1))
                return false;
        return done();
    }

private:
    GameSession& m_Session;
    std::string m_Script;
    long m_Ran = 0;
};
}
