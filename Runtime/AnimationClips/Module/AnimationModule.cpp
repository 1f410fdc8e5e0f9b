/*
 * Connects the animation module to the engine's lifecycle lists: initialise installs the skinning
 * hook and publishes one KinetraAnimation as the animation interface, and clean-up withdraws both
 * and deletes the object.
 */
#include "Runtime/AnimationClips/Module/AnimationModule.h"

#include "Runtime/AnimationClips/Module/KinetraAnimation.h"
#include "Runtime/AnimationStateMachines/Skinning/AnimatorSkinMatrices.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"

namespace
{
// Owned here: created on initialise, deleted on clean-up, null in between.
KinetraAnimation* gKinetraAnimation = nullptr;

void AnimationModuleDoNothing() {}

void CreateAnimationModule()
{
    SetSkinnedMeshAnimatorJobHook(&kinetra::animation::ComputeSkinMatricesFromAnimator);
    // A repeated initialise keeps the existing object and merely publishes it again.
    if (gKinetraAnimation == nullptr)
        gKinetraAnimation = NewLabeled<KinetraAnimation>(kMemAnimation);
    SetAnimationInterface(gKinetraAnimation);
}

void DestroyAnimationModule()
{
    // The hook goes first, so CalculateSkinMatrices returns false from here on.
    SetSkinnedMeshAnimatorJobHook(nullptr);
    DeleteLabeled(gKinetraAnimation, kMemAnimation);
    gKinetraAnimation = nullptr;
    SetAnimationInterface(nullptr);
}
}  // namespace

void RegisterAnimationModule()
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    lists.secondary.Register(&AnimationModuleDoNothing);
    lists.initialize.Register(&CreateAnimationModule);
    lists.cleanup.Register(&DestroyAnimationModule);
}
