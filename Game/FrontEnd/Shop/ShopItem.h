#pragma once

// One item of the shop's catalogue, as the scene lists it: its id, its price and its label.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace System
{
struct String;
}

namespace Game
{
struct ShopItem : OrvexEngine::MonoBehaviour
{
    int32_t itemId;
    int32_t price;
    System::String* label;

    XELCOR_MANAGED_CLASS();
};
}
