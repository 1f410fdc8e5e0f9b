/*
 * Registers the second keeper's record as a public serializable managed class with its two
 * integers, in the order in which the struct declares them.
 */
#include "Game/FrontEnd/Saves/SecondaryProgressData.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::SecondaryProgressData, GameScripts::kGameAssemblyName, "", "SecondaryProgressData", System::Object)
{
    using Game::SecondaryProgressData;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&SecondaryProgressData::valueA>("valueA");
    c.Field<&SecondaryProgressData::valueB>("valueB");
    c.Constructor<&SecondaryProgressData::_ctor>();
}
