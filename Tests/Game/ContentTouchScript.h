#pragma once

// The content's own touch scripts (Content/Play) played part by part in the game session, so a
// test can look at the game between the parts.

#include <fstream>
#include <iterator>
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
}
