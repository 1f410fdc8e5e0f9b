/*
 * Registers the screen class and its orientation enum with the runtime and forwards each static
 * accessor to an internal call. No state is kept here, so width, height and density are queried
 * again on every read.
 */
#include "Managed/EngineAPI/Screen.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/SceneManagement/SceneInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_SCREEN_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_ENUM(OrvexEngine::ScreenOrientation, OrvexEngine::kEngineImageName, "OrvexEngine", "ScreenOrientation")
{
    // These values cross to the engine as plain integers, so they must stay equal to the
    // enumerators in the header.
    c.EnumValue("Unknown", 0);
    c.EnumValue("Portrait", 1);
    c.EnumValue("PortraitUpsideDown", 2);
    c.EnumValue("LandscapeLeft", 3);
    c.EnumValue("LandscapeRight", 4);
    c.EnumValue("AutoRotation", 5);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Screen, OrvexEngine::kEngineImageName, "OrvexEngine", "Screen", System::Object)
{
    using OrvexEngine::Screen;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<&Screen::get_width>("width");
    c.Property<&Screen::get_height>("height");
    c.Property<&Screen::get_dpi>("dpi");
    // The null getter makes orientation write-only: it can be requested but not read back.
    c.Property<nullptr, &Screen::set_orientation>("orientation");
}

namespace OrvexEngine
{
using namespace OrvexEngine::InternalCalls;

int32_t Screen::get_width() { return Screen_get_width::Invoke(); }
int32_t Screen::get_height() { return Screen_get_height::Invoke(); }
float Screen::get_dpi() { return Screen_get_dpi::Invoke(); }
// The cast matches the int32_t parameter of the internal call; the value is not range-checked.
void Screen::set_orientation(ScreenOrientation value) { Screen_set_orientation::Invoke(static_cast<int32_t>(value)); }
}
