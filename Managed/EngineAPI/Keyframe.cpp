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
    c.Property<&Keyframe::get_time, &Keyframe::set_time>("time");
    c.Property<&Keyframe::get_value, &Keyframe::set_value>("value");
    c.Property<&Keyframe::get_inTangent, &Keyframe::set_inTangent>("inTangent");
    c.Property<&Keyframe::get_outTangent, &Keyframe::set_outTangent>("outTangent");
    c.Property<&Keyframe::get_slopeMode, &Keyframe::set_slopeMode>("slopeMode");
}

static_assert(sizeof(OrvexEngine::Keyframe) == 16, "16 bytes per key, as the engine's key");
static_assert(offsetof(OrvexEngine::Keyframe, m_Time) == 0 && offsetof(OrvexEngine::Keyframe, m_Value) == 4 &&
                  offsetof(OrvexEngine::Keyframe, m_InTangent) == 8 && offsetof(OrvexEngine::Keyframe, m_OutTangent) == 12,
              "time, value, in slope, out slope, as the engine's key");
