/*
 * Initialises the object classes once per test program and gives each texture test a recording
 * device in place of the current one. The environment runs before any fixture, since NewTexture
 * looks up a class record that must already be registered. NewTexture lists what it makes, and the
 * fixture's destructor deletes that list, then restores the engine-wide texture state and the
 * former device.
 */
#include <gtest/gtest.h>

#include "Runtime/TexturesImages/Tests/TextureTestSupport.h"

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

template <class TransferFunction>
void TestTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(TestTexture)

namespace
{
class TextureTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTextureClasses();
        // The built-in shaders draw the clear and the blits.
        RegisterShaderAssetClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
    }
    void TearDown() override { Object::CleanupAllClasses(); }
};

// Evaluated during static initialisation, so the environment is registered before the tests run.
// googletest takes ownership of the object.
testing::Environment* const gTextureTestEnvironment = testing::AddGlobalTestEnvironment(new TextureTestEnvironment);
}  // namespace

TextureTest::TextureTest()
{
    m_Previous = PeekGfxDevice();
    SetGfxDevice(&device);
    // Forced, because the mode may already be per-texture and an unforced call would then return
    // before setting the anisotropy limits.
    Texture::SetAnisotropicFilteringMode(Texture::kAnisoPerTexture, true);
}

// The former device is put back inside the body, because the device member is destroyed right
// after it and must not stay current.
TextureTest::~TextureTest()
{
    for (Texture* texture : textures)
        DeleteObject(texture);
    Texture::SetAnisotropicFilteringMode(Texture::kAnisoPerTexture, true);
    Texture::SetGlobalMipSkip(0, false);
    SetGfxDevice(m_Previous);
}

TestTexture* TextureTest::NewTexture()
{
    // The "Texture2D" row belongs to the real class; the stand-in is produced through a copy of
    // the row with its own factory.
    ClassRecord record = *Object::FindClassRecord(TestTexture::kClassID);
    record.factory = &TestTexture::CreateInstance;
    record.size = int(sizeof(TestTexture));
    auto* texture = static_cast<TestTexture*>(Object::ProduceOfClass(&record, 0, kMemBaseObject, kCreateObjectDefault));
    textures.push_back(texture);
    return texture;
}

GfxTextureParams TextureTest::LastParamsOf(const Texture& texture) const
{
    // Newest call first: after calls for textures 5, 7 and 5, a query for 5 returns the third. A
    // miss is a non-fatal failure, so the test goes on with default values.
    for (auto call = device.textureParamsCalls.rbegin(); call != device.textureParamsCalls.rend(); ++call)
        if (call->textureID == texture.GetTextureID())
            return call->params;
    ADD_FAILURE() << "no SetTextureParams for texture " << texture.GetTextureID();
    return GfxTextureParams();
}
