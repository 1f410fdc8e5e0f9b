/*
 * Checks how layers that lights leave out become stencil bits. GetLightExcludedLayers collects
 * those layers from the Light components, BuildLightLayerStencilMap gives them bits, and
 * GetLightStencilLayerBits translates one light's culling mask through that map. The first two
 * tests pass masks in directly; the last one uses real game objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CameraRendering/RenderLoops/LightLayerStencilMap.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"

TEST(LightLayerStencilMap, TheFirstFourExcludedLayersGetBitsThreeToZeroAndLaterOnesNone)
{
    LightLayerStencilMap map;
    const uint32_t excluded = (1u << 2) | (1u << 5) | (1u << 9) | (1u << 17) | (1u << 30);
    BuildLightLayerStencilMap(map, excluded);
    EXPECT_EQ(map.mask, excluded);
    EXPECT_EQ(map.count, 5);
    EXPECT_EQ(map.bitOfLayer[2], 3);
    EXPECT_EQ(map.bitOfLayer[5], 2);
    EXPECT_EQ(map.bitOfLayer[9], 1);
    EXPECT_EQ(map.bitOfLayer[17], 0);
    // Bits go out in ascending layer order, so layer 30 comes fifth and gets none, though it still
    // counts in mask and count.
    EXPECT_EQ(map.bitOfLayer[30], -1);
    EXPECT_EQ(map.bitOfLayer[0], -1);

    // In the third case the light leaves out layers 2 and 17, which hold bits 3 and 0, giving 8 |
    // 1 = 9.
    const struct
    {
        uint32_t cullingMask;
        uint32_t bits;
    } kLights[] = {
        {0xFFFFFFFFu, 0},
        {~(1u << 5), 1u << 2},
        {~((1u << 2) | (1u << 17)), (1u << 3) | 1u},
        // The fifth excluded layer has no bit: its objects stay lit.
        {~(1u << 30), 0},
        // Excluding a layer no light map holds marks nothing.
        {~(1u << 4), 0},
    };
    for (const auto& light : kLights)
        EXPECT_EQ(GetLightStencilLayerBits(light.cullingMask, map), light.bits) << std::hex << light.cullingMask;
}

TEST(LightLayerStencilMap, NoExcludedLayerGivesNoBits)
{
    LightLayerStencilMap map;
    BuildLightLayerStencilMap(map, 0);
    EXPECT_EQ(map.count, 0);
    // Zero is a valid bit number, so a layer without a bit has to read -1.
    for (int layer = 0; layer < LightLayerStencilMap::kLayerCount; ++layer)
        EXPECT_EQ(map.bitOfLayer[layer], -1);
    EXPECT_EQ(GetLightStencilLayerBits(~(1u << 3), map), 0u);
}

// The excluded layers are those some enabled light leaves out; a light with an empty mask is
// not counted.
TEST(LightLayerStencilMap, TheExcludedLayersComeFromTheEnabledLightsMasks)
{
    // The exact comparison below holds only if no enabled light is left over from elsewhere.
    EXPECT_EQ(GetLightExcludedLayers(), 0u);
    // The zero mask leaves out all 32 layers; if it were counted, the result would be all ones
    // instead of layers 3 and 8.
    const uint32_t kMasks[] = {~(1u << 3), ~(1u << 8), 0u};
    std::vector<GameObject*> objects;
    for (uint32_t mask : kMasks)
    {
        GameObject* object = CreateGameObjectWithTransform("Light");
        auto* light = static_cast<Light*>(ProduceComponent(*object, Light::kClassID, nullptr));
        ASSERT_NE(light, nullptr);
        light->GetWritableLightData().m_CullingMask.m_Bits = mask;
        object->SetActive(true);
        objects.push_back(object);
    }
    EXPECT_EQ(GetLightExcludedLayers(), (1u << 3) | (1u << 8));
    for (GameObject* object : objects)
        DestroyObjectImmediate(object, true);
    EXPECT_EQ(GetLightExcludedLayers(), 0u);
}
