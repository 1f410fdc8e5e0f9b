#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Memory/KinetraAllocator.h"
#include "Runtime/CoreServices/Modules/IAnimation.h"

class Object;
class AnimationClip;

namespace kinetra
{
namespace animation
{
struct AnimationSet;
struct ControllerConstant;
struct ValueArrayConstant;
}  // namespace animation
}  // namespace kinetra

// The transform value a set drives: the path hash and 1 position, 2 rotation, 3 scale or
// 4 Euler rotation.
struct TransformBindingPair
{
    uint32_t path;
    uint32_t attribute;
};

// Every value the clips of one controller (or one clip list) animate, merged into one ordered
// set, with the per-clip curve maps the runtime samples through. Shared by every Animator of
// the controller; everything lives in the allocator it was built with.
struct AnimationSetBindings
{
    uint32_t genericBindingsSize = 0;
    GenericBinding* genericBindings = nullptr;  // float values, in value order
    uint32_t genericPPtrBindingsSize = 0;
    GenericBinding* genericPPtrBindings = nullptr;  // object-reference values, in value order
    // Varying transform values come first among transformBindings.
    uint32_t transformBindingsNonConstantSize = 0;
    uint32_t transformBindingsSize = 0;
    TransformBindingPair* transformBindings = nullptr;
    // The values of every constant transform binding in order: 3 floats, 4 for a quaternion.
    uint32_t constantCurveValueCount = 0;
    float* constantCurveValues = nullptr;
    kinetra::animation::AnimationSet* animationSet = nullptr;
};

// clips[i] may be null; such a slot, or one whose clip has no baked clip, gets no maps.
// parameters is the controller's parameter value array, or null.
AnimationSetBindings* BuildAnimationSetBindings(AnimationClip* const* clips, uint32_t clipCount, uint32_t layerCount,
                                                const kinetra::animation::ValueArrayConstant* parameters,
                                                kinetra::memory::Allocator& allocator);
// One layer, no parameters.
AnimationSetBindings* BuildClipsAnimationSetBindings(AnimationClip* const* clips, uint32_t clipCount,
                                                     kinetra::memory::Allocator& allocator);
// Objects that are not live animation clips count as missing; null for a null constant. Adds
// one value mask per controller layer from the layer's skeleton mask.
AnimationSetBindings* BuildControllerAnimationSetBindings(const kinetra::animation::ControllerConstant* constant,
                                                          Object* const* clips, uint32_t clipCount,
                                                          kinetra::memory::Allocator& allocator);
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, kinetra::memory::Allocator& allocator);
