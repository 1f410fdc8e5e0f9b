/*
 * Registers the catalogue item component with its id, price and label as public fields, which the
 * shop's offer builder and screen read.
 */
#include "Game/FrontEnd/Shop/ShopItem.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ShopItem, GameScripts::kGameAssemblyName, "", "ShopItem", OrvexEngine::MonoBehaviour)
{
    using Game::ShopItem;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShopItem::itemId>("itemId");
    c.Field<&ShopItem::price>("price");
    c.Field<&ShopItem::label>("label");
}
