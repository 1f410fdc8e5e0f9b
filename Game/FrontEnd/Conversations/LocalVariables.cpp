/*
 * Holds a set of flags, numbers and texts and can duplicate it. The constructor stores the lists
 * it is given without copying, so the caller shares them; Clone hands it fresh copies instead.
 */
#include "Game/FrontEnd/Conversations/LocalVariables.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::LocalVariables, GameScripts::kGameAssemblyName, "", "LocalVariables", System::Object)
{
    using Game::LocalVariables;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&LocalVariables::bools>("bools");
    c.Field<&LocalVariables::floats>("floats");
    c.Field<&LocalVariables::strings>("strings");
    c.Constructor<&LocalVariables::_ctor>();
    c.Method<&LocalVariables::Clone>("Clone");
}

namespace Game
{
namespace
{
// Copies value by value into a new list. Texts are copied as references, and a null list fails at
// the check.
template <typename L>
L* CopyOf(L* list)
{
    L* copy = L::New();
    for (auto value : *xelcor::NullCheck(list))
        copy->Add(value);
    return copy;
}
}

void LocalVariables::_ctor(GlobalVariables::FlagList* flags, GlobalVariables::NumberList* numbers,
                           GlobalVariables::TextList* texts)
{
    bools = flags;
    floats = numbers;
    strings = texts;
}

LocalVariables* LocalVariables::Clone()
{
    return xelcor::New<LocalVariables>(CopyOf(bools), CopyOf(floats), CopyOf(strings));
}
}
