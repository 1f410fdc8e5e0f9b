#include "Game/FrontEnd/Widgets/RoutineStarter.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::RoutineStarter, GameScripts::kGameAssemblyName, "", "RoutineStarter", OrvexEngine::MonoBehaviour)
{
    using Game::RoutineStarter;
    c.Flags(kTypeAttributePublic);
    c.Field<&RoutineStarter::target>("target");
    c.Field<&RoutineStarter::routineName>("routineName");
    c.Method<&RoutineStarter::StartRoutine>("StartRoutine");
}

namespace Game
{
// A missing target or name is the scene's fault, reported as the null reference it is.
void RoutineStarter::StartRoutine()
{
    xelcor::NullCheck(target)->StartCoroutine(xelcor::NullCheck(routineName), nullptr);
}
}
