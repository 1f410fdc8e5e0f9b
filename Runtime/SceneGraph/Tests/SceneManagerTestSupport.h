#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Tests/Support/TemporaryFolder.h"

// Stand-ins for classes of other subsystems, bound to their class-table rows in this test binary.
class RenderSettingsStandIn : public LevelGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(RenderSettingsStandIn, LevelGameManager, 104)
public:
    RenderSettingsStandIn(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override { m_Name = name; }

    float fogDensity = 0.0f;
    std::string m_Name;
};

class LightmapSettingsStandIn : public LevelGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(LightmapSettingsStandIn, LevelGameManager, 157)
public:
    LightmapSettingsStandIn(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override { m_Name = name; }

    std::string m_Name;
};

class Texture2DStandIn : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(Texture2DStandIn, NamedObject, 28)
public:
    Texture2DStandIn(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};

class MaterialStandIn : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(MaterialStandIn, NamedObject, 21)
public:
    MaterialStandIn(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    PPtr<Object> m_MainTexture;
};

// A renderer (stored as a "LineRenderer") that refers to its materials.
class LineRendererStandIn : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(LineRendererStandIn, Component, 120)
public:
    LineRendererStandIn(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::vector<PPtr<Object>> m_Materials;
};

// A build with scene list `scenes`, installed as the build settings; the caller deletes it.
BuildSettings* InstallBuildSettings(const std::vector<std::string>& scenes);

// A persistent manager reading from a private folder, a fresh scene manager and build settings.
class SceneManagerTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Stops the loading thread and destroys every scene with its objects.
    static void RemoveAllScenes();

    std::string PathOf(const std::string& name) const { return m_Folder.Child(name); }
    // "level<index>": a root game object named `rootName` with a child, plus a RenderSettings
    // whose fog density is `fog`.
    void WriteLevelFile(int index, const char* rootName, float fog);
    // The same level as the bytes of a serialized file.
    static std::vector<uint8_t> BuildLevelFile(const char* rootName, float fog);
    RuntimeSceneManager& Manager() { return GetRuntimeSceneManager(); }
    // Names of the root game objects of a scene, in order.
    static std::vector<std::string> RootNames(const RuntimeScene& scene);

    TemporaryFolder m_Folder;
    BuildSettings* m_BuildSettings = nullptr;
};
