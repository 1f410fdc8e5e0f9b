/*
 * Registers the exception with the runtime as a public, unsealed class whose one constructor takes
 * no arguments.
 */
#include "Managed/EngineAPI/IMGUI/ExitGUIException.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::ExitGUIException, OrvexEngine::kEngineImageName, "OrvexEngine", "ExitGUIException",
                    System::Exception)
{
    c.Flags(kTypeAttributePublic);
    c.Constructor<&OrvexEngine::ExitGUIException::_ctor>();
}
