/*
 * Raises the managed exceptions for the two operations an indexed set refuses, insertion at a
 * position and enumeration; being outside the template, one definition serves every element type.
 */
#include "Managed/UIGraphicsLayout/Pools/IndexedSet.h"

#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::UI
{
void RaiseIndexedSetInsert()
{
    xelcor::RaiseCorlibException("System", "NotSupportedException",
                                 "Insertion at a position is meaningless for an indexed set, which keeps no order.");
}

void RaiseIndexedSetEnumeration()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException",
                                 "An indexed set is not enumerated: iterate by index from 0 to Count - 1.");
}
}
