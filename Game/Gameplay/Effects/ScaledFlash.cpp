/*
 * Gives its object a scale taken from one field, then hands over to a coroutine started by name,
 * which waits and destroys the whole object.
 */
#include "Game/Gameplay/Effects/ScaledFlash.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ScaledFlash, GameScripts::kGameAssemblyName, "", "ScaledFlash", OrvexEngine::MonoBehaviour)
{
    using Game::ScaledFlash;
    c.Flags(kTypeAttributePublic);
    c.Field<&ScaledFlash::size>("size");
    c.Method<&ScaledFlash::Start>("Start");
    c.Method<&ScaledFlash::FlashRoutine>("FlashRoutine");
}

namespace Game
{
namespace
{
constexpr float kFlashDepth = 0.5f;
constexpr float kFlashSeconds = 0.1f;
}

void ScaledFlash::Start()
{
    // The scale is replaced, not multiplied, and depth ignores the size: a size of 3 gives (3, 3,
    // 0.5).
    get_transform()->set_localScale(OrvexEngine::Vector3{size, size, kFlashDepth});
    // The coroutine is looked up by name, so this constant has to spell the name FlashRoutine is
    // registered under above.
    StartCoroutine(System::String::FromUtf8(Names::kFlashRoutine), System::Boxed(size));
}

// The size it is started with only echoes the one already applied.
System::Collections::IEnumerator* ScaledFlash::FlashRoutine(float) { return Routine(RunFlash(this)); }

XELCOR_ITERATOR xelcor::Iterator ScaledFlash::RunFlash(ScaledFlash* flash)
{
    co_yield Waits::Seconds(kFlashSeconds);
    OrvexEngine::Object::Destroy(flash->get_gameObject());
}
}
