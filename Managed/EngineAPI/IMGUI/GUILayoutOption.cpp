/*
 * Registers the option class as public and sealed, with its kind and boxed value as private
 * managed fields; GUILayoutGroup::ApplyOptions still reads both directly through the C++ struct.
 */
#include "Managed/EngineAPI/IMGUI/GUILayoutOption.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUILayoutOption, OrvexEngine::kEngineImageName, "OrvexEngine", "GUILayoutOption",
                    System::Object)
{
    using OrvexEngine::GUILayoutOption;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&GUILayoutOption::type>("type", kFieldPrivate);
    c.Field<&GUILayoutOption::value>("value", kFieldPrivate);
    c.Constructor<&GUILayoutOption::_ctor>();
}
