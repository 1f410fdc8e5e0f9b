// Resources.Load over a resource table, and the core class cache over the classes this
// library's managed side adds.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Resources.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/ResourceManager.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace
{
using OrvexEngine::Resources;

// Under "a/b": a game object with a mesh filter, then a mesh. Under "c": a mesh.
class ResourcesTest : public BindingTest
{
protected:
    // Fills a resource manager by hand and makes it the current one, which is where
    // Resources::Load finds its table.
    void SetUp() override
    {
        m_Manager = static_cast<ResourceManager*>(Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kResourceManager, m_Manager);
        m_Holder = &MakeGameObject("Holder", {"MeshFilter"});
        m_Mesh = Track(static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        m_Mesh->Reset();
        // The container keeps equal keys, so "a/b" can name both the game object and the mesh. The
        // game object goes in first, and a load without a type returns it. Keys are written in
        // lower case with forward slashes, the form that the looked-up paths are matched against.
        m_Manager->m_Container.emplace("a/b", PPtr<Object>(m_Holder));
        m_Manager->m_Container.emplace("a/b", PPtr<Object>(m_Mesh));
        m_Manager->m_Container.emplace("c", PPtr<Object>(m_Mesh));
    }
    void TearDown() override
    {
        // The manager is not tracked like the mesh, so it is destroyed here. It leaves the context
        // first, so that nothing can reach it there once it is gone.
        SetManagerInContext(kResourceManager, nullptr);
        DestroyObjectImmediate(m_Manager, true);
        BindingTest::TearDown();
    }
    ResourceManager* m_Manager = nullptr;
    GameObject* m_Holder = nullptr;
    Mesh* m_Mesh = nullptr;
};
}  // namespace

TEST_F(ResourcesTest, PathsAreFoundWhateverTheirCaseAndSeparators)
{
    // All four spellings must reach the key "a/b": "A\\b", for instance, matches once its case is
    // lowered and its backslash turned into a slash.
    for (const char* path : {"a/b", "A/B", "A\\b", "a\\B"})
        EXPECT_EQ(reinterpret_cast<XelcorObject*>(Resources::Load(Text(path))), WrapperOf(m_Holder)) << path;
    // An unknown path and an empty one both give null; neither raises an exception.
    EXPECT_EQ(Resources::Load(Text("a/c")), nullptr);
    EXPECT_EQ(Resources::Load(Text("")), nullptr);
}

TEST_F(ResourcesTest, ATypeSelectsTheEntryOrTheGameObjectsComponent)
{
    System::Type* meshType = System::Type::Of<OrvexEngine::Mesh>();
    System::Type* filterType = System::Type::Of<OrvexEngine::MeshFilter>();
    System::Type* rendererType = System::Type::Of<OrvexEngine::Renderer>();
    // The type passes over the game object, although it comes first under the key, and picks the
    // mesh.
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(Resources::Load(Text("A\\B"), meshType)), WrapperOf(m_Mesh));
    auto* filter = m_Holder->FindComponentDerivedFrom(MeshFilter::kClassID);
    // No entry under "a/b" is itself a mesh filter, but the game object has one, so the load
    // returns that component and not the object that holds it.
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(Resources::Load(Text("a/b"), filterType)), WrapperOf(filter));
    // Neither the mesh nor any component of the holder is a renderer, so the result is null. Under
    // "c" there is only a mesh, with no game object whose components could be searched.
    EXPECT_EQ(Resources::Load(Text("a/b"), rendererType), nullptr);
    EXPECT_EQ(Resources::Load(Text("c"), filterType), nullptr);

    // A null type raises even though the path exists, so it does not mean "any type". The message
    // is the literal text "(null)", not an empty string.
    const RaisedException raised = RaisedBy([] { Resources::Load(Text("a/b"), nullptr); });
    EXPECT_EQ(raised.className, "NullReferenceException");
    EXPECT_EQ(raised.message, "(null)");
}

TEST(CoreClassCacheTest, FindsTheRenderingAndGeometryClassesWithoutComplaint)
{
    // The capture has to start before the cache is filled, since filling it is what logs missing
    // types. A complaint counts only if it ends in one of the four names; the leading dot keeps a
    // class whose name merely ends in "Rect" from matching ".Rect".
    LogCapture log;
    FillCoreScriptingClasses();
    const CoreScriptingClasses& classes = GetCoreScriptingClasses();
    EXPECT_NE(classes.renderTexture, nullptr);
    EXPECT_NE(classes.bounds, nullptr);
    EXPECT_NE(classes.rect, nullptr);
    EXPECT_NE(classes.layerMask, nullptr);
    // Classes other suites bring may still be missing here; none of these four is.
    for (const CapturedLog& entry : log.Entries())
        for (const char* name : {".RenderTexture", ".Bounds", ".Rect", ".LayerMask"})
            EXPECT_FALSE(entry.message.find("Unable to find type") != std::string::npos &&
                         entry.message.size() >= strlen(name) &&
                         entry.message.compare(entry.message.size() - strlen(name), strlen(name), name) == 0)
                << entry.message;
}
