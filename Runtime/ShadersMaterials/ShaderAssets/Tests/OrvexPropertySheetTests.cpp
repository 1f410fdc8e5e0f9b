/*
 * Checks how the saved values of a material and the live property sheet of its shader exchange
 * data. Applying goes from the saved maps to the sheet and touches only what the sheet declares;
 * collecting goes the other way and adds only what is not yet saved. The saved side is never cut
 * down by either, so values survive a change of shader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
int32_t Id(const char* name) { return FastPropertyName(name).index; }
}  // namespace

TEST(OrvexPropertySheet, SavedValuesApplyOnlyToDeclaredPropertiesOfTheSameKind)
{
    ShaderPropertySheet sheet(kMemMaterial);
    sheet.SetFloat(FastPropertyName("_Glossiness"), 0.5f, false);
    // "_Shape" is a float here and a colour in the saved maps below; the differing kind keeps the
    // saved value from being applied.
    sheet.SetFloat(FastPropertyName("_Shape"), 1.0f, false);
    OrvexPropertySheet saved;
    saved.m_Floats[Id("_Glossiness")] = 0.25f;
    saved.m_Floats[Id("_Undeclared")] = 3.0f;
    saved.m_Colors[Id("_Shape")] = ColorRGBA{1, 0, 0, 1};
    saved.ApplyToSheet(sheet);
    EXPECT_FLOAT_EQ(sheet.GetFloatAt(sheet.FindFloat(FastPropertyName("_Glossiness"))), 0.25f);
    EXPECT_FLOAT_EQ(sheet.GetFloatAt(sheet.FindFloat(FastPropertyName("_Shape"))), 1.0f);
    EXPECT_LT(sheet.FindFloat(FastPropertyName("_Undeclared")), 0);
    // Applying drops nothing: the value without a declaration stays saved for later.
    EXPECT_EQ(saved.m_Floats.size(), 2u);

    // Declared later, the kept value takes effect.
    sheet.SetFloat(FastPropertyName("_Undeclared"), 0.0f, false);
    saved.ApplyToSheet(sheet);
    EXPECT_FLOAT_EQ(sheet.GetFloatAt(sheet.FindFloat(FastPropertyName("_Undeclared"))), 3.0f);
}

TEST(OrvexPropertySheet, CollectingSavesMissingDefaultsOnce)
{
    ShaderPropertySheet sheet(kMemMaterial);
    sheet.SetFloat(FastPropertyName("_Cutoff"), 0.5f, false);
    sheet.SetVector(FastPropertyName("_Color"), Vector4f(0.1f, 0.2f, 0.3f, 1.0f), false);
    sheet.AddTextureProperty(FastPropertyName("_MainTex"));
    sheet.SetScaleOffset(FastPropertyName("_MainTex"), Vector2f(2.0f, 3.0f), Vector2f(0.5f, 0.25f));
    // A texture without scale and offset, unlike "_MainTex".
    sheet.SetTextureID(FastPropertyName("_BareTex"), 0, 2);

    OrvexPropertySheet saved;
    // Already saved, so the sheet's 0.5 must not replace it.
    saved.m_Floats[Id("_Cutoff")] = 0.9f;
    // True says that entries were added. The second call finds everything saved and returns false.
    EXPECT_TRUE(saved.CollectFromSheet(sheet));
    EXPECT_FALSE(saved.CollectFromSheet(sheet));
    EXPECT_FLOAT_EQ(saved.m_Floats[Id("_Cutoff")], 0.9f);
    EXPECT_FLOAT_EQ(saved.m_Colors[Id("_Color")].g, 0.2f);
    // The scale and offset vector of a texture goes into the texture's entry, not among the
    // colours.
    EXPECT_EQ(saved.m_Colors.count(Id("_MainTex_ST")), 0u);
    EXPECT_FLOAT_EQ(saved.m_TexEnvs[Id("_MainTex")].m_Scale.y, 3.0f);
    EXPECT_FLOAT_EQ(saved.m_TexEnvs[Id("_MainTex")].m_Offset.x, 0.5f);
    // Without a vector in the sheet the entry gets scale 1 and offset 0.
    EXPECT_FLOAT_EQ(saved.m_TexEnvs[Id("_BareTex")].m_Scale.x, 1.0f);
    EXPECT_FLOAT_EQ(saved.m_TexEnvs[Id("_BareTex")].m_Offset.y, 0.0f);
}

TEST(OrvexPropertySheet, RecordsSortByTheNamesTextAndCopiesKeepExistingEntries)
{
    OrvexPropertySheet saved;
    for (const char* name : {"_MainTex", "_Color", "_Cutoff", "Z_Upper"})
        saved.m_Floats[Id(name)] = 1.0f;
    std::vector<OrvexPropertySheet::FloatRecord> records;
    saved.SortedFloats(records);
    std::vector<std::string> order;
    for (const auto& record : records)
    {
        FastPropertyName name;
        // A record holds only the name's index; a name object given that index returns the text.
        name.index = record.name;
        order.push_back(name.GetName());
    }
    // Byte order again: "Z" (0x5A) sorts before "_" (0x5F), and "_Co" before "_Cu".
    EXPECT_EQ(order, (std::vector<std::string>{"Z_Upper", "_Color", "_Cutoff", "_MainTex"}));

    OrvexPropertySheet other;
    other.m_Floats[Id("_Color")] = 7.0f;
    other.m_Floats[Id("_Extra")] = 8.0f;
    // "_Color" exists and keeps 1 instead of taking 7; only "_Extra" is added.
    saved.AddMissingFrom(other);
    EXPECT_FLOAT_EQ(saved.m_Floats[Id("_Color")], 1.0f);
    EXPECT_FLOAT_EQ(saved.m_Floats[Id("_Extra")], 8.0f);
}
