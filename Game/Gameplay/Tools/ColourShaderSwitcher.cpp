/*
 * Runs two independent jobs on one component: Update watches for the key and swaps the material's
 * shader and colour, while a coroutine begun in Start counts down. The count does not gate the
 * key, and no code here reads colorB after the constructor sets it.
 */
#include "Game/Gameplay/Tools/ColourShaderSwitcher.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/Tools/ToolKeys.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ColourShaderSwitcher, GameScripts::kGameAssemblyName, "", "ColourShaderSwitcher", OrvexEngine::MonoBehaviour)
{
    using Game::ColourShaderSwitcher;
    // Public to scripts but kept out of serialized data, so colours and count are not loaded from
    // a scene and begin with what construction leaves in them.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ColourShaderSwitcher::shaderName>("shaderName");
    c.Field<&ColourShaderSwitcher::colorProperty>("colorProperty");
    c.Field<&ColourShaderSwitcher::colorA>("colorA", kState);
    c.Field<&ColourShaderSwitcher::colorB>("colorB", kState);
    c.Field<&ColourShaderSwitcher::count>("count", kState);
    c.Constructor<&ColourShaderSwitcher::_ctor>();
    c.Method<&ColourShaderSwitcher::Start>("Start", kMethodPrivate);
    c.Method<&ColourShaderSwitcher::Update>("Update", kMethodPrivate);
    c.Method<&ColourShaderSwitcher::CountDown>("CountDown", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kColourShaderSwitcherCountSeconds = 5.0f;
}

void ColourShaderSwitcher::_ctor()
{
    // Both names are serialized fields, so these are defaults that scene data can replace.
    shaderName = System::String::FromUtf8("Sprites/Default");
    colorProperty = System::String::FromUtf8("_Color");
    // Opaque red for both, as red, green, blue and alpha.
    colorA = colorB = OrvexEngine::Color{1.0f, 0.0f, 0.0f, 1.0f};
}

void ColourShaderSwitcher::Start() { StartCoroutine(CountDown()); }

void ColourShaderSwitcher::Update()
{
    // GetKeyDown holds only for the frame of the press, so keeping the key down does not repeat
    // the lookup.
    if (!OrvexEngine::Input::GetKeyDown(ToolKeys::kSpawn))
        return;
    OrvexEngine::Shader* shader = OrvexEngine::Shader::Find(shaderName);
    // A material left without a shader would draw nothing: the switch waits for a known name.
    if (!OrvexEngine::Object::op_Implicit(shader))
    {
        LogSceneFault(kMissingShaderLog + System::String::ToUtf8(shaderName));
        return;
    }
    OrvexEngine::Material* material = xelcor::NullCheck(xelcor::NullCheck(GetComponent<OrvexEngine::Renderer>())->get_material());
    material->set_shader(shader);
    // Set after the shader, so the colour is applied with the new shader already in place.
    material->SetColor(colorProperty, colorA);
}

System::Collections::IEnumerator* ColourShaderSwitcher::CountDown() { return Routine(RunCountDown(this)); }

XELCOR_ITERATOR xelcor::Iterator ColourShaderSwitcher::RunCountDown(ColourShaderSwitcher* self)
{
    // Zero still passes, so a count of 2 makes three rounds (2, 1, 0), ends at -1 and lasts about
    // 15 s. The count drops before each wait, not after it.
    while (self->count >= 0.0f)
    {
        self->count -= 1.0f;
        co_yield Waits::Seconds(kColourShaderSwitcherCountSeconds);
    }
}
}
