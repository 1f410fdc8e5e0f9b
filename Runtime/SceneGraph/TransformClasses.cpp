/*
 * Registers both transform classes with their start-up callbacks; only Transform also passes a
 * clean-up callback and is marked as readable independently of other classes.
 */
#include "Runtime/SceneGraph/TransformClasses.h"

#include "Runtime/ObjectModel/IndependentReadClasses.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/Transform.h"

void RegisterTransformClasses()
{
    RegisterNativeClass<Transform>(&Transform::InitializeClass, nullptr, &Transform::CleanupClass);
    SetClassReadIndependently(Transform::kClassID, true);
    RegisterNativeClass<RectTransform>(&RectTransform::InitializeClass, nullptr, nullptr);
}
