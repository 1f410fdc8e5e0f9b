#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// What the player end-to-end tests read back from a run: its frames and its log.

// A frame the player wrote or the X server showed: RGBA, top row first.
struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    glm::vec3 At(int x, int y) const
    {
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]);
    }
};

bool ReadPng(const std::string& path, Frame& frame);
// A window dump in the X server's ZPixmap form at 24 or 32 bits per pixel with 8-bit masks.
bool ReadXwd(const std::string& path, Frame& frame);
// Each 2 x 2 block averaged: the window shows the frame at half its pixel size.
Frame HalveFrame(const Frame& frame);

// The command through the shell; its exit status.
int RunCommand(const std::string& command);
std::string ReadText(const std::string& path);
// Lines of a player's log that report a fault; the extension list of the context and the
// scripting runtime's notes about engine classes that do not exist yet are not about the scene.
std::vector<std::string> FaultLines(const std::string& log);
