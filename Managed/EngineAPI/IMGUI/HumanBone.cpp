#include "Managed/EngineAPI/IMGUI/HumanBone.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

#define ORVEX_DESCRIBE_RECORD_PROPERTY(Record, name)                         \
    c.Method<&Record::get_##name>("get_" #name);                             \
    c.Method<&Record::set_##name>("set_" #name);                             \
    c.Property(#name, "get_" #name, "set_" #name);

XELCOR_DEFINE_CLASS(OrvexEngine::HumanBoneLimit, OrvexEngine::kEngineImageName, "OrvexEngine", "HumanBoneLimit",
                    System::ValueType)
{
    using OrvexEngine::HumanBoneLimit;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&HumanBoneLimit::m_Min>("m_Min", kFieldPrivate);
    c.Field<&HumanBoneLimit::m_Max>("m_Max", kFieldPrivate);
    c.Field<&HumanBoneLimit::m_Center>("m_Center", kFieldPrivate);
    c.Field<&HumanBoneLimit::m_AxisLength>("m_AxisLength", kFieldPrivate);
    c.Field<&HumanBoneLimit::m_UseDefaultValues>("m_UseDefaultValues", kFieldPrivate);
    ORVEX_DESCRIBE_RECORD_PROPERTY(HumanBoneLimit, min)
    ORVEX_DESCRIBE_RECORD_PROPERTY(HumanBoneLimit, max)
    ORVEX_DESCRIBE_RECORD_PROPERTY(HumanBoneLimit, center)
    ORVEX_DESCRIBE_RECORD_PROPERTY(HumanBoneLimit, axisLength)
    ORVEX_DESCRIBE_RECORD_PROPERTY(HumanBoneLimit, useDefaultValues)
}

XELCOR_DEFINE_CLASS(OrvexEngine::HumanBone, OrvexEngine::kEngineImageName, "OrvexEngine", "HumanBone", System::ValueType)
{
    using OrvexEngine::HumanBone;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&HumanBone::m_BoneName>("m_BoneName", kFieldPrivate);
    c.Field<&HumanBone::m_HumanName>("m_HumanName", kFieldPrivate);
    c.Field<&HumanBone::limit>("limit", kFieldPublic);
    ORVEX_DESCRIBE_RECORD_PROPERTY(HumanBone, boneName)
    ORVEX_DESCRIBE_RECORD_PROPERTY(HumanBone, humanName)
}

#undef ORVEX_DESCRIBE_RECORD_PROPERTY
