/*
 * Works out which item ids the shop may offer. BuildOffers walks the catalogue once, appends every
 * id the purchase store does not own, then takes out the ids that the game data rules out. The
 * removal rules only ever shrink the list, so their order does not change the result. The shop
 * screen draws from the offers afterwards and also reads the catalogue and the icons directly.
 */
#include "Game/FrontEnd/Shop/ShopOfferBuilder.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Shop/PurchasedItemStore.h"
#include "Game/FrontEnd/Shop/ShopItem.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Sprite.h"

XELCOR_DEFINE_CLASS(Game::ShopOfferBuilder, GameScripts::kGameAssemblyName, "", "ShopOfferBuilder", OrvexEngine::MonoBehaviour)
{
    using Game::ShopOfferBuilder;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShopOfferBuilder::purchaseStore>("purchaseStore");
    c.Field<&ShopOfferBuilder::catalogue>("catalogue");
    // The screen looks an icon up with the item id as the index, so this list must be ordered by
    // id, whatever order the catalogue has.
    c.Field<&ShopOfferBuilder::icons>("icons");
    c.Field<&ShopOfferBuilder::offers>("offers");
    c.Constructor<&ShopOfferBuilder::_ctor>();
    c.Method<&ShopOfferBuilder::BuildOffers>("BuildOffers");
    c.Method<&ShopOfferBuilder::RemoveOffer>("RemoveOffer");
}

namespace Game
{
namespace
{
constexpr int32_t kFullChargeCount = 10;
constexpr int32_t kHeartsTooLowForItem7 = 5;
}

void ShopOfferBuilder::_ctor()
{
    catalogue = System::Collections::Generic::List<ShopItem*>::New();
    icons = System::Collections::Generic::List<OrvexEngine::Sprite*>::New();
    offers = System::Collections::Generic::List<int32_t>::New();
}

void ShopOfferBuilder::BuildOffers()
{
    PurchasedItemStore* store = xelcor::NullCheck(purchaseStore);
    // Loading comes before the loop because every Owns answer below depends on the store's
    // contents.
    store->Load();
    auto* items = xelcor::NullCheck(catalogue);
    for (int32_t i = 0; i < items->get_Count(); ++i)
    {
        const int32_t itemId = xelcor::NullCheck(items->get_Item(i))->itemId;
        if (!store->Owns(itemId))
            offers->Add(itemId);
    }
    RemoveRuledOut(RequiredGameData());
}

void ShopOfferBuilder::RemoveOffer(int32_t itemId)
{
    // Remove takes out one occurrence per call and returns false when none is left, so the loop
    // also clears an id that is listed more than once. An absent id costs one failed call.
    while (offers->Remove(itemId))
    {
    }
}

void ShopOfferBuilder::RemoveEach(std::initializer_list<int32_t> itemIds)
{
    for (int32_t itemId : itemIds)
        RemoveOffer(itemId);
}

void ShopOfferBuilder::RemoveRuledOut(GameDataManager* data)
{
    PurchasedItemStore* store = purchaseStore;
    RemoveOffer(11);
    // Items 2 and 3 depend on item 1: until it is owned, neither is offered.
    if (!store->Owns(1))
        RemoveEach({2, 3});
    if (data->itemTwoCount == data->itemTwoLimit)
        RemoveOffer(2);
    if (data->currentHearts == data->maxHearts)
        RemoveEach({0, 7});
    // Item 7 stays only while one to four hearts are missing: the rule above drops it at none,
    // this one at five or more. With 10 at most and 5 left the gap is 5, so it goes.
    if (data->maxHearts - data->currentHearts >= kHeartsTooLowForItem7)
        RemoveOffer(7);
    const bool owns15 = store->Owns(15);
    if (owns15 || data->shopFlag15)
        RemoveOffer(15);
    // Items 15 and 21 exclude each other: 15 needs both the purchase and the flag to be absent, 21
    // needs both present. With just one of the two set, neither is offered.
    if (!(owns15 && data->shopFlag15))
        RemoveOffer(21);
    if (data->itemTwentySevenCount == kFullChargeCount)
        RemoveOffer(27);
    // The four world rules add up: world 0 passes through all of them, world 2 through the last
    // two, world 3 through the last alone, and from world 4 on none applies. Item 26, for example,
    // first becomes possible in world 3, and item 24 in world 4.
    const int32_t world = data->worldNumber;
    if (world < 1)
        RemoveEach({24, 25, 26});
    if (world < 2)
        RemoveEach({5, 6, 8, 12, 14, 23, 25, 26});
    if (world < 3)
        RemoveEach({13, 11, 17, 18, 20, 22, 23, 24, 26});
    if (world <= 3)
        RemoveEach({23, 24, 25});
}
}
