#pragma once

#include "Runtime/TexturesImages/Texture.h"

// The texture through which the platform layer blits a lower-resolution back buffer to the
// screen: the platform registers its engine target with the device under this texture's ID and
// sets the size. It only answers the size and dimension queries; its settings, uploads and
// copies do nothing. The screen manager makes one, hidden, on first use and keeps it for the
// process. A code-only class: it has no class-table row and stands as a Texture (class 27).
class LowerResBlitTexture : public Texture
{
public:
    LowerResBlitTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

    void CleanupBeforeDestroy() override;

    int32_t GetDimension() const override { return 2; }
    int32_t GetSourceWidth() const override { return m_Width; }
    int32_t GetSourceHeight() const override { return m_Height; }
    void ApplySettings() override {}
    void ReleaseDeviceTexture(bool force) override {}
    void ReuploadDeviceTexture() override {}
    bool CopyToImage(ImageReference& destination, int32_t blitMode) override { return false; }

    // The blitted target's size; the texel size follows it.
    void SetSize(int32_t width, int32_t height);

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};

// The screen manager's factory of its blit texture: a registered, reset, hidden object.
Object* CreateLowerResBlitTexture();
