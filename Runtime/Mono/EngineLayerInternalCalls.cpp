/*
 * Looks up layer names and sorting layer positions in the tag manager for scripts. Both lookups
 * cope with a manager that does not exist yet by returning a neutral value, an empty name or 0.
 */
#include "Runtime/Mono/EngineLayerInternalCalls.h"

#include <iterator>

#include "Managed/EngineAPI/Components/SpriteInternalCalls.h"
#include "Managed/EngineAPI/Math/MathInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ObjectModel/TagManager.h"

namespace
{
constexpr uint32_t kLayerCount = 32;

// Before the global managers load there are no names, but a bad index is still reported.
XelcorString* LayerMask_LayerToName(int32_t layer)
{
    // The unsigned cast covers negatives too: -1 becomes 4294967295 and is rejected like 32, while
    // 0 to 31 pass.
    if (uint32_t(layer) >= kLayerCount)
    {
        ErrorString("Layer index out of bounds");
        return ScriptingStringNew("");
    }
    TagManager* tags = GetTagManagerPtr();
    return ScriptingStringNew(tags != nullptr ? tags->LayerToName(uint32_t(layer)).c_str() : "");
}

int32_t SortingLayer_GetLayerValueFromID(int32_t id)
{
    // With no manager the answer is 0, which a caller cannot tell apart from a real sorting value
    // of 0.
    TagManager* tags = GetTagManagerPtr();
    return tags != nullptr ? tags->GetSortingLayerValueFromUniqueID(uint32_t(id)) : 0;
}

const xelcor::InternalCallEntry kLayerCalls[] = {ORVEX_LAYER_MASK_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
                                                     ORVEX_SORTING_LAYER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetEngineLayerInternalCalls(size_t& count)
{
    count = std::size(kLayerCalls);
    return kLayerCalls;
}
