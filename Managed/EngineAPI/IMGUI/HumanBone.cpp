/*
 * Describes the two avatar records, HumanBoneLimit and the HumanBone that embeds it, to the
 * managed runtime. Both are value types, so assigning one in a script copies the whole record,
 * limits included.
 */
#include "Managed/EngineAPI/IMGUI/HumanBone.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::HumanBoneLimit, OrvexEngine::kEngineImageName, "OrvexEngine", "HumanBoneLimit",
                    System::ValueType)
{
    using OrvexEngine::HumanBoneLimit;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&HumanBoneLimit::m_Min>("m_Min", kFieldPrivate);
    c.Field<&HumanBoneLimit::m_Max>("m_Max", kFieldPrivate);
    c.Field<&HumanBoneLimit::m_Center>("m_Center", kFieldPrivate);
    c.Field<&HumanBoneLimit::m_AxisLength>("m_AxisLength", kFieldPrivate);
    // Stored as an int32_t but exposed as a bool: the getter treats any non-zero value as true and
    // the setter writes 1 or 0.
    c.Field<&HumanBoneLimit::m_UseDefaultValues>("m_UseDefaultValues", kFieldPrivate);
    c.Property<&HumanBoneLimit::get_min, &HumanBoneLimit::set_min>("min");
    c.Property<&HumanBoneLimit::get_max, &HumanBoneLimit::set_max>("max");
    c.Property<&HumanBoneLimit::get_center, &HumanBoneLimit::set_center>("center");
    c.Property<&HumanBoneLimit::get_axisLength, &HumanBoneLimit::set_axisLength>("axisLength");
    c.Property<&HumanBoneLimit::get_useDefaultValues, &HumanBoneLimit::set_useDefaultValues>("useDefaultValues");
}

XELCOR_DEFINE_CLASS(OrvexEngine::HumanBone, OrvexEngine::kEngineImageName, "OrvexEngine", "HumanBone", System::ValueType)
{
    using OrvexEngine::HumanBone;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&HumanBone::m_BoneName>("m_BoneName", kFieldPrivate);
    c.Field<&HumanBone::m_HumanName>("m_HumanName", kFieldPrivate);
    // A public field, unlike the two names, so a script can write bone.limit.min in place on a
    // variable. Behind a property it would receive a copy of the limits, and the change would not
    // reach the bone.
    c.Field<&HumanBone::limit>("limit", kFieldPublic);
    c.Property<&HumanBone::get_boneName, &HumanBone::set_boneName>("boneName");
    c.Property<&HumanBone::get_humanName, &HumanBone::set_humanName>("humanName");
}
