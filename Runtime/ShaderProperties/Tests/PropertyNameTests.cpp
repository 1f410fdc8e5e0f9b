#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>

#include <gtest/gtest.h>
#include <zlib.h>

#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PropertyNameRegistry.h"

namespace
{
// Registered by static initialisers, before the registry exists.
FastPropertyName gStaticFirst("_StaticInitialiserFirst");
FastPropertyName gStaticSecond("_StaticInitialiserSecond");

// Runs before every other start-up entry and sees what static registration left behind.
struct BeforeStartup
{
    int32_t first = 12345;
    int32_t second = 12345;
    bool registryExisted = true;
    const char* nameOfWhite = nullptr;
} gBeforeStartup;
InitCleanupRegistrar gObserveBeforeStartup(
    [](void*) {
        gBeforeStartup.first = gStaticFirst.index;
        gBeforeStartup.second = gStaticSecond.index;
        gBeforeStartup.registryExisted = IsPropertyNameRegistryCreated();
        FastPropertyName white;
        white.index = static_cast<int32_t>(FastPropertyName::kBuiltinTexEnvTag);
        gBeforeStartup.nameOfWhite = white.GetName();
    },
    [](void*) {}, -1000, nullptr);

constexpr int32_t Vector(int row) { return static_cast<int32_t>(0x40000000u | static_cast<uint32_t>(row)); }
constexpr int32_t Matrix(int row) { return static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(row)); }
constexpr int32_t Texture(int row) { return static_cast<int32_t>(0xC0000000u | static_cast<uint32_t>(row)); }

TEST(PropertyNameRegistry, PlainNamesCountFromZeroAndBuiltinsDoNotTakeANumber)
{
    PropertyNameRegistry registry;
    EXPECT_EQ(registry.Register("_MainTex"), 0);
    EXPECT_EQ(registry.Register("white"), Texture(0));
    EXPECT_EQ(registry.Register("_Color"), 1);
    EXPECT_EQ(registry.Register("_color"), 2);  // case-sensitive: another name
    EXPECT_EQ(registry.Register("White"), 3);   // a plain name, not the default texture
    EXPECT_EQ(registry.Register("_MainTex"), 0);
    EXPECT_EQ(registry.Count(), 5u);            // the second registration added nothing
}

TEST(PropertyNameRegistry, BuiltinNamesAndAliasesGetTheirTaggedRows)
{
    struct Case
    {
        const char* name;
        int32_t id;
        const char* nameOfId;
    };
    const Case kCases[] = {
        {"orvex_LightColor0", Vector(0), "orvex_LightColor0"},
        {"orvex_LightPosition2", Vector(10), "orvex_LightPosition2"},
        {"glstate_light2_position", Vector(10), "orvex_LightPosition2"},
        {"glstate_light3_spotDirection", Vector(19), "orvex_SpotDirection3"},
        {"glstate_light0_attenuation", Vector(24), "orvex_LightAtten0"},
        {"_Time", Vector(70), "_Time"},
        {"orvex_BillboardCameraParams", Vector(117), "orvex_BillboardCameraParams"},
        {"orvex_MatrixV", Matrix(0), "orvex_MatrixV"},
        {"orvex_World2Shadow", Matrix(5), "_World2Shadow"},
        {"orvex_World2Shadow0", Matrix(5), "_World2Shadow"},
        {"orvex_World2Shadow3", Matrix(8), "_World2Shadow3"},
        {"orvex_CameraInvProjection", Matrix(16), "orvex_CameraInvProjection"},
        {"white", Texture(0), "white"},
        {"bump", Texture(7), "bump"},
        {"_PlanarReflectionTex2", Texture(23), "_PlanarReflectionTex2"},
    };
    PropertyNameRegistry registry;
    for (const Case& c : kCases)
    {
        EXPECT_EQ(registry.Register(c.name), c.id) << c.name;
        EXPECT_STREQ(registry.GetName(c.id), c.nameOfId) << c.name;
    }
    // Per-object matrices are computed for each draw and have no table row: plain names.
    EXPECT_EQ(registry.Register("glstate_matrix_mvp"), 0);
    EXPECT_EQ(registry.Register("_time"), 1);
}

TEST(PropertyNameRegistry, UnknownIdsReadAsNonInit)
{
    PropertyNameRegistry registry;
    registry.Register("_A");
    registry.Register("_B");
    const int32_t kIds[] = {-1, 2, 1000, 0x3FFFFFFF, Vector(118), Matrix(17), Texture(24), Texture(0x3FFFFFFF)};
    for (int32_t id : kIds)
        EXPECT_STREQ(registry.GetName(id), "<noninit>") << std::hex << id;
}

TEST(PropertyNameRegistry, ALaterRegistryNeverRepeatsAnId)
{
    PropertyNameRegistry first;
    first.Register("_A");
    first.Register("_B");
    PropertyNameRegistry second(first.NextPlainID());
    EXPECT_EQ(second.Register("_C"), 2);
    EXPECT_STREQ(second.GetName(2), "_C");
    EXPECT_STREQ(second.GetName(0), "<noninit>");
}

TEST(PropertyNameRegistry, FindByNameHashTakesTheLastMatchInByteOrder)
{
    PropertyNameRegistry registry;
    const int32_t gloss = registry.Register("_Glossiness");
    registry.Register("_BumpScale");
    EXPECT_EQ(registry.FindByNameHash(ComputePropertyNameHash("_Glossiness")), gloss);
    EXPECT_EQ(registry.FindByNameHash(ComputePropertyNameHash("_NeverRegistered")), -1);

    // Two names whose 28-bit hashes collide, found by search among random names (a few tens
    // of thousands make one likely; a fixed seed makes the search repeatable).
    std::mt19937 random(12345);
    std::unordered_map<uint32_t, std::string> seen;
    std::string low, high;
    for (int i = 0; i < 400000 && low.empty(); ++i)
    {
        std::string name = "_";
        for (int c = 0; c < 10; ++c)
            name += static_cast<char>('a' + random() % 26);
        auto [entry, fresh] = seen.emplace(ComputePropertyNameHash(name.c_str()), name);
        if (!fresh)
        {
            low = std::min(entry->second, name);
            high = std::max(entry->second, name);
        }
    }
    ASSERT_FALSE(low.empty());
    const int32_t highID = registry.Register(high.c_str());  // registered first, but later in byte order
    registry.Register(low.c_str());
    EXPECT_EQ(registry.FindByNameHash(ComputePropertyNameHash(low.c_str())), highID);
}

TEST(PropertyNameHash, IsZlibCrc32MaskedTo28Bits)
{
    const char* const kNames[] = {"", "_MainTex", "123456789", "orvex_LightColor0", "a much longer property name"};
    for (const char* name : kNames)
    {
        const uLong reference = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(name),
                                      static_cast<uInt>(strlen(name)));
        EXPECT_EQ(ComputePropertyNameHash(name), static_cast<uint32_t>(reference) & 0x0FFFFFFFu) << name;
    }
    EXPECT_EQ(ComputePropertyNameHash("123456789"), 0xCBF43926u & 0x0FFFFFFFu);  // the published check value
}

TEST(FastPropertyName, StaticRegistrationsWaitForStartupAndKeepTheirOrder)
{
    EXPECT_FALSE(gBeforeStartup.registryExisted);
    EXPECT_EQ(gBeforeStartup.first, -1);
    EXPECT_EQ(gBeforeStartup.second, -1);
    EXPECT_STREQ(gBeforeStartup.nameOfWhite, "<noninit>");

    ASSERT_TRUE(gStaticFirst.IsPlain());
    EXPECT_STREQ(gStaticFirst.GetName(), "_StaticInitialiserFirst");
    EXPECT_STREQ(gStaticSecond.GetName(), "_StaticInitialiserSecond");
    EXPECT_LT(gStaticFirst.index, gStaticSecond.index);
    EXPECT_EQ(FastPropertyName("_StaticInitialiserFirst"), gStaticFirst);
}

TEST(FastPropertyName, ProcessRegistryResolvesAliasesAndHashes)
{
    const FastPropertyName alias("glstate_light2_position");
    EXPECT_EQ(alias.index, Vector(10));
    EXPECT_TRUE(alias.IsBuiltin());
    EXPECT_FALSE(alias.IsPlain());
    EXPECT_EQ(alias.BuiltinIndex(), 10);
    EXPECT_STREQ(alias.GetName(), "orvex_LightPosition2");

    const FastPropertyName plain("_ProcessRegistryProbe");
    EXPECT_TRUE(plain.IsPlain());
    EXPECT_EQ(FastPropertyName::FindByNameHash(ComputePropertyNameHash("_ProcessRegistryProbe")), plain.index);
    EXPECT_STREQ(FastPropertyName().GetName(), "<noninit>");
    EXPECT_FALSE(FastPropertyName().IsPlain());
}

TEST(BuiltinShaderParamNames, LookupsAreExactAndCaseSensitive)
{
    int index = -1;
    EXPECT_TRUE(IsBuiltinMatrixParam("orvex_World2Shadow", &index));
    EXPECT_EQ(index, 5);
    EXPECT_TRUE(IsBuiltinMatrixParam("orvex_World2Shadow0", &index));
    EXPECT_EQ(index, 5);
    EXPECT_TRUE(IsBuiltinVectorParam("glstate_light2_position", &index));
    EXPECT_EQ(index, 10);
    EXPECT_FALSE(IsBuiltinVectorParam("_time"));
    EXPECT_FALSE(IsBuiltinTexParam("White"));
    EXPECT_FALSE(IsBuiltinVectorParam(""));
    EXPECT_FALSE(IsBuiltinVectorParam(nullptr));
    EXPECT_TRUE(IsBuiltinInstanceMatrixParam("_World2Object", &index));
    EXPECT_EQ(index, 3);
    EXPECT_STREQ(GetBuiltinVectorParamName(117), "orvex_BillboardCameraParams");
    EXPECT_STREQ(GetBuiltinMatrixParamName(16), "orvex_CameraInvProjection");
    EXPECT_STREQ(GetBuiltinTexParamName(23), "_PlanarReflectionTex2");
    EXPECT_STREQ(GetBuiltinInstanceMatrixName(5), "glstate_matrix_invtrans_modelview0");
    EXPECT_EQ(GetBuiltinVectorParamName(118), nullptr);
    EXPECT_EQ(GetBuiltinTexParamName(-1), nullptr);
}

// Every row's name looks up to its own row: no name repeats within or across the tables.
TEST(BuiltinShaderParamNames, EveryRowFindsItself)
{
    int index = -1;
    for (int row = 0; row < kBuiltinVectorParamCount; ++row)
    {
        EXPECT_TRUE(IsBuiltinVectorParam(GetBuiltinVectorParamName(row), &index));
        EXPECT_EQ(index, row);
        EXPECT_FALSE(IsBuiltinMatrixParam(GetBuiltinVectorParamName(row)));
    }
    for (int row = 0; row < kBuiltinMatrixParamCount; ++row)
    {
        EXPECT_TRUE(IsBuiltinMatrixParam(GetBuiltinMatrixParamName(row), &index));
        EXPECT_EQ(index, row);
    }
    for (int row = 0; row < kBuiltinTexParamCount; ++row)
    {
        EXPECT_TRUE(IsBuiltinTexParam(GetBuiltinTexParamName(row), &index));
        EXPECT_EQ(index, row);
    }
}
}
