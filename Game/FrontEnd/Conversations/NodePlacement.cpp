/*
 * Stores a node type number and a position just as given; the type is a plain integer that is not
 * checked here, and the coordinates have no range limit.
 */
#include "Game/FrontEnd/Conversations/NodePlacement.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::NodePlacement, GameScripts::kGameAssemblyName, "", "NodePlacement", System::Object)
{
    using Game::NodePlacement;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&NodePlacement::nodeType>("nodeType");
    c.Field<&NodePlacement::x>("x");
    c.Field<&NodePlacement::y>("y");
    c.Constructor<&NodePlacement::_ctor>();
}

namespace Game
{
void NodePlacement::_ctor(int32_t type, float placedX, float placedY)
{
    nodeType = type;
    x = placedX;
    y = placedY;
}
}
