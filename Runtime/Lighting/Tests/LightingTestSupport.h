#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/TexturesImages/Texture.h"

class GameObject;

// Stands in for the 2D texture class (bound to the "Texture2D" row) with a chosen size.
class TestTexture2D : public Texture
{
    ORVEX_DECLARE_OBJECT_CLASS(TestTexture2D, Texture, 28)
public:
    TestTexture2D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    int32_t GetDimension() const override { return 2; }
    int32_t GetSourceWidth() const override { return width; }
    int32_t GetSourceHeight() const override { return height; }
    void ReleaseDeviceTexture(bool) override {}
    void ReuploadDeviceTexture() override {}
    bool CopyToImage(ImageReference&, int32_t) override { return false; }

    int32_t width = 64;
    int32_t height = 64;
};

// Stands in for the cube-map class (the "Cubemap" row).
class TestCubemap : public Texture
{
    ORVEX_DECLARE_OBJECT_CLASS(TestCubemap, Texture, 89)
public:
    TestCubemap(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    int32_t GetDimension() const override { return 4; }
    int32_t GetSourceWidth() const override { return 32; }
    int32_t GetSourceHeight() const override { return 32; }
    void ReleaseDeviceTexture(bool) override {}
    void ReuploadDeviceTexture() override {}
    bool CopyToImage(ImageReference&, int32_t) override { return false; }
};

// Stands in for the mesh renderer (the "MeshRenderer" row, a Renderer): only its lightmap
// indices, one 32-bit word with the static index in the low half.
class TestRenderer : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(TestRenderer, Component, 23)
public:
    TestRenderer(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    uint16_t StaticIndex() const { return uint16_t(lightmapIndices & 0xFFFFu); }
    uint16_t DynamicIndex() const { return uint16_t(lightmapIndices >> 16); }
    void SetIndices(uint16_t staticIndex, uint16_t dynamicIndex)
    {
        lightmapIndices = uint32_t(staticIndex) | uint32_t(dynamicIndex) << 16;
    }

    uint32_t lightmapIndices = 0xFFFFFFFFu;
};

// A current recording device and the objects a test makes, deleted at its end; the colour
// space is gamma unless a test says otherwise.
class LightingTest : public testing::Test
{
protected:
    LightingTest();
    ~LightingTest() override;

    template <class T>
    T* New()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        objects.push_back(object);
        return object;
    }
    // An active game object with a transform and a light, reset and registered.
    Light* NewLight(const char* name = "Light");
    TestTexture2D* NewTexture2D(int32_t width, int32_t height);
    void UseLinearColorSpace(bool linear);

    RecordingGfxDevice device;
    std::vector<Object*> objects;
    std::vector<GameObject*> gameObjects;

private:
    GfxDevice* m_Previous = nullptr;
};
