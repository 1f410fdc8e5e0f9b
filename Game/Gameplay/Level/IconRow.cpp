/*
 * Shows a number by switching a list of icon objects on or off from the front.
 */
#include "Game/Gameplay/Level/IconRow.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::IconRow, GameScripts::kGameAssemblyName, "", "IconRow", OrvexEngine::MonoBehaviour)
{
    using Game::IconRow;
    c.Flags(kTypeAttributePublic);
    c.Field<&IconRow::icons>("icons");
    c.Constructor<&IconRow::_ctor>();
    c.Method<&IconRow::ShowCount>("ShowCount");
}

namespace Game
{
void IconRow::_ctor()
{
    icons = IconList::New();
}

void IconRow::ShowCount(int32_t count)
{
    // With 5 icons a count of 3 lights indexes 0 to 2. A count of 0 or less darkens the row, and
    // one above 5 lights it whole.
    for (int32_t i = 0; i < xelcor::NullCheck(icons)->get_Count(); ++i)
        xelcor::NullCheck(icons->get_Item(i))->SetActive(i < count);
}
}
