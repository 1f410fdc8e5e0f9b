/*
 * Registers the serializable set of global variables and its two constructors, the empty one
 * passing three new lists to the other.
 */
#include "Game/FrontEnd/Conversations/GlobalVariables.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::GlobalVariables, GameScripts::kGameAssemblyName, "", "GlobalVariables", System::Object)
{
    using Game::GlobalVariables;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&GlobalVariables::bools>("bools");
    c.Field<&GlobalVariables::floats>("floats");
    c.Field<&GlobalVariables::strings>("strings");
    // The constructor is overloaded, so the casts name the signature that each registration means.
    c.Constructor<static_cast<void (GlobalVariables::*)()>(&GlobalVariables::_ctor)>();
    c.Constructor<static_cast<void (GlobalVariables::*)(GlobalVariables::FlagList*, GlobalVariables::NumberList*,
                                                        GlobalVariables::TextList*)>(&GlobalVariables::_ctor)>();
}

namespace Game
{
void GlobalVariables::_ctor()
{
    _ctor(FlagList::New(), NumberList::New(), TextList::New());
}

void GlobalVariables::_ctor(FlagList* flags, NumberList* numbers, TextList* texts)
{
    // The caller and this object share the lists afterwards: a value changed through one is seen
    // through the other.
    bools = flags;
    floats = numbers;
    strings = texts;
}
}
