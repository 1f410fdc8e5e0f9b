#include "Managed/EngineAPI/RectOffset.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/NativeRecordInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_RECT_OFFSET_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

#define ORVEX_DESCRIBE_RECT_OFFSET_SIDE(Side)                                  \
    c.Method<&RectOffset::get_##Side>("get_" #Side);                           \
    c.Method<&RectOffset::set_##Side>("set_" #Side);                           \
    c.Property(#Side, "get_" #Side, "set_" #Side);

XELCOR_DEFINE_CLASS(OrvexEngine::RectOffset, OrvexEngine::kEngineImageName, "OrvexEngine", "RectOffset", System::Object)
{
    using OrvexEngine::RectOffset;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&RectOffset::m_Ptr>("m_Ptr", kFieldPrivate);
    c.Constructor<&RectOffset::_ctor>();
    c.Virtual<&RectOffset::Finalize>("Finalize", kMethodFamily);
    ORVEX_DESCRIBE_RECT_OFFSET_SIDE(left)
    ORVEX_DESCRIBE_RECT_OFFSET_SIDE(right)
    ORVEX_DESCRIBE_RECT_OFFSET_SIDE(top)
    ORVEX_DESCRIBE_RECT_OFFSET_SIDE(bottom)
    c.Method<&RectOffset::get_horizontal>("get_horizontal");
    c.Method<&RectOffset::get_vertical>("get_vertical");
    c.Property("horizontal", "get_horizontal");
    c.Property("vertical", "get_vertical");
}

#undef ORVEX_DESCRIBE_RECT_OFFSET_SIDE

namespace OrvexEngine
{
using namespace InternalCalls;

void RectOffset::_ctor() { RectOffset_Init::Invoke(this); }
void RectOffset::Finalize() { RectOffset_Cleanup::Invoke(this); }
int32_t RectOffset::get_left() { return RectOffset_get_left::Invoke(this); }
void RectOffset::set_left(int32_t value) { RectOffset_set_left::Invoke(this, value); }
int32_t RectOffset::get_right() { return RectOffset_get_right::Invoke(this); }
void RectOffset::set_right(int32_t value) { RectOffset_set_right::Invoke(this, value); }
int32_t RectOffset::get_top() { return RectOffset_get_top::Invoke(this); }
void RectOffset::set_top(int32_t value) { RectOffset_set_top::Invoke(this, value); }
int32_t RectOffset::get_bottom() { return RectOffset_get_bottom::Invoke(this); }
void RectOffset::set_bottom(int32_t value) { RectOffset_set_bottom::Invoke(this, value); }
int32_t RectOffset::get_horizontal() { return RectOffset_get_horizontal::Invoke(this); }
int32_t RectOffset::get_vertical() { return RectOffset_get_vertical::Invoke(this); }
}
