/*
 * Tests the graphics settings object: its defaults and Reset, the lookup of built-in shader
 * settings, its stored form in the current and an older version, the making of materials for
 * custom shaders, warm-up of preloaded collections, and the settings the data builder writes. Most
 * tests create settings through the fixture, which records every object and deletes them in
 * reverse order. The stored-form tests write one object to bytes and read it into a fresh one. The
 * last test loads the settings from files through the persistent manager.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/DeferredShaderSources.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"

namespace
{
class GraphicsSettingsTest : public testing::Test
{
protected:
    GraphicsSettings* NewSettings()
    {
        auto* settings = static_cast<GraphicsSettings*>(
            Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Created.push_back(settings);
        return settings;
    }
    // A shader of one sub-shader with `passes` passes.
    Shader* NewShader(int passes)
    {
        std::string body = " SubShader {\n";
        // The passes differ only in name (P0, P1 and so on), so the pass count is the one thing a
        // test varies.
        for (int i = 0; i < passes; ++i)
            body += "  Pass { Name \"P" + std::to_string(i) +
                    "\"\n   Program \"vp\" { SubProgram { \"ok\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n";
        body += " }\n";
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The count is part of the shader's name, so shaders with different pass counts do not
        // share one.
        shader->SetScript("Shader \"Custom/Deferred" + std::to_string(passes) + "\" {\n" + body + "}\n");
        m_Created.push_back(shader);
        return shader;
    }
    void TearDown() override
    {
        // Reverse order deletes a material before the shader it was made from, because the
        // material is recorded later.
        for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
            DeleteObject(*it);
    }
    std::vector<Object*> m_Created;
};

// The layout before the preloaded variant collections were stored.
struct StoredGraphicsSettingsWithoutPreloads
{
    BuiltinShaderSettings m_Deferred;
    std::vector<PPtr<Shader>> m_AlwaysIncludedShaders;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version, the field names and their order make up the stored form that the reading
        // test relies on. Changing them here would test a layout that differs from the older one.
        transfer.SetVersion(4);
        transfer.Transfer(m_Deferred, "m_Deferred");
        transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
    }
};
}  // namespace

TEST_F(GraphicsSettingsTest, ANewObjectAndResetSwitchEveryStepOn)
{
    GraphicsSettings* settings = NewSettings();
    // Mode 1 is the starting value, so the tests below store 0 or 10 and above when they need to
    // see a change.
    EXPECT_EQ(settings->GetBuiltinShaderSettings(0).mode, 1);
    EXPECT_FALSE(settings->GetUseScreenSpaceShadows());
    settings->GetBuiltinShaderSettings(2).mode = 0;
    // The shader reference must survive: Reset puts the modes back to 1 and switches screen-space
    // shadows off, but ID 41 is still there afterwards.
    settings->GetBuiltinShaderSettings(1).shader = PPtr<Shader>(41);
    settings->SetUseScreenSpaceShadows(true);
    settings->Reset();
    EXPECT_EQ(settings->GetBuiltinShaderSettings(2).mode, 1);
    EXPECT_FALSE(settings->GetUseScreenSpaceShadows());
    EXPECT_EQ(settings->GetBuiltinShaderSettings(1).shader.GetInstanceID(), 41);
}

TEST_F(GraphicsSettingsTest, TheBuiltinSettingIndexFallsBackToDeferredShading)
{
    GraphicsSettings* settings = NewSettings();
    // Three different modes, so the value returned shows which setting an index reached.
    settings->GetBuiltinShaderSettings(0).mode = 10;
    settings->GetBuiltinShaderSettings(1).mode = 11;
    settings->GetBuiltinShaderSettings(2).mode = 12;
    // Only 1 and 2 select another setting. Index 0, the negative one and those past the end all
    // reach setting 0, so a bad index gives a usable setting and no failure.
    for (int index : {0, 7, -1, 3})
        EXPECT_EQ(settings->GetBuiltinShaderSettings(index).mode, 10) << index;
    EXPECT_EQ(settings->GetBuiltinShaderSettings(1).mode, 11);
    EXPECT_EQ(settings->GetBuiltinShaderSettings(2).mode, 12);
}

TEST_F(GraphicsSettingsTest, VersionFiveRoundTripsWithTheStoredLayout)
{
    GraphicsSettings* stored = NewSettings();
    // The values differ from the defaults and the IDs from one another, so a field that was
    // skipped or swapped on reading would be noticed.
    stored->GetBuiltinShaderSettings(0).mode = 0;
    stored->GetBuiltinShaderSettings(0).shader = PPtr<Shader>(5);
    stored->GetBuiltinShaderSettings(2).shader = PPtr<Shader>(6);
    stored->GetAlwaysIncludedShaders() = {PPtr<Shader>(7), PPtr<Shader>(8)};
    stored->GetPreloadedShaders().push_back(ShaderVariantCollectionReference{9});
    stored->SetUseScreenSpaceShadows(true);
    const std::vector<uint8_t> bytes = WriteTransferBytes(*stored);
    GraphicsSettings* loaded = NewSettings();
    // The returned size equals the size of the data, so the reader consumed every byte and stopped
    // where the writer did.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*loaded, bytes), bytes.size());
    // Writing the loaded object again must give the same bytes, which also covers fields that the
    // checks below do not name.
    EXPECT_EQ(WriteTransferBytes(*loaded), bytes);
    EXPECT_EQ(loaded->GetBuiltinShaderSettings(0).mode, 0);
    EXPECT_EQ(loaded->GetBuiltinShaderSettings(2).shader.GetInstanceID(), 6);
    ASSERT_EQ(loaded->GetAlwaysIncludedShaders().size(), 2u);
    EXPECT_EQ(loaded->GetAlwaysIncludedShaders()[1].GetInstanceID(), 8);
    ASSERT_EQ(loaded->GetPreloadedShaders().size(), 1u);
    EXPECT_EQ(loaded->GetPreloadedShaders()[0].instanceID, 9);
    EXPECT_TRUE(loaded->GetUseScreenSpaceShadows());
    // The mode comes before the shader; the last flag is padded to 4 bytes.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes.size() % 4, 0u);

    TypeTree tree;
    // The type tree describes the stored fields apart from their values. Its version must be 5, so
    // readers can tell this layout from version 4, and m_Deferred must come first with its mode
    // ahead of its shader.
    GenerateTypeTree(*stored, "GraphicsSettings", tree, 0);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 5);
    const TypeTreeIterator deferred = tree.Root().FirstChild();
    EXPECT_STREQ(deferred.GetName(), "m_Deferred");
    EXPECT_STREQ(deferred.GetType(), "BuiltinShaderSettings");
    EXPECT_STREQ(deferred.FirstChild().GetName(), "m_Mode");
    EXPECT_STREQ(deferred.FirstChild().NextSibling().GetType(), "PPtr<Shader>");
}

TEST_F(GraphicsSettingsTest, OlderDataWithoutPreloadsLeavesThatListEmpty)
{
    StoredGraphicsSettingsWithoutPreloads stored;
    // 0 is not the default mode, so finding it after the read shows that the value came from the
    // older data.
    stored.m_Deferred.mode = 0;
    stored.m_AlwaysIncludedShaders = {PPtr<Shader>(3)};
    GraphicsSettings* settings = NewSettings();
    // Written by the version 4 struct and read by the current class. The list that the data lacks
    // must end up empty while the other fields arrive.
    CheckedReadTransferBytes(stored, *settings, 0, "GraphicsSettings");
    EXPECT_EQ(settings->GetBuiltinShaderSettings(0).mode, 0);
    EXPECT_EQ(settings->GetAlwaysIncludedShaders().size(), 1u);
    EXPECT_TRUE(settings->GetPreloadedShaders().empty());
}

TEST_F(GraphicsSettingsTest, ACustomShaderNeedsTheMinimumNumberOfPasses)
{
    Shader* twoPasses = NewShader(2);
    Shader* onePass = NewShader(1);
    // Checked before the shader is used, because the tests of the pass count below need a shader
    // that was really built.
    ASSERT_NE(twoPasses->GetRuntimeShader(), nullptr);
    BuiltinShaderSettings settings;
    settings.shader = PPtr<Shader>(onePass);

    Material* material = nullptr;
    {
        LogCapture log;
        // One pass is fewer than the required two: the refusal is logged once and the empty slot
        // stays null.
        GraphicsSettings::PrepareBuiltinShaderMaterial(settings, material, 2);
        EXPECT_EQ(log.CountOf("This custom render path shader needs to have at least 2 passes."), 1u);
        EXPECT_EQ(material, nullptr);
    }
    // Exactly the minimum is accepted: a hidden material for the shader fills the slot.
    settings.shader = PPtr<Shader>(twoPasses);
    GraphicsSettings::PrepareBuiltinShaderMaterial(settings, material, 2);
    ASSERT_NE(material, nullptr);
    // The call made this material, so the test has to record it for deletion. It comes after the
    // shaders in the list and is therefore deleted before them.
    m_Created.push_back(material);
    EXPECT_EQ(material->GetShader(), twoPasses);
    EXPECT_EQ(material->GetHideFlags(), 61u);
    // A filled slot keeps its material when the new shader is refused, and follows an accepted one.
    settings.shader = PPtr<Shader>(onePass);
    {
        LogCapture log;
        GraphicsSettings::PrepareBuiltinShaderMaterial(settings, material, 2);
        EXPECT_EQ(material->GetShader(), twoPasses);
    }
    // The shader refused above is accepted once the minimum is 1, so the limit is the argument of
    // the call and not a fixed number.
    GraphicsSettings::PrepareBuiltinShaderMaterial(settings, material, 1);
    EXPECT_EQ(material->GetShader(), onePass);
    // An unresolved shader changes nothing.
    settings.shader = PPtr<Shader>();
    // A default reference resolves to no shader. An empty slot shows that no material is made from
    // it.
    Material* empty = nullptr;
    GraphicsSettings::PrepareBuiltinShaderMaterial(settings, empty, 1);
    EXPECT_EQ(empty, nullptr);
}

TEST_F(GraphicsSettingsTest, TheClassHooksMadeTheCameraRegistry)
{
    // Neither this test nor the fixture creates the render manager, so it must exist before the
    // body runs.
    EXPECT_NE(TryGetRenderManager(), nullptr);
}

TEST_F(GraphicsSettingsTest, WarmUpVisitsTheResolvableCollectionsInOrder)
{
    // The lambda captures nothing, so the list it fills has to be static. A static list outlives
    // the test, hence the clear before use.
    static std::vector<int> warmed;
    warmed.clear();
    SetShaderVariantCollectionWarmUp([](Object& collection) { warmed.push_back(collection.GetInstanceID()); });
    GraphicsSettings* settings = NewSettings();
    // The hook takes a plain Object, so render textures can serve as collections: all that matters
    // here is an ID that resolves.
    Object* first = NewRenderTexture();
    Object* second = NewRenderTexture();
    // The later object is listed first, so the expected order is that of the list and not of
    // creation. ID 0 resolves to nothing and is skipped without ending the walk.
    settings->GetPreloadedShaders() = {ShaderVariantCollectionReference{second->GetInstanceID()},
                                       ShaderVariantCollectionReference{0},
                                       ShaderVariantCollectionReference{first->GetInstanceID()}};
    settings->WarmUpPreloadedShaders();
    EXPECT_EQ(warmed, (std::vector<int>{second->GetInstanceID(), first->GetInstanceID()}));
    // The hook is taken out again, so a warm-up in a later test does not call this lambda.
    SetShaderVariantCollectionWarmUp(nullptr);
    DestroyTestObjects();
}

// The data builder's managers file names the built-in resource file's deferred shading shader
// for setting 0 and its light pre-pass lighting shader for setting 2; deferred reflections stay
// unnamed and every mode stays on.
TEST_F(GraphicsSettingsTest, TheBuiltManagersNameTheBuiltinDeferredShaders)
{
    // Another test may already have made the persistent manager, so one is created only when there
    // is none.
    if (GetPersistentManagerPtr() == nullptr)
        CreatePersistentManager();
    TemporaryFolder folder;
    // The files have to be on disk before the settings are looked up, since the object is loaded
    // from them.
    ASSERT_TRUE(WritePlayerManagerFiles(folder.Path(), std::vector<std::string>{}));
    PersistentManager& manager = GetPersistentManager();
    const std::string managers = folder.Child("globalgamemanagers");
    // The settings' local ID in the managers file is the manager's index plus one.
    const int settingsID = manager.PathAndLocalIDToInstanceID(managers, kGraphicsSettings + 1);
    // Dereferencing loads the object from the file. If another type sits at that ID the cast gives
    // null, and the assertion stops the test before the pointer is used.
    auto* settings = dynamic_cast<GraphicsSettings*>(PPtr<Object>(settingsID).Dereference());
    ASSERT_NE(settings, nullptr);
    const char* resources = "Library/orvex default resources";
    // Both sides are instance IDs made from a file path and a local ID, so equality means the same
    // object in the same file. The resource file's shaders need not be loaded for this.
    EXPECT_EQ(settings->GetBuiltinShaderSettings(kBuiltinShaderDeferredShading).shader.GetInstanceID(),
              manager.PathAndLocalIDToInstanceID(resources, kDeferredShadingLocalID));
    EXPECT_EQ(settings->GetBuiltinShaderSettings(kBuiltinShaderLegacyDeferredLighting).shader.GetInstanceID(),
              manager.PathAndLocalIDToInstanceID(resources, kPrePassLightingLocalID));
    // Instance ID 0 is the empty reference.
    EXPECT_EQ(settings->GetBuiltinShaderSettings(kBuiltinShaderDeferredReflections).shader.GetInstanceID(), 0);
    for (int setting : {0, 1, 2})
        EXPECT_EQ(settings->GetBuiltinShaderSettings(setting).mode, 1);
    // The loaded settings did not come from NewSettings, so they are recorded here for teardown to
    // delete.
    m_Created.push_back(settings);
}
