#pragma once

// The shop screen: fills its slots with offers drawn at random (items placed once in this scene
// are not drawn again), shows the coins, and sells: the price leaves the coins, the item is
// recorded and the coin display counts down to the new balance. With every slot sold the menu
// tutorial takes over. When no undrawn offer remains, the slots left are not filled (one log
// line) and stay hidden.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine::UI
{
struct Text;
}

namespace Game
{
struct MenuSoundPlayer;
struct MenuTutorial;
struct PurchasedItemStore;
struct ShopItem;
struct ShopOfferBuilder;
struct ShopSlot;

struct ShopScreen : OrvexEngine::MonoBehaviour
{
    static constexpr char kShortfallMethod[] = "Blink";
    static constexpr char kNoOfferLeftLog[] = "ShopScreen: no offer left for slot ";

    MenuSoundPlayer* menuSounds;
    OrvexEngine::MonoBehaviour* shortfallNotice;
    OrvexEngine::UI::Text* coinsText;
    int32_t coins;
    int32_t shownCoins;
    float countSpeed;
    System::Collections::Generic::List<OrvexEngine::GameObject*>* slots;
    System::Collections::Generic::List<OrvexEngine::GameObject*>* soldMarks;
    MenuTutorial* shopPanel;
    bool counting;
    ShopOfferBuilder* catalog;
    System::Collections::Generic::List<int32_t>* shownItems;
    ShopSlot* currentSlot;
    PurchasedItemStore* purchases;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Open();
    void HideSlots();
    void Buy(int32_t price, int32_t item, int32_t slot);
    System::Collections::IEnumerator* CountDown();

private:
    XELCOR_ITERATOR static xelcor::Iterator CountDownSteps(ShopScreen* shop);
    void FillSlots();
    void PlaceItem(OrvexEngine::GameObject* slot, int32_t item);
    ShopItem* CatalogueItem(int32_t itemId);
    void ShowCoins(int32_t amount);
};
}
