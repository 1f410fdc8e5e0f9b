#pragma once

// The targeting tests' scenes: targetables on plain objects or with a 2D or 3D collider, area
// trackers, lists of targets, and the listeners of TargetingTestScripts as delegates.

#include <initializer_list>
#include <string>
#include <vector>

#include "Game/Kit/Targeting/AreaTargetTracker.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Game/Kit/Tests/KitTestScripts.h"
#include "Game/Kit/Tests/KitTestWorld.h"
#include "Game/Kit/Tests/TargetingTestScripts.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"

enum class TestPhysics
{
    TwoD,
    ThreeD,
};

class TargetingTest : public KitWorldTest
{
protected:
    static constexpr int32_t kTargetLayer = 13;

    Quillomar::Targetable* MakeTargetable(const char* name, OrvexEngine::Vector3 position, int32_t layer = kTargetLayer);
    // With a collider of radius 0.5 the areas see.
    Quillomar::Targetable* MakeSolidTargetable(const char* name, OrvexEngine::Vector3 position, TestPhysics physics,
                                               int32_t layer = kTargetLayer);
    Quillomar::AreaTargetTracker* MakeAreaTracker(const char* name, OrvexEngine::Vector3 position = {0.0f, 0.0f, 0.0f});
    static Quillomar::TargetList* ListOf(Quillomar::TargetTracker* tracker, std::initializer_list<Quillomar::Targetable*> targetables);
    static std::vector<std::string> TakeEvents();
    // The destruction a call made outside a frame asked for, as the update pass it would have
    // run in ends with it.
    static void FinishDestruction();

    template <auto F, typename D>
    static D* Listener()
    {
        return D::template Create<F>();
    }
};
