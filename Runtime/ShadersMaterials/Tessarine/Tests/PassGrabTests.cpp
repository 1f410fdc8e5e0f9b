/*
 * Applies grab passes, which copy screen pixels into a temporary texture and bind it as a global
 * property, against a fake camera and texture pool. The fake writes down the requests, copies and
 * releases, and the tests compare these records with the texture IDs found in the globals. Grabbed
 * textures live on between passes until ReleaseGrabTextures ends the camera's turn. The fixture
 * makes that call after each test, while the fake is still registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShadersMaterials/Tessarine/GrabPassServices.h"
#include "Runtime/ShadersMaterials/Tessarine/GrabPasses.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"

using Tessarine::Pass;

namespace
{
// A camera and a temporary pool that record what grab passes ask of them. Textures are
// numbered from 1 in the order the pool hands them out, and their texture IDs are 100 + n.
class FakeGrabServices : public GrabPassServices
{
public:
    // Registers itself for as long as it lives; the destructor removes the pointer, so grab code
    // is not left with the address of a destroyed object.
    FakeGrabServices() { SetGrabPassServices(this); }
    ~FakeGrabServices() override { SetGrabPassServices(nullptr); }

    // The address only has to be non-null. The fake's methods ignore the camera they are given, so
    // it is never read through.
    Camera* GetCurrentCamera() override { return hasCamera ? reinterpret_cast<Camera*>(this) : nullptr; }
    bool IsHDR(Camera*) override { return hdr; }
    Rectf GetScreenViewportRect(Camera*) override { return viewport; }
    Rectf GetRenderRect(Camera*) override { return renderRect; }
    // 99 lies far from the numbers handed out from 1 upwards, so the active target cannot be
    // mistaken for a grabbed texture.
    RenderTexture* GetActiveRenderTexture() override { return activeTarget ? Texture(99) : nullptr; }
    int32_t GetWidth(RenderTexture*) override { return 320; }
    int32_t GetHeight(RenderTexture*) override { return 200; }
    RenderTexture* GetTempBuffer(int32_t width, int32_t height, int32_t depthFormat, int32_t colorFormat, uint32_t,
                                 int32_t, int32_t antiAliasing) override
    {
        // One string per request lets a test compare whole requests at once. The unnamed
        // parameters are left out and so are not checked.
        requests.push_back(std::to_string(width) + "x" + std::to_string(height) + " depth " +
                           std::to_string(depthFormat) + " format " + std::to_string(colorFormat) + " aa " +
                           std::to_string(antiAliasing));
        if (failNext)
        {
            // Fails once only. The request is already recorded, but no number is used up, so the
            // next success still gets texture 1.
            failNext = false;
            return nullptr;
        }
        return Texture(++handedOut);
    }
    void ReleaseTempBuffer(RenderTexture* texture) override { released.push_back(Number(texture)); }
    void SetName(RenderTexture* texture, const char* name) override { names.push_back(name); }
    void GrabPixels(RenderTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        grabs.push_back(std::to_string(Number(texture)) + ": " + std::to_string(x) + "," + std::to_string(y) + " " +
                        std::to_string(width) + "x" + std::to_string(height));
    }
    // Counts only the calls that ask for a negative sign.
    void SetTexelSizeYSign(RenderTexture* texture, bool positive) override { flipped += positive ? 0 : 1; }
    void SetFilterMode(RenderTexture*, int32_t mode) override { filterModes.push_back(mode); }
    TexturePropertyValues GetPropertyValues(RenderTexture* texture) override
    {
        TexturePropertyValues values;
        values.textureID = 100 + Number(texture);
        values.drawTextureID = values.textureID;
        return values;
    }

    // Makes a number look like a pointer: texture 1 is address 16, and Number divides to get it
    // back. Starting from 1 keeps the result distinct from null. Nothing may read through it.
    static RenderTexture* Texture(int n) { return reinterpret_cast<RenderTexture*>(static_cast<uintptr_t>(n) * 16); }
    static int Number(RenderTexture* texture) { return static_cast<int>(reinterpret_cast<uintptr_t>(texture) / 16); }

    bool hasCamera = true;
    bool hdr = false;
    bool activeTarget = false;
    bool failNext = false;
    Rectf viewport{0.0f, 0.0f, 639.6f, 480.4f};
    // Left 10.4 and right 110.6 round to 10 and 111, so the grabbed width is 101, while rounding
    // 100.2 by itself would give 100. Vertically 20.6 and 70.6 become 21 and 71, a height of 50.
    Rectf renderRect{10.4f, 20.6f, 100.2f, 50.0f};
    int handedOut = 0;
    std::vector<std::string> requests;
    std::vector<int> released;
    std::vector<std::string> names;
    std::vector<std::string> grabs;
    std::vector<int> filterModes;
    int flipped = 0;
};

class PassGrabTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Must come before the members go away, since the textures are returned through
        // m_Services. It also keeps a grab from leaking into the next test.
        Tessarine::ReleaseGrabTextures();
        for (Pass* pass : m_Passes)
            pass->Release();
    }
    // Without a name the texture is bound as _GrabTexture. The fixture owns the reference and
    // releases it in TearDown.
    Pass* GrabPass(const char* textureName = nullptr)
    {
        Pass* pass = Pass::Create(Pass::kGrab);
        if (textureName != nullptr)
            pass->SetGrabTextureName(FastPropertyName(textureName));
        m_Passes.push_back(pass);
        return pass;
    }
    // Returns -1 for a property that was never set, so a test can tell "not bound" from a texture
    // ID, which starts at 101 here.
    int32_t BoundTexture(const char* name)
    {
        const int offset = m_Globals.properties.FindTexture(FastPropertyName(name));
        return offset < 0 ? -1 : m_Globals.properties.GetTextureAt(offset).textureID;
    }

    TessarineTestDevice m_Device{kGfxRendererOpenGLES3x};
    FakeGrabServices m_Services;
    PassGlobals m_Globals;
    std::vector<Pass*> m_Passes;
};
}  // namespace

TEST_F(PassGrabTest, EachUnnamedGrabReleasesThePreviousTexture)
{
    Pass* first = GrabPass();
    Pass* second = GrabPass();
    // The result is null even though the grab succeeds: a grab pass leaves nothing to draw with.
    EXPECT_EQ(first->ApplyPass(0, nullptr, m_Globals, nullptr), nullptr);
    EXPECT_EQ(BoundTexture("_GrabTexture"), 101);
    second->ApplyPass(0, nullptr, m_Globals, nullptr);
    // Texture 1 goes back to the pool during the second grab, so at most one unnamed texture is
    // held at a time.
    EXPECT_EQ(m_Services.released, std::vector<int>{1});
    EXPECT_EQ(BoundTexture("_GrabTexture"), 102);

    // The viewport size rounded; the camera's rectangle rounded edge by edge.
    const std::vector<std::string> requests = {"640x480 depth 2 format 7 aa 1", "640x480 depth 2 format 7 aa 1"};
    EXPECT_EQ(m_Services.requests, requests);
    const std::vector<std::string> grabs = {"1: 10,21 101x50", "2: 10,21 101x50"};
    EXPECT_EQ(m_Services.grabs, grabs);
    EXPECT_EQ(m_Services.names, (std::vector<std::string>{"GrabPass Temp", "GrabPass Temp"}));
    EXPECT_EQ(m_Services.flipped, 2);
    EXPECT_EQ(m_Services.filterModes, (std::vector<int>{1, 1}));
    // No draw state is touched by a grab.
    EXPECT_TRUE(m_Device.CallsStartingWith("SetBlendState").empty());

    Tessarine::ReleaseGrabTextures();
    EXPECT_EQ(m_Services.released, (std::vector<int>{1, 2}));
}

TEST_F(PassGrabTest, ANamedGrabIsFilledOncePerCamera)
{
    Pass* first = GrabPass("_PassGrabBackground");
    Pass* second = GrabPass("_PassGrabBackground");
    // HDR changes the requested format from 7 to 9, and an active target replaces the viewport as
    // the source of the size, giving 320x200.
    m_Services.hdr = true;
    m_Services.activeTarget = true;
    first->ApplyPass(0, nullptr, m_Globals, nullptr);
    second->ApplyPass(0, nullptr, m_Globals, nullptr);
    // Two applications make a single request: the second pass finds the name already filled and
    // leaves the texture alone.
    EXPECT_EQ(m_Services.requests, std::vector<std::string>{"320x200 depth 2 format 9 aa 1"});
    EXPECT_EQ(m_Services.grabs.size(), 1u);
    EXPECT_EQ(BoundTexture("_PassGrabBackground"), 101);
    EXPECT_EQ(BoundTexture("_GrabTexture"), -1);

    // The next camera grabs again.
    Tessarine::ReleaseGrabTextures();
    first->ApplyPass(0, nullptr, m_Globals, nullptr);
    EXPECT_EQ(m_Services.grabs.size(), 2u);
    EXPECT_EQ(BoundTexture("_PassGrabBackground"), 102);
}

TEST_F(PassGrabTest, ANamedGrabAfterAFailedTextureGrabsIntoTheNewOne)
{
    Pass* first = GrabPass("_PassGrabRetry");
    Pass* second = GrabPass("_PassGrabRetry");
    m_Services.failNext = true;
    // The pool returns null here, so there must be neither a copy nor a binding, and the name must
    // not count as filled.
    first->ApplyPass(0, nullptr, m_Globals, nullptr);
    EXPECT_TRUE(m_Services.grabs.empty());
    EXPECT_EQ(BoundTexture("_PassGrabRetry"), -1);
    second->ApplyPass(0, nullptr, m_Globals, nullptr);
    // Not bound with undefined contents: the new texture holds the screen.
    EXPECT_EQ(m_Services.grabs, std::vector<std::string>{"1: 10,21 101x50"});
    EXPECT_EQ(BoundTexture("_PassGrabRetry"), 101);
    // Now the name is filled, so this third application adds nothing: one grab, and two requests
    // counting the failed one.
    first->ApplyPass(0, nullptr, m_Globals, nullptr);
    EXPECT_EQ(m_Services.grabs.size(), 1u);
    EXPECT_EQ(m_Services.requests.size(), 2u);
}

TEST_F(PassGrabTest, WithoutACameraNothingHappens)
{
    m_Services.hasCamera = false;
    GrabPass()->ApplyPass(0, nullptr, m_Globals, nullptr);
    // Covers the named path too, since named and unnamed grabs are handled differently.
    GrabPass("_PassGrabNoCamera")->ApplyPass(0, nullptr, m_Globals, nullptr);
    EXPECT_TRUE(m_Services.requests.empty());
    EXPECT_EQ(BoundTexture("_GrabTexture"), -1);
}

TEST_F(PassGrabTest, GrabPassesNeedRenderTexturesOfAnySize)
{
    Pass* pass = GrabPass();
    GraphicsCaps caps;
    // Default capabilities are not enough; with render textures and the size support raised
    // together, the pass becomes usable.
    EXPECT_FALSE(pass->IsSupported(caps));
    caps.hasRenderToTexture = true;
    caps.npotRenderTextureSupport = 1;
    EXPECT_TRUE(pass->IsSupported(caps));
}
