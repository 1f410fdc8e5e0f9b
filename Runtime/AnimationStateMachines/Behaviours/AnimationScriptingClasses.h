#pragma once

#include "Runtime/Mono/ScriptingWrappers.h"

namespace kinetra
{
namespace animation
{
// The managed classes the animation code hands values to, looked up once by name (null when
// the class is absent), rebuilt and released with the managed class tables.
struct AnimationScriptingClasses
{
    ScriptingClassPtr animationEvent;
    ScriptingClassPtr animationState;
    ScriptingClassPtr animator;
    ScriptingClassPtr animatorClipInfo;
    ScriptingClassPtr animatorStateInfo;
    ScriptingClassPtr animatorTransitionInfo;
    ScriptingClassPtr animatorControllerPlayable;
    ScriptingClassPtr humanBone;
    ScriptingClassPtr skeletonBone;
};

const AnimationScriptingClasses& GetAnimationScriptingClasses();
void FillAnimationScriptingClasses();
void ClearAnimationScriptingClasses();
}  // namespace animation
}  // namespace kinetra
