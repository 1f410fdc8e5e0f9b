#include "Managed/EngineAPI/Components/Sprite.h"

#include "Managed/EngineAPI/Components/SpriteInternalCalls.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_SPRITE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_SPRITE_DATA_UTILITY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_SORTING_LAYER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Sprite, OrvexEngine::kEngineImageName, "OrvexEngine", "Sprite", OrvexEngine::Object)
{
    using OrvexEngine::Sprite;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<&Sprite::get_rect>("rect");
    c.Property<&Sprite::get_pixelsPerUnit>("pixelsPerUnit");
    c.Property<&Sprite::get_texture>("texture");
    c.Property<&Sprite::get_textureRect>("textureRect");
    c.Property<&Sprite::get_border>("border");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SortingLayer, OrvexEngine::kEngineImageName, "OrvexEngine", "SortingLayer", System::ValueType)
{
    using OrvexEngine::SortingLayer;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&SortingLayer::m_Id>("m_Id", kFieldPrivate);
    c.Method<&SortingLayer::GetLayerValueFromID>("GetLayerValueFromID");
}

XELCOR_DEFINE_CLASS(OrvexEngine::Sprites::DataUtility, OrvexEngine::kEngineImageName, "OrvexEngine.Sprites", "DataUtility",
                    System::Object)
{
    using OrvexEngine::Sprites::DataUtility;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract);
    c.Method<&DataUtility::GetInnerUV>("GetInnerUV");
    c.Method<&DataUtility::GetOuterUV>("GetOuterUV");
    c.Method<&DataUtility::GetPadding>("GetPadding");
    c.Method<&DataUtility::GetMinSize>("GetMinSize");
}

static_assert(sizeof(OrvexEngine::SortingLayer) == 4, "a sorting layer is its unique ID");

namespace OrvexEngine
{
using namespace InternalCalls;

Rect Sprite::get_rect()
{
    Rect value{};
    Sprite_INTERNAL_get_rect::Invoke(this, &value);
    return value;
}

float Sprite::get_pixelsPerUnit() { return Sprite_get_pixelsPerUnit::Invoke(this); }
Texture2D* Sprite::get_texture() { return ManagedAs<Texture2D>(Sprite_get_texture::Invoke(this)); }

Rect Sprite::get_textureRect()
{
    Rect value{};
    Sprite_INTERNAL_get_textureRect::Invoke(this, &value);
    return value;
}

Vector4 Sprite::get_border()
{
    Vector4 value{};
    Sprite_INTERNAL_get_border::Invoke(this, &value);
    return value;
}

int32_t SortingLayer::GetLayerValueFromID(int32_t id) { return SortingLayer_GetLayerValueFromID::Invoke(id); }
}

namespace OrvexEngine::Sprites
{
using namespace OrvexEngine::InternalCalls;

Vector4 DataUtility::GetInnerUV(Sprite* sprite)
{
    Vector4 value{};
    DataUtility_INTERNAL_CALL_GetInnerUV::Invoke(sprite, &value);
    return value;
}

Vector4 DataUtility::GetOuterUV(Sprite* sprite)
{
    Vector4 value{};
    DataUtility_INTERNAL_CALL_GetOuterUV::Invoke(sprite, &value);
    return value;
}

Vector4 DataUtility::GetPadding(Sprite* sprite)
{
    Vector4 value{};
    DataUtility_INTERNAL_CALL_GetPadding::Invoke(sprite, &value);
    return value;
}

Vector2 DataUtility::GetMinSize(Sprite* sprite)
{
    Vector2 value{};
    DataUtility_Internal_GetMinSize::Invoke(sprite, &value);
    return value;
}
}
