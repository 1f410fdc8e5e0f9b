// What the lighting seams do once the player's own start-up filled them (this executable's
// environment registers the classes as the player does): nothing here installs a hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/MeshesRenderers/LODGroupManager.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/AwakeQueue.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Creates an object through its class ID and resets it at once, so a test starts from the class's
// reset values. The cast is unchecked, so T has to be the class that T::kClassID names. The caller
// owns the result and gives it back through DeleteObject.
template <class T>
T* Produce()
{
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

TEST(PlayerLightingSeams, TheQualityLevelReachesEveryLODGroupManager)
{
    // Both managers live on the stack and are expected in the live list without being registered
    // by the test. The check asks for at least two because the environment may keep managers of
    // its own.
    LODGroupManager second(1);
    LODGroupManager third(2);
    ASSERT_GE(GetLiveLODGroupManagers().size(), 2u);
    for (LODGroupManager* manager : GetLiveLODGroupManagers())
    {
        // These values differ from the level's 0.7 and 3 set below, so a manager that
        // ApplySettings passes over fails the last loop.
        manager->SetLODBias(-9.0f);
        manager->SetMaximumLODLevel(6);
    }
    QualitySettings* quality = Produce<QualitySettings>();
    // The reference edits the current level in place, so both fields have to be set before
    // ApplySettings pushes them out.
    QualitySetting& level = quality->GetLevelsForEditing()[size_t(quality->GetCurrentIndex())];
    level.lodBias = 0.7f;
    level.maximumLODLevel = 3;
    quality->ApplySettings();
    size_t row = 0;
    for (LODGroupManager* manager : GetLiveLODGroupManagers())
    {
        EXPECT_FLOAT_EQ(manager->GetLODBias(), 0.7f) << "manager " << row;
        EXPECT_EQ(manager->GetMaximumLODLevel(), 3) << "manager " << row;
        ++row;
    }
    DeleteObject(quality);
}

class PlayerLightmapSeamsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Active = Produce<LightmapSettings>();
        SetManagerInContext(kLightmapSettings, m_Active);
    }
    void TearDown() override
    {
        // The context lets go of the settings before anything is destroyed, so it never holds a
        // pointer to a deleted manager. The settings themselves are deleted last.
        SetManagerInContext(kLightmapSettings, nullptr);
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectImmediate(gameObject, true);
        for (Object* object : m_Objects)
            DeleteObject(object);
        DeleteObject(m_Active);
    }
    // Builds a game object with a Transform and then a MeshRenderer, and gives the renderer its
    // static and realtime lightmap indices. The returned pointer is borrowed: the game object is
    // kept in m_GameObjects and destroyed in TearDown.
    MeshRenderer* NewRenderer(const char* name, uint16_t staticIndex, uint16_t dynamicIndex)
    {
        auto* gameObject = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->Reset();
        gameObject->SetName(name);
        m_GameObjects.push_back(gameObject);
        std::string error;
        AddComponent(*gameObject, Transform::kClassID, &error);
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*gameObject, MeshRenderer::kClassID, &error));
        EXPECT_NE(renderer, nullptr) << error;
        renderer->SetLightmapIndex(staticIndex);
        renderer->SetRealtimeLightmapIndex(dynamicIndex);
        return renderer;
    }
    static void AddSystems(LightmapSettings& settings, int atlases)
    {
        EnlightenSceneMapping& mapping = settings.GetEnlightenSceneMapping();
        // Each pass appends to both lists, so they grow together and a system's atlasIndex is a
        // position in m_SystemAtlases, provided the mapping was empty before. With two atlases the
        // systems get 0 and 1.
        for (int i = 0; i < atlases; ++i)
        {
            EnlightenSystemInformation system;
            system.atlasIndex = i;
            mapping.m_Systems.push_back(system);
            mapping.m_SystemAtlases.push_back(EnlightenSystemAtlasInformation());
        }
    }

    LightmapSettings* m_Active = nullptr;
    std::vector<GameObject*> m_GameObjects;
    std::vector<Object*> m_Objects;
};

TEST_F(PlayerLightmapSeamsTest, AnAdditiveScenesRenderersAreShiftedBehindTheOpenScenesLightmaps)
{
    m_Active->SetLightmaps(std::vector<LightmapData>(4));
    AddSystems(*m_Active, 2);
    m_Active->ResetSceneRanges(1);

    MeshRenderer* first = NewRenderer("First", 0, 0);
    MeshRenderer* second = NewRenderer("Second", 1, 65535);
    auto* loaded = Produce<LightmapSettings>();
    m_Objects.push_back(loaded);
    loaded->SetLightmaps(std::vector<LightmapData>(2));
    AddSystems(*loaded, 1);
    AwakeQueue objects(kMemTempAlloc);
    objects.Add(first);
    objects.Add(second);
    objects.Add(loaded);
    // Static indices move up by the 4 lightmaps already open: 0 becomes 4 and 1 becomes 5.
    // Realtime indices move up by the 2 open atlases, so 0 becomes 2. The merged list holds 4 + 2
    // = 6 lightmaps.
    LightmapSettings::OnSceneIntegrated(2, objects, 1);

    EXPECT_EQ(first->GetLightmapIndex(), 4);
    EXPECT_EQ(first->GetRealtimeLightmapIndex(), 2);
    EXPECT_EQ(second->GetLightmapIndex(), 5);
    EXPECT_EQ(second->GetRealtimeLightmapIndex(), 65535) << "no lightmap stays no lightmap";
    EXPECT_EQ(m_Active->GetLightmaps().size(), 6u);
}
}  // namespace
