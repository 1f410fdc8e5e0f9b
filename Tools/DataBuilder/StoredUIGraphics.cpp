/*
 * Builds the seeds for the drawing and layout components, mixing ordinary values with ones out of
 * range, zero or huge. Each case fills a fresh struct and passes it to StoredUISeedOf with the
 * class byte of its component. The byte has to match the struct, because the compiler checks only
 * that it is a uint8_t. Several cases also turn on former names, so that the older field names are
 * covered too.
 */
#include "Tools/DataBuilder/StoredUIGraphics.h"

#include "Tools/DataBuilder/StoredUISeed.h"


namespace
{
constexpr uint8_t kImageSeedClass = 0x10;
constexpr uint8_t kTextSeedClass = 0x11;
constexpr uint8_t kMaskSeedClass = 0x12;
constexpr uint8_t kRectMaskSeedClass = 0x13;
constexpr uint8_t kLayoutElementSeedClass = 0x20;
constexpr uint8_t kHorizontalGroupSeedClass = 0x21;
constexpr uint8_t kVerticalGroupSeedClass = 0x22;
constexpr uint8_t kGridSeedClass = 0x23;
constexpr uint8_t kContentSizeFitterSeedClass = 0x30;
constexpr uint8_t kAspectRatioFitterSeedClass = 0x31;
constexpr uint8_t kCanvasScalerSeedClass = 0x32;
constexpr uint8_t kGraphicRaycasterSeedClass = 0x33;

}

std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIGraphicsSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;

    StoredUIImage sliced;
    sliced.type = 1;
    seeds.emplace_back("image-sliced", StoredUISeedOf(kImageSeedClass, sliced));
    StoredUIImage filled;
    filled.type = 3;
    filled.fillMethod = 1;  // vertical, with an origin out of its range and an amount above 1
    filled.fillOrigin = 3;
    filled.fillAmount = 1.5f;
    // Besides storing the material as m_Mat, this makes the image store its sprite as m_Frame.
    filled.graphic.formerNames = true;
    seeds.emplace_back("image-filled-out-of-range", StoredUISeedOf(kImageSeedClass, filled));
    StoredUIImage tiled;
    tiled.type = 2;
    tiled.fillCenter = false;
    seeds.emplace_back("image-tiled", StoredUISeedOf(kImageSeedClass, tiled));

    StoredUIText text;
    text.text = "Stored text";
    text.fontData.alignment = 4;
    seeds.emplace_back("text", StoredUISeedOf(kTextSeedClass, text));
    StoredUIText oversized;
    oversized.text = "Oversized";
    oversized.fontData.fontSize = 500;
    // The minimum is above the maximum, so no size satisfies both; fontSize 500 is below 600 and
    // above 10.
    oversized.fontData.minSize = 600;
    oversized.fontData.maxSize = 10;
    oversized.fontData.alignment = 42;
    // Affects the font data only. The text's graphic fields have their own flag, still false, so
    // one seed holds both older and current names.
    oversized.fontData.formerNames = true;
    seeds.emplace_back("text-oversized-former-names", StoredUISeedOf(kTextSeedClass, oversized));

    StoredUIMask mask;
    mask.showMaskGraphic = false;
    seeds.emplace_back("mask", StoredUISeedOf(kMaskSeedClass, mask));
    StoredUIMask formerMask;
    formerMask.formerNames = true;
    seeds.emplace_back("mask-former-names", StoredUISeedOf(kMaskSeedClass, formerMask));

    // Transfers no fields, so this seed covers a component with no stored values of its own.
    StoredUIRectMask2D rectMask;
    seeds.emplace_back("rect-mask", StoredUISeedOf(kRectMaskSeedClass, rectMask));

    StoredUILayoutElement layout;
    layout.preferredWidth = 50.0f;
    // The sizes not set here keep their default of -1, so the seed mixes negative, ordinary and
    // huge values.
    layout.minHeight = 1e30f;
    layout.ignoreLayout = true;
    seeds.emplace_back("layout-element", StoredUISeedOf(kLayoutElementSeedClass, layout));

    StoredUIHorizontalOrVerticalLayoutGroup row;
    row.spacing = 10.0f;
    row.group.padding.left = 5;
    row.group.childAlignment = 1;
    seeds.emplace_back("horizontal-group", StoredUISeedOf(kHorizontalGroupSeedClass, row));
    // The same struct as the row above; only the class byte makes this a vertical group.
    StoredUIHorizontalOrVerticalLayoutGroup column;
    // Renames the alignment alone; the padding and spacing keep their names.
    column.group.formerNames = true;
    column.group.childAlignment = 77;
    column.spacing = -1e30f;
    seeds.emplace_back("vertical-group-odd-values", StoredUISeedOf(kVerticalGroupSeedClass, column));
    StoredUIGridLayoutGroup grid;
    // The default spacing is zero as well, so cell size plus spacing is 0 on both axes, and the
    // count below is 0 too.
    grid.cellSize = Vector2f(0.0f, 0.0f);
    grid.constraintCount = 0;
    seeds.emplace_back("grid-zero-cells", StoredUISeedOf(kGridSeedClass, grid));
    StoredUIGridLayoutGroup fixedGrid;
    fixedGrid.constraint = 1;
    fixedGrid.constraintCount = 3;
    fixedGrid.startCorner = 3;
    seeds.emplace_back("grid-fixed-columns", StoredUISeedOf(kGridSeedClass, fixedGrid));

    StoredUIContentSizeFitter contentFitter;
    contentFitter.horizontalFit = 2;
    contentFitter.verticalFit = 1;
    seeds.emplace_back("content-size-fitter", StoredUISeedOf(kContentSizeFitterSeedClass, contentFitter));
    StoredUIAspectRatioFitter aspectFitter;
    aspectFitter.aspectMode = 3;
    aspectFitter.aspectRatio = 0.0f;
    seeds.emplace_back("aspect-ratio-fitter-zero-ratio", StoredUISeedOf(kAspectRatioFitterSeedClass, aspectFitter));

    StoredUICanvasScaler scaler;
    scaler.uiScaleMode = 1;
    // The height is tiny and negative but not equal to zero, so a comparison with zero alone would
    // not catch it, while the width is exactly zero.
    scaler.referenceResolution = Vector2f(0.0f, -0.000001f);
    seeds.emplace_back("canvas-scaler-tiny-reference", StoredUISeedOf(kCanvasScalerSeedClass, scaler));
    StoredUICanvasScaler physical;
    physical.uiScaleMode = 2;
    // Both DPI values are zeroed, so neither offers a usable divisor.
    physical.defaultSpriteDPI = 0.0f;
    physical.fallbackScreenDPI = 0.0f;
    seeds.emplace_back("canvas-scaler-zero-dpi", StoredUISeedOf(kCanvasScalerSeedClass, physical));

    StoredUIGraphicRaycaster raycaster;
    raycaster.blockingObjects = 3;
    // Renames the first two fields; the mask keeps its name and its default with all bits set.
    raycaster.formerNames = true;
    seeds.emplace_back("graphic-raycaster-former-names", StoredUISeedOf(kGraphicRaycasterSeedClass, raycaster));
    return seeds;
}
