/*
 * Runs the shop from opening to sale. Open copies the saved coins, has the offer builder collect
 * the eligible ids and fills the slots from them, so the build has to precede the fill. Each
 * placed item's final price is written to both the slot and its buy button, and Buy later works
 * with the price, item and slot index it is handed. A sale changes the balance and saves at once,
 * while a coroutine lets the displayed amount catch up over several frames. The slot and sold mark
 * lists run in parallel, one index naming the same position in both.
 */
#include "Game/FrontEnd/Shop/ShopScreen.h"

#include <string>

#include "Game/FrontEnd/Audio/MenuSoundPlayer.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Menu/MenuTutorial.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Shop/PurchasedItemStore.h"
#include "Game/FrontEnd/Shop/ShopBuyButton.h"
#include "Game/FrontEnd/Shop/ShopItem.h"
#include "Game/FrontEnd/Shop/ShopOfferBuilder.h"
#include "Game/FrontEnd/Shop/ShopSlot.h"
#include "Game/FrontEnd/Shop/UndrawnDraw.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ShopScreen, GameScripts::kGameAssemblyName, "", "ShopScreen", OrvexEngine::MonoBehaviour)
{
    using Game::ShopScreen;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShopScreen::menuSounds>("menuSounds");
    c.Field<&ShopScreen::shortfallNotice>("shortfallNotice");
    c.Field<&ShopScreen::coinsText>("coinsText");
    c.Field<&ShopScreen::coins>("coins");
    c.Field<&ShopScreen::shownCoins>("shownCoins");
    c.Field<&ShopScreen::countSpeed>("countSpeed");
    c.Field<&ShopScreen::slots>("slots");
    c.Field<&ShopScreen::soldMarks>("soldMarks");
    c.Field<&ShopScreen::shopPanel>("shopPanel");
    c.Field<&ShopScreen::counting>("counting");
    c.Field<&ShopScreen::catalog>("catalog");
    c.Field<&ShopScreen::shownItems>("shownItems");
    c.Field<&ShopScreen::currentSlot>("currentSlot");
    c.Field<&ShopScreen::purchases>("purchases");
    c.Constructor<&ShopScreen::_ctor>();
    c.Method<&ShopScreen::Start>("Start", kMethodPrivate);
    c.Method<&ShopScreen::Open>("Open");
    c.Method<&ShopScreen::HideSlots>("HideSlots");
    c.Method<&ShopScreen::Buy>("Buy");
    c.Method<&ShopScreen::CountDown>("CountDown");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using System::String;

// The sold-out test in Buy looks at this many slots from index 0, so the slot list must hold at
// least three entries.
constexpr int32_t kSoldOutSlots = 3;
constexpr int32_t kHeartOfferOdds = 5;
constexpr int32_t kLargeHeartGap = 4;
constexpr float kDiscountFactor = 0.9f;

String* PriceText(int32_t amount)
{
    return String::Concat(System::Boxed(amount)->ToStringVirtual(), String::FromUtf8(Names::kCoinSuffix));
}
}

void ShopScreen::_ctor()
{
    slots = System::Collections::Generic::List<GameObject*>::New();
    soldMarks = System::Collections::Generic::List<GameObject*>::New();
    shownItems = System::Collections::Generic::List<int32_t>::New();
}

void ShopScreen::Start()
{
    shopPanel = GetComponent<MenuTutorial>();
}

void ShopScreen::Open()
{
    catalog = GetComponent<ShopOfferBuilder>();
    // Shown and real coins start out equal, which leaves the countdown nothing to do until a
    // purchase lowers the real amount.
    coins = shownCoins = RequiredGameData()->coins;
    ShowCoins(coins);
    xelcor::NullCheck(catalog)->BuildOffers();
    FillSlots();
}

void ShopScreen::HideSlots()
{
    auto* list = xelcor::NullCheck(slots);
    for (int32_t i = 0; i < list->get_Count(); ++i)
        xelcor::NullCheck(list->get_Item(i))->SetActive(false);
}

// Fills the slots in list order and stops at the first one for which no undrawn offer remains,
// leaving that slot and those after it as they were.
void ShopScreen::FillSlots()
{
    auto* list = xelcor::NullCheck(slots);
    GameDataManager* data = RequiredGameData();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        int32_t item = 0;
        // The draw comes before the heart substitution, so with no undrawn offer left the first
        // slot gets no heart item either.
        if (!DrawUndrawn(xelcor::NullCheck(catalog)->offers, shownItems, item))
        {
            const std::string line = kNoOfferLeftLog + std::to_string(i);
            OrvexEngine::Debug::Log(String::FromUtf8(line.c_str()));
            return;
        }
        // While hearts are missing, the first slot may swap its drawn item: one chance in five for
        // item 0 and one in five for item 7, the latter only with at least four hearts missing.
        // With 7 of 10 hearts the gap is 3, so a draw of 1 keeps the item already drawn.
        if (i == 0 && data->currentHearts < data->maxHearts)
        {
            const int32_t draw = OrvexEngine::Random::Range(int32_t(0), kHeartOfferOdds);
            if (draw == 0)
                item = 0;
            else if (draw == 1 && data->maxHearts - data->currentHearts >= kLargeHeartGap)
                item = 7;
        }
        // The item actually placed is recorded, not the one a substitution replaced, so the
        // replaced item can still be drawn for a later slot.
        shownItems->Add(item);
        PlaceItem(list->get_Item(i), item);
    }
}

void ShopScreen::PlaceItem(GameObject* slot, int32_t item)
{
    xelcor::NullCheck(slot)->SetActive(true);
    currentSlot = xelcor::NullCheck(slot->GetComponent<ShopSlot>());
    // The item must have a catalogue record even when it came from the heart substitution, which
    // does not go through the offers.
    ShopItem* record = xelcor::NullCheck(CatalogueItem(item));
    currentSlot->itemId = item;
    xelcor::NullCheck(currentSlot->nameText)->set_text(record->label);
    // The cast drops the fraction, so a discount rounds in the player's favour: 25 becomes 22.5
    // and is sold at 22.
    currentSlot->price = RequiredGameData()->shopDiscount ? int32_t(float(record->price) * kDiscountFactor) : record->price;
    xelcor::NullCheck(currentSlot->priceText)->set_text(PriceText(currentSlot->price));
    xelcor::NullCheck(currentSlot->icon)->set_sprite(xelcor::NullCheck(catalog->icons)->get_Item(item));
    // A slot without a button is accepted. The button gets the same discounted price that the slot
    // shows, so the amount displayed is the amount charged; its shop and slot index are not set
    // here.
    if (ShopBuyButton* button = slot->GetComponentInChildren<ShopBuyButton>())
    {
        button->price = currentSlot->price;
        button->itemId = item;
    }
}

// Searches by id because catalogue positions need not match ids. The first match wins, and an
// unknown id gives null, which PlaceItem's null check catches.
ShopItem* ShopScreen::CatalogueItem(int32_t itemId)
{
    auto* items = xelcor::NullCheck(catalog->catalogue);
    for (int32_t i = 0; i < items->get_Count(); ++i)
        if (xelcor::NullCheck(items->get_Item(i))->itemId == itemId)
            return items->get_Item(i);
    return nullptr;
}

void ShopScreen::Buy(int32_t price, int32_t item, int32_t slot)
{
    // A balance equal to the price is enough: 50 coins buy an item at 50 and leave 0. A refused
    // purchase changes neither the coins nor the slot.
    if (coins < price)
    {
        xelcor::NullCheck(menuSounds)->PlayMenuSound07();
        // The notice is reached by method name, so renaming that method on the notice's component
        // means changing kShortfallMethod as well.
        CallByName(shortfallNotice, kShortfallMethod);
        return;
    }
    xelcor::NullCheck(menuSounds)->PlayMenuSound08();
    // The slot is hidden before the sold-out test below, which counts visible slots and must not
    // see the one just sold.
    xelcor::NullCheck(slots->get_Item(slot))->SetActive(false);
    xelcor::NullCheck(soldMarks->get_Item(slot))->SetActive(true);
    xelcor::NullCheck(purchases)->ApplyPurchase(item);
    coins -= price;
    GameDataManager* data = RequiredGameData();
    data->coins = coins;
    // Saving comes after the purchase is applied and the new balance is written, so the save
    // follows both halves of the sale.
    data->Save();
    // A slot that was never filled is inactive and counts as sold: with only two items placed,
    // buying both ends the shop.
    bool allSold = true;
    for (int32_t i = 0; i < kSoldOutSlots; ++i)
        allSold = allSold && !xelcor::NullCheck(slots->get_Item(i))->get_activeInHierarchy();
    // A countdown already running needs no second one, because it reads the coins afresh each
    // frame and heads for the lower balance by itself. After the last sale no new countdown
    // starts.
    if (allSold)
        xelcor::NullCheck(shopPanel)->OnPurchase();
    else if (!counting)
        StartCoroutine(CountDown());
}

System::Collections::IEnumerator* ShopScreen::CountDown()
{
    return Routine(CountDownSteps(this));
}

XELCOR_ITERATOR xelcor::Iterator ShopScreen::CountDownSteps(ShopScreen* shop)
{
    shop->counting = true;
    while (shop->coins < shop->shownCoins)
    {
        const float eased = OrvexEngine::Mathf::Lerp(float(shop->shownCoins), float(shop->coins), shop->countSpeed * OrvexEngine::Time::get_deltaTime());
        // Cutting off the fraction guarantees that the count arrives: with a blend of 0.25 towards
        // 40, 100 goes to 85, then 73.75 becomes 73, and the last step from 41 gives 40.75 and
        // lands on 40. Rounding to nearest would stay at 41.
        shop->shownCoins = int32_t(eased);
        shop->ShowCoins(shop->shownCoins);
        co_yield nullptr;
    }
    // Clearing the flag lets the next purchase start a new countdown. The display then takes the
    // exact balance, also when the coins rose above the shown amount and ended the loop early.
    shop->counting = false;
    shop->shownCoins = shop->coins;
    shop->ShowCoins(shop->coins);
}

void ShopScreen::ShowCoins(int32_t amount)
{
    xelcor::NullCheck(coinsText)->set_text(PriceText(amount));
}
}
