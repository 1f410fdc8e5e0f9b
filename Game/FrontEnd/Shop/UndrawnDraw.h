#pragma once

// A random draw that never repeats: uniform over the candidates not yet drawn, and false once
// every candidate has been, so a caller stops instead of redrawing forever.

#include <cstdint>
#include <vector>

#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline bool DrawUndrawn(System::Collections::Generic::List<int32_t>* candidates, System::Collections::Generic::List<int32_t>* drawn,
                        int32_t& value)
{
    std::vector<int32_t> undrawn;
    for (int32_t i = 0; i < xelcor::NullCheck(candidates)->get_Count(); ++i)
        if (!xelcor::NullCheck(drawn)->Contains(candidates->get_Item(i)))
            undrawn.push_back(candidates->get_Item(i));
    if (undrawn.empty())
        return false;
    value = undrawn[size_t(OrvexEngine::Random::Range(int32_t(0), int32_t(undrawn.size())))];
    return true;
}
}
