/*
 * Keeps one pointer to the installed runtime services, null until it is set and not owned here,
 * and filters out objects that do not derive from the animation clip class.
 */
#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"

#include "Runtime/ObjectModel/Object.h"

namespace kinetra
{
namespace animation
{
namespace
{
AnimationRuntimeServices* gServices = nullptr;
}

AnimationRuntimeServices* GetAnimationRuntimeServices()
{
    return gServices;
}

void SetAnimationRuntimeServices(AnimationRuntimeServices* services)
{
    gServices = services;
}

Object* AsAnimationClip(Object* object)
{
    return object != nullptr && object->IsDerivedFrom(kAnimationClipClassID) ? object : nullptr;
}
}  // namespace animation
}  // namespace kinetra
