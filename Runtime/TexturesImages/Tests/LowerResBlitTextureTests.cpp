/*
 * Checks the texture that stands for the lower-resolution blit target, first as ScreenManager
 * hands it out and then as the factory creates it. The tests follow it from creation and
 * registration, through size queries and ignored sampler settings, to its removal from the native
 * texture table.
 */
#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/TexturesImages/LowerResBlitTexture.h"
#include "Runtime/TexturesImages/Tests/TextureTestSupport.h"

namespace
{
// Supplies a fixed size so that the base class can be used without a real display.
class FixedScreen : public ScreenManager
{
public:
    int32_t GetWidth() const override { return 640; }
    int32_t GetHeight() const override { return 480; }
};

TEST_F(TextureTest, TheScreenManagersBlitTextureIsAHiddenRegisteredTexture)
{
    FixedScreen screen;
    Object* object = screen.GetLowerResBlitTexture();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(screen.GetLowerResBlitTexture(), object);  // made once
    auto* texture = CastToObjectClass<Texture>(object);
    ASSERT_NE(texture, nullptr);
    // The texture joins the fixture's list here and in the next test; the last test deletes its
    // own and leaves it out.
    textures.push_back(texture);
    EXPECT_EQ(Object::IDToPointer(texture->GetInstanceID()), texture);
    EXPECT_EQ(texture->GetHideFlags(), 61u);
    EXPECT_EQ(texture->GetMemoryLabel(), kMemBaseObject);
    EXPECT_EQ(texture->GetDimension(), 2);
    EXPECT_NE(texture->GetTextureID(), 0);
}

TEST_F(TextureTest, TheBlitTextureAnswersItsSizeAndIgnoresSettings)
{
    auto* texture = static_cast<LowerResBlitTexture*>(CreateLowerResBlitTexture());
    textures.push_back(texture);
    texture->SetSize(320, 200);
    EXPECT_EQ(texture->GetSourceWidth(), 320);
    EXPECT_EQ(texture->GetGLHeight(), 200);
    // Texel sizes are the reciprocals of the set size, here 0.003125 and 0.005.
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 320.0f);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeY(), 1.0f / 200.0f);
    texture->SetFilterMode(GLTextureSettings::kFilterPoint);
    texture->SetWrapMode(GLTextureSettings::kWrapClamp);
    Texture::SetAnisotropicFilteringMode(Texture::kAnisoForcedOn, false);
    // None of the three setting changes may reach the device.
    EXPECT_EQ(ParamsCallCount(), 0u);
}

TEST_F(TextureTest, DestroyingTheBlitTextureRemovesItsTargetFromTheDeviceTable)
{
    // The table must exist before a native texture is registered and is destroyed only after the
    // final lookup.
    CreateTextureIDMap();
    auto* texture = static_cast<LowerResBlitTexture*>(CreateLowerResBlitTexture());
    // Copied now, because the texture can no longer be asked once it is deleted.
    const TextureID id = texture->GetTextureID();
    device.RegisterNativeTexture(id, 0x1234, 2);
    ASSERT_EQ(FindNativeTexture(id), 0x1234);
    DeleteObject(texture);
    EXPECT_EQ(FindNativeTexture(id), 0);
    DestroyTextureIDMap();
}
}  // namespace
