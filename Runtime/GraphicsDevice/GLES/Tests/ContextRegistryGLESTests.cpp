/*
 * Follows context records as handles are activated, from the choice of the master to the cleanup
 * of objects shared between contexts. SetActive creates a record the first time it sees a handle
 * and returns the same record afterwards. Each record owns a framebuffer manager and a default
 * vertex array, so a surface destroyed under one context leaves work that the other does at its
 * next activation. The handles are plain numbers here, which lets a test query the framebuffers of
 * both records side by side.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/ContextRegistryGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTextureFixture.h"

class ContextRegistryGLESTest : public GLESTextureFixture
{
protected:
    void TearDown() override
    {
        // The registry goes first, while the fixture's context and API layer are still there.
        m_Registry.reset();
        GLESTextureFixture::TearDown();
    }

    ContextRegistryGLES& Registry()
    {
        if (!m_Registry)
            m_Registry.emplace();
        return *m_Registry;
    }

    std::optional<ContextRegistryGLES> m_Registry;
};

TEST_F(ContextRegistryGLESTest, TheFirstContextIsTheMasterEvenWhenItsHandleIsOne)
{
    ContextRegistryGLES& registry = Registry();
    // Caching is switched off only as a marker: finding it on again shows that SetActive reset the
    // API state.
    m_Api.SetCachingEnabled(false);
    // This handle equals the constant that names the master, so a real context with that value
    // must not be mistaken for an alias.
    ContextRecordGLES* first = registry.SetActive(m_Api, ContextRegistryGLES::kMasterHandle);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(registry.MasterHandle(), ContextRegistryGLES::kMasterHandle);
    EXPECT_EQ(registry.MasterRecord(), first);
    EXPECT_TRUE(m_Api.IsCachingEnabled());  // the activation reset the state

    ContextRecordGLES* second = registry.SetActive(m_Api, 0x5000);
    EXPECT_NE(second, first);
    EXPECT_EQ(registry.MasterRecord(), first);
    EXPECT_EQ(registry.ActiveHandle(), 0x5000u);
    EXPECT_EQ(registry.GetActiveFramebufferManager(), &second->framebuffers);
    EXPECT_EQ(registry.SetActive(m_Api, 0x5000), second);
    EXPECT_EQ(registry.SetActive(m_Api, ContextRegistryGLES::kMasterHandle), first);
    EXPECT_EQ(registry.ContextCount(), 2u);

    // The active context's vertex array is the bound one after the reset.
    GLint bound = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), first->defaultVertexArray);
    EXPECT_TRUE(glIsVertexArray(first->defaultVertexArray));
}

TEST_F(ContextRegistryGLESTest, AVertexArrayGLNoLongerKnowsIsMadeAgain)
{
    ContextRegistryGLES& registry = Registry();
    ContextRecordGLES* record = registry.SetActive(m_Api, 7);
    const GLuint original = record->defaultVertexArray;
    EXPECT_EQ(registry.GetDefaultVertexArray(), original);
    // The array is deleted directly in GL, so the record still holds a stale name. GL may hand out
    // the same number again, which is why the new name is not compared with the old one.
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &original);
    const GLuint made = registry.GetDefaultVertexArray();
    EXPECT_TRUE(glIsVertexArray(made));
    EXPECT_EQ(record->defaultVertexArray, made);
}

TEST_F(ContextRegistryGLESTest, ASurfaceDestroyedInOneContextGoesFromTheOthersOnActivation)
{
    ContextRegistryGLES& registry = Registry();
    ContextRecordGLES* first = registry.SetActive(m_Api, 10);
    first->framebuffers.Activate(nullptr, nullptr);
    RenderSurfaceGLES surface = MakeEmptyRenderSurfaceGLES(true);
    surface.textureID = Register(m_Api.CreateTexture(2, 3, 1, 8, 8, 1));
    surface.width = surface.height = 8;
    surface.formatRow = 3;
    RenderTargetSetup setup;
    FramebufferManagerGLES::InitRenderTargetSetup(setup, &surface, nullptr);
    first->framebuffers.SetRenderTargets(setup);
    const uint32_t firstFramebuffer = first->framebuffers.RequestedFramebuffer();

    ContextRecordGLES* second = registry.SetActive(m_Api, 20);
    second->framebuffers.Activate(nullptr, nullptr);
    // The setup is the same, but the cache belongs to the record, so a second framebuffer is made.
    const uint32_t secondFramebuffer = second->framebuffers.GetFramebuffer(setup);
    EXPECT_NE(secondFramebuffer, firstFramebuffer);
    // Passing the registry is what lets the destruction reach the managers of other contexts.
    second->framebuffers.DestroyRenderSurface(&surface, &registry);
    EXPECT_FALSE(glIsFramebuffer(secondFramebuffer));
    // Only the active context's framebuffers can go at once; the other one's wait for it.
    EXPECT_TRUE(glIsFramebuffer(firstFramebuffer));

    registry.SetActive(m_Api, 10);
    // Activation carries out the waiting deletion. The requested setup named the dead surface, so
    // it is emptied and the default framebuffer is bound.
    first->framebuffers.Activate(nullptr, nullptr);
    EXPECT_FALSE(glIsFramebuffer(firstFramebuffer));
    EXPECT_EQ(first->framebuffers.RequestedSetup().colorCount, 0);
    EXPECT_EQ(m_Api.GetFramebufferBinding(0), first->framebuffers.DefaultFramebuffer());
}

TEST_F(ContextRegistryGLESTest, ForgettingGLObjectsLeavesNoActiveContext)
{
    ContextRegistryGLES& registry = Registry();
    ContextRecordGLES* record = registry.SetActive(m_Api, 3);
    // The blitter is built beforehand so that there is a GL program to forget.
    record->framebuffers.GetBlitter();
    EXPECT_NE(record->framebuffers.GetBlitter().Program(), 0u);
    registry.ForgetGLObjects();
    EXPECT_EQ(registry.ActiveRecord(), nullptr);
    EXPECT_EQ(registry.GetActiveFramebufferManager(), nullptr);
    EXPECT_EQ(record->framebuffers.CachedFramebufferCount(), 0u);
    // Activating it again works as on a fresh context.
    EXPECT_EQ(registry.SetActive(m_Api, 3), record);
    EXPECT_NE(record->framebuffers.GetBlitter().Program(), 0u);
}
