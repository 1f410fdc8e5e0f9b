/*
 * Times one wait: Begin stores the wait node and starts the count, and Update advances it once per
 * frame until the duration is reached, then finishes the node.
 */
#include "Game/FrontEnd/StepTimer.h"

#include "Game/FrontEnd/Conversations/WaitNode.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"

XELCOR_DEFINE_CLASS(Game::StepTimer, GameScripts::kGameAssemblyName, "", "StepTimer", OrvexEngine::MonoBehaviour)
{
    using Game::StepTimer;
    c.Flags(kTypeAttributePublic);
    c.Field<&StepTimer::mode>("mode", kFieldPrivate);
    c.Field<&StepTimer::step>("step", kFieldPrivate);
    c.Field<&StepTimer::running>("running", kFieldPrivate);
    c.Field<&StepTimer::duration>("duration", kFieldPrivate);
    c.Field<&StepTimer::elapsed>("elapsed", kFieldPrivate);
    c.Method<&StepTimer::Begin>("Begin");
    c.Method<&StepTimer::Update>("Update");
}

namespace Game
{
namespace
{
constexpr int32_t kCountSeconds = 0;
constexpr int32_t kCountFrames = 1;
}

// Calling it again during a count replaces the pending step without finishing it and starts from
// zero.
void StepTimer::Begin(WaitNode* waitStep, int32_t countMode, float waitDuration)
{
    step = waitStep;
    mode = countMode;
    duration = waitDuration;
    elapsed = 0.0f;
    running = true;
}

void StepTimer::Update()
{
    if (!running)
        return;
    if (mode == kCountSeconds)
        elapsed += OrvexEngine::Time::get_deltaTime();
    else if (mode == kCountFrames)
        elapsed += 1.0f;
    else
        return;
    // Reaching the duration is enough: 3 frames end on the third Update, 2.5 also on the third,
    // and 0 on the first.
    if (elapsed < duration)
        return;
    // The timer is stopped and its step released before Finish runs, so nothing done there meets a
    // wait still in progress.
    running = false;
    WaitNode* finished = step;
    step = nullptr;
    // The destruction happens at the end of the frame; asked for first, it also follows a
    // wait whose next node fails.
    OrvexEngine::Object::Destroy(get_gameObject());
    xelcor::NullCheck(finished)->Finish();
}
}
