/*
 * Registers the bought-items record as a public serializable managed class, whose single list is
 * known to the runtime by its field name.
 */
#include "Game/FrontEnd/Saves/PurchasedItemsData.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::PurchasedItemsData, GameScripts::kGameAssemblyName, "", "PurchasedItemsData", System::Object)
{
    using Game::PurchasedItemsData;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&PurchasedItemsData::ownedItemIds>("ownedItemIds");
    c.Constructor<&PurchasedItemsData::_ctor>();
}
