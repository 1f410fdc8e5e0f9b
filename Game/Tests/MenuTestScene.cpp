/*
 * Builds the scene that the menu tests share and gives them short ways to read it. SetUp makes the
 * game data first and gives it a frame, then hangs the shop, its store, its catalogue and the
 * tutorial on one inactive object, so that they can be wired in any order without starting. Wake
 * switches that object on and runs a frame, so a test changes the data before calling it. The
 * lists built here run in parallel: one index names the same slot, sound or bubble in each.
 */
#include "Game/Tests/MenuTestScene.h"

#include <string>

#include "Game/FrontEnd/Audio/MenuSoundPlayer.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Menu/HintBubble.h"
#include "Game/FrontEnd/Menu/HintScreenController.h"
#include "Game/FrontEnd/Menu/MenuTutorial.h"
#include "Game/FrontEnd/Panels/RectResizer.h"
#include "Game/FrontEnd/Shop/PurchasedItemStore.h"
#include "Game/FrontEnd/Shop/ShopItem.h"
#include "Game/FrontEnd/Shop/ShopOfferBuilder.h"
#include "Game/FrontEnd/Shop/ShopScreen.h"
#include "Game/FrontEnd/Shop/ShopSlot.h"
#include "Game/FrontEnd/Widgets/SlideInPanel.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Effects/Outline.h"
#include "Managed/UIGraphicsLayout/Effects/Shadow.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using System::String;
}

void MenuSceneTest::SetUp()
{
    // The base world has to exist before any object is made; TearDown keeps the reverse order and
    // ends it last.
    FrontEndTest::SetUp();
    ::GameObject& dataObject = MakeGameObject(Game::Names::kGameDataObject);
    data = Add<Game::GameDataManager>(dataObject);
    // The order of the two sources matters, since the second child is the one that serves as the
    // music source.
    AddAudioSource(MakeGameObject("UiSource", &dataObject), ToneClip("click", 0.1));
    musicSource = AddAudioSource(MakeGameObject("MusicSource", &dataObject), ToneClip("music", 2.0));
    // Gives the game data its first frame before the shop and the tutorial are built.
    RunFrame();
    shopObject = &MakeUiObject("Shop");
    // Switched off before any component is added, so the shop and tutorial stay asleep until Wake.
    shopObject->SetActive(false);

    ::GameObject& soundObject = MakeGameObject("MenuSounds");
    sounds = Add<Game::MenuSoundPlayer>(soundObject);
    // Holds the addresses of the nine fields so that a loop can fill them: index 0 is menuSound01
    // with the clip "menu1", and soundSources[0] is the same source.
    OrvexEngine::AudioSource** slotsOfSounds[] = {&sounds->menuSound01, &sounds->menuSound02, &sounds->menuSound03,
                                                  &sounds->menuSound04, &sounds->menuSound05, &sounds->menuSound06,
                                                  &sounds->menuSound07, &sounds->menuSound08, &sounds->menuSound09};
    for (int i = 0; i < 9; ++i)
    {
        ::GameObject& sourceObject = MakeGameObject(("Sound" + std::to_string(i + 1)).c_str(), &soundObject);
        *slotsOfSounds[i] = AddAudioSource(sourceObject, ToneClip("menu" + std::to_string(i + 1), 0.5));
        soundSources.push_back(*slotsOfSounds[i]);
    }

    store = Add<Game::PurchasedItemStore>(*shopObject);
    catalogue = Add<Game::ShopOfferBuilder>(*shopObject);
    catalogue->purchaseStore = store;
    // The id is also the item's position in the catalogue list. Prices run from 10 for id 0 to 41
    // for id 31, so no two items cost the same and a price identifies its item.
    for (int id = 0; id < kCatalogueSize; ++id)
    {
        auto* item = Add<Game::ShopItem>(MakeGameObject(("Item" + std::to_string(id)).c_str()));
        item->itemId = id;
        item->price = PriceOf(id);
        item->label = String::FromUtf8(("Item " + std::to_string(id)).c_str());
        catalogue->catalogue->Add(item);
        // One null entry per item keeps the icon list as long as the catalogue, with matching
        // positions.
        catalogue->icons->Add(nullptr);
    }

    shop = Add<Game::ShopScreen>(*shopObject);
    shop->menuSounds = sounds;
    shop->purchases = store;
    shop->countSpeed = 5.0f;
    shop->coinsText = Add<OrvexEngine::UI::Text>(MakeUiObject("Coins", shopObject));
    for (int i = 0; i < kSlotCount; ++i)
    {
        ::GameObject& slotObject = MakeUiObject(("Slot" + std::to_string(i)).c_str(), shopObject);
        auto* slot = Add<Game::ShopSlot>(slotObject);
        slot->nameText = Add<OrvexEngine::UI::Text>(MakeUiObject("Name", &slotObject));
        slot->priceText = Add<OrvexEngine::UI::Text>(MakeUiObject("Price", &slotObject));
        slot->icon = Add<OrvexEngine::UI::Image>(MakeUiObject("Icon", &slotObject));
        // Hidden at first, so that a slot found shown after Wake was switched on by the shop.
        slotObject.SetActive(false);
        slotObjects.push_back(&slotObject);
        shop->slots->Add(ManagedObject(slotObject));
        ::GameObject& sold = MakeUiObject(("Sold" + std::to_string(i)).c_str(), shopObject);
        sold.SetActive(false);
        shop->soldMarks->Add(ManagedObject(sold));
    }

    // Shares the shop's object, so the one activation in Wake starts both.
    tutorial = Add<Game::MenuTutorial>(*shopObject);
    tutorial->menuSounds = sounds;
    // Odds of 1 leave nothing to chance: Begin then starts at the first hint, on which the tests'
    // step numbers rely.
    tutorial->firstHintOdds = 1;
    tutorial->slideA = Add<Game::SlideInPanel>(MakeUiObject("SlideA"));
    tutorial->slideB = Add<Game::SlideInPanel>(MakeUiObject("SlideB"));
    tutorial->resizer = Add<Game::RectResizer>(MakeGameObject("Resizer"));
    tutorial->resizer->speed = 10.0f;
    tutorial->panelRect = RectOf(MakeUiObject("ShopPanel"));
    tutorial->nextMarker = ManagedObject(MakeGameObject("Next"));
    tutorial->choiceObjectA = ManagedObject(MakeGameObject("ChoiceA"));
    tutorial->choiceObjectB = ManagedObject(MakeGameObject("ChoiceB"));
    // Index i is hintHolder(i + 1) and bubbles[i], so "Hint number 3" is the line at index 2.
    OrvexEngine::GameObject** holders[] = {&tutorial->hintHolder1, &tutorial->hintHolder2, &tutorial->hintHolder3, &tutorial->hintHolder4,
                                           &tutorial->hintHolder5};
    for (int i = 0; i < 5; ++i)
    {
        ::GameObject& holder = MakeUiObject(("Hint" + std::to_string(i + 1)).c_str());
        // The holder is off while its bubble is wired and on again afterwards, so the bubble wakes
        // with its text, marker and lines in place.
        holder.SetActive(false);
        auto* bubble = Add<Game::HintBubble>(holder);
        bubble->menuSounds = sounds;
        bubble->messageText = LabelWithEffects(MakeUiObject("Text", &holder));
        bubble->marker = ManagedObject(MakeGameObject("Marker"));
        bubble->openSpeed = 20.0f;
        // A delay above zero spreads the typing over several frames, which the tests need in order
        // to tap while it is still going on.
        bubble->charDelay = 0.02f;
        bubble->fixedSize = true;
        RectOf(holder)->set_sizeDelta(OrvexEngine::Vector2{200.0f, 80.0f});
        bubble->lineArray = System::SZArray<String*>::New(1);
        bubble->lineArray->Set(0, String::FromUtf8(("Hint number " + std::to_string(i + 1)).c_str()));
        holder.SetActive(true);
        *holders[i] = ManagedObject(holder);
        bubbles.push_back(bubble);
    }
    auto* hintScreen = Add<Game::HintScreenController>(MakeGameObject("HintScreen"));
    // The hint screen shares the first bubble, so its refresh writes the line that the tests find
    // in bubble 1 before the tutorial has begun.
    hintScreen->bubble = bubbles[0];
    tutorial->hintScreen = hintScreen;
}

// Drops the pointers into the scene before the base class takes its world down, so that these
// fields do not outlive what they point to.
void MenuSceneTest::TearDown()
{
    data = nullptr;
    shop = nullptr;
    catalogue = nullptr;
    store = nullptr;
    tutorial = nullptr;
    sounds = nullptr;
    musicSource = nullptr;
    soundSources.clear();
    bubbles.clear();
    slotObjects.clear();
    FrontEndTest::TearDown();
}

// The frame after the activation lets the shop and the tutorial start, so the caller can check
// their state straight away.
void MenuSceneTest::Wake()
{
    shopObject->SetActive(true);
    RunFrame();
}

// Reads the slot's own switch, which does not depend on whether the shop around it is shown. The
// index must be from 0 to kSlotCount - 1.
bool MenuSceneTest::SlotShown(int slot) const
{
    return shop->slots->get_Item(slot)->get_activeSelf();
}

bool MenuSceneTest::SoldMarkShown(int slot) const
{
    return shop->soldMarks->get_Item(slot)->get_activeSelf();
}

std::string MenuSceneTest::CoinText() const
{
    return String::ToUtf8(shop->coinsText->get_text());
}

bool MenuSceneTest::Playing(OrvexEngine::AudioSource* source) const
{
    return source->get_isPlaying();
}

OrvexEngine::UI::Text* MenuSceneTest::LabelWithEffects(::GameObject& object)
{
    auto* text = Add<OrvexEngine::UI::Text>(object);
    Add<OrvexEngine::UI::Outline>(object);
    Add<OrvexEngine::UI::Shadow>(object);
    return text;
}
