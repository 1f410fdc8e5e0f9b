// The shop: what each purchase changes and records, which items may be offered, the upgrade
// fields the ship reads, the shop screen's sales and coin display, its draws when the offers run
// out, and the random offer picker.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Game/FrontEnd/Audio/MenuSoundPlayer.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Menu/MenuTutorial.h"
#include "Game/FrontEnd/Shop/PurchasedItemStore.h"
#include "Game/FrontEnd/Shop/RandomOfferPicker.h"
#include "Game/FrontEnd/Shop/ShopBuyButton.h"
#include "Game/FrontEnd/Shop/ShopOfferBuilder.h"
#include "Game/FrontEnd/Shop/ShopScreen.h"
#include "Game/FrontEnd/Shop/ShopSlot.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/RecordedAnalytics.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/MenuTestScene.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::GameDataManager;
namespace Names = Game::Names;

// The tests act on the live shop objects of the menu scene and read their public fields back.
// `store` holds what is owned, `catalogue` builds what may be offered, and `data` holds the saved
// fields together with the upgrade fields the ship reads. Purchases are applied straight to the
// store here, while the screen tests below go through the shop's `Buy` and so also check coins,
// slots and sounds.
class ShopTest : public MenuSceneTest
{
protected:
    // Analytics is stopped here as well, so a failed ASSERT that leaves a test early does not
    // leave it running for the next one. Stopping must therefore be harmless when it never started
    // or has already stopped.
    void TearDown() override
    {
        GameTest::StopAnalytics();
        MenuSceneTest::TearDown();
    }

    // Copies the ids in list order with repeats kept, so a comparison with an expected vector also
    // checks order and duplicates.
    std::vector<int> Owned() const
    {
        std::vector<int> ids;
        for (int i = 0; i < store->ownedItemIds->get_Count(); ++i)
            ids.push_back(store->ownedItemIds->get_Item(i));
        return ids;
    }
    // Repeats are kept, which the test of a second build relies on.
    std::vector<int> Offers() const
    {
        std::vector<int> ids;
        for (int i = 0; i < catalogue->offers->get_Count(); ++i)
            ids.push_back(catalogue->offers->get_Item(i));
        return ids;
    }
    static bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

// The cases run in turn on the same game data, and only the owned list, the files and the
// analytics are reset between them. A new case must set in `before` each field its check depends
// on, since values from earlier cases stay.
TEST_F(ShopTest, EachPurchaseChangesTheGameDataRecordsTheItemReportsItAndSavesBothFiles)
{
    // `ownedBefore` and `before` prepare the state, `item` is bought, then `ownedAfter` and
    // `check` describe the result. `what` names the case in a failure message.
    struct Case
    {
        const char* what;
        std::vector<int> ownedBefore;
        std::function<void(GameDataManager*)> before;
        int item;
        std::vector<int> ownedAfter;
        std::function<void(GameDataManager*)> check;
    };
    // The owned list follows different rules by item. 16 takes the place of 8, so {8} becomes
    // {16}. 21 removes 15 but leaves 3 alone, so {3, 15} becomes {3, 21}. A heart, item 0, is not
    // recorded at all, while a container bought at 10 hearts is recorded although the maximum
    // stays 10.
    const Case cases[] = {
        {"16 replaces 8", {8}, [](GameDataManager* d) { d->shopFlag8 = true; }, 16, {16},
         [](GameDataManager* d) {
             // A choice of 2 selects the spread weapon, and the load test below shows a choice of
             // 3 selecting the heavy one.
             EXPECT_EQ(d->shopChoice, 2);
             EXPECT_FALSE(d->shopFlag8);
             EXPECT_TRUE(d->spreadWeapon) << "the ship's upgrade follows";
             EXPECT_FALSE(d->singleShotWeapon);
         }},
        {"a heart at full hearts", {}, [](GameDataManager* d) { d->currentHearts = d->maxHearts = 6; }, 0, {},
         [](GameDataManager* d) { EXPECT_EQ(d->currentHearts, 6); }},
        {"a heart container at 10", {}, [](GameDataManager* d) { d->maxHearts = 10; }, 25, {25},
         [](GameDataManager* d) { EXPECT_EQ(d->maxHearts, 10); }},
        {"21 undoes 15", {3, 15}, [](GameDataManager* d) { d->shopFlag15 = d->shopFlag19 = d->shopFlag20 = true; }, 21, {3, 21},
         [](GameDataManager* d) {
             EXPECT_FALSE(d->shopFlag15 || d->shopFlag19 || d->shopFlag20);
             EXPECT_FALSE(d->homingShots);
         }},
        {"the shield store", {}, [](GameDataManager*) {}, 1, {1}, [](GameDataManager* d) { EXPECT_EQ(d->shieldCharges, 4); }},
        {"an unknown id is only recorded", {}, [](GameDataManager*) {}, 40, {40}, [](GameDataManager*) {}},
    };
    // Item 1 hands this value to the ship as its shield charges, so it must match the 4 in that
    // case's check.
    store->storeValue = 4;
    for (const Case& c : cases)
    {
        // Analytics starts anew for each case, so the count of one event below covers this
        // purchase alone.
        GameTest::StartAnalytics();
        // With both files removed first, their existence afterwards shows that this purchase wrote
        // them and not an earlier case.
        std::filesystem::remove(SavePath(Names::kMainSaveFile));
        std::filesystem::remove(SavePath(Names::kPurchasedItemsFile));
        store->ownedItemIds->Clear();
        for (int id : c.ownedBefore)
            store->ownedItemIds->Add(id);
        c.before(data);
        store->ApplyPurchase(c.item);
        EXPECT_EQ(Owned(), c.ownedAfter) << c.what;
        c.check(data);
        const std::vector<nlohmann::json> events = GameTest::CustomEvents();
        // This has to be an ASSERT, because the next lines index the first event.
        ASSERT_EQ(events.size(), 1u) << c.what;
        EXPECT_EQ(events[0]["name"], Names::kPurchaseEvent);
        EXPECT_EQ(events[0]["entries"][Names::kPurchaseItemKey], c.item) << c.what;
        EXPECT_TRUE(std::filesystem::exists(SavePath(Names::kMainSaveFile))) << c.what;
        EXPECT_TRUE(std::filesystem::exists(SavePath(Names::kPurchasedItemsFile))) << c.what;
        GameTest::StopAnalytics();
    }

    // The list in memory is emptied first, so 40 can only come from the file. It stands alone
    // because each save writes the list as it is then, and 40 was the last case.
    store->ownedItemIds->Clear();
    store->Load();
    EXPECT_EQ(Owned(), std::vector<int>{40}) << "the file holds the last record";
}

// The saved fields are what the shop writes, and the upgrade fields are worked out from them. Both
// `Load` and `ResetProgress` must bring the second group up to date, or the ship would fly with
// upgrades that do not match the save.
TEST_F(ShopTest, TheUpgradeFieldsFollowTheShopsSavedFieldsAfterALoadAndAReset)
{
    data->shopChoice = 3;
    data->shopFlag13 = data->shopFlag18 = true;
    // This 10 comes back as the magnet range, and the 4 on the next line as the charge levels.
    data->shopValue4 = 10;
    data->itemTwentySevenCount = 4;
    data->shopFlag28 = data->progressFlagE = true;
    data->Save();
    // The value in memory now differs from the saved 3. If `Load` left it alone, the heavy weapon
    // check would see a choice of 1.
    data->shopChoice = 1;
    data->Load();
    EXPECT_TRUE(data->heavyWeapon);
    EXPECT_FALSE(data->spreadWeapon);
    EXPECT_EQ(data->weaponLevel, 3);
    EXPECT_EQ(data->magnetRange, 10);
    EXPECT_EQ(data->chargeLevels, 4);
    EXPECT_TRUE(data->dropUpgrade);
    EXPECT_TRUE(data->shieldBreakReactionB);

    data->ResetProgress();
    EXPECT_FALSE(data->heavyWeapon);
    // The weapon level falls back to 1 and not to 0, unlike the range and the charge levels.
    EXPECT_EQ(data->weaponLevel, 1);
    EXPECT_EQ(data->magnetRange, 0);
    EXPECT_EQ(data->chargeLevels, 0);
    EXPECT_FALSE(data->dropUpgrade);
}

// Three builds run on one catalogue: the first world with nothing bought, the same again without
// clearing, and a third after clearing with fewer hearts and item 1 owned.
TEST_F(ShopTest, TheOffersLeaveOutOwnedAndRuledOutItemsAndASecondBuildDoublesThem)
{
    data->worldNumber = 0;
    data->maxHearts = 8;
    data->currentHearts = 4;
    catalogue->BuildOffers();
    const std::vector<int> firstWorld = Offers();
    // Each of these ids must be absent in world 0 with this state, and the id is printed so a
    // failure shows which one slipped in.
    for (int never : {24, 25, 26, 5, 6, 8, 12, 14, 23, 13, 11, 17, 18, 20, 22})
        EXPECT_FALSE(Has(firstWorld, never)) << never;
    // Item 7 is offered at 4 of 8 hearts and refused further down at 2 of 8, so the limit lies
    // between those two.
    EXPECT_TRUE(Has(firstWorld, 7)) << "4 of 8 hearts";
    EXPECT_TRUE(Has(firstWorld, 0));
    EXPECT_FALSE(Has(firstWorld, 2)) << "item 1 is not owned";
    EXPECT_FALSE(Has(firstWorld, 21)) << "15 is not owned";

    // `BuildOffers` appends to the list without emptying it, so an id offered once now stands
    // there twice. A caller that wants a fresh list must clear it first, as the third build does.
    catalogue->BuildOffers();
    const std::vector<int> doubled = Offers();
    EXPECT_EQ(doubled.size(), 2 * firstWorld.size());
    for (int id : firstWorld)
        EXPECT_EQ(std::count(doubled.begin(), doubled.end(), id), 2) << id;

    catalogue->offers->Clear();
    data->currentHearts = 2;
    // The id is saved and then dropped from memory, so the build can learn of it only from the
    // file. Owning 1 removes 1 from the offers and opens the way for 2.
    store->ownedItemIds->Add(1);
    store->Save();
    store->ownedItemIds->Clear();
    catalogue->BuildOffers();
    EXPECT_FALSE(Has(Offers(), 7)) << "2 of 8 hearts";
    EXPECT_FALSE(Has(Offers(), 1)) << "owned, as the file says";
    EXPECT_TRUE(Has(Offers(), 2));
}

// Each test sets coins, discount or catalogue first and calls `Wake()` itself, so the screen opens
// with those values. Changes made after `Wake()` would come too late for the first filling of the
// slots.
class ShopScreenTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        // The record must start empty, because the refusal test compares the whole list with a
        // single call.
        GameTest::RecordedCalls().clear();
        data->worldNumber = 5;
        data->currentHearts = data->maxHearts;
        shop->shortfallNotice = Add<GameTest::CallRecorder>(MakeGameObject("Shortfall"));
    }

    // The tests ask the slot what it was given and do not assume an id. It is meaningful only once
    // the screen has filled the slots.
    int ItemIn(int slot) const { return shop->slots->get_Item(slot)->GetComponent<Game::ShopSlot>()->itemId; }
};

// The price is passed to `Buy` by hand, so 10 against 10 coins and 11 against 10 test the exact
// limit whatever the catalogue asks for the item.
TEST_F(ShopScreenTest, TenCoinsBuyATenPricedItemAndElevenIsRefusedWithoutChange)
{
    data->coins = 10;
    Wake();
    // All three slots must be filled, or the item ids read below would not belong to real offers.
    ASSERT_TRUE(SlotShown(0) && SlotShown(1) && SlotShown(2));
    EXPECT_EQ(CoinText(), std::string("10") + Names::kCoinSuffix);
    const int item = ItemIn(0);
    shop->Buy(10, item, 0);
    EXPECT_EQ(shop->coins, 0);
    EXPECT_EQ(data->coins, 0);
    EXPECT_FALSE(SlotShown(0));
    EXPECT_TRUE(SoldMarkShown(0));
    // The offered item varies, and 0, 2, 7 and 27 are accepted here without being in the owned
    // list.
    EXPECT_TRUE(Has(Owned(), item) || item == 0 || item == 7 || item == 2 || item == 27);
    EXPECT_TRUE(Playing(sounds->menuSound08));
    EXPECT_TRUE(shop->counting);
    // The balance is already 0 at this point, and only the text still runs down, so the text is
    // read after counting ends.
    FramesUntil([&] { return !shop->counting; });
    EXPECT_EQ(CoinText(), std::string("0") + Names::kCoinSuffix) << "the display counts down to the balance";

    // Only the shop's own balance is refilled, one coin short of the price of 11.
    shop->coins = 10;
    shop->Buy(11, ItemIn(1), 1);
    EXPECT_TRUE(Playing(sounds->menuSound07));
    EXPECT_EQ(GameTest::RecordedCalls(), std::vector<std::string>{Game::ShopScreen::kShortfallMethod});
    EXPECT_EQ(shop->coins, 10);
    EXPECT_TRUE(SlotShown(1));
    EXPECT_FALSE(SoldMarkShown(1));
}

// Fields are set to 0 before each `Load`, so the balances seen afterwards can only come from the
// save file.
TEST_F(ShopScreenTest, TheSavedBalanceIsTheShopsAfterARestartAndAPurchaseSavesWhatIsLeft)
{
    data->coins = 122;
    data->Save();
    data->coins = 0;
    data->Load();  // a restart reads the main save
    Wake();
    EXPECT_EQ(CoinText(), std::string("122") + Names::kCoinSuffix);
    shop->Buy(10, ItemIn(0), 0);
    // 122 less 10 is 112. No `Save` is called by the test after this, so the second load finds 112
    // only if `Buy` saved it.
    EXPECT_EQ(data->coins, 112);
    data->coins = 0;
    data->Load();  // and a second one
    EXPECT_EQ(data->coins, 112);
}

// The button is given only its shop and slot number. It takes the item and price from that slot,
// and its `Buy` needs no arguments.
TEST_F(ShopScreenTest, TheButtonBuysWhatItsSlotShowsAtTheDiscountedPrice)
{
    data->coins = 100;
    data->shopDiscount = true;
    auto* button = Add<Game::ShopBuyButton>(*slotObjects[1]);
    button->shop = shop;
    button->slot = 1;
    Wake();
    const int item = ItemIn(1);
    // The cast drops the fraction and does not round: a price of 15 gives 13.5 and becomes 13.
    const int discounted = int(float(PriceOf(item)) * 0.9f);
    EXPECT_EQ(button->itemId, item);
    EXPECT_EQ(button->price, discounted);
    button->Buy();
    EXPECT_EQ(shop->coins, 100 - discounted);
    EXPECT_FALSE(SlotShown(1));
}

TEST_F(ShopScreenTest, ADiscountedFifteenShowsThirteenAndSlotsWithoutAnOfferStayHidden)
{
    data->shopDiscount = true;
    // The first loop cuts the catalogue down to its first six entries, and the second removes from
    // the front until one is left. What remains is the sixth entry, item 5.
    while (catalogue->catalogue->get_Count() > 6)
        catalogue->catalogue->RemoveAt(catalogue->catalogue->get_Count() - 1);
    while (catalogue->catalogue->get_Count() > 1)
        catalogue->catalogue->RemoveAt(0);
    // Capture starts before `Wake()`, since the slots are filled and the message is logged during
    // it.
    LogCapture log;
    Wake();
    ASSERT_EQ(ItemIn(0), 5);
    EXPECT_EQ(System::String::ToUtf8(shop->slots->get_Item(0)->GetComponent<Game::ShopSlot>()->priceText->get_text()),
              std::string("13") + Names::kCoinSuffix);
    EXPECT_FALSE(SlotShown(1));
    EXPECT_FALSE(SlotShown(2));
    EXPECT_EQ(log.CountOf(std::string(Game::ShopScreen::kNoOfferLeftLog) + "1"), 1u);

    // Hiding the slots first means that a visible slot 0 could only come from the second opening.
    shop->HideSlots();
    shop->Open();
    EXPECT_FALSE(SlotShown(0)) << "item 5 was placed once in this scene";
}

// A price of 1 against 1000 coins keeps the balance from deciding anything, so only the number of
// sales matters.
TEST_F(ShopScreenTest, SellingTheThirdSlotTellsTheTutorialAndStartsNoCountDown)
{
    data->coins = 1000;
    Wake();
    shop->Buy(1, ItemIn(0), 0);
    shop->Buy(1, ItemIn(1), 1);
    // The count from the first two sales has to finish first, otherwise the check below could see
    // that one still running.
    FramesUntil([&] { return !shop->counting; });
    shop->Buy(1, ItemIn(2), 2);
    EXPECT_FALSE(shop->counting);
    EXPECT_EQ(tutorial->step, 7) << "the tutorial shows its last hint";
    EXPECT_TRUE(tutorial->hintHolder5->get_activeSelf());
}

// The picker needs no shop screen, so this test uses the plain fixture. It runs the picker twice
// on one pool to show what carries over between calls.
TEST_F(ShopTest, ThePickerStoresFiveDistinctOffersAndStopsWhenThePoolRunsOut)
{
    auto* picker = Add<Game::RandomOfferPicker>(MakeGameObject("Picker"));
    // Seven different values leave two over after the first five picks, so the second call must
    // run short.
    for (int value : {3, 9, 12, 14, 20, 22, 29})
        data->offerPool->Add(value);
    picker->PickOffers();
    ASSERT_EQ(picker->picks->get_Count(), 5);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(picker->picks->get_Item(i));
    // `std::unique` finds only neighbouring repeats, so the values are sorted first. Sorting a
    // copy keeps `first` in pick order for the comparison with the slots.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "distinct";
    const std::vector<int> slots = {data->offerSlotA, data->offerSlotB, data->offerSlotC, data->offerSlotD, data->offerSlotE};
    EXPECT_EQ(slots, first);

    LogCapture log;
    // The picks are added to the earlier ones, 5 and 2 making 7. The pool is then empty, and the
    // picker logs once and stops instead of looking for a value that cannot come.
    picker->PickOffers();
    EXPECT_EQ(picker->picks->get_Count(), 7) << "the two values left, then the pool is spent";
    EXPECT_EQ(log.CountOf(Game::RandomOfferPicker::kPoolExhaustedLog), 1u);
    const std::vector<int> again = {data->offerSlotA, data->offerSlotB, data->offerSlotC, data->offerSlotD, data->offerSlotE};
    // Since the list was not cleared, its first five entries are still the old ones, and those are
    // what the slots receive.
    EXPECT_EQ(again, first) << "the first five are stored again";
}
}
