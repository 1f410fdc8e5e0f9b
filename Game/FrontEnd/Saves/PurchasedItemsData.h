#pragma once

// The bought-items file's record: the ids of the bought shop items in the order they were bought.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct PurchasedItemsData : System::Object
{
    System::Collections::Generic::List<int32_t>* ownedItemIds;

    XELCOR_MANAGED_CLASS();
    void _ctor() { ownedItemIds = System::Collections::Generic::List<int32_t>::New(); }
};
}
