#pragma once

// The shop's record of bought items: each purchase changes the game data by its item's effect,
// is recorded (consumables excepted), reported and saved with the bought-items file. Items 8 and
// 16, 17, 20 exclude each other, as do 15 and 21: buying one forgets the other, which can then
// be offered again.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct GameDataManager;

struct PurchasedItemStore : OrvexEngine::MonoBehaviour
{
    int32_t storeValue;
    System::Collections::Generic::List<int32_t>* ownedItemIds;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void ApplyPurchase(int32_t itemId);
    void Save();
    // A missing or refused file leaves ownedItemIds as it is.
    void Load();

    bool Owns(int32_t itemId) { return ownedItemIds->Contains(itemId); }

private:
    void ApplyEffect(GameDataManager* data, int32_t itemId);
    void Forget(int32_t itemId);
};
}
