#include "Tools/DataBuilder/StoredUIGraphics.h"

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
constexpr uint8_t kImageSeedClass = 0x10;
constexpr uint8_t kTextSeedClass = 0x11;
constexpr uint8_t kMaskSeedClass = 0x12;
constexpr uint8_t kRectMaskSeedClass = 0x13;
constexpr uint8_t kLayoutElementSeedClass = 0x20;

template <class T>
std::vector<uint8_t> SeedOf(uint8_t classByte, T& value)
{
    TypeTree tree(kMemTypeTree);
    TypeTreeTransfer treeTransfer(tree, kTransferOptionFileReferences);
    treeTransfer.SetObjectRange(&value, sizeof(T));
    treeTransfer.TransferRoot(value, "MonoBehaviour");

    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(kTransferOptionFileReferences);
    writer.GetStream().Init(sink);
    writer.TransferRoot(value, "MonoBehaviour");
    writer.GetStream().Finish();

    std::vector<uint8_t> seed = {classByte};
    const std::vector<uint8_t> treeBytes = StoredTypeTreeBytes(tree);
    seed.insert(seed.end(), treeBytes.begin(), treeBytes.end());
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIGraphicsSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;

    StoredUIImage sliced;
    sliced.type = 1;
    seeds.emplace_back("image-sliced", SeedOf(kImageSeedClass, sliced));
    StoredUIImage filled;
    filled.type = 3;
    filled.fillMethod = 1;  // vertical, with an origin out of its range and an amount above 1
    filled.fillOrigin = 3;
    filled.fillAmount = 1.5f;
    filled.graphic.formerNames = true;
    seeds.emplace_back("image-filled-out-of-range", SeedOf(kImageSeedClass, filled));
    StoredUIImage tiled;
    tiled.type = 2;
    tiled.fillCenter = false;
    seeds.emplace_back("image-tiled", SeedOf(kImageSeedClass, tiled));

    StoredUIText text;
    text.text = "Stored text";
    text.fontData.alignment = 4;
    seeds.emplace_back("text", SeedOf(kTextSeedClass, text));
    StoredUIText oversized;
    oversized.text = "Oversized";
    oversized.fontData.fontSize = 500;
    oversized.fontData.minSize = 600;
    oversized.fontData.maxSize = 10;
    oversized.fontData.alignment = 42;
    oversized.fontData.formerNames = true;
    seeds.emplace_back("text-oversized-former-names", SeedOf(kTextSeedClass, oversized));

    StoredUIMask mask;
    mask.showMaskGraphic = false;
    seeds.emplace_back("mask", SeedOf(kMaskSeedClass, mask));
    StoredUIMask formerMask;
    formerMask.formerNames = true;
    seeds.emplace_back("mask-former-names", SeedOf(kMaskSeedClass, formerMask));

    StoredUIRectMask2D rectMask;
    seeds.emplace_back("rect-mask", SeedOf(kRectMaskSeedClass, rectMask));

    StoredUILayoutElement layout;
    layout.preferredWidth = 50.0f;
    layout.minHeight = 1e30f;
    layout.ignoreLayout = true;
    seeds.emplace_back("layout-element", SeedOf(kLayoutElementSeedClass, layout));
    return seeds;
}
