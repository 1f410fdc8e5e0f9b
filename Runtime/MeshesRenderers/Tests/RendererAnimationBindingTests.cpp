#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Modules/IAnimation.h"
#include "Runtime/MeshesRenderers/RendererAnimationBinding.h"
#include "Runtime/MeshesRenderers/Tests/RendererTestSupport.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
// The animation module as far as renderers see it: it keeps the bindings it is given.
class FakeAnimation : public IAnimation
{
public:
    struct Registration
    {
        int32_t classID;
        int32_t bindingType;
        IAnimationBinding* binding;
    };
    bool GetBoneIndicesFromHashes(Object&, const uint32_t*, int32_t, int16_t*) override { return false; }
    JobWaitHandle* GetAnimatorFence(Object&) override { return nullptr; }
    void RegisterCustomBinding(int32_t classID, int32_t bindingType, IAnimationBinding* binding) override
    {
        registrations.push_back({classID, bindingType, binding});
    }
    IAnimationBinding* Find(int32_t bindingType) const
    {
        for (const Registration& r : registrations)
            if (r.bindingType == bindingType)
                return r.binding;
        return nullptr;
    }
    std::vector<Registration> registrations;
};

uint32_t NameKey(const char* name)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(name), uInt(std::strlen(name)))) & 0x0FFFFFFFu;
}

class RendererAnimationBindingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetAnimationInterface(&animation);
        RegisterRendererAnimationBindings();
        slots = animation.Find(kRendererMaterialSlotBindingType);
        properties = animation.Find(kRendererMaterialPropertyBindingType);
        object = NewRendererObject();
        object->renderer->SetMaterialCount(2);
        object->renderer->SetMaterial(0x51, 1);
    }
    void TearDown() override
    {
        DestroyRendererObject(object);
        CleanupRendererAnimationBindings();
        SetAnimationInterface(nullptr);
    }

    BoundProperty Bind(const IAnimationBinding& binding, const std::string& attribute, bool isObjectReference,
                       int32_t expectedType)
    {
        GenericBinding generated;
        EXPECT_TRUE(binding.MakeBindingFromName(attribute, isObjectReference, generated)) << attribute;
        BoundProperty bound;
        EXPECT_EQ(binding.BindToComponent(*object->renderer, generated, bound.valueWord), expectedType) << attribute;
        bound.targetObject = object->renderer;
        return bound;
    }

    FakeAnimation animation;
    IAnimationBinding* slots = nullptr;
    IAnimationBinding* properties = nullptr;
    RendererTestObject* object = nullptr;
};
}  // namespace

TEST_F(RendererAnimationBindingTest, BothBindingsRegisterForRenderersOnlyWithAModule)
{
    ASSERT_EQ(animation.registrations.size(), 2u);
    for (const FakeAnimation::Registration& r : animation.registrations)
        EXPECT_EQ(r.classID, 25);
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(properties, nullptr);

    CleanupRendererAnimationBindings();
    SetAnimationInterface(nullptr);
    RegisterRendererAnimationBindings();  // stripped module: nothing to register with, no crash
    SetAnimationInterface(&animation);
    RegisterRendererAnimationBindings();
    slots = animation.Find(kRendererMaterialSlotBindingType);
    properties = animation.Find(kRendererMaterialPropertyBindingType);
}

TEST_F(RendererAnimationBindingTest, MaterialSlotAttributesAndTheirBounds)
{
    struct Case
    {
        const char* attribute;
        bool isObjectReference;
        bool generates;
        uint32_t index;
    };
    const Case cases[] = {
        {"m_Materials.Array.data[2]", true, true, 2},
        {"m_Materials.Array.data[0]", true, true, 0},
        {"m_Materials.Array.data[2]", false, false, 0},  // float curves cannot swap materials
        {"m_Materials.Array.data[-1]", true, false, 0},
        {"m_Materials.Array.data[1", true, false, 0},   // no closing bracket
        {"m_Materials.Array.dat[1]", true, false, 0},
        {"material._Color", true, false, 0},
    };
    for (const Case& c : cases)
    {
        GenericBinding generated;
        EXPECT_EQ(slots->MakeBindingFromName(c.attribute, c.isObjectReference, generated), c.generates) << c.attribute;
        if (c.generates)
            EXPECT_EQ(generated.attribute, c.index) << c.attribute;
    }

    // On two materials, slot 2 reads 0 and ignores writes; slot 1 is the renderer's own.
    const BoundProperty beyond = Bind(*slots, "m_Materials.Array.data[2]", true, 21);
    EXPECT_EQ(slots->ReadObjectReference(beyond), 0);
    slots->WriteObjectReference(beyond, 0x77);
    EXPECT_EQ(object->renderer->GetMaterialCount(), 2);
    EXPECT_FLOAT_EQ(slots->ReadFloat(beyond), 0.0f);

    const BoundProperty second = Bind(*slots, "m_Materials.Array.data[1]", true, 21);
    EXPECT_EQ(slots->ReadObjectReference(second), 0x51);
    slots->WriteObjectReference(second, 0x61);
    EXPECT_EQ(object->renderer->GetMaterial(1).GetInstanceID(), 0x61);
}

TEST_F(RendererAnimationBindingTest, MaterialPropertyAttributesCarryKeyKindAndComponent)
{
    struct Case
    {
        const char* attribute;
        bool generates;
        uint32_t word;
    };
    const Case cases[] = {
        {"material._Color.a", true, NameKey("_Color") | 0x40000000u | (3u << 28)},
        {"material._Color.r", true, NameKey("_Color") | 0x40000000u},
        {"material._MainTex_ST.z", true, NameKey("_MainTex_ST") | (2u << 28)},
        {"material._MainTex_ST.x", true, NameKey("_MainTex_ST")},
        {"material._Glossiness", true, NameKey("_Glossiness") | 0x80000000u},
        {"material._Color.rgb", false, 0},
        {"material._Color.q", false, 0},
        {"material._Color.", false, 0},
        {"materials._Color", false, 0},
        {"m_Materials.Array.data[0]", false, 0},
    };
    for (const Case& c : cases)
    {
        GenericBinding generated;
        EXPECT_EQ(properties->MakeBindingFromName(c.attribute, false, generated), c.generates) << c.attribute;
        if (c.generates)
            EXPECT_EQ(generated.attribute, c.word) << c.attribute;
    }
    GenericBinding generated;
    EXPECT_FALSE(properties->MakeBindingFromName("material._Color.a", true, generated)) << "object-reference curve";
}

TEST_F(RendererAnimationBindingTest, WritesGoToTheRenderersOwnSheetAndReadBack)
{
    const BoundProperty green = Bind(*properties, "material._Color.g", false, kBindFloatValue);
    const FastPropertyName color("_Color");
    EXPECT_EQ(int32_t(green.valueWord & 0x0FFFFFFFu), color.index);
    EXPECT_EQ(uint32_t(green.valueWord) >> 28, (1u << 2) | 1u) << "colour kind, component 1 survive binding";
    EXPECT_FLOAT_EQ(properties->ReadFloat(green), 0.0f) << "no sheet, no material holds it";

    properties->WriteFloat(green, 0.25f);
    ShaderPropertySheet* sheet = object->renderer->GetCustomProperties();
    ASSERT_NE(sheet, nullptr);
    const int offset = sheet->FindVector(color);
    ASSERT_GE(offset, 0);
    const Vector4f value = sheet->GetVectorAt(offset);
    EXPECT_FLOAT_EQ(value.x, 0.0f);
    EXPECT_FLOAT_EQ(value.y, 0.25f);
    EXPECT_FLOAT_EQ(properties->ReadFloat(green), 0.25f);

    const BoundProperty gloss = Bind(*properties, "material._Glossiness", false, kBindFloatValue);
    properties->WriteFloat(gloss, 0.75f);
    EXPECT_FLOAT_EQ(properties->ReadFloat(gloss), 0.75f);
    EXPECT_FLOAT_EQ(properties->ReadFloat(green), 0.25f);

    // A renderer without realtime GI animating its emission still gets the sheet value.
    object->renderer->SetRealtimeLightmapIndex(0xFFFF);
    const BoundProperty emission = Bind(*properties, "material._EmissionColor.b", false, kBindFloatValue);
    properties->WriteFloat(emission, 0.5f);
    EXPECT_FLOAT_EQ(properties->ReadFloat(emission), 0.5f);
}
