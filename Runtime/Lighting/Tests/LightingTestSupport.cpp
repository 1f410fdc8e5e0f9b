/*
 * Brings the object system up once for the test program, then gives each lighting test its own
 * current graphics device and a place to make objects. The global environment registers the
 * classes, initializes them, builds the message tables and creates the persistent manager before a
 * test runs. The fixture builds on that state and deletes what the test made in its destructor.
 * The colour space is one flag shared by the whole file and read through an installed query, so
 * the fixture's constructor puts it back to gamma.
 */
#include "Runtime/Lighting/Tests/LightingTestSupport.h"

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(TestTexture2D)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestCubemap)
ORVEX_IMPLEMENT_OBJECT_CLASS(TestRenderer)

namespace
{
bool gLinear = false;

// Runtime start-up (before main) creates the process file system, which stored scene data is
// read through.
struct FileSystemHooksBeforeMain
{
    FileSystemHooksBeforeMain() { InstallRuntimeFileSystemHooks(); }
} gFileSystemHooks;

bool AnswerColorSpace(int& colorSpace)
{
    colorSpace = gLinear ? 1 : 0;
    return true;
}

class LightingTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTextureClasses();
        RegisterTransformClasses();
        RegisterLightingClasses();
        RegisterQualitySettingsClass();
        // The shadow switches of the build are read from the build settings.
        RegisterNativeClass<BuildSettings>(nullptr, nullptr, nullptr);
        RegisterNativeClass<TestTexture2D>(nullptr, nullptr, nullptr);
        RegisterNativeClass<TestCubemap>(nullptr, nullptr, nullptr);
        RegisterNativeClass<TestRenderer>(nullptr, nullptr, nullptr);
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        CreatePersistentManager();
    }
    void TearDown() override
    {
        DestroyPersistentManager();
        Object::CleanupAllClasses();
    }
};

// Set up during static initialization, so the environment is known before the tests are run.
// GoogleTest takes ownership of the pointer, so it must not be deleted here.
testing::Environment* const gLightingTestEnvironment = testing::AddGlobalTestEnvironment(new LightingTestEnvironment);
}  // namespace

LightingTest::LightingTest()
{
    m_Previous = PeekGfxDevice();
    SetGfxDevice(&device);
    UseLinearColorSpace(false);
    SetActiveColorSpaceQuery(&AnswerColorSpace);
}

LightingTest::~LightingTest()
{
    // A light from NewLight is not in objects; it goes with its game object. The recording device
    // is still current during both loops.
    for (GameObject* gameObject : gameObjects)
        DestroyObjectImmediate(gameObject, true);
    // Newest first, so an object goes before the older ones it may refer to.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        DeleteObject(*object);
    SetActiveColorSpaceQuery(nullptr);
    // The device is a member and dies with the fixture, so it must not stay current.
    SetGfxDevice(m_Previous);
}

Light* LightingTest::NewLight(const char* name)
{
    GameObject* gameObject = CreateGameObjectWithTransform(name);
    gameObjects.push_back(gameObject);
    std::string error;
    auto* light = static_cast<Light*>(AddComponent(*gameObject, Light::kClassID, &error));
    // ASSERT_NE needs a function returning void, so a failure is only recorded here and the caller
    // still gets null.
    EXPECT_NE(nullptr, light) << error;
    return light;
}

TestTexture2D* LightingTest::NewTexture2D(int32_t width, int32_t height)
{
    TestTexture2D* texture = New<TestTexture2D>();
    texture->width = width;
    texture->height = height;
    return texture;
}

void LightingTest::UseLinearColorSpace(bool linear)
{
    gLinear = linear;
}
