#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Orvex/VideoPlayer.h"
#include "Platform/Host/RunLoop.h"

// Records what a video player tells its delegate, with the player's current item at the
// moment it was told it is ready.
struct RecordingVideoDelegate : VideoPlayerDelegate
{
    void OnPlayerReady() override
    {
        ++ready;
        itemsWhenReady.push_back(player != nullptr && player->Player() ? player->Player()->CurrentItem() : nullptr);
    }
    void OnPlayerDidFinishPlayingVideo() override { ++finished; }
    void OnPlayerError(const HostError* error) override { errors.push_back(error != nullptr ? error->localizedDescription : "(nil)"); }

    VideoPlayer* player = nullptr;
    int ready = 0;
    int finished = 0;
    std::vector<HostPlayerItem*> itemsWhenReady;
    std::vector<std::string> errors;
};

// Passes of the main run loop until no task is left (the loads hop across several).
inline void RunMainLoopUntilIdle()
{
    for (int pass = 0; pass < 20 && HostRunLoop::Main().RunQueuedTasks(); ++pass)
    {
    }
}

// A stand-in movie file in the test's temporary folder, as a file URL.
inline std::string WriteMovieFile(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return "file://" + path;
}
