/*
 * Looks an object up by name once, when the component starts, and stores the result in a field for
 * others to read.
 */
#include "Game/Gameplay/Diagnostics/ObjectFinder.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ObjectFinder, GameScripts::kGameAssemblyName, "", "ObjectFinder", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::ObjectFinder::found>("found");
    c.Method<&Game::ObjectFinder::Start>("Start", kMethodPrivate);
}

namespace Game
{
// Find sees active objects only and returns null when none matches, so found can be null after
// start-up.
void ObjectFinder::Start() { found = OrvexEngine::GameObject::Find(System::String::FromUtf8(Names::kStartScreenObject)); }
}
