#pragma once

#include <cmath>
#include <deque>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"

// Light records made directly, placed with a rotation about y, and the device built-ins read
// back by name.
class LightSetupTest : public LightingTest
{
protected:
    // The forward axis of a light turned by `degreesAboutY` is (sin a, 0, cos a).
    SharedLightData& MakeLight(int32_t type, const Vector3f& position, float degreesAboutY = 0.0f, float range = 10.0f)
    {
        SharedLightData& light = records.emplace_back(kMemTempAlloc);
        light.Reset();
        light.m_Type = type;
        light.m_Range = range;
        const float half = degreesAboutY * 0.5f * 3.14159265f / 180.0f;
        const Quaternionf rotation(0.0f, std::sin(half), 0.0f, std::cos(half));
        light.localToWorld.SetTR(position, rotation);
        light.worldToLocal.SetTRInverse(position, rotation);
        light.Precalc();
        return light;
    }

    Vector4f Vector(const char* name)
    {
        int row = -1;
        EXPECT_TRUE(IsBuiltinVectorParam(name, &row)) << name;
        return row >= 0 ? device.GetBuiltinParamValues().GetVector(row) : Vector4f();
    }
    void SetVector(const char* name, const Vector4f& value)
    {
        int row = -1;
        ASSERT_TRUE(IsBuiltinVectorParam(name, &row)) << name;
        device.GetBuiltinParamValues().SetVector(row, value);
    }
    Matrix4x4f Matrix(const char* name)
    {
        int row = -1;
        EXPECT_TRUE(IsBuiltinMatrixParam(name, &row)) << name;
        return row >= 0 ? device.GetBuiltinParamValues().GetMatrix(row) : Matrix4x4f();
    }
    void SetMatrix(const char* name, const Matrix4x4f& value)
    {
        int row = -1;
        ASSERT_TRUE(IsBuiltinMatrixParam(name, &row)) << name;
        device.GetBuiltinParamValues().SetMatrix(row, value);
    }

    // A deque keeps every record where it was made: render code holds them by address.
    std::deque<SharedLightData> records;
};

inline void ExpectVector(const Vector4f& expected, const Vector4f& actual, const char* what, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance) << what;
    EXPECT_NEAR(expected.y, actual.y, tolerance) << what;
    EXPECT_NEAR(expected.z, actual.z, tolerance) << what;
    EXPECT_NEAR(expected.w, actual.w, tolerance) << what;
}
