#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Tests/Support/ScopedJobWorkers.h"
#include "Tests/Support/TestPlatform.h"

class Animator;
class AnimationClip;
class AnimatorController;
class GameObject;
class TimeManager;
class Transform;

// A headless player loop for animators: a time manager on a hand-advanced clock, the director's
// hooks in the order the player runs them (frame time, fixed steps with their two stages, then
// the frame's stages), and real job workers.
class AnimatorFrameLoop
{
public:
    explicit AnimatorFrameLoop(int workers);
    ~AnimatorFrameLoop();
    AnimatorFrameLoop(const AnimatorFrameLoop&) = delete;
    AnimatorFrameLoop& operator=(const AnimatorFrameLoop&) = delete;

    void Frame(double seconds);
    TimeManager& Time() { return *m_Time; }

private:
    ScopedJobWorkers m_Workers;
    ScopedManualClock m_Clock{1000};
    ScopedTimebase m_Timebase{1, 1};
    TimeManager* m_Time = nullptr;
    PlayerLoopHooks m_SavedHooks;
};

// A root game object with an Animator and a child named "Child", and a controller of one layer
// and one state that plays a looping 1-s clip moving the child's local x from 0 to 1.
struct OneStateAnimatorScene
{
    // With parameters: a trigger "Jump", a float "Speed" and a float "Curve" that the clip drives.
    explicit OneStateAnimatorScene(int32_t updateMode = 0, int32_t cullingMode = 0, bool withParameters = false);
    ~OneStateAnimatorScene();
    OneStateAnimatorScene(const OneStateAnimatorScene&) = delete;
    OneStateAnimatorScene& operator=(const OneStateAnimatorScene&) = delete;

    // Loads the animator as a scene load would: after the test has set it up.
    void Load();
    float ChildX() const;

    GameObject* root = nullptr;
    Transform* child = nullptr;
    Animator* animator = nullptr;
    AnimatorController* controller = nullptr;
    AnimationClip* clip = nullptr;
};

GameObject* NewGameObject(const char* name, Transform* parent);
