/*
 * Holds the one installed pointer, null at first; replacing it does not delete the previous
 * object.
 */
#include "Runtime/ObjectModel/TransformHierarchyAccess.h"

namespace
{
TransformHierarchyAccess* gTransformHierarchyAccess = nullptr;
}

void SetTransformHierarchyAccess(TransformHierarchyAccess* access)
{
    gTransformHierarchyAccess = access;
}

TransformHierarchyAccess* GetTransformHierarchyAccess()
{
    return gTransformHierarchyAccess;
}
