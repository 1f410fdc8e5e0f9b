/*
 * Sets up a small GI scene whose solved result can be worked out by hand and read back texel by
 * texel. Tests write the system's files from chosen points and form factors, place lights,
 * ambience and renderers around it, then step the manager with RunFrames and read bytes through
 * AtlasTexel. Writing the files does not load them: SyncSystems is not called here and is left to
 * the test. The scene lives in GISceneFixture, and GISolveScene only joins it to gtest.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Enlighten/InputLighting.h"
#include "Platform/Enlighten/SystemAlbedoData.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/AtlasTextures.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/GI/Realtime/Tests/CurrentLightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/Tests/GIDataFileBuilder.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

// One input sample point of a test system, as "iws" stores it.
struct GISolvePoint
{
    // Written to the file field by field in this order: 24 bytes of floats and 4 of coordinates,
    // 28 in all.
    float position[3];
    float normal[3];
    uint16_t albedoX;
    uint16_t albedoY;
};

// A loaded scene of one real-time GI system whose points, form factors and instances a test
// chooses, placed at (2, 4) of an 8-texel atlas with a 2 x 2 output (texel i shows point i), and
// the lights and ambience around it.
class GISceneFixture
{
public:
    static constexpr int32_t kAtlasSize = 8;
    // Unequal, non-zero offsets make a swapped or forgotten one visible. The output covers atlas
    // columns 2 and 3 and rows 4 and 5.
    static constexpr int32_t kOffsetX = 2;
    static constexpr int32_t kOffsetY = 4;
    static constexpr int32_t kOutputSize = 2;
    // Forward (0, 0, 1) turned 90 degrees about x points straight down.
    inline static const Hash128 kInstance = MakeTestHash(0x1A);
    inline static const Quaternionf kPointingDown{0.70710678f, 0.0f, 0.0f, 0.70710678f};

    GISceneFixture()
    {
        EnlightenSystemAtlasInformation atlas;
        atlas.atlasSize = kAtlasSize;
        atlas.atlasHash = MakeTestHash(0xA7);
        Mapping().m_SystemAtlases.push_back(atlas);
        // m_System is declared further down but already has its value, since all members are
        // initialised before this body runs.
        AddMappedSystem(m_System, kOffsetX, kOffsetY);
    }
    virtual ~GISceneFixture()
    {
        // This body runs before any member is destroyed, so the lights and renderers go while
        // m_Manager is still alive.
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectImmediate(gameObject, true);
        // Null unless UseFlatAmbient was called; in that case the context is cleared before the
        // object goes.
        if (m_Render != nullptr)
        {
            SetManagerInContext(kRenderSettings, nullptr);
            DestroyObjectImmediate(m_Render, true);
        }
    }

    EnlightenSceneMapping& Mapping() { return m_Settings->GetEnlightenSceneMapping(); }

    void AddMappedSystem(const Hash128& hash, int32_t x, int32_t y)
    {
        EnlightenSystemInformation system;
        system.atlasOffsetX = x;
        system.atlasOffsetY = y;
        system.inputSystemHash = hash;
        system.radiositySystemHash = hash;
        Mapping().m_Systems.push_back(system);
    }

    // A renderer (any object stands for one here) of the mapped system at that index, drawing
    // the instance.
    Object* AddMappedRenderer(int32_t systemIndex, const Hash128& instance)
    {
        GameObject* renderer = CreateGameObjectWithTransform("GI renderer");
        m_GameObjects.push_back(renderer);
        EnlightenRendererInformation record;
        record.renderer = PPtr<Object>(renderer);
        // An index into the mapping's systems, so 0 is the system added by the constructor.
        record.systemId = systemIndex;
        record.instanceHash = instance;
        Mapping().m_Renderers.push_back(record);
        // The record was pushed straight into the list, so the lookup index has to be rebuilt
        // before the manager can find this renderer.
        Mapping().RebuildRendererIndex();
        return renderer;
    }

    static float GammaToLinear(float value)
    {
        // The sRGB decoding curve, for computing expected values: 0.5 gives (0.555 / 1.055) to the
        // power 2.4, about 0.214, while values up to 0.04045 are only divided by 12.92.
        return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
    }

    void WriteSolveSystem(const std::vector<GISolvePoint>& points, const std::vector<float>& formFactors,
                          const std::vector<Hash128>& instances = {kInstance})
    {
        WriteSolveSystemOf(m_System, points, formFactors, instances);
    }
    void WriteSolveSystemOf(const Hash128& system, const std::vector<GISolvePoint>& points,
                            const std::vector<float>& formFactors, const std::vector<Hash128>& instances = {kInstance},
                            uint32_t outputSize = kOutputSize)
    {
        m_Files.Write(system, "rsc", m_Files.RadSystemCore(system, outputSize, outputSize, 2, 2));
        m_Files.Write(system, "rgb", m_Files.Texture(outputSize, outputSize, 0x80));
        m_Files.Write(system, "ecm", m_Files.Emission(4, 4));
        GIBytes workspace;
        workspace.Put<uint32_t>(0xAD105174u).Put<uint32_t>(16).Fill(16, 0);
        // The block's size is in bytes: four points give 4 x 28 = 112.
        workspace.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(int32_t(points.size() * 28));
        for (const GISolvePoint& point : points)
        {
            for (float value : point.position)
                workspace.Put(value);
            for (float value : point.normal)
                workspace.Put(value);
            workspace.Put(point.albedoX).Put(point.albedoY);
        }
        for (int block = 1; block < 5; ++block)
            workspace.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(0);
        m_Files.Write(system, "iws", workspace.bytes);
        GIBytes visibility;
        // Also a byte count, so 8 form factors are announced as 32. The factors themselves are
        // stored in the order given.
        visibility.Put<uint32_t>(uint32_t(formFactors.size() * 4));
        for (float factor : formFactors)
            visibility.Put(factor);
        m_Files.Write(system, "vis", visibility.bytes);
        // Every point belongs to instance 0.
        GIBytes material;
        material.Put<uint32_t>(0xAD105174u).Put<uint32_t>(11).Fill(16, 0);
        material.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(0);
        // One 32-bit instance index for each point, which ties this block's length to that of the
        // points in "iws".
        material.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(int32_t(points.size() * 4));
        for (size_t i = 0; i < points.size(); ++i)
            material.Put<int32_t>(0);
        // The table those indices refer to, 16 bytes per hash. Instances after the first are
        // listed, but no point uses them.
        material.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(int32_t(instances.size() * 16));
        for (const Hash128& instance : instances)
            material.Put(instance);
        m_Files.Write(system, "caw", material.bytes);
    }

    // An enabled real-time light of bounce intensity 1, white, on its own game object.
    Light* AddLight(LightType type, const Vector3f& position, const Quaternionf& rotation)
    {
        GameObject* gameObject = CreateGameObjectWithTransform("GI light");
        auto* light = static_cast<Light*>(AddComponent(*gameObject, Light::kClassID, nullptr));
        SharedLightData& data = light->GetWritableLightData();
        data.m_Type = type;
        data.m_Lightmapping = 4;
        data.m_Intensity = 1.0f;
        data.m_Color = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
        light->SetBounceIntensity(1.0f);
        auto* transform = static_cast<Transform*>(gameObject->GetTransform());
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        // Runs after type, colour and transform are set, so that the derived data is computed from
        // their final values.
        light->RefreshDerivedData();
        // The fixture destroys the game object and the light with it; the returned pointer is only
        // borrowed.
        m_GameObjects.push_back(gameObject);
        return light;
    }

    void UseFlatAmbient(const ColorRGBA& sky)
    {
        // Call this at most once per fixture: m_Render keeps a single object, and the destructor
        // frees just that one.
        m_Render = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Render->Reset();
        m_Render->m_AmbientMode = kAmbientFlat;
        m_Render->m_AmbientIntensity = 1.0f;
        m_Render->m_AmbientSkyColor = sky;
        SetManagerInContext(kRenderSettings, m_Render);
    }

    // Each frame waits for the kit, so the next one shows the pass it queued.
    void RunFrames(int frames)
    {
        // Since a pass shows up one frame after it was queued, a change needs at least two frames
        // to reach the atlas.
        for (int i = 0; i < frames; ++i)
        {
            m_Manager.Update();
            m_Manager.GetUpdateManager()->FlushAndWait();
        }
    }

    void SendAlbedo(const std::vector<float>& perPoint)
    {
        Enlighten::SystemAlbedoData albedo;
        albedo.albedoBuffer = perPoint.data();
        // Four floats describe one point, so a vector of 8 covers two points. The call only queues
        // the data; RunFrames or a flush makes sure it has been taken in.
        albedo.pointCount = uint32_t(perPoint.size() / 4);
        albedo.updated = true;
        m_Manager.GetUpdateManager()->EnqueueSetParameter(ToGeoGuid(m_System), &Enlighten::BaseSystem::SetAlbedoData,
                                                          albedo);
    }

    Enlighten::InputLightingBuffer* CopyInputLighting()
    {
        Enlighten::InputLightingBuffer* copy = nullptr;
        Enlighten::CopyInputLightingBufferInfo info;
        info.systemId = ToGeoGuid(m_System);
        info.destination = &copy;
        m_Manager.GetUpdateManager()->EnqueueCommand(
            Enlighten::WorkerFunctionParameterCommand<Enlighten::CopyInputLightingBufferInfo>(info));
        // The worker writes through the address of a local variable, so the wait must finish
        // before this function returns. The result stays null if the command delivers no buffer.
        m_Manager.GetUpdateManager()->FlushAndWait();
        return copy;
    }

    // The bytes of output texel i (row-major in the 2 x 2 output) in atlas slot 0 or 1.
    const uint8_t* AtlasTexel(int slot, int texel)
    {
        // Returned in place of null when the atlas or its image is not there, so a comparison
        // fails plainly and nothing crashes. It is static because the caller reads it after the
        // return.
        static const uint8_t kNone[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        if (m_Manager.GetAtlases().size() != 1)
            return kNone;
        Texture2D* texture = PPtr<Texture2D>(m_Manager.GetAtlases().begin()->second->texture[slot]).Dereference();
        ImageReference image;
        if (texture == nullptr || !texture->GetImageReference(0, 0, image))
            return kNone;
        // Texel 3 of the output lies at x = 2 + 1 = 3 and y = 4 + 1 = 5 in the atlas.
        const int x = kOffsetX + texel % kOutputSize;
        const int y = kOffsetY + texel / kOutputSize;
        return image.data + size_t(y) * size_t(image.rowBytes) + size_t(x) * 4;
    }

    // Members are destroyed in reverse order, so m_Manager, declared last, goes before the
    // settings, files and log it was used with.
    ScopedProcessorCount m_Processors{8};
    LogCapture m_Log;
    TemporaryFolder m_Folder;
    GIDataFileBuilder m_Files{m_Folder.Path()};
    CurrentLightmapSettings m_Current;
    LightmapSettings* m_Settings = m_Current.Get();
    RenderSettings* m_Render = nullptr;
    Hash128 m_System = MakeTestHash(0x61);
    std::vector<GameObject*> m_GameObjects;
    EnlightenRuntimeManager m_Manager;
};

// The scene is mapped in a constructor and not in SetUp, so it is ready before the SetUp of any
// derived test runs.
class GISolveScene : public testing::Test, public GISceneFixture
{
};
