#include "Managed/EngineAPI/Input.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/InputInternalCalls.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_INPUT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_ENUM(OrvexEngine::KeyCode, OrvexEngine::kEngineImageName, "OrvexEngine", "KeyCode")
{
    c.EnumValue("None", 0);
    c.EnumValue("Mouse0", 323);
}

XELCOR_DEFINE_ENUM(OrvexEngine::IMECompositionMode, OrvexEngine::kEngineImageName, "OrvexEngine", "IMECompositionMode")
{
    c.EnumValue("Auto", 0);
    c.EnumValue("On", 1);
    c.EnumValue("Off", 2);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Input, OrvexEngine::kEngineImageName, "OrvexEngine", "Input", System::Object)
{
    using OrvexEngine::Input;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&Input::GetKeyDown>("GetKeyDown");
    c.Method<&Input::GetKeyUp>("GetKeyUp");
    c.Method<&Input::GetAxis>("GetAxis");
    c.Method<&Input::GetAxisRaw>("GetAxisRaw");
    c.Method<&Input::GetButtonDown>("GetButtonDown");
    c.Method<&Input::GetMouseButton>("GetMouseButton");
    c.Method<&Input::GetMouseButtonDown>("GetMouseButtonDown");
    c.Method<&Input::GetMouseButtonUp>("GetMouseButtonUp");
    c.Method<&Input::GetTouch>("GetTouch");
    c.Property<&Input::get_mousePosition>("mousePosition");
    c.Property<&Input::get_mouseScrollDelta>("mouseScrollDelta");
    c.Property<&Input::get_mousePresent>("mousePresent");
    c.Property<&Input::get_touchCount>("touchCount");
    c.Property<&Input::get_touches>("touches");
    c.Property<&Input::get_touchSupported>("touchSupported");
    c.Property<nullptr, &Input::set_imeCompositionMode>("imeCompositionMode");
    c.Property<&Input::get_compositionString>("compositionString");
    c.Property<nullptr, &Input::set_compositionCursorPos>("compositionCursorPos");
}

namespace OrvexEngine
{
using namespace InternalCalls;

bool Input::GetKeyDown(KeyCode key) { return Input_GetKeyDownInt::Invoke(static_cast<int32_t>(key)); }
bool Input::GetKeyUp(KeyCode key) { return Input_GetKeyUpInt::Invoke(static_cast<int32_t>(key)); }
float Input::GetAxis(System::String* axisName) { return Input_GetAxis::Invoke(RawString(axisName)); }
float Input::GetAxisRaw(System::String* axisName) { return Input_GetAxisRaw::Invoke(RawString(axisName)); }
bool Input::GetButtonDown(System::String* buttonName) { return Input_GetButtonDown::Invoke(RawString(buttonName)); }
bool Input::GetMouseButton(int32_t button) { return Input_GetMouseButton::Invoke(button); }
bool Input::GetMouseButtonDown(int32_t button) { return Input_GetMouseButtonDown::Invoke(button); }
bool Input::GetMouseButtonUp(int32_t button) { return Input_GetMouseButtonUp::Invoke(button); }

Vector3 Input::get_mousePosition()
{
    Vector3 value{};
    Input_INTERNAL_get_mousePosition::Invoke(&value);
    return value;
}

Vector2 Input::get_mouseScrollDelta()
{
    Vector2 value{};
    Input_INTERNAL_get_mouseScrollDelta::Invoke(&value);
    return value;
}

bool Input::get_mousePresent() { return Input_get_mousePresent::Invoke(); }
int32_t Input::get_touchCount() { return Input_get_touchCount::Invoke(); }
Touch Input::GetTouch(int32_t index) { return Input_GetTouch::Invoke(index); }

System::SZArray<Touch>* Input::get_touches()
{
    const int32_t count = get_touchCount();
    auto* touches = System::SZArray<Touch>::New(count);
    for (int32_t index = 0; index < count; ++index)
        touches->Set(index, GetTouch(index));
    return touches;
}

void Input::set_imeCompositionMode(IMECompositionMode value) { Input_set_imeCompositionMode::Invoke(static_cast<int32_t>(value)); }
System::String* Input::get_compositionString() { return ManagedString(Input_get_compositionString::Invoke()); }
void Input::set_compositionCursorPos(Vector2 value) { Input_INTERNAL_set_compositionCursorPos::Invoke(&value); }
}
