#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Math/float4.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"
#include "Runtime/CoreServices/Modules/IAnimation.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Transform;
struct AnimationSetBindings;
struct AvatarTransformBindings;

namespace kinetra
{
namespace animation
{
struct AvatarConstant;
struct ValueArray;
struct ValueArrayConstant;
}  // namespace animation
}  // namespace kinetra

// One transform at or below an Animator's transform, in depth-first pre-order.
struct TransformHierarchyEntry
{
    uint32_t pathHash = 0;  // 0 for the Animator's own transform
    Transform* transform = nullptr;
    int32_t skeletonIndex = -1;
};

// Appends the transform and everything below it; the register is the transform's running path.
void CollectTransformHierarchy(Transform& transform, uint32_t pathRegister,
                               dynamic_array<TransformHierarchyEntry>& entries);

// Where one skeleton node's values lie in the value array; -1 for a value not animated.
struct AnimatorNodeValueIndices
{
    int32_t position = -1;
    int32_t rotation = -1;  // Euler rotations included
    int32_t scale = -1;
};

// The animated values of one Animator tied to its own objects: transform values to transforms,
// float and object-reference values to bound properties. A record whose target is destroyed is
// zeroed and skipped from then on. Built and destroyed on the main thread.
struct AnimatorGenericBindings
{
    // kind: 1 position, 2 rotation, 3 scale, 4 Euler rotation; targetObject: the Transform.
    uint32_t transformBindingCount = 0;  // written each frame: constant ones past the last change are not
    uint32_t transformBindingTotal = 0;
    BoundProperty* transformBindings = nullptr;
    uint32_t floatBindingCount = 0;
    BoundProperty* floatBindings = nullptr;
    uint32_t referenceBindingCount = 0;
    BoundProperty* referenceBindings = nullptr;
    uint32_t channelMask = 0;  // bits 0 and 1: a transform is bound; bit 3: a bound scale
    bool useSetters = false;  // a RectTransform is among the targets
    bool constantOptimization = false;  // constant transform values need no write
    int32_t rootPositionIndex = -1;
    int32_t rootRotationIndex = -1;
    int32_t rootScaleIndex = -1;
    kinetra::animation::ValueArray* values = nullptr;
    kinetra::animation::ValueArray* defaults = nullptr;
    // The optimised case: per skeleton node the written transform values, and per exposed
    // transform whether a scale animates its node or an ancestor that is no human bone.
    uint32_t nodeCount = 0;
    AnimatorNodeValueIndices* nodeValueIndices = nullptr;
    uint32_t exposedCount = 0;
    uint8_t* exposedScaleFlags = nullptr;
};

// The hierarchy case, defaults read from the scene; transform values of a humanoid avatar's
// human bones stay unbound (avatar may be null). Null when the allocator has no memory.
AnimatorGenericBindings* BindAnimatorValues(const AnimationSetBindings& set, Transform& animatorTransform,
                                            const kinetra::animation::AvatarConstant* avatar, bool allowConstantSkip,
                                            kinetra::memory::Allocator& allocator);
// The optimised case: transform values go to the avatar's skeleton pose through the node map, so
// no transform records are made; constant values are checked against the avatar's default pose,
// which also gives their defaults. Floats and object references bind on the transforms whose
// path is a skeleton node.
AnimatorGenericBindings* BindAnimatorValuesOptimized(const AnimationSetBindings& set, Transform& animatorTransform,
                                                     const kinetra::animation::AvatarConstant& avatar,
                                                     const AvatarTransformBindings& avatarBindings,
                                                     bool allowConstantSkip, kinetra::memory::Allocator& allocator);
void DestroyAnimatorGenericBindings(AnimatorGenericBindings* bindings, kinetra::memory::Allocator& allocator);

// Every written transform record but those of skip, from the evaluated values.
void WriteTransformValues(const AnimatorGenericBindings& bindings, const kinetra::animation::ValueArray& values,
                          const Transform* skip);
// The Animator's own transform is written apart from the others, after the root-motion step:
// its scale always, its position and rotation only when root motion does not own them.
bool RootTransformIsAnimated(const AnimatorGenericBindings& bindings, bool rootMotion);
void WriteRootTransformValues(const AnimatorGenericBindings& bindings, const kinetra::animation::ValueArray& values,
                              Transform& transform, bool skipPositionAndRotation);
// Every bound float; each changed target hears one after-load call with mode 16 per run.
void WriteFloatValues(const AnimatorGenericBindings& bindings, const kinetra::animation::ValueArray& values);
void WriteObjectReferenceValues(const AnimatorGenericBindings& bindings, const kinetra::animation::ValueArray& values);
// Writes the defaults read from the scene back into every bound target.
void RestoreDefaultValues(const AnimatorGenericBindings& bindings);
// An evaluated rotation made unit length; identity when it has no length.
Quaternionf NormalizedAnimatedRotation(const kinetra::math::float4& q);
// Announces the transform writes below the transform in one pass.
void SendPendingTransformChanges(Transform& transform);

inline constexpr int kAfterLoadAnimatedValueChanged = 16;
