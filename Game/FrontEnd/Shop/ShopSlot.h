#pragma once

// One of the shop's item slots: what it shows (name, price, icon) and the item and price that
// buying it spends.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine::UI
{
struct Image;
struct Text;
}

namespace Game
{
struct ShopSlot : OrvexEngine::MonoBehaviour
{
    OrvexEngine::UI::Text* nameText;
    OrvexEngine::UI::Text* priceText;
    OrvexEngine::UI::Image* icon;
    int32_t price;
    int32_t itemId;

    XELCOR_MANAGED_CLASS();
};
}
