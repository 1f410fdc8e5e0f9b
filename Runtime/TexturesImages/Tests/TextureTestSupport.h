#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/TexturesImages/Texture.h"

// Stands in for a concrete texture class (produced under the "Texture2D" row's ID): it
// stores the settings as the real classes do, keeps the base ApplySettings and records the
// device-texture reloads it is asked for.
class TestTexture : public Texture
{
    ORVEX_DECLARE_OBJECT_CLASS(TestTexture, Texture, 28)
public:
    TestTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    int32_t GetDimension() const override { return 2; }
    int32_t GetSourceWidth() const override { return 64; }
    int32_t GetSourceHeight() const override { return 32; }
    void ReleaseDeviceTexture(bool force) override { reloads.push_back(force ? "Release(force)" : "Release"); }
    void ReuploadDeviceTexture() override { reloads.push_back("Reupload"); }
    bool CopyToImage(ImageReference& destination, int32_t blitMode) override { return false; }

    void SetMipCount(int32_t count) { m_MipCount = count; }
    GLTextureSettings& Settings() { return m_TextureSettings; }

    std::vector<std::string> reloads;
};

// A current recording device, the engine-wide texture state at its start values, and the
// textures a test makes deleted at its end.
class TextureTest : public testing::Test
{
protected:
    TextureTest();
    ~TextureTest() override;

    TestTexture* NewTexture();
    // The sampling values of the last device call for the texture; fails the test without one.
    GfxTextureParams LastParamsOf(const Texture& texture) const;
    size_t ParamsCallCount() const { return device.textureParamsCalls.size(); }

    RecordingGfxDevice device;
    std::vector<Texture*> textures;

private:
    GfxDevice* m_Previous = nullptr;
};
