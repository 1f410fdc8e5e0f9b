#pragma once

// Draws five distinct offers from the game data's offer pool and stores them in its five offer
// slots (saved). The picks are kept: a second call draws five more, all distinct from the first,
// and stores the first five again. When the pool holds no value not yet picked, the picking stops
// with one log line and the slots keep what they held beyond the picks made.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct RandomOfferPicker : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kNoOffer = -1;
    static constexpr int32_t kOfferCount = 5;
    static constexpr char kPoolExhaustedLog[] = "RandomOfferPicker: the offer pool has no value left to pick";

    System::Collections::Generic::List<int32_t>* picks;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void PickOffers();
    // A pool value not picked yet, or kNoOffer when none remains.
    int32_t PickNew();
};
}
