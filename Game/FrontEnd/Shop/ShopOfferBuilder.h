#pragma once

// The shop's catalogue and the ids it may offer now: every catalogue item not yet owned, less
// those the player's state rules out (full hearts, the world reached, exclusive items). The
// offers are only appended to and removed from, never cleared: a second build in the same scene
// holds every eligible id twice.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Sprite;
}

namespace Game
{
struct GameDataManager;
struct PurchasedItemStore;
struct ShopItem;

struct ShopOfferBuilder : OrvexEngine::MonoBehaviour
{
    PurchasedItemStore* purchaseStore;
    System::Collections::Generic::List<ShopItem*>* catalogue;
    System::Collections::Generic::List<OrvexEngine::Sprite*>* icons;
    System::Collections::Generic::List<int32_t>* offers;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void BuildOffers();
    void RemoveOffer(int32_t itemId);

private:
    void RemoveRuledOut(GameDataManager* data);
    void RemoveEach(std::initializer_list<int32_t> itemIds);
};
}
