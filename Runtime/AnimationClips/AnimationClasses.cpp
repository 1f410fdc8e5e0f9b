#include "Runtime/AnimationClips/AnimationClasses.h"

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Bindings/AnimationBindingCache.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Clips/ClipRuntimeServices.h"
#include "Runtime/AnimationClips/Clips/Motion.h"
#include "Runtime/AnimationClips/Director/DirectorPlayer.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"

void RegisterAnimationClasses()
{
    RegisterNativeClass<Motion>(nullptr, nullptr, nullptr);
    RegisterNativeClass<AnimationClip>(&AnimationClip::InitializeClass, nullptr, []() {});
    RegisterNativeClass<DirectorPlayer>(nullptr, nullptr, nullptr);
    RegisterNativeClass<Animator>(&Animator::InitializeClass, nullptr, &Animator::CleanupClass);
    RegisterAnimatorControllerClasses();
    InstallClipRuntimeServices();
    // The binding cache is made by its own start-up pair; naming it here keeps that pair in
    // every program that registers these classes.
    (void)GetAnimationBindingCache();
}
