/*
 * Walks `items` in list order and sets a bool on each component by its position among the class's
 * bool fields, not by name. ShowAll also activates the component's game object first. A null entry
 * stops the walk there, with earlier entries already changed.
 */
#include "Game/FrontEnd/Effects/ListFlagger.h"

#include "Game/FrontEnd/NamedOperations.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"

XELCOR_DEFINE_CLASS(Game::ListFlagger, GameScripts::kGameAssemblyName, "", "ListFlagger", OrvexEngine::MonoBehaviour)
{
    using Game::ListFlagger;
    c.Flags(kTypeAttributePublic);
    c.Field<&ListFlagger::items>("items");
    c.Field<&ListFlagger::otherItems>("otherItems");
    c.Constructor<&ListFlagger::_ctor>();
    c.Method<&ListFlagger::ShowAll>("ShowAll");
    c.Method<&ListFlagger::MarkAll>("MarkAll");
}

namespace Game
{
void ListFlagger::_ctor()
{
    items = System::Collections::Generic::List<OrvexEngine::Component*>::New();
    otherItems = System::Collections::Generic::List<OrvexEngine::Component*>::New();
}

void ListFlagger::ShowAll()
{
    for (int32_t i = 0; i < items->get_Count(); ++i)
    {
        OrvexEngine::Component* item = xelcor::NullCheck(items->get_Item(i));
        item->get_gameObject()->SetActive(true);
        // Positions count from 0, so this is the first bool and MarkAll's 1 the second; a bool
        // declared ahead of them would shift both.
        SetNthBoolField(item, 0, true);
    }
}

void ListFlagger::MarkAll()
{
    for (int32_t i = 0; i < items->get_Count(); ++i)
        SetNthBoolField(xelcor::NullCheck(items->get_Item(i)), 1, true);
}
}
