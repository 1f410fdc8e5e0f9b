#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShadersMaterials/Tessarine/BuiltinTimeValues.h"
#include "Runtime/ShadersMaterials/Tessarine/PassApplication.h"
#include "Runtime/ShadersMaterials/Tessarine/Tests/RuntimeTestObjects.h"

using namespace RuntimeTestObjects;
using Tessarine::Pass;
using Tessarine::RuntimeShader;

namespace
{
// The test device that also keeps the GPU programs each application binds.
class ApplyRecordingDevice : public TessarineTestDevice
{
public:
    // The renderer is fixed here, so the pass tests all run as OpenGL ES 3 whatever the machine
    // offers.
    ApplyRecordingDevice() : TessarineTestDevice(kGfxRendererOpenGLES3x) {}
    void SetShadersThreadable(GpuProgram* const programs[kGpuProgramStageCount],
                              const GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                              const uint8_t* const streams[kGpuProgramStageCount]) override
    {
        // The base class still has to see the call: the order tests find "SetShadersThreadable" by
        // name in the recorded calls.
        TessarineTestDevice::SetShadersThreadable(programs, parameters, streams);
        // Copies the pointers, because the array belongs to the caller. Each application replaces
        // the previous contents, and the index is the stage number, so bound[1] is the program of
        // stage 1 in the latest application.
        bound.assign(programs, programs + kGpuProgramStageCount);
    }
    // Empty until the first application, which is why some tests assert the size before they index
    // it.
    std::vector<GpuProgram*> bound;
};

// Holds what one application needs: device, assets, globals and a shader address. Members are
// destroyed in reverse order, so the device, declared first, outlives the others.
class PassApplicationTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Runs before any member is destroyed, so the passes give up their references while the
        // device and the assets still exist.
        for (Pass* pass : m_Passes)
            pass->Release();
    }
    // Takes over the caller's reference and hands the same pointer back, so a creation call can be
    // wrapped in place. A pass kept twice would be released twice.
    Pass* Keep(Pass* pass)
    {
        m_Passes.push_back(pass);
        return pass;
    }
    // An error shader of one drawable pass; returns that pass.
    Pass* InstallErrorShader()
    {
        // This pass goes into a subshader of the runtime shader instead of through Keep, so
        // TearDown does not release it.
        RuntimeShader* runtime = RuntimeShader::Create();
        Pass* pass = MakePass(nullptr, true, "ERROR");
        runtime->AppendSubShader(MakeSubShader({pass}));
        m_Assets.SetErrorShader(m_Assets.Add("Hidden/Error", runtime));
        return pass;
    }
    // Reduces the recorded calls to the program call and those with "State" in their text, in
    // their original order. "SetStencilState(3)" passes the filter with its argument, so a test
    // can check the reference value too.
    std::vector<std::string> StateCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : m_Device.Calls())
            if (call.find("State") != std::string::npos || call == "SetShadersThreadable")
                calls.push_back(call);
        return calls;
    }

    ApplyRecordingDevice m_Device;
    FakeShaderAssets m_Assets;
    PassGlobals m_Globals;
    // Only an address to compare with the entries of the recheck queue. There is no Shader object
    // behind it, so nothing reached from ApplyPass may read through it.
    Shader* m_Drawn = reinterpret_cast<Shader*>(&m_Globals);
    std::vector<Pass*> m_Passes;
};
}  // namespace

TEST_F(PassApplicationTest, ProgramsAndTheFourStatesAreSetInOrder)
{
    Pass* pass = Keep(MakePass("ForwardBase"));
    // A literal needs no property lookup; the 3 comes back in the text of the stencil call below.
    pass->GetState().StencilRef() = FloatVal::Literal(3.0f);
    // Drops whatever building the pass recorded, so the comparison covers the application alone.
    m_Device.ClearCalls();
    const VertexInputBindings* inputs = pass->ApplyPass(0, nullptr, m_Globals, m_Drawn);
    EXPECT_NE(inputs, nullptr);
    // The whole list is compared, so an extra, missing or reordered state call fails the test, not
    // only a wrong one.
    const std::vector<std::string> expected = {"SetShadersThreadable", "SetBlendState", "SetDepthState",
                                               "SetRasterState", "SetStencilState(3)"};
    EXPECT_EQ(StateCalls(), expected);
    // Stops the test here if the device never received programs; the index below would otherwise
    // run past an empty vector.
    ASSERT_EQ(m_Device.bound.size(), 6u);
    EXPECT_EQ(m_Device.bound[1], pass->GetState().GetStageProgram(1)->GetSubProgram(0)->GetGpuProgram());
    EXPECT_TRUE(m_Assets.errorQueue.empty());
    EXPECT_TRUE(m_Assets.recheckQueue.empty());
}

TEST_F(PassApplicationTest, WithTheStencilFlagClearOnlyTheReferenceIsHandedOver)
{
    Pass* pass = Keep(MakePass("ForwardBase"));
    // A value with a name is looked up when the pass is applied, so the 0 written here is not what
    // the device should get.
    pass->GetState().StencilRef() = FloatVal{0.0f, FastPropertyName("_PassApplyStencilRef")};
    // 5.9 is handed over as 5: the fraction is cut off, not rounded.
    m_Globals.properties.SetFloat(FastPropertyName("_PassApplyStencilRef"), 5.9f, false);
    // With this flag clear no stencil state may be set, but the device must still learn the
    // reference by its other route.
    m_Globals.stencilFlag = false;
    m_Device.ClearCalls();
    pass->ApplyPass(0, nullptr, m_Globals, m_Drawn);
    EXPECT_TRUE(m_Device.CallsStartingWith("SetStencilState").empty());
    EXPECT_EQ(m_Device.GetDisabledStencilRef(), 5);
}

TEST_F(PassApplicationTest, AStateThatDependsOnGlobalsIsKeyedByTheirValues)
{
    Pass* pass = Keep(MakePass("ForwardBase"));
    pass->GetState().Slot(Tessarine::PassState::kZTest) = FloatVal{0.0f, FastPropertyName("_PassApplyGlobalZTest")};
    ShaderPropertySheet shaderSheet(kMemShader);
    dynamic_array<int32_t> shaderWide;
    // The sheet is empty, so the property is not declared by the shader. That is what makes the
    // state depend on globals and brings the global value into the key.
    pass->GetState().CollectStateProperties(shaderSheet, shaderWide);
    ASSERT_TRUE(pass->GetState().DependsOnGlobals());
    m_Globals.properties.SetFloat(FastPropertyName("_PassApplyGlobalZTest"), 6.0f, false);
    pass->ApplyPass(0, nullptr, m_Globals, m_Drawn);
    // Only the global value changes between the two applications. If the key ignored it, the
    // second would find the state made for 6 and draw with the wrong depth test.
    m_Globals.properties.SetFloat(FastPropertyName("_PassApplyGlobalZTest"), 3.0f, false);
    pass->ApplyPass(0, nullptr, m_Globals, m_Drawn);
    const auto& cache = pass->GetState().GetDeviceStateCache();
    // The values 6 and 3 account for entries 1 and 2, in the order they were applied; entry 0
    // belongs to neither.
    ASSERT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache[1].depth->description.compareFunction, 6);
    EXPECT_EQ(cache[2].depth->description.compareFunction, 3);
}

TEST_F(PassApplicationTest, AllVariantsFailingEndsOnTheErrorShaderAndQueuesARecheck)
{
    Pass* errorPass = InstallErrorShader();
    // Built with false, then given its programs stage by stage below, so that the test decides
    // which variants fail.
    Pass* pass = Keep(MakePass("ForwardBase", false));
    ShaderKeywordMask withKeyword;
    withKeyword.Enable(40);
    // Both variants of stage 1 fail, the plain one and the one for keyword 40, so the selection
    // has nothing left to fall back to.
    GiveProgram(*pass, 1, MakeProgram(1, {"unsupported", "unsupported"}, {ShaderKeywordMask(), withKeyword}));
    GiveProgram(*pass, 2, MakeProgram(2));
    m_Device.ClearCalls();
    EXPECT_NE(pass->ApplyPass(0, nullptr, m_Globals, m_Drawn), nullptr);

    ASSERT_EQ(m_Device.bound.size(), 6u);
    // Both stages come from the error pass, although only stage 1 failed. The pass's own stage 2
    // program is not mixed with a foreign stage 1.
    EXPECT_EQ(m_Device.bound[1], errorPass->GetState().GetStageProgram(1)->GetSubProgram(0)->GetGpuProgram());
    EXPECT_EQ(m_Device.bound[2], errorPass->GetState().GetStageProgram(2)->GetSubProgram(0)->GetGpuProgram());
    EXPECT_TRUE(pass->GetState().IsMarkedUnsupported());
    // Exactly one entry is expected, so one failed application must not queue the same shader
    // twice.
    EXPECT_EQ(m_Assets.recheckQueue, std::vector<Shader*>{m_Drawn});
    EXPECT_TRUE(m_Assets.errorQueue.empty());
}

// Same failure as above but with no error shader installed: the result is null, and neither
// programs nor states reach the device.
TEST_F(PassApplicationTest, WithoutAnErrorShaderAFailedSelectionAppliesNothing)
{
    Pass* pass = Keep(MakePass("ForwardBase", false));
    GiveProgram(*pass, 1, MakeProgram(1, {"unsupported"}));
    GiveProgram(*pass, 2, MakeProgram(2));
    m_Device.ClearCalls();
    EXPECT_EQ(pass->ApplyPass(0, nullptr, m_Globals, m_Drawn), nullptr);
    EXPECT_TRUE(StateCalls().empty());
    // The shader is still queued for repair.
    EXPECT_EQ(m_Assets.recheckQueue, std::vector<Shader*>{m_Drawn});
}

TEST_F(PassApplicationTest, AFailingVariantGivesWayToTheNextBest)
{
    ShaderKeywordMask withKeyword;
    withKeyword.Enable(41);
    Pass* pass = Keep(MakePass("ForwardBase", false));
    GiveProgram(*pass, 1, MakeProgram(1, {"ok", "ok"}, {ShaderKeywordMask(), withKeyword}));
    GiveProgram(*pass, 2, MakeProgram(2, {"ok", "unsupported"}, {ShaderKeywordMask(), withKeyword}));
    // Asks for keyword 41, so the variant with that keyword is the first choice in both stages.
    // The one in stage 2 fails, which forces a second selection.
    m_Globals.keywords = withKeyword;
    pass->ApplyPass(0, nullptr, m_Globals, m_Drawn);
    // Both stages fall back to the variant without the keyword; the failing one is gone.
    Tessarine::Program* vertex = pass->GetState().GetStageProgram(1);
    Tessarine::Program* fragment = pass->GetState().GetStageProgram(2);
    ASSERT_EQ(fragment->GetSubProgramCount(), 1u);
    EXPECT_EQ(m_Device.bound[2], fragment->GetSubProgram(0)->GetGpuProgram());
    EXPECT_EQ(fragment->GetSubProgram(0)->GetKeywords(), ShaderKeywordMask());
    // The keyword variant of this stage was not the one that failed, yet this program also goes
    // from two variants to one, so the stages stay matched.
    ASSERT_EQ(vertex->GetSubProgramCount(), 1u);
    EXPECT_EQ(m_Device.bound[1], vertex->GetSubProgram(0)->GetGpuProgram());
    EXPECT_FALSE(pass->GetState().IsMarkedUnsupported());
    EXPECT_EQ(m_Assets.recheckQueue.size(), 0u);

    // Applying again reuses the surviving variants.
    pass->ApplyPass(0, nullptr, m_Globals, m_Drawn);
    EXPECT_EQ(m_Device.bound[1], vertex->GetSubProgram(0)->GetGpuProgram());
}

TEST_F(PassApplicationTest, TheShadowCasterHashSeesPassAndKeywords)
{
    Pass* first = Keep(MakePass("ShadowCaster"));
    // Built with the same argument as the first, so a differing hash shows that the pass itself is
    // part of it.
    Pass* second = Keep(MakePass("ShadowCaster"));
    ShaderKeywordMask keywords;
    const uint32_t plain = Tessarine::ComputeShadowCasterHash(*first, keywords, nullptr, nullptr);
    // Equal input must give an equal hash; without this check a hash that changed on every call
    // would pass the two inequality tests.
    EXPECT_EQ(plain, Tessarine::ComputeShadowCasterHash(*first, keywords, nullptr, nullptr));
    EXPECT_NE(plain, Tessarine::ComputeShadowCasterHash(*second, keywords, nullptr, nullptr));
    keywords.Enable(6);
    EXPECT_NE(plain, Tessarine::ComputeShadowCasterHash(*first, keywords, nullptr, nullptr));
}

namespace
{
// Starts at -1 so that a lookup which writes nothing leaves a defined value. The result of the
// lookup is ignored, so callers must pass names that exist.
int BuiltinRow(const char* name)
{
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return row;
}

// Compares with gtest's tolerance of four units in the last place. The checks are not fatal, so
// one run reports all wrong components, each labelled with the vector's name.
void ExpectVector(const Vector4f& actual, const Vector4f& expected, const char* what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
    EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
}

class BuiltinTimeValuesTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The queries are installed through free functions and would outlive the test; null
        // removes them, so the next test starts without a clock or a colour space.
        SetActiveColorSpaceQuery(nullptr);
        SetBuiltinTimeQuery(nullptr);
    }
    // Reads back what the device received. SetBuiltinTimeValues must therefore run first in each
    // test.
    Vector4f Builtin(const char* name) { return m_Device.GetBuiltinParamValues().GetVector(BuiltinRow(name)); }

    TessarineTestDevice m_Device{kGfxRendererOpenGLES3x};
};
}  // namespace

TEST_F(BuiltinTimeValuesTest, OneSecondInGammaSpace)
{
    SetActiveColorSpaceQuery([](int& colorSpace) {
        colorSpace = 0;
        return true;
    });
    SetBuiltinTimeValues(1.0f);
    // The components are t/20, t, 2t and 3t. The sine and cosine vectors use t/8, t/4, t/2 and t.
    ExpectVector(Builtin("_Time"), Vector4f(0.05f, 1.0f, 2.0f, 3.0f), "_Time");
    ExpectVector(Builtin("_SinTime"), Vector4f(std::sin(0.125f), std::sin(0.25f), std::sin(0.5f), std::sin(1.0f)),
                 "_SinTime");
    ExpectVector(Builtin("_CosTime"), Vector4f(std::cos(0.125f), std::cos(0.25f), std::cos(0.5f), std::cos(1.0f)),
                 "_CosTime");
    // Each component is a multiple of t reduced modulo pi: 1, 2 and 3 are below pi and stay, while
    // 4 becomes about 0.858.
    ExpectVector(Builtin("_PiTime"), Vector4f(1.0f, 2.0f, 3.0f, 4.0f - 3.1415927f), "_PiTime");
    ExpectVector(Builtin("orvex_ColorSpaceGrey"), Vector4f(0.5f, 0.5f, 0.5f, 0.5f), "grey");
    ExpectVector(Builtin("orvex_ColorSpaceDouble"), Vector4f(2.0f, 2.0f, 2.0f, 2.0f), "double");
    ExpectVector(Builtin("orvex_ColorSpaceLuminance"), Vector4f(0.22f, 0.707f, 0.071f, 0.0f), "luminance");
    ExpectVector(Builtin("orvex_ColorSpaceDielectricSpec"),
                 Vector4f(0.220916301f, 0.220916301f, 0.220916301f, 1.0f - 0.220916301f), "dielectric");
    // Without a clock the frame times are at their lower bound.
    ExpectVector(Builtin("orvex_DeltaTime"), Vector4f(0.005f, 200.0f, 0.005f, 200.0f), "delta");
}

TEST_F(BuiltinTimeValuesTest, ANegativeTimeReadsTheClockAndLinearSpaceChangesTheConstants)
{
    SetActiveColorSpaceQuery([](int& colorSpace) {
        colorSpace = 1;
        return true;
    });
    // The first field is the time. The 0.5 comes out as 0.2, the upper bound for a frame time,
    // with 5 as its reciprocal; 0.1 is within the bounds and passes unchanged.
    SetBuiltinTimeQuery([] { return BuiltinTimeReading{10.0, 0.5f, 0.1f}; });
    SetBuiltinTimeValues(-1.0f);
    ExpectVector(Builtin("_Time"), Vector4f(0.5f, 10.0f, 20.0f, 30.0f), "_Time");
    ExpectVector(Builtin("orvex_DeltaTime"), Vector4f(0.2f, 5.0f, 0.1f, 10.0f), "delta");
    // 0.5 converted from sRGB to linear is about 0.214. The fourth component is not converted and
    // stays 0.5.
    ExpectVector(Builtin("orvex_ColorSpaceGrey"), Vector4f(0.21404114f, 0.21404114f, 0.21404114f, 0.5f), "grey");
    ExpectVector(Builtin("orvex_ColorSpaceLuminance"), Vector4f(0.0396819152f, 0.45802179f, 0.00609653955f, 1.0f),
                 "luminance");
    // The remainder keeps the sign of t.
    SetBuiltinTimeQuery([] { return BuiltinTimeReading{-4.0, 0.0f, 0.0f}; });
    SetBuiltinTimeValues(-1.0f);
    // With t = -4 the remainder is about -0.858. A remainder forced to be positive would give
    // about 2.283.
    EXPECT_FLOAT_EQ(Builtin("_PiTime").x, std::fmod(-4.0f, 3.1415927f));
}
