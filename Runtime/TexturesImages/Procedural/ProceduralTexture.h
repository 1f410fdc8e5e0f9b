#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/TexturesImages/Procedural/SubstanceOutputRecord.h"
#include "Runtime/TexturesImages/Texture.h"
#include "Platform/Substance/SubstanceTypes.h"

#include <vector>

class ProceduralMaterial;

// The width, height, mip count and format of baked pixels ("m_BakedParameters").
struct TextureParameters
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = 62;  // no format

    static const char* GetTypeString() { return "TextureParameters"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
        transfer.Transfer(mipLevels, "mipLevels");
        transfer.Transfer(textureFormat, "textureFormat");
    }
};

// One generated output of a procedural material (class 186). Its device copy holds, by
// preference, the output the processing queue delivers, its baked pixels ("m_BakedData"), or a
// one-texel opaque blue placeholder. Readable RAW outputs keep a copy of their first level for
// read-back. No factory is registered: clones for a material come from CloneForMaterial.
// Main thread only.
class ProceduralTexture : public Texture
{
    ORVEX_DECLARE_OBJECT_CLASS(ProceduralTexture, Texture, 186)
public:
    // Upload states.
    static constexpr int32_t kUploadNone = 0;
    static constexpr int32_t kUploadPlaceholder = 1;
    static constexpr int32_t kUploadBaked = 3;
    static constexpr int32_t kUploadGenerated = 4;
    // Bits of the output record's flags.
    static constexpr uint32_t kFlagHasDeviceTexture = 0x2;
    static constexpr uint32_t kFlagRebindAfterUpload = 0x4;
    static constexpr uint32_t kFlagClearedOnClone = 0x8;
    static constexpr int32_t kNoFormat = 62;

    ProceduralTexture(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralTexture() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void AfterLoadPrepare() override;

    int32_t GetDimension() const override { return 2; }
    int32_t GetSourceWidth() const override { return m_UploadedWidth; }
    int32_t GetSourceHeight() const override { return m_UploadedHeight; }
    bool HasMipMap() const override { return m_UploadedMipCount != 1; }
    int32_t GetMipCount() const override { return m_UploadedMipCount; }
    void ReleaseDeviceTexture(bool force) override;
    void ReuploadDeviceTexture() override;
    bool CopyToImage(ImageReference& destination, int32_t blitMode) override;

    static ProceduralTexture* CloneForMaterial(ProceduralTexture& source, ProceduralMaterial* material);
    void UploadSubstanceOutput(SubstanceTextureOutput& output);
    void SetOwnerMaterial(ProceduralMaterial* material);
    // A material going away stops being its textures' owner, so no texture reads it afterwards.
    void ForgetOwnerMaterial(const ProceduralMaterial* material);
    void SetOutputRecord(const SubstanceOutputRecord& record);
    void ForgetUploadedSize();
    bool ReadBakedPixels(ImageReference& destination);
    void UpdateOutputFormat();
    void RebindInMaterial();

    const SubstanceOutputRecord& GetOutputRecord() const { return m_Record; }
    SubstanceOutputRecord& GetOutputRecord() { return m_Record; }
    ProceduralMaterial* GetOwnerMaterial() const { return m_OwnerMaterial; }
    int32_t GetUploadState() const { return m_Record.uploadState; }
    int32_t GetUploadedFormat() const { return m_UploadedFormat; }
    TextureID GetSourceTextureID() const { return m_SourceTextureID; }
    const std::vector<uint8_t, FixedLabelStlAllocator<uint8_t, kMemTexture>>& GetBakedData() const { return m_BakedData; }
    std::vector<uint8_t, FixedLabelStlAllocator<uint8_t, kMemTexture>>& GetBakedData() { return m_BakedData; }
    TextureParameters& GetBakedParameters() { return m_BakedParameters; }
    PPtr<ProceduralMaterial>& GetSubstanceMaterial() { return m_SubstanceMaterial; }

private:
    using ByteVector = std::vector<uint8_t, FixedLabelStlAllocator<uint8_t, kMemTexture>>;

    void UploadPlaceholder();
    void UploadBakedData();
    // Baked bytes that hold the whole chain their parameters describe; anything else would
    // have an upload read past them.
    bool BakedDataMatchesParameters() const;
    int32_t UploadColorSpace() const;
    void ApplySettingsForUpload(bool mipmapped, int32_t colorSpace);

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    ProceduralMaterial* m_OwnerMaterial = nullptr;
    int32_t m_UploadedWidth = 0;
    int32_t m_UploadedHeight = 0;
    int32_t m_UploadedMipCount = 0;
    int32_t m_UploadedFormat = kNoFormat;
    ByteVector m_BakedData;
    ByteVector m_SecondBytes;  // only released
    TextureParameters m_BakedParameters;
    TextureID m_SourceTextureID = 0;
    SubstanceOutputRecord m_Record;
};

// The texture format of a kit pixel-format code; unknown codes are logged and give RGBA32.
int32_t SubstanceOutputUploadFormat(uint32_t pixelFormat);
