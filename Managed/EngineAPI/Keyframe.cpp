#include "Managed/EngineAPI/Keyframe.h"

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
    c.Method<&Keyframe::get_value>("get_value");
    c.Method<&Keyframe::get_inTangent>("get_inTangent");
    c.Method<&Keyframe::get_outTangent>("get_outTangent");
    c.Property("time", "get_time");
    c.Property("value", "get_value");
    c.Property("inTangent", "get_inTangent");
    c.Property("outTangent", "get_outTangent");
}

static_assert(sizeof(OrvexEngine::Keyframe) == 16, "16 bytes per key, as the engine's key");
