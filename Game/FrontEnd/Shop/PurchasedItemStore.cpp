/*
 * Applies a bought item in a fixed sequence: record it, change the game data, derive the upgrades,
 * report the event, then write two saves. The list ownedItemIds and the flags in GameDataManager
 * describe the same purchases from two sides, so ApplyEffect changes both whenever one item
 * replaces another. Save and Load move only the list; the flags travel with the game data's own
 * save.
 */
#include "Game/FrontEnd/Shop/PurchasedItemStore.h"

#include <algorithm>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Saves/PurchasedItemsData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/Analytics/Client/AnalyticsClient.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

XELCOR_DEFINE_CLASS(Game::PurchasedItemStore, GameScripts::kGameAssemblyName, "", "PurchasedItemStore", OrvexEngine::MonoBehaviour)
{
    using Game::PurchasedItemStore;
    c.Flags(kTypeAttributePublic);
    c.Field<&PurchasedItemStore::storeValue>("storeValue");
    c.Field<&PurchasedItemStore::ownedItemIds>("ownedItemIds");
    c.Constructor<&PurchasedItemStore::_ctor>();
    c.Method<&PurchasedItemStore::ApplyPurchase>("ApplyPurchase");
    c.Method<&PurchasedItemStore::Save>("Save");
    c.Method<&PurchasedItemStore::Load>("Load");
}

namespace Game
{
namespace
{
using System::String;

// Items that can be bought repeatedly: they raise a count or refill hearts, and their ids do not
// enter ownedItemIds, so Owns does not report them.
constexpr int32_t kConsumables[] = {0, 2, 7, 27};
constexpr int32_t kHeartLimit = 10;
constexpr int32_t kChargeLimit = 10;
}

void PurchasedItemStore::_ctor()
{
    ownedItemIds = System::Collections::Generic::List<int32_t>::New();
}

void PurchasedItemStore::ApplyPurchase(int32_t itemId)
{
    if (std::find(std::begin(kConsumables), std::end(kConsumables), itemId) == std::end(kConsumables))
        xelcor::NullCheck(ownedItemIds)->Add(itemId);
    GameDataManager* data = RequiredGameData();
    ApplyEffect(data, itemId);
    // Runs after the effect, so that the derived values are worked out from the changed fields,
    // and before both saves.
    data->DeriveUpgrades();
    using OrvexEngine::Analytics::AnalyticsClient;
    auto* report = AnalyticsClient::Parameters::New();
    report->Add(String::FromUtf8(Names::kPurchaseItemKey), System::Boxed(itemId));
    AnalyticsClient::CustomEvent(String::FromUtf8(Names::kPurchaseEvent), report);
    data->Save();
    Save();
}

void PurchasedItemStore::Forget(int32_t itemId)
{
    if (ownedItemIds->Contains(itemId))
        ownedItemIds->Remove(itemId);
}

void PurchasedItemStore::ApplyEffect(GameDataManager* data, int32_t itemId)
{
    switch (itemId)
    {
    // Healing stops at the current maximum: with 5 of 6 hearts this gives 6, and at 6 it stays 6.
    // Item 7 works alike with four hearts, so 3 of 6 also ends at 6.
    case 0: data->currentHearts = std::min(data->currentHearts + 1, data->maxHearts); break;
    case 1: data->shopValue1 = storeValue; break;
    case 2: data->itemTwoCount += 1; break;
    case 3: data->shopValue3 = 2; break;
    case 4: data->shopValue4 = 10; break;
    case 5: data->shopFlag5 = true; break;
    case 6: data->shopFlag6 = true; break;
    case 7: data->currentHearts = std::min(data->currentHearts + 4, data->maxHearts); break;
    // Replaces 16, 17 and 20 in both places: their ids leave the list, shopChoice returns to 1 and
    // shopFlag20 is cleared. A new item in this group needs the same treatment here and in its own
    // case.
    case 8:
        data->shopFlag8 = true;
        data->shopChoice = 1;
        data->shopFlag20 = false;
        Forget(20);
        Forget(16);
        Forget(17);
        break;
    case 9: data->shopFlag9 = true; break;
    case 10: data->shopDiscount = true; break;
    case 11: data->shopFlag11 = true; break;
    case 12: data->shopFlag12B = data->shopFlag12A = true; break;
    case 13: data->shopFlag13 = true; break;
    case 14: data->shopFlag14A = data->shopFlag14B = true; break;
    case 15:
        Forget(21);
        data->shopFlag15 = true;
        break;
    case 16:
    case 17:
        // Item 16 sets choice 2 and item 17 sets choice 3. Item 20 below also drives out item 8
        // but leaves shopChoice unchanged.
        data->shopChoice = itemId == 16 ? 2 : 3;
        data->shopFlag8 = false;
        Forget(8);
        break;
    case 18: data->shopFlag18 = true; break;
    case 19: data->shopFlag19 = true; break;
    case 20:
        data->shopFlag20 = true;
        data->shopFlag8 = false;
        Forget(8);
        break;
    case 21:
        Forget(15);
        data->shopFlag20 = data->shopFlag15 = data->shopFlag19 = false;
        break;
    case 22: data->shopFlag22 = true; break;
    // Four separate ids share one effect, each adding a heart to the maximum up to kHeartLimit: 9
    // becomes 10, and 10 stays. The current hearts are not raised with it.
    case 23:
    case 24:
    case 25:
    case 26: data->maxHearts = std::min(data->maxHearts + 1, kHeartLimit); break;
    case 27: data->itemTwentySevenCount = std::min(data->itemTwentySevenCount + 1, kChargeLimit); break;
    case 28: data->shopFlag28 = true; break;
    case 29: data->shopFlag29 = true; break;
    case 30: data->shopFlag30 = true; break;
    case 31: data->shopFlag31 = true; break;
    default: break;
    }
}

void PurchasedItemStore::Save()
{
    auto* record = xelcor::New<PurchasedItemsData>();
    // The record points at the live list and not at a copy of it.
    record->ownedItemIds = ownedItemIds;
    SavedGameFile::Write(Names::kPurchasedItemsFile, record);
}

void PurchasedItemStore::Load()
{
    System::Object* read = SavedGameFile::Read(Names::kPurchasedItemsFile, System::Type::Of<PurchasedItemsData*>());
    if (read == nullptr)
        return;
    auto* record = xelcor::CastClass<PurchasedItemsData>(read);
    // A record without a list keeps the present one, so ownedItemIds stays usable by Owns and
    // Forget, which do not check it for null.
    if (record->ownedItemIds != nullptr)
        ownedItemIds = record->ownedItemIds;
}
}
