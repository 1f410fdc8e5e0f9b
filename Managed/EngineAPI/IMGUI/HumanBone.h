#pragma once

// OrvexEngine.HumanBone: one bone entry of a humanoid avatar description, the name of the bone
// in the model and the human bone it stands for, with its muscle limits. The engine copies both
// records field by field into its native ones.

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct HumanBoneLimit
{
    Vector3 m_Min;
    Vector3 m_Max;
    Vector3 m_Center;
    float m_AxisLength;
    int32_t m_UseDefaultValues;

    XELCOR_MANAGED_CLASS();

    Vector3 get_min() { return m_Min; }
    void set_min(Vector3 value) { m_Min = value; }
    Vector3 get_max() { return m_Max; }
    void set_max(Vector3 value) { m_Max = value; }
    Vector3 get_center() { return m_Center; }
    void set_center(Vector3 value) { m_Center = value; }
    float get_axisLength() { return m_AxisLength; }
    void set_axisLength(float value) { m_AxisLength = value; }
    bool get_useDefaultValues() { return m_UseDefaultValues != 0; }
    void set_useDefaultValues(bool value) { m_UseDefaultValues = value ? 1 : 0; }
};

struct HumanBone
{
    System::String* m_BoneName;
    System::String* m_HumanName;
    HumanBoneLimit limit;

    XELCOR_MANAGED_CLASS();

    System::String* get_boneName() { return m_BoneName; }
    void set_boneName(System::String* value) { m_BoneName = value; }
    System::String* get_humanName() { return m_HumanName; }
    void set_humanName(System::String* value) { m_HumanName = value; }
};
}
