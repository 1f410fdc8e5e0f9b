/*
 * Registers the slot component with public fields: the shop screen writes the texts, the icon, the
 * item id and the price after any discount into it.
 */
#include "Game/FrontEnd/Shop/ShopSlot.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"

XELCOR_DEFINE_CLASS(Game::ShopSlot, GameScripts::kGameAssemblyName, "", "ShopSlot", OrvexEngine::MonoBehaviour)
{
    using Game::ShopSlot;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShopSlot::nameText>("nameText");
    c.Field<&ShopSlot::priceText>("priceText");
    c.Field<&ShopSlot::icon>("icon");
    c.Field<&ShopSlot::price>("price");
    c.Field<&ShopSlot::itemId>("itemId");
}
