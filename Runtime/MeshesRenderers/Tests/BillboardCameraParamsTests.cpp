/*
 * Checks how the billboard setup turns a view matrix and a camera position into shader vectors and
 * one keyword. A test builds a view from chosen camera axes, runs SetupBillboardCameraParams on
 * its own params and keyword mask, then reads the vectors back by name and compares them with
 * values worked out by trigonometry. The later tests check that BillboardScope puts the state back
 * when it ends, provided its Setup ran, and that the property names are registered without a setup
 * call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/MeshesRenderers/BillboardCameraParams.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

namespace
{
int Row(const char* name)
{
    int row = -1;
    EXPECT_TRUE(IsBuiltinVectorParam(name, &row)) << name;
    return row;
}

struct BillboardValues
{
    Vector4f normal, tangent, cameraParams;
};

BillboardValues Read(const BuiltinShaderParamValues& params)
{
    // The initialisers follow the member order of BillboardValues. All three have the same type,
    // so a swap would compile unnoticed. The result is a copy, which lets the scope test compare
    // states from before and after a change.
    return {params.GetVector(Row("orvex_BillboardNormal")), params.GetVector(Row("orvex_BillboardTangent")),
            params.GetVector(Row("orvex_BillboardCameraParams"))};
}

void ExpectNear(const Vector4f& actual, double x, double y, double z, double w, const std::string& what)
{
    EXPECT_NEAR(actual.x, x, 1e-6) << what;
    EXPECT_NEAR(actual.y, y, 1e-6) << what;
    EXPECT_NEAR(actual.z, z, 1e-6) << what;
    EXPECT_NEAR(actual.w, w, 1e-6) << what;
}

// A view matrix whose rotation rows are the camera's axes in world space.
Matrix4x4f ViewWithAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    Matrix4x4f view;
    view.SetBasisTransposed(x, y, z);
    view.Get(0, 3) = 4.0f;   // a translation, which must not matter
    view.Get(1, 3) = -2.0f;
    return view;
}

int Keyword() { return LookupOrAddShaderKeyword("BILLBOARD_FACE_CAMERA_POS"); }
}

TEST(BillboardCameraParams, IdentityViewFacesAlongZ)
{
    BuiltinShaderParamValues params;
    ShaderKeywordMask keywords;
    SetupBillboardCameraParams(keywords, params, true, Matrix4x4f(), Vector3f(1, 2, 3));
    const BillboardValues v = Read(params);
    ExpectNear(v.tangent, -1, 0, 0, 0, "tangent");
    ExpectNear(v.normal, 0, 0, 1, 0, "normal");
    ExpectNear(v.cameraParams, 1, 2, 3, M_PI / 2, "camera position and angle");
    EXPECT_TRUE(keywords.IsEnabled(Keyword()));
    EXPECT_EQ(GetBillboardFaceCameraPosKeyword(), Keyword()) << "looked up at start-up";

    // The same mask is used again, so false has to clear the keyword that the first call set.
    SetupBillboardCameraParams(keywords, params, false, Matrix4x4f(), Vector3f(1, 2, 3));
    EXPECT_FALSE(keywords.IsEnabled(Keyword()));
}

// A camera turned by yaw θ about y (and pitched by φ) looks along z = (sin θ cos φ, sin φ,
// cos θ cos φ); its horizontal tangent is (-cos θ, 0, sin θ), at angle π/2 - θ, kept in [0, 2π).
TEST(BillboardCameraParams, TangentAndAngleFollowTheYaw)
{
    const double yaws[] = {0.0, 0.4, 1.5707963, 2.5, -0.7, 3.0, -2.9};
    // The cosine of each pitch is positive, so pitching does not turn the horizontal direction
    // round and the expected values depend on yaw alone.
    const double pitches[] = {0.0, 0.6, -1.2};
    for (double theta : yaws)
        for (double phi : pitches)
        {
            const Vector3f z(float(std::sin(theta) * std::cos(phi)), float(std::sin(phi)), float(std::cos(theta) * std::cos(phi)));
            const Vector3f x(float(std::cos(theta)), 0.0f, float(-std::sin(theta)));
            BuiltinShaderParamValues params;
            ShaderKeywordMask keywords;
            SetupBillboardCameraParams(keywords, params, false, ViewWithAxes(x, Cross(z, x), z), Vector3f(0, 0, 0));
            const BillboardValues v = Read(params);
            double angle = M_PI / 2 - theta;
            // fmod keeps the sign of its first argument, so 4π is added first to make it positive.
            // Yaw 2.5 gives 1.5708 - 2.5 = -0.9292, which becomes 5.3540.
            angle = std::fmod(angle + 4 * M_PI, 2 * M_PI);
            const std::string what = "yaw " + std::to_string(theta) + " pitch " + std::to_string(phi);
            ExpectNear(v.tangent, -std::cos(theta), 0, std::sin(theta), 0, what);
            ExpectNear(v.normal, std::sin(theta), 0, std::cos(theta), 0, what);
            EXPECT_NEAR(v.cameraParams.w, angle, 2e-6) << what;
            EXPECT_GE(v.cameraParams.w, 0.0f) << what;
            EXPECT_LT(v.cameraParams.w, 6.2831855f) << what;
        }
}

TEST(BillboardCameraParams, StraightDownUsesTheCameraXAxis)
{
    const Vector3f x(std::cos(0.3f), 0.0f, std::sin(0.3f));
    // This view direction has no horizontal part, so no yaw can be taken from it. The tangent is
    // then the x axis as it stands, whereas the identity view above gives the negated x axis.
    const Vector3f z(0, -1, 0);
    BuiltinShaderParamValues params;
    ShaderKeywordMask keywords;
    SetupBillboardCameraParams(keywords, params, false, ViewWithAxes(x, Cross(z, x), z), Vector3f(0, 10, 0));
    const BillboardValues v = Read(params);
    ExpectNear(v.tangent, x.x, 0, x.z, 0, "tangent is the camera's x axis");
    ExpectNear(v.normal, x.z, 0, -x.x, 0, "normal is up × tangent");
    // The angle is that of the normal, atan2(normal.z, normal.x): atan2(-0.9553, 0.2955) =
    // -1.2708, and adding 2π gives 5.0124, inside [0, 2π).
    EXPECT_NEAR(v.cameraParams.w, std::atan2(-x.x, x.z) + 2 * M_PI, 2e-6);
}

TEST(BillboardCameraParams, ScopeRestoresOnlyAfterSetup)
{
    BuiltinShaderParamValues params;
    ShaderKeywordMask keywords;
    const Vector3f x(0, 0, -1), z(1, 0, 0);   // a camera looking along +x
    SetupBillboardCameraParams(keywords, params, true, ViewWithAxes(x, Cross(z, x), z), Vector3f(5, 6, 7));
    const BillboardValues camera = Read(params);
    {
        BillboardScope scope(keywords, params);
        scope.Setup(false, Matrix4x4f(), Vector3f(-1, -1, -1));
        const BillboardValues shadow = Read(params);
        EXPECT_FALSE(keywords.IsEnabled(Keyword()));
        // Shows that the shadow setup really changed the values; otherwise the restore checks
        // below would pass with nothing restored.
        EXPECT_NE(shadow.tangent, camera.tangent);
    }
    const BillboardValues restored = Read(params);
    EXPECT_EQ(restored.normal, camera.normal);
    EXPECT_EQ(restored.tangent, camera.tangent);
    EXPECT_EQ(restored.cameraParams, camera.cameraParams);
    EXPECT_TRUE(keywords.IsEnabled(Keyword()));

    // Without Setup the scope leaves whatever was set meanwhile alone.
    {
        BillboardScope scope(keywords, params);
        // This call bypasses the scope, so the scope has nothing to undo. The keyword was on
        // before the block, and a wrong restore would bring it back along with x = 5.
        SetupBillboardCameraParams(keywords, params, false, Matrix4x4f(), Vector3f(9, 9, 9));
    }
    EXPECT_EQ(Read(params).cameraParams.x, 9.0f);
    EXPECT_FALSE(keywords.IsEnabled(Keyword()));
}

TEST(BillboardCameraParams, PropertyNamesAreRegisteredAtStartUp)
{
    const BillboardPropertyNames& names = GetBillboardPropertyNames();
    EXPECT_STREQ(names.tangent.GetName(), "orvex_BillboardTangent");
    EXPECT_STREQ(names.cameraParams.GetName(), "orvex_BillboardCameraParams");
    EXPECT_STREQ(names.size.GetName(), "orvex_BillboardSize");
    EXPECT_STREQ(names.info.GetName(), "orvex_BillboardInfo");
    EXPECT_STREQ(names.imageTexCoords[15].GetName(), "orvex_BillboardImageTexCoords15");
    EXPECT_TRUE(names.normal.IsBuiltin()) << "the device supplies the vectors itself";
}
