/*
 * Passes one shop button's slot, price and item on to the shop screen, which handles the purchase.
 */
#include "Game/FrontEnd/Shop/ShopBuyButton.h"

#include "Game/FrontEnd/Shop/ShopScreen.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::ShopBuyButton, GameScripts::kGameAssemblyName, "", "ShopBuyButton", OrvexEngine::MonoBehaviour)
{
    using Game::ShopBuyButton;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShopBuyButton::shop>("shop");
    c.Field<&ShopBuyButton::slot>("slot");
    c.Field<&ShopBuyButton::price>("price");
    c.Field<&ShopBuyButton::itemId>("itemId");
    c.Method<&ShopBuyButton::Buy>("Buy");
}

namespace Game
{
void ShopBuyButton::Buy()
{
    // The argument order differs from the field order: price comes first and slot last.
    xelcor::NullCheck(shop)->Buy(price, itemId, slot);
}
}
