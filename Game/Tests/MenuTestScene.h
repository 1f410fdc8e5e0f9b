#pragma once

// The menu's shop and tutorial in the front end's test world: the game data with its two sound
// children (the second is the music source); the shop screen with
// its catalogue of 32 items (item i costs 10 + i, labelled "Item i"), bought-items store, three
// slots with their sold marks and coin text; the tutorial on the same object with its two side
// panels, panel resizer, five hint bubbles (one short line each), next marker, choice objects and
// hint screen; and the menu sounds. The objects wake together when Wake is called.

#include <string>
#include <vector>

#include "Game/Tests/FrontEndTestWorld.h"

namespace Game
{
struct HintBubble;
struct MenuSoundPlayer;
struct MenuTutorial;
struct PurchasedItemStore;
struct ShopOfferBuilder;
struct ShopScreen;
struct SlideInPanel;
}

namespace OrvexEngine
{
struct AudioSource;
}

namespace OrvexEngine::UI
{
struct Text;
}

class MenuSceneTest : public FrontEndTest
{
protected:
    static constexpr int kSlotCount = 3;
    static constexpr int kCatalogueSize = 32;

    void SetUp() override;
    void TearDown() override;
    // Shows the shop object: the tutorial and the shop start (the shop opens and fills its slots).
    void Wake();
    static int PriceOf(int itemId) { return 10 + itemId; }
    bool SlotShown(int slot) const;
    bool SoldMarkShown(int slot) const;
    std::string CoinText() const;
    bool Playing(OrvexEngine::AudioSource* source) const;

    Game::GameDataManager* data = nullptr;
    OrvexEngine::AudioSource* musicSource = nullptr;
    GameObject* shopObject = nullptr;
    Game::ShopScreen* shop = nullptr;
    Game::ShopOfferBuilder* catalogue = nullptr;
    Game::PurchasedItemStore* store = nullptr;
    Game::MenuTutorial* tutorial = nullptr;
    Game::MenuSoundPlayer* sounds = nullptr;
    std::vector<OrvexEngine::AudioSource*> soundSources;
    std::vector<Game::HintBubble*> bubbles;
    std::vector<GameObject*> slotObjects;

private:
    OrvexEngine::UI::Text* LabelWithEffects(GameObject& object);
};
