#pragma once

// Keeps to the x of a tagged target at a fixed height and a depth just in front of it, and
// blends a value toward the level's chosen level while the level's settings allow it.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LevelSettings;

struct TargetFollower : OrvexEngine::MonoBehaviour
{
    LevelSettings* levelSettings;
    OrvexEngine::GameObject* levelObject;
    OrvexEngine::GameObject* target;
    float depthOffset;
    float depth;
    float height;
    float chosenLevel;
    bool chosenFlag;
    float levelA;
    float levelB;
    float blendedCopy;
    float blended;
    float goal;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Update() { Follow(); }
    void Follow();
};
}
