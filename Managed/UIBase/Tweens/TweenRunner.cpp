/*
 * Logs the warning StartTween gives when its host equals null, kept outside the template so every
 * tween type shares one definition.
 */
#include "Managed/UIBase/Tweens/TweenRunner.h"

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine::UI
{
void WarnTweenRunnerWithoutHost()
{
    Debug::LogWarning(reinterpret_cast<System::Object*>(System::String::FromUtf8(
        "The tween runner has no coroutine host to run on: call Init with a behaviour before StartTween.")));
}
}
