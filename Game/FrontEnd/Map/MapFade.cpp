/*
 * Copies value into the graphic's alpha on each update, so other scripts fade a map object by
 * writing value alone.
 */
#include "Game/FrontEnd/Map/MapFade.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Math/Color.h"

XELCOR_DEFINE_CLASS(Game::MapFade, GameScripts::kGameAssemblyName, "", "MapFade", OrvexEngine::MonoBehaviour)
{
    using Game::MapFade;
    c.Flags(kTypeAttributePublic);
    c.Field<&MapFade::value>("value");
    c.Field<&MapFade::graphic>("graphic");
    c.Constructor<&MapFade::_ctor>();
    c.Method<&MapFade::Start>("Start", kMethodPrivate);
    c.Method<&MapFade::Update>("Update", kMethodPrivate);
}

namespace Game
{
void MapFade::Start()
{
    // A graphic assigned beforehand is kept; otherwise the one on this object is used.
    if (!OrvexEngine::Object::op_Implicit(graphic))
        graphic = GetComponent<OrvexEngine::UI::Graphic>();
}

void MapFade::Update()
{
    if (!OrvexEngine::Object::op_Implicit(graphic))
        return;
    // The current colour is read back first so that only alpha changes and the tint stays.
    OrvexEngine::Color colour = graphic->get_color();
    colour.a = value;
    graphic->set_color(colour);
}
}
