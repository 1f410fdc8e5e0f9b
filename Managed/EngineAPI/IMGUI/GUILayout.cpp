/*
 * Makes layout options, each a type tag with a boxed float. GUILayoutEntry::ApplyOptions unboxes
 * it as a float, so the value must be boxed as exactly that type. Width(120) leads there to
 * minWidth = maxWidth = 120 with stretching off.
 */
#include "Managed/EngineAPI/IMGUI/GUILayout.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutOption.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUILayout, OrvexEngine::kEngineImageName, "OrvexEngine", "GUILayout", System::Object)
{
    using OrvexEngine::GUILayout;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract);
    c.Method<&GUILayout::Width>("Width");
    c.Method<&GUILayout::Height>("Height");
}

namespace OrvexEngine
{
GUILayoutOption* GUILayout::Width(float width)
{
    return xelcor::New<GUILayoutOption>(GUILayoutOptionType::FixedWidth, System::Boxed(width));
}

GUILayoutOption* GUILayout::Height(float height)
{
    return xelcor::New<GUILayoutOption>(GUILayoutOptionType::FixedHeight, System::Boxed(height));
}
}
