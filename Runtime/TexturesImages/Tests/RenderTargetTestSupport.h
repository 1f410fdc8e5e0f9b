#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/RenderTexture.h"

// The recording device plus what render-target tests look at: every bound setup, the
// immediate-mode quads with the state of each vertex, surface marks, grabs and the pass mode.
class RenderTargetTestDevice : public RecordingGfxDevice
{
public:
    struct Vertex
    {
        float position[3];
        float texCoord[3];
        float color[4];
    };
    struct Grab
    {
        RenderSurface* color;
        int32_t x, y, width, height;
    };

    void SetRenderTargets(const RenderTargetSetup& setup) override;
    void ImmediateBegin(int32_t primitiveType, const VertexInputBindings* bindings) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateEnd() override;
    void SetRenderSurfaceFlags(RenderSurface* surface, uint32_t set, uint32_t clearMask) override;
    void GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y, int32_t width,
                               int32_t height) override;
    void UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width, int32_t height,
                         int32_t depth, int32_t format, int32_t mipCount, uint32_t uploadFlags) override;
    int32_t GetPassMode() const override { return passMode; }
    void SetPassMode(int32_t mode) override;
    int32_t GetDefaultHDRRenderTextureFormat() const override { return defaultHDRFormat; }

    std::vector<RenderTargetSetup> setups;
    std::vector<int32_t> immediateBegins;
    struct Matrices
    {
        Matrix4x4f world, view, projection;
    } matricesAtEnd;
    std::vector<Vertex> vertices;
    int32_t passModeWhileDrawing = -1;
    std::vector<Grab> grabs;
    std::vector<std::string> surfaceMarks;
    struct VolumeUpload
    {
        int32_t textureID;
        size_t dataSize;
        int32_t width, height, depth, format, mipCount;
        uint32_t flags;
    };
    std::vector<VolumeUpload> volumeUploads;
    int32_t passMode = 0;
    int32_t defaultHDRFormat = 2;

private:
    Vertex m_Current{};
};

// A current test device with back-buffer surfaces of 640 x 480, capabilities of a device that
// renders to textures of every format at up to 4096 with multisampling, no camera, and the
// render textures a test makes destroyed at its end (capabilities and hooks restored).
class RenderTargetTest : public testing::Test
{
protected:
    static constexpr int32_t kBackBufferWidth = 640;
    static constexpr int32_t kBackBufferHeight = 480;

    RenderTargetTest();
    ~RenderTargetTest() override;

    // Reset and loaded as code-made textures are, not created.
    RenderTexture* NewRenderTexture(int32_t width, int32_t height, int32_t colorFormat = kRTFormatARGB32,
                                    int32_t depthFormat = kDepthFormat24);
    void Track(Object* object) { m_Objects.push_back(object); }
    GraphicsCaps& Caps() { return GetGraphicsCaps(); }

    RenderTargetTestDevice device;

private:
    GraphicsCaps m_SavedCaps;
    GfxDevice* m_Previous = nullptr;
    std::vector<Object*> m_Objects;
};
