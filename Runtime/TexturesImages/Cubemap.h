#pragma once

#include <vector>

#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/TexturesImages/Texture2D.h"

// A cube map (class 89): a Texture2D whose store holds six square power-of-two faces, one image
// each, uploaded as one cube at the stored size (no scaled copies, no mip skip, always clamped).
// It also names the six 2D textures it was made from. Pixel access works on one face at a time
// through the image index (0-5).
class Cubemap : public Texture2D
{
    ORVEX_DECLARE_OBJECT_CLASS(Cubemap, Texture2D, 89)
public:
    Cubemap(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    int32_t GetDimension() const override { return 4; }
    bool ReportsStoredDimension() const override { return false; }
    // The given image count is ignored: a cube map always has six faces.
    bool Initialize(int32_t width, int32_t height, TextureFormat format, int32_t creationFlags, int32_t imageCount,
                    int32_t mipCount, intptr_t nativeTexture) override;
    void UploadPixels(bool full) override;
    void DescribeAsyncUpload(TextureUploadRequest& request) override;
    void RegenerateMipLevels() override;

    const std::vector<PPtr<Texture2D>>& GetSourceTextures() const { return m_SourceTextures; }

private:
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};
