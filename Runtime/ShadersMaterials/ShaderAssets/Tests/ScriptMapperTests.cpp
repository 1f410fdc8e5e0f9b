/*
 * Checks how a shader is found by name, both directly and through the table of old names, and how
 * such lookups feed dependency lists and fallbacks. Several shaders may be mapped under one name,
 * so many tests set up rivals and check which one wins. The name in a shader's text and the name
 * given to MapShader are separate arguments, which lets a test map a shader under an old name.
 * Shaders made with New belong to the fixture, so a test that destroys one early must also take it
 * out of m_Shaders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ShadersMaterials/ShaderAssets/LegacyShaderNames.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderTestFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include <algorithm>

using namespace ShaderAssetTest;

namespace
{
// Shaders made with these flags lose to any shader of the same name made without them.
constexpr uint32_t kBuiltinHidden = 61;

using ScriptMapperTest = ShaderAssetFixture;

std::string Named(const std::string& name) { return OneSubShader(name, DrawablePass("P")); }
}  // namespace

TEST(LegacyShaderNames, TranslatesOldNamesExactly)
{
    // The leading space in " Glossy" is part of the old name; the lookup is exact, so "Glossy"
    // without it and "diffuse" in lower case find nothing below.
    const std::pair<const char*, const char*> cases[] = {
        {" Glossy", "Legacy Shaders/Specular"},
        {"Diffuse", "Legacy Shaders/Diffuse"},
        {"RenderFX/Skybox", "Skybox/6 Sided"},
        {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
        {"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Hidden/TerrainEngine/Splatmap/Diffuse-AddPass"},
    };
    for (const auto& [oldName, newName] : cases)
        EXPECT_STREQ(LookUpLegacyShaderName(oldName), newName) << oldName;
    EXPECT_EQ(LookUpLegacyShaderName("Glossy"), nullptr);
    EXPECT_EQ(LookUpLegacyShaderName("diffuse"), nullptr);
    EXPECT_EQ(LookUpLegacyShaderName(nullptr), nullptr);
}

TEST_F(ScriptMapperTest, FindsByNameAndThroughTheLegacyTable)
{
    Shader* specular = New(Named("Legacy Shaders/Specular"));
    Shader* diffuse = New(Named("Legacy Shaders/Diffuse"));
    MapShader(specular, "Legacy Shaders/Specular");
    MapShader(diffuse, "Legacy Shaders/Diffuse");
    // No shader is mapped under " Glossy"; the table turns it into "Legacy Shaders/Specular",
    // which is.
    EXPECT_EQ(Mapper().FindShader(" Glossy"), specular);
    EXPECT_EQ(Mapper().FindShader("Diffuse"), diffuse);
    EXPECT_EQ(Mapper().FindShader("Legacy Shaders/Diffuse"), diffuse);
    EXPECT_EQ(Mapper().FindShader("Nothing"), nullptr);
}

TEST_F(ScriptMapperTest, ALoadedShaderBeatsABuiltinHiddenOneAndTheHigherIDTheLower)
{
    // The ordinary shader is made and mapped between two hidden ones, so neither the first nor the
    // last place can explain why it wins.
    Shader* hidden = New(Named("Test/Same"), kBuiltinHidden);
    Shader* loaded = New(Named("Test/Same"));
    Shader* hiddenLater = New(Named("Test/Same"), kBuiltinHidden);
    MapShader(hidden, "Test/Same");
    MapShader(loaded, "Test/Same");
    MapShader(hiddenLater, "Test/Same");
    EXPECT_EQ(Mapper().FindShader("Test/Same"), loaded);

    Shader* other = New(Named("Test/Same"));
    MapShader(other, "Test/Same");
    // The test compares the IDs instead of assuming that a later shader has the higher one.
    Shader* higher = other->GetInstanceID() > loaded->GetInstanceID() ? other : loaded;
    EXPECT_EQ(Mapper().FindShader("Test/Same"), higher);
}

TEST_F(ScriptMapperTest, OnlyHiddenOrVanishedShadersGiveTheFirstResolvedOrNull)
{
    Shader* first = New(Named("Test/Hidden"), kBuiltinHidden);
    Shader* second = New(Named("Test/Hidden"), kBuiltinHidden);
    MapShader(first, "Test/Hidden");
    MapShader(second, "Test/Hidden");
    Shader* lower = first->GetInstanceID() < second->GetInstanceID() ? first : second;
    // Among hidden shaders alone the lowest ID is returned, the opposite of the rule for ordinary
    // ones.
    EXPECT_EQ(Mapper().FindShader("Test/Hidden"), lower);

    Shader* gone = New(Named("Legacy Shaders/Diffuse"));
    // Mapped under the old name itself. A direct match comes before the table, so this shader wins
    // as long as it exists.
    MapShader(gone, "Diffuse");
    Shader* current = New(Named("Legacy Shaders/Diffuse"));
    MapShader(current, "Legacy Shaders/Diffuse");
    EXPECT_EQ(Mapper().FindShader("Diffuse"), gone);
    // Taken off the fixture's list first, so that teardown does not meet a shader that is already
    // destroyed.
    m_Shaders.erase(std::find(m_Shaders.begin(), m_Shaders.end(), gone));
    DestroyShader(gone);
    // The entry for "Diffuse" no longer leads to an object, so the lookup goes on to the
    // translated name and finds the other shader.
    EXPECT_EQ(Mapper().FindShader("Diffuse"), current);
}

TEST_F(ScriptMapperTest, ReferencesAppendOnceUnlessBaked)
{
    Shader* target = New(Named("Test/Target"));
    MapShader(target, "Test/Target");
    ShaderDependencyList dependencies;
    EXPECT_EQ(FindShaderForReference("Test/Target", dependencies, false), target);
    // The second lookup finds the shader again but does not list it twice.
    EXPECT_EQ(FindShaderForReference("Test/Target", dependencies, false), target);
    EXPECT_EQ(dependencies, ShaderDependencyList{target->GetInstanceID()});

    ShaderDependencyList baked;
    // A baked list is fixed: a shader that is mapped but not listed is not returned, and the list
    // does not grow. Once its ID is in the list, the same call succeeds.
    EXPECT_EQ(FindShaderForReference("Test/Target", baked, true), nullptr);
    EXPECT_TRUE(baked.empty());
    baked.push_back(target->GetInstanceID());
    EXPECT_EQ(FindShaderForReference("Test/Target", baked, true), target);
    EXPECT_EQ(baked.size(), 1u);
}

TEST_F(ScriptMapperTest, AFallbackCycleEnds)
{
    LogCapture log;
    // Both start on the error shader and wait for their parse, as after loading from a file.
    Shader* a = New("Shader \"Test/A\" {");
    Shader* b = New("Shader \"Test/B\" {");
    MapShader(a, "Test/A");
    MapShader(b, "Test/B");
    // Gives a shader its real text but leaves the parse pending, so that both shaders are unparsed
    // when the first one asks for its fallback.
    const auto waitForParse = [](Shader* shader, const std::string& name, const std::string& fallback) {
        shader->TextAsset::SetScript(
            ShaderText(name, " SubShader {\n" + DrawablePass(name) + " }\n Fallback \"" + fallback + "\"\n"), false);
        shader->AfterLoadPrepare();
        ASSERT_TRUE(shader->NeedsParsing());
    };
    waitForParse(a, "Test/A", "Test/B");
    waitForParse(b, "Test/B", "Test/A");
    // Parsing A asks for fallback B, which is parsed in turn and asks for A. A is still in the
    // middle of its own parse, so B gives up its fallback with a message and the chain ends. Both
    // are parsed after this one call.
    a->ParseIfNeeded();
    EXPECT_FALSE(a->NeedsParsing());
    EXPECT_FALSE(b->NeedsParsing());
    EXPECT_TRUE(a->IsSupported());
    EXPECT_NE(log.ConsoleText().find("Shader 'Test/B': failed to set fallback shader 'Test/A'\n"), std::string::npos)
        << log.ConsoleText();
}

TEST_F(ScriptMapperTest, StoredMapRoundTripsAndKeepsTheFirstNameOfADuplicate)
{
    Shader* one = New(Named("Test/One"));
    Shader* two = New(Named("Test/Two"));
    MapShader(two, "Test/Two");
    MapShader(one, "Test/One");
    Mapper().SetPreloadShaders(true);

    std::vector<uint8_t> bytes = WriteTransferBytes(Mapper());
    // Made by hand and not listed in the fixture, so the test destroys it itself at the end.
    auto* copy = static_cast<ScriptMapper*>(
        Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadTransferBytes<StreamReadTransfer>(*copy, bytes);
    EXPECT_TRUE(copy->GetPreloadShaders());
    EXPECT_EQ(copy->FindShader("Test/One"), one);
    EXPECT_EQ(copy->FindShader("Test/Two"), two);

    // Two entries for the same shader: count, then (file ID, path ID, name) twice.
    std::vector<uint8_t> duplicate;
    // Appends the low byte first, as the unswapped reader expects.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) duplicate.push_back(uint8_t(v >> (8 * i))); };
    // Length, characters, then zeros up to a multiple of four: "First" takes 4 + 5 + 3 bytes and
    // "Second" 4 + 6 + 2.
    auto text = [&](const std::string& s) { u32(uint32_t(s.size())); duplicate.insert(duplicate.end(), s.begin(), s.end()); while (duplicate.size() % 4) duplicate.push_back(0); };
    u32(2);
    // The first number is the file ID; the two zeros are the halves of the 64-bit path ID.
    u32(uint32_t(one->GetInstanceID())); u32(0); u32(0); text("First");
    u32(uint32_t(one->GetInstanceID())); u32(0); u32(0); text("Second");
    // The preload flag, a single byte after the map. It replaces the true that the copy got from
    // the first read.
    duplicate.push_back(0);
    ReadTransferBytes<StreamReadTransfer>(*copy, duplicate);
    EXPECT_EQ(copy->FindShader("First"), one);
    // The second entry names a shader that already has one, so its name is dropped.
    EXPECT_EQ(copy->FindShader("Second"), nullptr);
    EXPECT_FALSE(copy->GetPreloadShaders());
    DestroyObjectImmediate(copy, true);
}
