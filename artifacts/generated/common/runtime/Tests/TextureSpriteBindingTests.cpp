// Textures and sprites as scripts see them: creation and its refusals, sizes through the base
// class, bilinear reads, and the sprite rectangles and texture coordinates the UI builds quads from.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Components/SpriteInternalCalls.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/ShaderBindingFixture.h"

namespace ManagedSpriteCalls
{
// Makes the native sprite calls invocable by themselves, which the last test uses to pass a null
// sprite.
ORVEX_SPRITE_DATA_UTILITY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using ManagedTexture = OrvexEngine::Texture;
using ManagedTexture2D = OrvexEngine::Texture2D;
using OrvexEngine::Sprites::DataUtility;

// Taken before and after a refused creation: equal counts show that the half-made native texture
// did not stay behind.
size_t LiveTextureCount()
{
    std::vector<Object*> textures;
    Object::FindObjectsOfType(Texture2D::kClassID, textures, false);
    return textures.size();
}

// EXPECT_FLOAT_EQ allows a few units in the last place, which suits coordinates that come out of
// divisions. The arguments follow the order in which borders, paddings and UV rectangles are
// stored: left, bottom, right, top.
void ExpectVector4(const OrvexEngine::Vector4& value, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(value.x, x);
    EXPECT_FLOAT_EQ(value.y, y);
    EXPECT_FLOAT_EQ(value.z, z);
    EXPECT_FLOAT_EQ(value.w, w);
}

// Textures are made through the managed constructor, as a script would make them, while sprites
// are built natively so that a test can choose their packing data freely. Both are registered with
// the base fixture.
class TextureBindingTest : public ShaderBindingTest
{
protected:
    ManagedTexture2D* NewTexture(int32_t width, int32_t height)
    {
        ManagedTexture2D* texture = xelcor::New<ManagedTexture2D>(width, height);
        // The native texture was made inside the constructor, so it is registered by its instance
        // ID and not by a pointer.
        TrackID(texture->GetInstanceID());
        return texture;
    }
    static Texture2D& Native(ManagedTexture2D* texture)
    {
        // Needs a bound wrapper: the pointer is dereferenced without a check, so this must not be
        // used on a texture whose creation was refused.
        return *static_cast<Texture2D*>(GetNativePointerFromManagedObject(texture));
    }
    ::Sprite& NewSprite(const Rectf& rect, const Rectf& textureRect, Vector2f offset, const Vector4f& border)
    {
        auto* sprite = Track(static_cast<::Sprite*>(Object::Produce(::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        sprite->SetRect(rect);
        sprite->SetBorder(border);
        // The packed part and its offset are written straight into the render data. No packing
        // step runs, so the four values are taken as given and need not agree with a real atlas.
        SpriteRenderData& data = sprite->EditRenderData();
        data.textureRect.x = textureRect.x;
        data.textureRect.y = textureRect.y;
        data.textureRect.width = textureRect.width;
        data.textureRect.height = textureRect.height;
        data.textureRectOffset = offset;
        return *sprite;
    }
};
}  // namespace

TEST_F(TextureBindingTest, ANewTextureHasItsSizeFormatAndColourSpace)
{
    ManagedTexture2D* texture = NewTexture(16, 4);
    Texture2D& native = Native(texture);
    // The wrapper and the native object must report one identity, since the fixture tracks the
    // texture by this ID.
    EXPECT_EQ(texture->GetInstanceID(), native.GetInstanceID());
    EXPECT_EQ(ManagedTexture::WidthOf(texture), 16);
    EXPECT_EQ(ManagedTexture::HeightOf(texture), 4);
    EXPECT_EQ(native.GetTextureFormat(), 5);
    // Asks only for more than the base level; a full chain for 16 x 4 would have five levels: 16,
    // 8, 4, 2 and 1 wide.
    EXPECT_GT(native.GetMipCount(), 1);
    EXPECT_EQ(native.GetStoredColorSpace(), 1);
}

// Oversized and negative edges are refused alike: the half-made texture is deleted, the script
// gets the engine exception and its wrapper stays unbound.
TEST_F(TextureBindingTest, RefusedSizesRaiseAndLeaveTheWrapperUnbound)
{
    // The first four pairs spoil one edge at a time, so width and height are each shown to be
    // tested alone. 16385 is one more than 2 to the power of 14, and the last pair holds the
    // lowest values an int can have.
    const std::pair<int32_t, int32_t> sizes[] = {{16385, 4}, {4, 16385}, {-1, 4}, {4, -16}, {INT32_MIN, INT32_MIN}};
    for (const auto& [width, height] : sizes)
    {
        // Lambdas name copies: clang before 16 cannot capture a structured binding.
        const int32_t w = width, h = height;
        // Counted anew for each pair, so a leak in one case is not carried over into the next.
        const size_t before = LiveTextureCount();
        // Allocates the object without running a constructor. _ctor is then called by hand, which
        // keeps a pointer to the wrapper that can still be inspected after the constructor has
        // raised.
        auto* texture = reinterpret_cast<ManagedTexture2D*>(xelcor::NewObject(ManagedTexture2D::Class()));
        LogCapture log;
        const RaisedException raised = RaisedBy([&] { texture->_ctor(w, h); });
        EXPECT_EQ(raised.className, "OrvexException") << width << "x" << height;
        EXPECT_EQ(raised.message, "Failed to create texture because of invalid parameters.");
        EXPECT_TRUE(log.Contains("Texture has out of range width / height", kLogTypeError)) << width << "x" << height;
        // Neither the native pointer nor the ID may be left set, or the script would hold a
        // wrapper that refers to a deleted texture.
        EXPECT_EQ(texture->m_CachedPtr, nullptr);
        EXPECT_EQ(texture->m_InstanceID, 0);
        EXPECT_EQ(LiveTextureCount(), before);
    }
}

// WidthOf and HeightOf take a reference to the base class, so they must find out which kind of
// texture lies behind it. The 128 x 32 set on the native render texture has to come back by that
// route as well as from its own getter.
TEST_F(TextureBindingTest, ARenderTextureAnswersItsOwnSizeThroughATextureReference)
{
    auto* renderTexture = Track(static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    renderTexture->Reset();
    renderTexture->SetWidth(128);
    renderTexture->SetHeight(32);
    auto* asTexture = ManagedOf<ManagedTexture>(renderTexture);
    EXPECT_EQ(ManagedTexture::WidthOf(asTexture), 128);
    EXPECT_EQ(ManagedTexture::HeightOf(asTexture), 32);
    EXPECT_EQ(ManagedOf<OrvexEngine::RenderTexture>(renderTexture)->get_width(), 128);
    // The texture's own size query refuses what is not a texture at all.
    EXPECT_EQ(RaisedBy([] { ManagedTexture::WidthOf(nullptr); }).className, "NullReferenceException");
}

TEST_F(TextureBindingTest, GetPixelBilinearReadsReadableTexturesOnly)
{
    ManagedTexture2D* texture = NewTexture(2, 2);
    Texture2D& native = Native(texture);
    // All four texels are the same red, so any blend of neighbours is red too and the result does
    // not depend on the sample point or its rounding.
    const ColorRGBA32 red[4] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255),
                                ColorRGBA32(255, 0, 0, 255)};
    ASSERT_TRUE(native.SetPixels32(0, red, 4));
    const OrvexEngine::Color read = texture->GetPixelBilinear(0.3f, 0.7f);
    EXPECT_FLOAT_EQ(read.r, 1.0f);
    EXPECT_FLOAT_EQ(read.g, 0.0f);
    EXPECT_FLOAT_EQ(read.a, 1.0f);

    // The name is quoted in the exception text, so it is set before the refused read.
    native.SetName("Locked");
    // Only the flag changes: the pixels written above were readable a moment ago, so the refusal
    // is due to the flag and not to missing data.
    native.SetIsReadable(false);
    const RaisedException raised = RaisedBy([&] { texture->GetPixelBilinear(0.5f, 0.5f); });
    EXPECT_EQ(raised.className, "OrvexException");
    EXPECT_EQ(raised.message, "Texture 'Locked' is not readable, the texture memory can not be accessed from scripts. You can "
                              "make the texture readable in the Texture Import Settings.");
}

// The rectangle and the packed part are both 16 x 8 with no offset, so nothing was trimmed and the
// padding is zero on every side.
TEST_F(TextureBindingTest, SpriteValuesAndTextureRectOfARectanglePackedSprite)
{
    ::Sprite& sprite = NewSprite(Rectf(8, 4, 16, 8), Rectf(8, 4, 16, 8), Vector2f(0, 0), Vector4f(2, 3, 4, 5));
    sprite.SetPixelsToUnits(32.0f);
    auto* managed = ManagedOf<OrvexEngine::Sprite>(&sprite);
    const OrvexEngine::Rect rect = managed->get_rect();
    EXPECT_EQ(rect.m_XMin, 8.0f);
    EXPECT_EQ(rect.m_Height, 8.0f);
    EXPECT_EQ(managed->get_pixelsPerUnit(), 32.0f);
    ExpectVector4(managed->get_border(), 2, 3, 4, 5);
    const OrvexEngine::Rect textureRect = managed->get_textureRect();
    EXPECT_EQ(textureRect.m_Width, 16.0f);
    EXPECT_EQ(managed->get_texture(), nullptr);

    // Without a texture both UV rectangles are the whole texture; the padding needs none.
    ExpectVector4(DataUtility::GetOuterUV(managed), 0, 0, 1, 1);
    ExpectVector4(DataUtility::GetInnerUV(managed), 0, 0, 1, 1);
    ExpectVector4(DataUtility::GetPadding(managed), 0, 0, 0, 0);
    const OrvexEngine::Vector2 minSize = DataUtility::GetMinSize(managed);
    // The minimum size is the sum of opposite borders: 2 + 4 = 6 across and 3 + 5 = 8 up.
    EXPECT_EQ(minSize.x, 6.0f);
    EXPECT_EQ(minSize.y, 8.0f);

    // The same sprite with only its packing bits changed. The rectangle is still stored, but the
    // getter refuses to return it.
    sprite.EditRenderData().settingsRaw = kSpriteTightPacking;
    const RaisedException raised = RaisedBy([&] { managed->get_textureRect(); });
    EXPECT_EQ(raised.className, "OrvexException");
    EXPECT_EQ(raised.message, "Sprite is not rectangle-packed. TextureRect is invalid.");
    // Other packing bits keep the rectangle.
    sprite.EditRenderData().settingsRaw = 0x3 | (2u << kSpritePackingRotationShift);
    // The stored width comes back once the tight setting is gone, so the refusal above did not
    // alter the render data.
    EXPECT_EQ(managed->get_textureRect().m_Width, 16.0f);
}

// Hand-computed for a 64 x 32 texture: the sprite's 20 x 12 rectangle stores a 16 x 8 part at
// texture pixel (8, 4), offset (1, 2) inside the rectangle, with border (3, 2, 4, 1).
//   outer = (8/64, 4/32, 24/64, 12/32)
//   inner = ((8+3-1)/64, (4+2-2)/32, (24-(4-(20-17)))/64, (12-(1-(12-10)))/32)
//   padding = (1, 2, 20-17, 12-10)
TEST_F(TextureBindingTest, SpriteUVsAgainstAHandComputedTable)
{
    ManagedTexture2D* texture = NewTexture(64, 32);
    ::Sprite& sprite = NewSprite(Rectf(0, 0, 20, 12), Rectf(8, 4, 16, 8), Vector2f(1, 2), Vector4f(3, 2, 4, 1));
    // Set on the render data directly, which is where both the texture getter and the UV calls of
    // this test get their texture from.
    sprite.EditRenderData().texture = PPtr<Texture2D>(&Native(texture));
    auto* managed = ManagedOf<OrvexEngine::Sprite>(&sprite);

    // Compares pointers: the getter has to return the very wrapper the script created, not a
    // second one for the same native texture.
    EXPECT_EQ(managed->get_texture(), texture);
    ExpectVector4(DataUtility::GetOuterUV(managed), 0.125f, 0.125f, 0.375f, 0.375f);
    // The top edge shows that the inner rectangle is not clamped to the outer one: a border of 1
    // is narrower than the padding of 2, so the edge lands at 13, beyond the outer 12.
    ExpectVector4(DataUtility::GetInnerUV(managed), 10.0f / 64, 4.0f / 32, 23.0f / 64, 13.0f / 32);
    ExpectVector4(DataUtility::GetPadding(managed), 1, 2, 3, 2);

    OrvexEngine::Vector4 value{};
    // The call is made without the managed method around it, so the null check that raises is the
    // native one.
    EXPECT_EQ(RaisedBy([&] { ManagedSpriteCalls::DataUtility_INTERNAL_CALL_GetOuterUV::Invoke(nullptr, &value); }).className,
              "NullReferenceException");
}
