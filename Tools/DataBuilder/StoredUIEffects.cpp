/*
 * Builds the seeds for the raw image, shadow, outline and position-as-UV1 classes, each from a
 * struct with default or altered fields. Shadow and outline share one struct, so it is the class
 * byte given to StoredUISeedOf, not the field layout, that tells them apart.
 */
#include "Tools/DataBuilder/StoredUIEffects.h"

#include "Tools/DataBuilder/StoredUISeed.h"

namespace
{
constexpr uint8_t kRawImageSeedClass = 0x60;
constexpr uint8_t kShadowSeedClass = 0x61;
constexpr uint8_t kOutlineSeedClass = 0x62;
constexpr uint8_t kPositionAsUV1SeedClass = 0x63;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIEffectsSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    StoredUIRawImage raw;
    // Starts at x 0.5 with width 0.5, so it spans 0.5 to 1.0 across and the full height.
    raw.uvRect = Rectf(0.5f, 0.0f, 0.5f, 1.0f);
    seeds.emplace_back("raw-image-right-half", StoredUISeedOf(kRawImageSeedClass, raw));
    StoredUIRawImage wrapping;
    // The graphic's flag acts twice: the material is stored as m_Mat and the texture as m_Tex.
    wrapping.graphic.formerNames = true;
    wrapping.uvRect = Rectf(-1.0f, 0.0f, 1e30f, -2.0f);
    seeds.emplace_back("raw-image-former-names-odd-uv", StoredUISeedOf(kRawImageSeedClass, wrapping));

    StoredUIShadow shadow;
    seeds.emplace_back("shadow", StoredUISeedOf(kShadowSeedClass, shadow));
    StoredUIShadow far;
    far.effectDistance = Vector2f(1e9f, -1e9f);  // past the clamp its setter keeps
    far.effectColor = ColorRGBA(2.0f, -1.0f, 0.5f, 3.0f);
    far.useGraphicAlpha = false;
    seeds.emplace_back("shadow-far-odd-colour", StoredUISeedOf(kShadowSeedClass, far));
    StoredUIShadow outline;
    outline.effectDistance = Vector2f(2.0f, 3.0f);
    seeds.emplace_back("outline", StoredUISeedOf(kOutlineSeedClass, outline));
    StoredUIPositionAsUV1 positionAsUV1;
    seeds.emplace_back("position-as-uv1", StoredUISeedOf(kPositionAsUV1SeedClass, positionAsUV1));
    return seeds;
}
