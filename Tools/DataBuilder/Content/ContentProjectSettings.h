#pragma once

// The project settings of a content folder ("Project.settings"): "settings <Manager>" blocks for
// the global managers the player reads from "globalgamemanagers".
//
//   settings Build       scene <file> [as <name>] [<param>=<value> ...]   in build order
//   settings Tags        tag <name>                                        user tags, in order
//   settings Layers      layer <8..31> <name>
//   settings Physics2D   gravity <x> <y>; ignore <layer> <layer>
//   settings Physics     gravity <x> <y> <z>; ignore <layer> <layer>
//   settings Time        fixedStep <s>; maximumStep <s>
//   settings Input       axis <name> positive=<key> [negative=] [altPositive=] [altNegative=]
//                        [gravity=] [dead=] [sensitivity=] [snap=yes|no] [invert=yes|no]
//   settings Player      orientation portrait|portraitUpsideDown|landscapeRight|landscapeLeft;
//                        productName <text>; companyName <text>
//
// Layers are named by number or name wherever a layer is asked for. Every fault names its line.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Tools/DataBuilder/Content/ContentDescription.h"

inline constexpr const char kContentProjectSettings[] = "Project.settings";

struct ContentBuildEntry
{
    std::string file;
    // The scene's name, listed as "Assets/Scenes/<name>.scene".
    std::string name;
    std::map<std::string, std::string> parameters;
    int line = 0;
};

struct ContentPhysicsSettings
{
    bool stored = false;
    Vector3f gravity;
    // Layer pairs that do not collide; every other pair does.
    std::vector<std::pair<int, int>> ignoredPairs;
};

struct ContentInputAxis
{
    std::string name;
    int32_t positive = 0;
    int32_t negative = 0;
    int32_t altPositive = 0;
    int32_t altNegative = 0;
    float gravity = 3.0f;
    float dead = 0.001f;
    float sensitivity = 3.0f;
    bool snap = false;
    bool invert = false;
};

struct ContentProjectSettings
{
    std::vector<ContentBuildEntry> build;
    std::vector<std::string> tags;
    // The user layers' names, by number (8 to 31); the built-in ones are the engine's.
    std::array<std::string, 32> layers;
    ContentPhysicsSettings physics2D;
    ContentPhysicsSettings physics;
    bool timeStored = false;
    float fixedStep = 0.02f;
    float maximumStep = 1.0f / 3.0f;
    bool inputStored = false;
    std::vector<ContentInputAxis> axes;
    bool playerStored = false;
    int32_t orientation = 0;
    std::string productName;
    std::string companyName;
};

// False with "<file>:<line>: <cause>" in error.
bool ReadContentProjectSettings(const ContentDescription& description, ContentProjectSettings& settings, std::string& error);

// The layer a number or a name stands for (built-in names included), or -1.
int FindContentLayer(const ContentProjectSettings& settings, const std::string& text);
// The tag a built-in or user tag name stands for, or -1.
int FindContentTag(const ContentProjectSettings& settings, const std::string& name);
