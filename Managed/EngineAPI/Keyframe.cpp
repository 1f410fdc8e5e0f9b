#include "Managed/EngineAPI/Keyframe.h"

#include <cstddef>

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Keyframe, OrvexEngine::kEngineImageName, "OrvexEngine", "Keyframe", System::ValueType)
{
    using OrvexEngine::Keyframe;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Keyframe::m_Time>("m_Time", kFieldPrivate);
    c.Field<&Keyframe::m_Value>("m_Value", kFieldPrivate);
    c.Field<&Keyframe::m_InTangent>("m_InTangent", kFieldPrivate);
    c.Field<&Keyframe::m_OutTangent>("m_OutTangent", kFieldPrivate);
    c.Constructor<static_cast<void (Keyframe::*)(float, float)>(&Keyframe::_ctor)>();
    c.Constructor<static_cast<void (Keyframe::*)(float, float, float, float)>(&Keyframe::_ctor)>();
    c.Method<&Keyframe::get_time>("get_time");
    c.Method<&Keyframe::set_time>("set_time");
    c.Method<&Keyframe::get_value>("get_value");
    c.Method<&Keyframe::set_value>("set_value");
    c.Method<&Keyframe::get_inTangent>("get_inTangent");
    c.Method<&Keyframe::set_inTangent>("set_inTangent");
    c.Method<&Keyframe::get_outTangent>("get_outTangent");
    c.Method<&Keyframe::set_outTangent>("set_outTangent");
    c.Method<&Keyframe::get_slopeMode>("get_slopeMode");
    c.Method<&Keyframe::set_slopeMode>("set_slopeMode");
    c.Property("time", "get_time", "set_time");
    c.Property("value", "get_value", "set_value");
    c.Property("inTangent", "get_inTangent", "set_inTangent");
    c.Property("outTangent", "get_outTangent", "set_outTangent");
    c.Property("slopeMode", "get_slopeMode", "set_slopeMode");
}

static_assert(sizeof(OrvexEngine::Keyframe) == 16, "16 bytes per key, as the engine's key");
static_assert(offsetof(OrvexEngine::Keyframe, m_Time) == 0 && offsetof(OrvexEngine::Keyframe, m_Value) == 4 &&
                  offsetof(OrvexEngine::Keyframe, m_InTangent) == 8 && offsetof(OrvexEngine::Keyframe, m_OutTangent) == 12,
              "time, value, in slope, out slope, as the engine's key");
