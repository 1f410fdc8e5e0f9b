#include "Game/Gameplay/Creatures/ShieldSticker.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ShieldSticker, GameScripts::kGameAssemblyName, "", "ShieldSticker", OrvexEngine::MonoBehaviour)
{
    using Game::ShieldSticker;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShieldSticker::creature>("creature");
    c.Field<&ShieldSticker::currentColor>("currentColor");
    c.Field<&ShieldSticker::baseColor>("baseColor");
    c.Field<&ShieldSticker::targetScale>("targetScale");
    c.Field<&ShieldSticker::alphaStep>("alphaStep");
    c.Field<&ShieldSticker::hitEffectPrefab>("hitEffectPrefab");
    c.Field<&ShieldSticker::popEffectPrefab>("popEffectPrefab");
    c.Field<&ShieldSticker::soundPlayer>("soundPlayer");
    c.Field<&ShieldSticker::spriteRenderer>("spriteRenderer");
    c.Method<&ShieldSticker::Hit>("Hit");
    c.Method<&ShieldSticker::Pop>("Pop");
}
