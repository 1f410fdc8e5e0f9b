/*
 * Checks how a pass state turns its slots, literal or named, into blend, depth, raster and stencil
 * descriptions, and how those become cached device states. The first tests need no device: they
 * fill slots, build the descriptions and compare fields. Others follow named slots from collection
 * to the key that hashes their resolved values. The last fixture adds a device, since the
 * capability check is made on states that have been prepared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/CoreServices/Utilities/MurmurHash.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShadersMaterials/Tessarine/PassState.h"

using Tessarine::PassState;

namespace
{
// The four outputs of one build, so that a test can name just the field it cares about.
struct Descriptions
{
    BlendStateDescription blend;
    DepthStateDescription depth;
    RasterStateDescription raster;
    StencilStateDescription stencil;
};

// Sheets are searched in argument order, and null stands for no sheet. The state is const, so one
// state can be described repeatedly with different sheets.
Descriptions Describe(const PassState& state, const ShaderPropertySheet* first = nullptr,
                      const ShaderPropertySheet* second = nullptr)
{
    Descriptions d;
    state.BuildDescriptions(first, second, d.blend, d.depth, d.raster, d.stencil);
    return d;
}

// A slot that takes its value from a property. The 0 is only a placeholder beside the name.
FloatVal Property(const char* name) { return FloatVal{0.0f, FastPropertyName(name)}; }

// Relies on the slot order comparison, pass, fail, depth fail within each group. Moving or
// inserting a slot in the enumeration would make this write to the wrong ones.
void SetStencilGroup(PassState& state, PassState::StateSlot comparison, float comp, float pass, float fail, float zFail)
{
    state.Slot(comparison) = FloatVal::Literal(comp);
    state.Slot(static_cast<PassState::StateSlot>(comparison + 1)) = FloatVal::Literal(pass);
    state.Slot(static_cast<PassState::StateSlot>(comparison + 2)) = FloatVal::Literal(fail);
    state.Slot(static_cast<PassState::StateSlot>(comparison + 3)) = FloatVal::Literal(zFail);
}

// Blend factor numbering: 1 One, 3 SrcColor, 5 SrcAlpha, 10 OneMinusSrcAlpha.
void SetBlend(PassState& state, float src, float dst, float srcAlpha, float dstAlpha)
{
    state.Slot(PassState::kSrcBlend) = FloatVal::Literal(src);
    state.Slot(PassState::kDstBlend) = FloatVal::Literal(dst);
    state.Slot(PassState::kSrcBlendAlpha) = FloatVal::Literal(srcAlpha);
    state.Slot(PassState::kDstBlendAlpha) = FloatVal::Literal(dstAlpha);
}
}  // namespace

TEST(PassState, PropertyValuesAreTruncatedAndClampedToTheirEnumerations)
{
    struct Case
    {
        float value;
        uint8_t expected;
    };
    // 12.7 is cut to 12 and then limited to 10, the highest factor; -0.5 is cut to 0. 1e30 does
    // not fit an integer, so it has to be limited before the conversion.
    const Case kBlendCases[] = {{12.7f, 10}, {-3.0f, 0}, {5.9f, 5}, {-0.5f, 0}, {1e30f, 10}};
    PassState state;
    state.Slot(PassState::kSrcBlend) = Property("_PassStateSrcBlend");
    state.Slot(PassState::kColorMask) = Property("_PassStateColorMask");
    ShaderPropertySheet material(kMemShader);
    // All eight bits are set, but the mask must come out as 15, one bit for each of four channels.
    material.SetFloat(FastPropertyName("_PassStateColorMask"), 255.0f, false);
    for (const Case& c : kBlendCases)
    {
        material.SetFloat(FastPropertyName("_PassStateSrcBlend"), c.value, false);
        EXPECT_EQ(Describe(state, &material).blend.sourceColor, c.expected) << c.value;
    }
    EXPECT_EQ(Describe(state, &material).blend.colorWriteMask, 15);

    // NaN from a script reads as 0, never as an out-of-range conversion.
    material.SetFloat(FastPropertyName("_PassStateSrcBlend"), std::numeric_limits<float>::quiet_NaN(), false);
    EXPECT_EQ(Describe(state, &material).blend.sourceColor, 0);
}

TEST(PassState, TheMaterialSheetComesBeforeTheGlobalSheet)
{
    PassState state;
    state.Slot(PassState::kZTest) = Property("_PassStateZTest");
    ShaderPropertySheet material(kMemShader);
    ShaderPropertySheet globals(kMemShader);
    globals.SetFloat(FastPropertyName("_PassStateZTest"), 3.0f, false);
    // The material does not have the property yet, so the search goes on to the globals and finds
    // 3. Once the material has it, its 6 wins although the globals still hold 3.
    EXPECT_EQ(Describe(state, &material, &globals).depth.compareFunction, 3);
    material.SetFloat(FastPropertyName("_PassStateZTest"), 6.0f, false);
    EXPECT_EQ(Describe(state, &material, &globals).depth.compareFunction, 6);
    // Not found anywhere: 0, the disabled comparison.
    EXPECT_EQ(Describe(state).depth.compareFunction, 0);
}

TEST(PassState, StencilFaceGroupsFollowTheCullMode)
{
    struct Case
    {
        float cull;
        uint8_t frontCompare;
        uint8_t backCompare;
    };
    // The both-faces group says Equal (3); the back group, when set, says Greater (5).
    const Case kWithoutBackGroup[] = {{0.0f, 3, 3}, {1.0f, 8, 3}, {2.0f, 3, 8}};
    // Cull 0 gives both faces the comparison 3. Cull 1 gives it only to the back and cull 2 only
    // to the front; the culled face stays at 8, the default comparison.
    for (const Case& c : kWithoutBackGroup)
    {
        // A new state for each case, so no slot carries over from the previous one.
        PassState state;
        SetStencilGroup(state, PassState::kStencilComp, 3.0f, 0.0f, 0.0f, 0.0f);
        state.Slot(PassState::kCull) = FloatVal::Literal(c.cull);
        const StencilStateDescription stencil = Describe(state).stencil;
        EXPECT_EQ(stencil.enabled, 1) << c.cull;
        EXPECT_EQ(stencil.frontCompare, c.frontCompare) << c.cull;
        EXPECT_EQ(stencil.backCompare, c.backCompare) << c.cull;
        EXPECT_EQ(stencil.frontPass, 0);
        EXPECT_EQ(stencil.backPass, 0);
    }

    PassState state;
    SetStencilGroup(state, PassState::kStencilComp, 3.0f, 2.0f, 0.0f, 0.0f);
    // Setting the back group changes the outcome for cull 2: the back face takes these values
    // instead of staying at 8.
    SetStencilGroup(state, PassState::kStencilCompBack, 5.0f, 1.0f, 6.0f, 7.0f);
    state.Slot(PassState::kCull) = FloatVal::Literal(2.0f);
    const StencilStateDescription stencil = Describe(state).stencil;
    EXPECT_EQ(stencil.frontCompare, 3);
    EXPECT_EQ(stencil.frontPass, 2);
    EXPECT_EQ(stencil.backCompare, 5);
    EXPECT_EQ(stencil.backPass, 1);
    EXPECT_EQ(stencil.backFail, 6);
    EXPECT_EQ(stencil.backDepthFail, 7);
}

TEST(PassState, SeparateFaceGroupsApplyWhenTheBothFacesGroupIsAtItsDefaults)
{
    PassState state;
    // Only the front group is set. The back face therefore keeps the default 8, while stencil as a
    // whole is enabled.
    SetStencilGroup(state, PassState::kStencilCompFront, 4.0f, 2.0f, 0.0f, 0.0f);
    // Culling would pick the both-faces group for the front; it is at its defaults, so no.
    state.Slot(PassState::kCull) = FloatVal::Literal(2.0f);
    const StencilStateDescription stencil = Describe(state).stencil;
    EXPECT_EQ(stencil.enabled, 1);
    EXPECT_EQ(stencil.frontCompare, 4);
    EXPECT_EQ(stencil.frontPass, 2);
    EXPECT_EQ(stencil.backCompare, 8);
}

TEST(PassState, AReferenceAloneLeavesStencilDisabled)
{
    PassState state;
    // The reference is resolved separately from the description, so it can be 7 while the stencil
    // state stays disabled.
    state.StencilRef() = FloatVal::Literal(7.0f);
    state.Slot(PassState::kStencilReadMask) = FloatVal::Literal(511.0f);
    const StencilStateDescription stencil = Describe(state).stencil;
    EXPECT_EQ(stencil.enabled, 0);
    EXPECT_EQ(stencil.readMask, 0xFF);  // low 8 bits of 511
    EXPECT_EQ(stencil.frontCompare, 8);
    EXPECT_EQ(stencil.backCompare, 8);
    // A literal needs no sheet, so both may be null.
    EXPECT_EQ(state.ResolveStencilReference(nullptr, nullptr), 7);
}

TEST(PassState, BlendingIsOnlyEnabledAwayFromTheIdentity)
{
    PassState state;
    // One and Zero for colour and alpha replace the destination with the source, which is the same
    // as no blending, so it stays off.
    SetBlend(state, 1.0f, 0.0f, 1.0f, 0.0f);
    state.Slot(PassState::kColorMask) = FloatVal::Literal(15.0f);
    EXPECT_EQ(Describe(state).blend.blendEnabled, 0);
    SetBlend(state, 5.0f, 10.0f, 5.0f, 10.0f);
    const BlendStateDescription blend = Describe(state).blend;
    EXPECT_EQ(blend.blendEnabled, 1);
    EXPECT_EQ(blend.sourceColor, 5);
    EXPECT_EQ(blend.destinationColor, 10);
    // Max ignores the factors, so One Zero with Max still blends.
    SetBlend(state, 1.0f, 0.0f, 1.0f, 0.0f);
    // Same factors as the first case; only the operation differs, and that alone must switch
    // blending on.
    state.Slot(PassState::kBlendOp) = FloatVal::Literal(4.0f);
    EXPECT_EQ(Describe(state).blend.blendEnabled, 1);
}

TEST(PassState, RasterAndDepthSlots)
{
    PassState state;
    // 7 is above the last cull mode and is limited to 2.
    state.Slot(PassState::kCull) = FloatVal::Literal(7.0f);
    // Units become an integer cut towards zero, so -2.9 gives -2 and not -3. The factor keeps its
    // fraction.
    state.Slot(PassState::kOffsetUnits) = FloatVal::Literal(-2.9f);
    state.Slot(PassState::kOffsetFactor) = FloatVal::Literal(1.5f);
    state.Slot(PassState::kZWrite) = FloatVal::Literal(1.0f);
    state.Slot(PassState::kZTest) = FloatVal::Literal(4.0f);
    const Descriptions d = Describe(state);
    EXPECT_EQ(d.raster.cullMode, 2);
    EXPECT_EQ(d.raster.depthBias, -2);
    EXPECT_FLOAT_EQ(d.raster.slopeDepthBias, 1.5f);
    EXPECT_EQ(d.depth.write, 1);
    EXPECT_EQ(d.depth.compareFunction, 4);
}

TEST(PassState, StatePropertiesAreListedOnceAndMarkGlobalDependence)
{
    ShaderPropertySheet shaderSheet(kMemShader);
    shaderSheet.SetFloat(FastPropertyName("_PassStateDeclared"), 4.0f, false);
    // Shared by the three states below, so it gathers the names of all of them, while each state
    // keeps a list of its own.
    dynamic_array<int32_t> shaderWide;

    PassState literalOnly;
    literalOnly.CollectStateProperties(shaderSheet, shaderWide);
    EXPECT_TRUE(literalOnly.GetStateProperties().empty());
    EXPECT_FALSE(literalOnly.DependsOnGlobals());
    // With no properties to hash the key is 0, whatever the sheets hold, so a purely literal state
    // needs just one set of device states.
    EXPECT_EQ(Tessarine::ComputeStateKey(literalOnly.GetStateProperties(), nullptr, nullptr), 0);

    PassState declared;
    declared.Slot(PassState::kZTest) = Property("_PassStateDeclared");
    // Two slots name the same property, but it must be listed once. As the shader declares it, the
    // state does not depend on globals.
    declared.Slot(PassState::kCull) = Property("_PassStateDeclared");
    declared.CollectStateProperties(shaderSheet, shaderWide);
    ASSERT_EQ(declared.GetStateProperties().size(), 1u);
    EXPECT_FALSE(declared.DependsOnGlobals());

    PassState undeclared;
    undeclared.Slot(PassState::kZTest) = Property("_PassStateUndeclared");
    // Assigned after the depth slot, yet listed first below: the order comes from the slots, not
    // from the assignments. The key hashes values in list order, so this order matters.
    undeclared.Slot(PassState::kSrcBlend) = Property("_PassStateDeclared");
    undeclared.CollectStateProperties(shaderSheet, shaderWide);
    EXPECT_TRUE(undeclared.DependsOnGlobals());
    // Blend slots are visited before depth.
    ASSERT_EQ(undeclared.GetStateProperties().size(), 2u);
    EXPECT_EQ(undeclared.GetStateProperties()[0], FastPropertyName("_PassStateDeclared").index);
    EXPECT_EQ(undeclared.GetStateProperties()[1], FastPropertyName("_PassStateUndeclared").index);
    // The states list three names in total, but one appears in two of them, so the shared list
    // holds two.
    EXPECT_EQ(shaderWide.size(), 2u);
}

TEST(PassState, TheStateKeyHashesTheResolvedFloats)
{
    dynamic_array<int32_t> properties;
    properties.push_back(FastPropertyName("_PassStateKeyA").index);
    properties.push_back(FastPropertyName("_PassStateKeyB").index);
    ShaderPropertySheet material(kMemShader);
    material.SetFloat(FastPropertyName("_PassStateKeyA"), 2.0f, false);
    // The second property is in no sheet and resolves to 0. It is still hashed, so a missing value
    // keeps its place in the key.
    const float values[2] = {2.0f, 0.0f};
    // The key is the hash of the raw float bytes in list order. It is cast to unsigned to compare
    // with the hash function's result, and the seed here must match the one ComputeStateKey uses.
    EXPECT_EQ(static_cast<uint32_t>(Tessarine::ComputeStateKey(properties, &material, nullptr)),
              MurmurHash2A(values, sizeof(values), 0x9747B28Cu));
    // Past the stack room the values go to a temporary buffer; the key stays the same hash.
    dynamic_array<int32_t> many;
    // Repeats one property 600 times, which makes 2400 bytes of floats. ComputeStateKey hashes the
    // list as given and does not remove duplicates.
    for (int i = 0; i < 600; ++i)
        many.push_back(properties[0]);
    std::vector<float> twos(600, 2.0f);
    EXPECT_EQ(static_cast<uint32_t>(Tessarine::ComputeStateKey(many, &material, nullptr)),
              MurmurHash2A(twos.data(), twos.size() * sizeof(float), 0x9747B28Cu));
}

namespace
{
// Device states need a device; blend descriptions make the capability check.
class PassStateDeviceTest : public testing::Test
{
protected:
    // GetGraphicsCaps returns a reference to shared capabilities, so they are copied here and
    // written back in TearDown. m_Device already exists at this point, so the copy includes
    // anything its construction set.
    void SetUp() override { m_SavedCaps = GetGraphicsCaps(); }
    void TearDown() override { GetGraphicsCaps() = m_SavedCaps; }

    // The states are prepared first because the check looks at their blend descriptions. The
    // capabilities come from the argument, so a case can remove one without touching the shared
    // set.
    bool Supported(PassState& state, const GraphicsCaps& caps)
    {
        state.PrepareDeviceStates(0, nullptr, nullptr);
        return state.IsSupported(caps);
    }

    TessarineTestDevice m_Device{kGfxRendererOpenGLES3x};
    GraphicsCaps m_SavedCaps;
};
}  // namespace

TEST_F(PassStateDeviceTest, DeviceStatesAreMadeOncePerKey)
{
    PassState state;
    state.PrepareDeviceStates(0, nullptr, nullptr);
    // Repeats key 0, which must find the existing entry. With key 17 added, three calls leave two
    // entries.
    state.PrepareDeviceStates(0, nullptr, nullptr);
    state.PrepareDeviceStates(17, nullptr, nullptr);
    ASSERT_EQ(state.GetDeviceStateCache().size(), 2u);
    EXPECT_NE(state.FindDeviceStates(17), nullptr);
    // Looking up an unknown key returns null and does not create an entry.
    EXPECT_EQ(state.FindDeviceStates(18), nullptr);
    EXPECT_NE(state.GetDeviceStateCache()[0].blend, nullptr);
    EXPECT_NE(state.GetDeviceStateCache()[0].stencil, nullptr);
}

TEST_F(PassStateDeviceTest, BlendCapabilitiesDecideSupport)
{
    GraphicsCaps full;
    full.hasBlendColorFactors = full.hasSeparateAlphaBlend = full.hasBlendSub = full.hasBlendMinMax = true;
    full.hasBlendLogicOps = full.hasBlendAdvanced = true;

    struct Case
    {
        const char* what;
        float src, dst, srcAlpha, dstAlpha, op, opAlpha;
        // Names the one capability the case takes away; null takes none, so the result then
        // depends on the blend values alone.
        bool GraphicsCaps::*missing;
        bool supported;
    };
    // Each rejected case but one fails for the capability it lacks. The exception has everything
    // and fails because operation 21 is paired with alpha operation 0.
    const Case kCases[] = {
        {"separate alpha without the capability", 1, 0, 5, 10, 0, 0, &GraphicsCaps::hasSeparateAlphaBlend, false},
        {"equal alpha needs no separate blend", 5, 10, 5, 10, 0, 0, &GraphicsCaps::hasSeparateAlphaBlend, true},
        {"SrcColor needs colour factors", 3, 0, 3, 0, 0, 0, &GraphicsCaps::hasBlendColorFactors, false},
        {"subtract", 1, 1, 1, 1, 1, 1, &GraphicsCaps::hasBlendSub, false},
        {"max", 1, 1, 1, 1, 4, 4, &GraphicsCaps::hasBlendMinMax, false},
        {"logic op", 1, 0, 1, 0, 7, 0, &GraphicsCaps::hasBlendLogicOps, false},
        {"advanced", 1, 0, 1, 0, 21, 21, &GraphicsCaps::hasBlendAdvanced, false},
        {"advanced alpha must equal colour", 1, 0, 1, 0, 21, 0, nullptr, false},
        {"advanced with everything", 1, 0, 1, 0, 22, 22, nullptr, true},
    };
    for (const Case& c : kCases)
    {
        // Starts from the full set every time, so only one capability is missing at once.
        GraphicsCaps caps = full;
        if (c.missing != nullptr)
            caps.*c.missing = false;
        PassState state;
        SetBlend(state, c.src, c.dst, c.srcAlpha, c.dstAlpha);
        state.Slot(PassState::kBlendOp) = FloatVal::Literal(c.op);
        state.Slot(PassState::kBlendOpAlpha) = FloatVal::Literal(c.opAlpha);
        EXPECT_EQ(Supported(state, caps), c.supported) << c.what;
    }
    // A marked state is refused even with the full set of capabilities.
    PassState marked;
    marked.MarkUnsupported();
    EXPECT_FALSE(Supported(marked, full));
}
