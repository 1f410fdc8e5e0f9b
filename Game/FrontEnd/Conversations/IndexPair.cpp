/*
 * Registers a serializable pair of indices and builds it either from two numbers or as the empty
 * pair, with emptiness held in a flag of its own.
 */
#include "Game/FrontEnd/Conversations/IndexPair.h"

#include <limits>

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::IndexPair, GameScripts::kGameAssemblyName, "", "IndexPair", System::Object)
{
    using Game::IndexPair;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&IndexPair::first>("first", kFieldPrivate);
    c.Field<&IndexPair::second>("second", kFieldPrivate);
    c.Field<&IndexPair::isEmpty>("isEmpty", kFieldPrivate);
    c.Constructor<static_cast<void (IndexPair::*)(int32_t, int32_t)>(&IndexPair::_ctor)>();
    c.Constructor<static_cast<void (IndexPair::*)()>(&IndexPair::_ctor)>();
    c.Property<&IndexPair::get_First, &IndexPair::set_First>("First");
    c.Property<&IndexPair::get_Second, &IndexPair::set_Second>("Second");
    c.Property<&IndexPair::get_IsEmpty, &IndexPair::set_IsEmpty>("IsEmpty");
}

namespace Game
{
void IndexPair::_ctor(int32_t a, int32_t b)
{
    // For example, (-3, 5) is stored as (0, 5), and (-1, -1) becomes (0, 0), which does not count
    // as empty.
    first = a < 0 ? 0 : a;
    second = b < 0 ? 0 : b;
    isEmpty = false;
}

void IndexPair::_ctor()
{
    // The first constructor never stores a negative index, so this value cannot be mistaken for
    // one of its results.
    first = std::numeric_limits<int32_t>::min();
    second = std::numeric_limits<int32_t>::min();
    isEmpty = true;
}
}
