#pragma once

#include <cstdint>

#include "Platform/Enlighten/GpuTextureInterfaces.h"

// The kit's view of one system output inside an atlas texture's pixel memory. The memory belongs
// to the atlas texture; the fields never change, so the kit's worker reads them without a lock.
class OrvexGPUTextureUpdater : public Enlighten::IGpuTextureUpdater
{
public:
    static constexpr int32_t kFormat = 5;

    OrvexGPUTextureUpdater(int32_t outputType, int32_t pitch, void* texels, int32_t width, int32_t height,
                           int32_t colorSpace, int32_t format, int32_t slotIndex);

    void Release() override;
    void* GetTexels() override { return m_Texels; }
    int32_t GetPitch() override { return m_Pitch; }
    void* GetStagingBuffer() override { return nullptr; }
    bool IsReady() override { return true; }
    // The engine uploads dirty atlases itself after each tick, so the kit's notices need nothing.
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void Flush() override {}
    void Commit() override {}
    bool IsOutputType(int32_t outputType) override { return outputType == m_OutputType; }

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetColorSpace() const { return m_ColorSpace; }
    int32_t GetFormat() const { return m_Format; }
    int32_t GetSlotIndex() const { return m_SlotIndex; }

private:
    ~OrvexGPUTextureUpdater() override = default;

    int32_t m_OutputType;
    int32_t m_Pitch;
    int32_t m_Width;
    int32_t m_Height;
    void* m_Texels;
    int32_t m_ColorSpace;
    int32_t m_Format;
    int32_t m_SlotIndex;
};

// An output texture handed to the kit; it owns its updater and releases it first.
class OrvexGPUTexture : public Enlighten::IGpuTexture
{
public:
    explicit OrvexGPUTexture(OrvexGPUTextureUpdater* updater) : m_Updater(updater) {}

    void Release() override;
    Enlighten::IGpuTextureUpdater* GetTextureUpdater() override { return m_Updater; }

private:
    ~OrvexGPUTexture() override = default;

    OrvexGPUTextureUpdater* m_Updater;
};

// Both live in the kit's allocator; null when memory runs out (or, for the texture, when there is
// no updater).
OrvexGPUTextureUpdater* CreateOrvexGPUTextureUpdater(int32_t outputType, int32_t pitch, void* texels, int32_t width,
                                                     int32_t height, int32_t colorSpace, int32_t format,
                                                     int32_t slotIndex);
OrvexGPUTexture* CreateOrvexGPUTexture(OrvexGPUTextureUpdater* updater);
