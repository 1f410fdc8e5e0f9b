#pragma once

// The purchase button of one shop slot: buys the slot's item at its price. The shop writes the
// item and price it placed in the slot into the slot's button.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ShopScreen;

struct ShopBuyButton : OrvexEngine::MonoBehaviour
{
    ShopScreen* shop;
    int32_t slot;
    int32_t price;
    int32_t itemId;

    XELCOR_MANAGED_CLASS();

    void Buy();
};
}
