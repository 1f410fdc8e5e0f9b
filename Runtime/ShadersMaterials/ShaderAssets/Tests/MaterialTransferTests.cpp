/*
 * Checks how a material is read from stored bytes, written back, remapped and described as a type
 * tree. StoredMaterial lays the bytes out by hand for the streamed readers, while
 * StoredMaterialForm describes the same fields for the checked reader, which can cope with a
 * missing one. Each test fills a bare material from NewUnread and inspects its fields directly.
 * Only the streamed-reader test goes on to AfterLoad, which makes the values usable through the
 * ordinary getters. The order of the fields is part of the format, so the bytes and tree spelled
 * out here must change together with the material's own transfer routine.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ShadersMaterials/ShaderAssets/MaterialStoredForms.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/MaterialTestFixture.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/StoredBytesWriter.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

using namespace ShaderAssetTest;

namespace
{
// A material whose saved maps name "_ZWriteMode" twice and lack "_Color" and "_MainTex".
std::vector<uint8_t> StoredMaterial(bool bigEndian, int32_t shaderID)
{
    // The calls follow the stored order: name, shader, keywords, lightmap flags, queue, tag map,
    // then the texture, float and colour maps. The stream carries no field names, so a swapped or
    // missing call would shift everything after it.
    StoredBytesWriter writer(bigEndian);
    writer.Text("Stored").Reference(shaderID).Text("MAT_STORED_ON").U32(7).U32(2100);
    // Each map starts with its number of entries, here one tag.
    writer.U32(1).Text("RenderType").Text("Opaque");
    // After the texture reference come scale x, scale y, offset x and offset y, so this entry has
    // scale (2, 2) and offset (0.5, 0).
    writer.U32(1).Text("_DetailTex").Reference(0).F(2.0f).F(2.0f).F(0.5f).F(0.0f);
    // The first value, 0, has to win. It also differs from the shader's default of 1, so a lost
    // entry would show up as well.
    writer.U32(2).Text("_ZWriteMode").F(0.0f).Text("_ZWriteMode").F(1.0f);
    writer.U32(1).Text("_Tint").F(0.1f).F(0.2f).F(0.3f).F(0.4f);
    return writer.Result();
}

// The stored layout through its own field routine, with or without the render queue, for
// reading older or partial data through the checked reader.
struct StoredMaterialForm
{
    // These values differ from those of a new material, which has an empty name, lightmap flags 5
    // and queue -1, so a field that was not read is noticed.
    std::string m_Name = "Checked";
    std::string m_ShaderKeywords;
    uint32_t m_LightmapFlags = 3;
    int32_t m_CustomRenderQueue = 2500;
    // When false, the queue field is left out of the form altogether rather than written with some
    // default.
    bool withQueue = true;
    std::map<std::string, std::string> stringTagMap;
    StoredPropertyMap<float> floats;

    // Stands for the nested saved properties. Only the floats carry test data; the texture and
    // colour maps stay empty but are still transferred to keep the layout complete.
    struct SavedProperties
    {
        StoredPropertyMap<StoredTexEnv> texEnvs;
        // Points at the outer form's map, so tests can fill form.floats directly. It must be set
        // before Transfer, which dereferences it.
        StoredPropertyMap<float>* floats = nullptr;
        StoredPropertyMap<StoredColor> colors;
        // The same type name that the material's own saved properties have in the type tree.
        static const char* GetTypeString() { return "OrvexPropertySheet"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(texEnvs, "m_TexEnvs");
            transfer.Transfer(*floats, "m_Floats");
            transfer.Transfer(colors, "m_Colors");
        }
    };

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        // An empty reference that only keeps the shader field in its place.
        PPtr<Shader> shader;
        transfer.Transfer(shader, "m_Shader");
        transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
        transfer.Transfer(m_LightmapFlags, "m_LightmapFlags");
        if (withQueue)
            transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
        transfer.Transfer(stringTagMap, "stringTagMap");
        // Built anew for each transfer; the floats it points to live in the form and so outlast
        // it.
        SavedProperties saved;
        saved.floats = &floats;
        transfer.Transfer(saved, "m_SavedProperties");
    }
};

// Every reference moves up by one; the IDs it was given are recorded.
struct ShiftingRemap : GenerateIDFunctor
{
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t) override
    {
        // Recorded in call order, so a test can check which references were visited, in what order
        // and how often.
        seen.push_back(oldInstanceID);
        return oldInstanceID + 1;
    }
    std::vector<int32_t> seen;
};

class MaterialTransferTest : public MaterialFixture
{
protected:
    // A material as the loader makes one, before its fields are read.
    Material* NewUnread()
    {
        // NewMaterial would not do here, since it starts from a shader and already has saved
        // defaults. Nothing has been loaded into this object yet, so a test sees just what the
        // reader puts there.
        return Track(static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    }
};
}  // namespace

TEST_F(MaterialTransferTest, EveryStreamedReaderTakesTheFieldsAndTheFirstOfTwoEqualNames)
{
    Shader* shader = PropertyShader();
    // Both byte orders must give the same fields, so all checks below are shared.
    for (bool bigEndian : {false, true})
    {
        Material* material = NewUnread();
        // The stored reference is the shader's live instance ID, which lets GetShader find it
        // without a remap.
        const std::vector<uint8_t> bytes = StoredMaterial(bigEndian, shader->GetInstanceID());
        // Big-endian bytes go through the swapping reader. Only the direct read also compares the
        // number of bytes consumed with the input's size, which shows that no field was left over
        // or read twice.
        if (bigEndian)
            ReadTransferBytes<SwappedStreamReadTransfer>(*material, bytes, kTransferOptionSwapEndianess);
        else
            EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*material, bytes), bytes.size());
        EXPECT_STREQ(material->GetName(), "Stored") << bigEndian;
        EXPECT_EQ(material->GetShader(), shader);
        EXPECT_EQ(material->GetShaderKeywords(), "MAT_STORED_ON");
        EXPECT_EQ(material->GetLightmapFlags(), 7u);
        EXPECT_EQ(material->GetCustomRenderQueue(), 2100);
        EXPECT_EQ(material->GetTag(GetShaderTagID("RenderType")), GetShaderTagID("Opaque"));
        const OrvexPropertySheet& saved = material->GetSavedProperties();
        // The first of the two stored values; 1 here would mean that the later entry had
        // overwritten it.
        EXPECT_EQ(saved.m_Floats.at(FastPropertyName("_ZWriteMode").index), 0.0f);
        EXPECT_EQ(saved.m_Colors.at(FastPropertyName("_Tint").index).a, 0.4f);
        EXPECT_EQ(saved.m_TexEnvs.at(FastPropertyName("_DetailTex").index).m_Offset.x, 0.5f);

        // Up to here only the stored fields were looked at. AfterLoad builds the property sheet
        // and the keyword set from them, so the getters below see the saved 0 instead of the
        // shader's default 1.
        material->AfterLoad(kAfterLoadFromFile);
        EXPECT_EQ(material->GetFloat(FastPropertyName("_ZWriteMode")), 0.0f);
        EXPECT_TRUE(material->PeekSharedMaterialData()->keywords.IsEnabled(
            LookupOrAddShaderKeyword("MAT_STORED_ON")));
    }
}

TEST_F(MaterialTransferTest, AWrittenMaterialReadsBackWithItsShadersMissingDefaults)
{
    Shader* shader = PropertyShader();
    Material* original = NewUnread();
    // The stored bytes have no "_Color" or "_MainTex", though the shader declares both.
    ReadTransferBytes<StreamReadTransfer>(*original, StoredMaterial(false, shader->GetInstanceID()));
    const std::vector<uint8_t> written = WriteTransferBytes(*original);

    Material* copy = NewUnread();
    // Reading must use up exactly what was written; a different count would mean that the two
    // directions disagree on the layout.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*copy, written), written.size());
    EXPECT_STREQ(copy->GetName(), "Stored");
    EXPECT_EQ(copy->GetShaderInstanceID(), shader->GetInstanceID());
    EXPECT_EQ(copy->GetShaderKeywords(), "MAT_STORED_ON");
    EXPECT_EQ(copy->GetLightmapFlags(), 7u);
    EXPECT_EQ(copy->GetCustomRenderQueue(), 2100);
    EXPECT_EQ(copy->GetTagMap(), original->GetTagMap());
    const OrvexPropertySheet& saved = copy->GetSavedProperties();
    EXPECT_EQ(saved.m_Floats, original->GetSavedProperties().m_Floats);
    // The stored "_Tint" plus "_Color", which came from the shader's defaults on the way. Neither
    // material went through AfterLoad.
    EXPECT_EQ(saved.m_Colors.size(), 2u);
    EXPECT_EQ(saved.m_Colors.at(FastPropertyName("_Color").index).b, 0.25f);
    // The shader does not declare "_Tint", yet its saved value is kept and written again.
    EXPECT_EQ(saved.m_Colors.at(FastPropertyName("_Tint").index).r, 0.1f);
    // The stored "_DetailTex" plus the missing "_MainTex".
    EXPECT_EQ(saved.m_TexEnvs.size(), 2u);
    EXPECT_EQ(saved.m_TexEnvs.at(FastPropertyName("_DetailTex").index).m_Scale.y, 2.0f);
    EXPECT_EQ(saved.m_TexEnvs.count(FastPropertyName("_MainTex").index), 1u);
}

TEST_F(MaterialTransferTest, TagsAndSavedEntriesAreWrittenInTheByteOrderOfTheirNames)
{
    Material* material = NewUnread();
    // Added in the reverse of the expected order, so the output cannot simply follow insertion.
    material->GetTagMap()[GetShaderTagID("RenderType")] = GetShaderTagID("Opaque");
    material->GetTagMap()[GetShaderTagID("PreviewType")] = GetShaderTagID("Plane");
    // Three names whose byte order differs from both insertion order and a case-blind order: "B"
    // (0x42) comes before "a" (0x61) and "b" (0x62).
    material->GetSavedProperties().m_Floats[FastPropertyName("b_float").index] = 2.0f;
    material->GetSavedProperties().m_Floats[FastPropertyName("B_float").index] = 1.0f;
    material->GetSavedProperties().m_Floats[FastPropertyName("a_float").index] = 3.0f;

    StoredBytesWriter expected(false);
    // The fields of an untouched material: empty name, no shader, no keywords, lightmap flags 5
    // and queue -1, which is stored as its 32-bit pattern.
    expected.Text("").Reference(0).Text("").U32(5).U32(static_cast<uint32_t>(-1));
    expected.U32(2).Text("PreviewType").Text("Plane").Text("RenderType").Text("Opaque");
    // No textures, three floats, no colours. An empty map still writes its count of zero.
    expected.U32(0).U32(3).Text("B_float").F(1.0f).Text("a_float").F(3.0f).Text("b_float").F(2.0f).U32(0);
    EXPECT_EQ(WriteTransferBytes(*material), expected.Result());
}

TEST_F(MaterialTransferTest, ACheckedReadWithoutTheQueueKeepsTheMaterialsQueue)
{
    StoredMaterialForm form;
    form.withQueue = false;
    form.stringTagMap["RenderType"] = "Opaque";
    form.floats.emplace(StoredPropertyName{"_CheckedFloat"}, 0.5f);
    // A second value under the same name; the material must end up with the first, 0.5.
    form.floats.emplace(StoredPropertyName{"_CheckedFloat"}, 0.9f);
    Material* material = NewUnread();
    CheckedReadTransferBytes(form, *material, 0, "Material");
    // The form has no queue, so the material keeps the -1 it was made with, although the form's
    // member holds 2500.
    EXPECT_EQ(material->GetCustomRenderQueue(), -1);
    EXPECT_STREQ(material->GetName(), "Checked");
    EXPECT_EQ(material->GetLightmapFlags(), 3u);
    EXPECT_EQ(material->GetTag(GetShaderTagID("RenderType")), GetShaderTagID("Opaque"));
    EXPECT_EQ(material->GetSavedProperties().m_Floats.at(FastPropertyName("_CheckedFloat").index), 0.5f);

    Material* queued = NewUnread();
    // A queue other than -1 shows that a missing field is left alone and not reset to the default.
    queued->SetCustomRenderQueue(1234);
    CheckedReadTransferBytes(form, *queued, 0, "Material");
    EXPECT_EQ(queued->GetCustomRenderQueue(), 1234);
    // With the field present, the same read replaces 1234 with 2500.
    form.withQueue = true;
    CheckedReadTransferBytes(form, *queued, 0, "Material");
    EXPECT_EQ(queued->GetCustomRenderQueue(), 2500);
}

TEST_F(MaterialTransferTest, ReferencesToTheShaderAndSavedTexturesAreRemapped)
{
    Material* material = NewUnread();
    material->GetSavedProperties().m_TexEnvs[FastPropertyName("_RemapTex").index].m_Texture = 40;
    // An otherwise empty material that refers to shader 30 and has one saved texture, 40. The
    // numbers need not name live objects, as only the IDs are compared.
    ReadTransferBytes<StreamReadTransfer>(*material, StoredBytesWriter(false)
                                                         .Text("")
                                                         .Reference(30)
                                                         .Text("")
                                                         .U32(5)
                                                         .U32(0)
                                                         .U32(0)
                                                         .U32(1)
                                                         .Text("_RemapTex")
                                                         .Reference(40)
                                                         .F(1.0f)
                                                         .F(1.0f)
                                                         .F(0.0f)
                                                         .F(0.0f)
                                                         .U32(0)
                                                         .U32(0)
                                                         .Result());
    ShiftingRemap shift;
    RemapTransfer remap(shift, 0, true);
    material->TransferRemap(remap);
    // The shader is visited before the saved textures, and each reference once. A second visit
    // would shift an ID twice, for example 30 to 32.
    EXPECT_EQ(shift.seen, (std::vector<int32_t>{30, 40}));
    // The new IDs are written back into the material: 30 becomes 31, and the texture's 40 becomes
    // 41.
    EXPECT_EQ(material->GetShaderInstanceID(), 31);
    EXPECT_EQ(material->GetSavedProperties().m_TexEnvs.at(FastPropertyName("_RemapTex").index).m_Texture, 41);
}

TEST_F(MaterialTransferTest, TheTypeTreeMatchesTheStoredLayout)
{
    Material* material = NewUnread();
    TypeTree tree;
    GenerateTypeTree(*material, "Material", tree, 0);
    std::string dump;
    // Nodes are listed parent first, so the level alone is enough to print the tree as an indented
    // text.
    for (uint32_t i = 0; i < tree.GetNodeCount(); ++i)
    {
        const TypeTreeNode& node = tree.GetNode(i);
        const TypeTreeIterator it(&tree, i);
        char flags[16];
        std::snprintf(flags, sizeof(flags), "%x", node.m_MetaFlag);
        // One line per node: indent by level, type, name, byte size, flags in hex, version. The
        // queue at level 1, with size 4 and no flags, gives " int m_CustomRenderQueue 4 0 v1".
        dump += std::string(node.m_Level, ' ') + it.GetType() + " " + it.GetName() + " " +
                std::to_string(node.m_ByteSize) + " " + flags + " v" + std::to_string(node.m_Version) + "\n";
    }
    // Each part is a run of neighbouring lines, and the stretches between parts are not checked.
    // Size -1 marks a node of variable length; fixed sizes add up, so a texture entry has 12 for
    // its reference and 8 each for scale and offset, 28 in all.
    const char* expectedParts[] = {
        "Material Base -1 8000 v6\n"
        " string m_Name -1 8001 v1\n"
        "  Array Array -1 4001 v1\n"
        "   int size 4 1 v1\n"
        "   char data 1 1 v1\n",
        " PPtr<Shader> m_Shader 12 0 v1\n"
        "  int m_FileID 4 0 v1\n"
        "  SInt64 m_PathID 8 0 v1\n"
        " string m_ShaderKeywords -1 8000 v1\n"
        "  Array Array -1 4001 v1\n"
        "   int size 4 1 v1\n"
        "   char data 1 1 v1\n"
        " unsigned int m_LightmapFlags 4 0 v1\n"
        " int m_CustomRenderQueue 4 0 v1\n"
        " map stringTagMap -1 8000 v1\n"
        "  Array Array -1 8000 v1\n"
        "   int size 4 0 v1\n"
        "   pair data -1 8000 v1\n"
        "    string first -1 8000 v1\n",
        "    string second -1 8000 v1\n",
        " OrvexPropertySheet m_SavedProperties -1 8000 v2\n"
        "  map m_TexEnvs -1 8000 v1\n"
        "   Array Array -1 8000 v1\n"
        "    int size 4 0 v1\n"
        "    pair data -1 8000 v1\n"
        "     FastPropertyName first -1 8000 v1\n"
        "      string name -1 8000 v1\n",
        "     OrvexTexEnv second 28 0 v1\n"
        "      PPtr<Texture> m_Texture 12 0 v1\n"
        "       int m_FileID 4 0 v1\n"
        "       SInt64 m_PathID 8 0 v1\n"
        "      Vector2f m_Scale 8 200000 v1\n"
        "       float x 4 0 v1\n"
        "       float y 4 0 v1\n"
        "      Vector2f m_Offset 8 200000 v1\n"
        "       float x 4 0 v1\n",
        "  map m_Floats -1 8000 v1\n",
        "     float second 4 0 v1\n"
        "  map m_Colors -1 8000 v1\n",
        "     ColorRGBA second 16 200000 v1\n"
        "      float r 4 0 v1\n"
        "      float g 4 0 v1\n"
        "      float b 4 0 v1\n"
        "      float a 4 0 v1\n"};
    // Each part is searched for in the whole dump, so the order of the parts among themselves is
    // not tested. On a failure the part and the full dump are printed for comparison.
    for (const char* part : expectedParts)
        EXPECT_NE(dump.find(part), std::string::npos) << part << "\n--- generated:\n" << dump;
}
