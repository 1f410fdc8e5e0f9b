#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

class Object;
class TwoWayLinkList;

namespace kinetra
{
namespace animation
{
struct ControllerConstant;
struct ClipMuscleConstant;

// What the state-machine runtime asks of the clip and playable layer above it. The animation
// module fills it at start-up; tests install recording doubles. Without it controllers build
// no bindings and clips have no users.
class AnimationRuntimeServices
{
public:
    // Animation-set bindings of a controller, built inside the allocator; clips[i] is null where
    // the reference did not resolve.
    virtual void* CreateAnimationSetBindings(const ControllerConstant& constant, Object* const* clips, uint32_t clipCount,
                                             memory::Allocator& allocator) = 0;
    // The user list of an animation clip object (class 74), or null.
    virtual TwoWayLinkList* GetClipUserList(Object& clip) = 0;
    // The clip's built muscle constant, or null.
    virtual const ClipMuscleConstant* GetClipMuscleConstant(Object& clip) = 0;
    // Stop time minus start time of the clip's muscle constant; 0 without one.
    virtual float GetClipLength(Object& clip) = 0;

protected:
    ~AnimationRuntimeServices() = default;
};

AnimationRuntimeServices* GetAnimationRuntimeServices();
void SetAnimationRuntimeServices(AnimationRuntimeServices* services);

inline constexpr int kAnimationClipClassID = 74;
// The object when it is a live animation clip, else null.
Object* AsAnimationClip(Object* object);
}  // namespace animation
}  // namespace kinetra
