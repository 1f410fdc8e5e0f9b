// A skinned character driven by an Animator, end to end: a script's trigger starts a fixed
// transition from "Idle" into "Wave", the headless player loop steps the animator at 1/60 s, the
// renderer skins the two bars on the CPU and the llvmpipe device draws them through an
// orthographic camera; the arm's angle and the drawn pixels are checked against glm.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Components/Animator.h"
#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/AnimatorFrameLoop.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationClips/Tests/BindingTestComponents.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/StateConstant.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/GLESShellContext.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/Tests/VertexColorDrawing.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/MeshesRenderers/SkinMeshInfo.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/PlayerScene/DrivenCharacterScripts.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
constexpr int kFrameSize = 256;
constexpr float kOrthographicSize = 2.0f;
constexpr double kFrameStep = 1.0 / 60.0;
constexpr double kTransitionSeconds = 0.25;
constexpr double kWaveSeconds = 1.0;
constexpr float kBarHalfWidth = 0.1f;
constexpr float kBarLength = 1.0f;
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kWaveSamplesPerSecond = 60;

void RegisterCharacterClasses()
{
    RegisterAnimationClasses();
    RegisterFrameManagerClasses();
    RegisterNativeClass<Mesh>(nullptr, nullptr, nullptr);
    RegisterNativeClass<SkinnedBarRenderer>(nullptr, nullptr, nullptr);
    // The animator's internal calls are handed to the bridge before the runtime starts, as the
    // player hands them.
    AddAnimatorBindings();
}

class DrivenCharacterEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        LogCapture quiet;
        StartStandaloneScripting("DrivenCharacterTests", "DrivenCharacterFixture.dll",
                                 {&DrivenCharacter::WaveWatcher::Class}, &RegisterCharacterClasses);
        SetForwardScriptExceptions(false);
    }
    void TearDown() override { Object::CleanupAllClasses(); }
};

testing::Environment* const gDrivenCharacterEnvironment =
    testing::AddGlobalTestEnvironment(new DrivenCharacterEnvironment);

// The shell's master context at the frame's size, on Mesa's surfaceless EGL.
std::unique_ptr<SurfacelessGLContext>& FrameContext()
{
    static std::unique_ptr<SurfacelessGLContext> context;
    return context;
}

void InstallFrameShell()
{
    GLESShellContextFunctions functions;
    functions.getSelectedGLESApi = [] { return int32_t(3); };
    functions.createMasterGraphicsContext = [](int32_t) {
        FrameContext() = std::make_unique<SurfacelessGLContext>();
        return FrameContext()->Create(kFrameSize, kFrameSize, 3, 0);
    };
    functions.destroyMasterGraphicsContext = [] { FrameContext().reset(); };
    SetGLESShellContextFunctions(functions);
}

Mesh* NewMesh()
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AfterLoad(4);
    return mesh;
}

// Two red bars in the view's plane, clockwise (the device's front face): the body's from y 0 to
// 1, the arm's from 1 to 2.
void FillBars(Mesh& mesh, const std::vector<Vector3f>& positions)
{
    const std::vector<ColorRGBA32> colors(8, ColorRGBA32(255, 0, 0, 255));
    mesh.SetVertices(positions.data(), 8);
    mesh.SetColors32(colors.data(), 8);
    const int32_t triangles[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    mesh.SetTriangles(triangles, 12, 0, kPrimitiveTriangles);
}

std::vector<Vector3f> BindPoseBars()
{
    std::vector<Vector3f> positions;
    for (float bottom : {0.0f, kBarLength})
    {
        positions.push_back(Vector3f(-kBarHalfWidth, bottom, 0.0f));
        positions.push_back(Vector3f(-kBarHalfWidth, bottom + kBarLength, 0.0f));
        positions.push_back(Vector3f(kBarHalfWidth, bottom + kBarLength, 0.0f));
        positions.push_back(Vector3f(kBarHalfWidth, bottom, 0.0f));
    }
    return positions;
}

// The lower bar weighted to "Body" (bone 0, at the origin), the upper one to "Arm" (bone 1, at
// (0, 1, 0)): the bind poses are the bones' inverses.
Mesh* NewCharacterMesh()
{
    Mesh* mesh = NewMesh();
    FillBars(*mesh, BindPoseBars());
    std::vector<BoneInfluence> weights(8);
    for (size_t v = 0; v < 8; ++v)
        weights[v] = BoneInfluence{{1.0f, 0.0f, 0.0f, 0.0f}, {v < 4 ? 0 : 1, 0, 0, 0}};
    mesh->SetSkinWeights(weights.data(), 8);
    Matrix4x4f bindPoses[2];
    bindPoses[1].SetTranslate(Vector3f(0.0f, -kBarLength, 0.0f));
    mesh->SetBindPoses(bindPoses, 2);
    return mesh;
}

// The four quaternion curves of "Body/Arm", sampled densely from a turn about z.
std::vector<DenseCurve> ArmTurnCurves(double degreesAtEnd, int samples)
{
    const GenericBinding rotation = RotationBinding("Body/Arm");
    std::vector<DenseCurve> curves(4, DenseCurve{rotation, {}});
    for (int i = 0; i < samples; ++i)
    {
        const double degrees = samples > 1 ? degreesAtEnd * double(i) / double(samples - 1) : 0.0;
        const double half = glm::radians(degrees) * 0.5;
        const double components[4] = {0.0, 0.0, std::sin(half), std::cos(half)};
        for (int c = 0; c < 4; ++c)
            curves[size_t(c)].frames.push_back(float(components[c]));
    }
    return curves;
}

uint32_t Hash(const char* name) { return uint32_t(Animator::StringToHash(name)); }

// What the test expects of the arm once the transition has run for `seconds`: the transition's
// progress w and the Wave state's normalised time t, both clamped to 1, blend the idle pose
// (identity) with the wave pose (90 t degrees about z), normalised.
double ExpectedArmDegrees(double seconds)
{
    const double w = std::min(1.0, seconds / kTransitionSeconds);
    const double t = std::min(1.0, seconds / kWaveSeconds);
    const glm::dquat wave = glm::angleAxis(glm::radians(90.0 * t), glm::dvec3(0.0, 0.0, 1.0));
    const glm::dquat idle(1.0, 0.0, 0.0, 0.0);
    const glm::dquat blended = glm::normalize(glm::dquat((1.0 - w) * idle.w + w * wave.w, (1.0 - w) * idle.x + w * wave.x,
                                                         (1.0 - w) * idle.y + w * wave.y, (1.0 - w) * idle.z + w * wave.z));
    return glm::degrees(2.0 * std::atan2(blended.z, blended.w));
}

double AngleAboutZDegrees(const Quaternionf& q) { return glm::degrees(2.0 * std::atan2(double(q.z), double(q.w))); }

// The pixel a world point of the view's plane lands on, rows bottom first as the device reads
// them: the orthographic camera at the origin sees [-size, size] on both axes of the square frame.
uint32_t PixelOfPoint(const std::vector<uint8_t>& pixels, const glm::dvec2& point)
{
    const int x = int(std::floor((point.x / kOrthographicSize + 1.0) * 0.5 * kFrameSize));
    const int y = int(std::floor((point.y / kOrthographicSize + 1.0) * 0.5 * kFrameSize));
    return PixelAt(pixels, kFrameSize, x, y);
}

// The character: "Character" with the Animator and the skinned renderer, bones "Body" at the
// origin and "Body/Arm" at (0, 1, 0); its controller turns the arm when the trigger "Wave" fires.
class DrivenCharacterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!GLESDeviceTestShell::Available())
            GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
        InstallFrameShell();
        m_Device = static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(11));
        ASSERT_NE(m_Device, nullptr);
        SetGfxDevice(m_Device);
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        m_Program = new GlslGpuProgramGLES(m_Device->GetApi(), kVertexColorProgram, sizeof(kVertexColorProgram) - 1,
                                           m_Outputs);
        ASSERT_TRUE(m_Program->IsSupported());
        DrivenCharacter::Entries() = DrivenCharacter::WaveEntries();
        BuildCharacter();
    }
    void TearDown() override
    {
        if (m_Root != nullptr)
            DestroyObjectImmediate(m_Root, true);
        for (Object* object : m_Assets)
            DestroyTestObject(object);
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        if (m_Device != nullptr && m_Program != nullptr)
            m_Device->DestroyGpuProgram(m_Program);
        SetGfxDevice(nullptr);
        if (m_Device != nullptr)
            DestroyTestDevice(m_Device);
        SetGLESShellContextFunctions(GLESShellContextFunctions());
    }

    template <class T>
    T* Keep(T* asset)
    {
        m_Assets.push_back(asset);
        return asset;
    }

    Transform* NewBone(const char* name, Transform* parent, const Vector3f& position)
    {
        GameObject* object = CreateGameObjectWithTransform(name);
        GetTransformOf(*object)->SetParent(parent, kTransformKeepLocalValues);
        GetTransformOf(*object)->SetLocalPosition(position);
        return GetTransformOf(*object);
    }

    void BuildCharacter()
    {
        m_Root = CreateGameObjectWithTransform("Character");
        Transform* body = NewBone("Body", GetTransformOf(*m_Root), Vector3f(0.0f, 0.0f, 0.0f));
        m_Arm = NewBone("Arm", body, Vector3f(0.0f, kBarLength, 0.0f));
        std::string error;
        m_Animator = static_cast<Animator*>(AddComponent(*m_Root, Animator::kClassID, &error));
        m_Renderer = static_cast<SkinnedMeshRenderer*>(AddComponent(*m_Root, SkinnedBarRenderer::kClassID, &error));
        ASSERT_NE(m_Animator, nullptr);
        ASSERT_NE(m_Renderer, nullptr);
        m_Renderer->SetMesh(Keep(NewCharacterMesh()));
        m_Renderer->SetBones({body, m_Arm});
        m_Renderer->SetQuality(1);

        TestControllerBuilder builder;
        builder.AddParameter(Hash("Wave"), kinetra::animation::kTriggerType);
        builder.AddClip(Keep(NewDenseClip(ArmTurnCurves(0.0, 2), 1.0f, true)));
        builder.AddClip(Keep(NewDenseClip(ArmTurnCurves(90.0, kWaveSamplesPerSecond + 1),
                                          float(kWaveSamplesPerSecond), false)));
        kinetra::animation::StateConstant* idle = builder.AddState(Hash("Idle"), 0, true);
        kinetra::animation::StateConstant* wave = builder.AddState(Hash("Wave"), 1, false);
        kinetra::animation::ConditionConstant onWave;
        onWave.m_ConditionMode = kinetra::animation::kConditionIf;
        onWave.m_EventID = Hash("Wave");
        builder.AddTransition(idle, 1, float(kTransitionSeconds), {onWave});
        idle->m_TransitionConstantArray[0].Get()->m_HasFixedDuration = true;
        m_Watcher = Keep(static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        m_Watcher->SetScriptClass(FindScriptingClass("DrivenCharacterFixture.dll", "DrivenCharacter", "WaveWatcher"),
                                  nullptr);
        builder.AddBehaviour(wave->m_FullPathID, m_Watcher);
        m_Animator->SetControllerReference(PPtr<RuntimeAnimatorController>(Keep(builder.Finish())));
        m_Animator->AfterLoad(kAfterLoadFromFile);
    }

    void SetTriggerFromScript(const char* name)
    {
        auto* managed = reinterpret_cast<OrvexEngine::Animator*>(GetOrCreateManagedWrapper(m_Animator));
        ASSERT_NE(managed, nullptr);
        managed->SetTrigger(System::String::FromUtf8(name));
    }

    // The character as the renderer skins it now, as a mesh the device can draw.
    Mesh* SkinnedCharacterMesh()
    {
        SkinMeshInfo* info = m_Renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareCpuOutput);
        if (info == nullptr)
            return nullptr;
        info->freeAfterJob = false;
        SkinMeshJob(info);
        FreeSkinMeshInfo(info);
        const dynamic_array<uint8_t>& output = m_Renderer->GetCpuOutput();
        const size_t stride = output.size() / 8;
        std::vector<Vector3f> positions(8);
        for (size_t v = 0; v < 8 && stride >= sizeof(Vector3f); ++v)
            std::memcpy(&positions[v], output.data() + v * stride, sizeof(Vector3f));
        Mesh* drawn = Keep(NewMesh());
        FillBars(*drawn, positions);
        return drawn;
    }

    // Draws the skinned character through a camera at the origin with an orthographic size of 2
    // on white, writes the frame as a PNG beside the results and gives back its pixels.
    std::vector<uint8_t> DrawFrame(const std::string& file)
    {
        std::vector<uint8_t> pixels(size_t(kFrameSize) * kFrameSize * 4);
        Mesh* drawn = SkinnedCharacterMesh();
        EXPECT_NE(drawn, nullptr);
        if (drawn == nullptr)
            return pixels;
        GfxDeviceGLES& device = *m_Device;
        device.BeginFrame();
        device.SetViewport({0, 0, kFrameSize, kFrameSize});
        Matrix4x4f projection;
        projection.SetOrtho(-kOrthographicSize, kOrthographicSize, -kOrthographicSize, kOrthographicSize, -10.0f, 10.0f);
        device.SetWorldMatrix(Matrix4x4f());
        device.SetViewMatrix(Matrix4x4f());
        device.SetProjectionMatrix(projection);
        device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0);
        m_Stream.clear();
        WriteParameterValues(*m_Outputs.parameters, nullptr, nullptr, device.GetBuiltinParamValues(), m_Stream, 0,
                             nullptr, nullptr);
        BindTestProgram(device, m_Program, m_Outputs, m_Stream);
        DrawMeshSubsetImmediate(*m_Outputs.inputBindings, drawn->GetDrawableMesh(), 0, nullptr);
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, kFrameSize, kFrameSize, pixels.data()));
        WritePNG(file, pixels, kFrameSize, kFrameSize);
        device.EndFrame();
        return pixels;
    }

    GfxDeviceGLES* m_Device = nullptr;
    GpuProgramOutputs m_Outputs;
    GlslGpuProgramGLES* m_Program = nullptr;
    dynamic_array<uint8_t> m_Stream{kMemTempAlloc};
    GameObject* m_Root = nullptr;
    Transform* m_Arm = nullptr;
    Animator* m_Animator = nullptr;
    SkinnedMeshRenderer* m_Renderer = nullptr;
    MonoBehaviour* m_Watcher = nullptr;
    std::vector<Object*> m_Assets;
};
}  // namespace

TEST_F(DrivenCharacterTest, TheWaveTriggerTurnsTheArmThroughTheFixedTransitionAndTheFramesShowIt)
{
    AnimatorFrameLoop loop(1);
    LogCapture log;
    SetTriggerFromScript("Wave");
    // The first update after the trigger starts the transition at progress 0 with the wave at
    // its start (the destination's first time is the transition's offset): after frame n both
    // have run n steps.
    for (int frame = 0; frame <= 90; ++frame)
    {
        loop.Frame(kFrameStep);
        if (frame != 5 && frame != 10 && frame != 15 && frame != 90)
            continue;
        SCOPED_TRACE("frame " + std::to_string(frame));
        const double expected = ExpectedArmDegrees(double(frame) * kFrameStep);
        EXPECT_NEAR(AngleAboutZDegrees(m_Arm->GetLocalRotation()), expected, 0.5);

        const std::vector<uint8_t> pixels = DrawFrame("DrivenCharacterFrame" + std::to_string(frame) + ".png");
        const glm::dvec2 shoulder(0.0, kBarLength);
        const double radians = glm::radians(expected);
        const glm::dvec2 along(-std::sin(radians), std::cos(radians));
        EXPECT_EQ(PixelOfPoint(pixels, shoulder + 0.75 * kBarLength * along), kRed) << "three quarters along the arm";
        EXPECT_EQ(PixelOfPoint(pixels, glm::dvec2(0.0, 0.5)), kRed) << "the body stays upright";
        if (expected > 15.0)
            EXPECT_EQ(PixelOfPoint(pixels, glm::dvec2(0.0, 1.75)), kWhite) << "where the arm stood";
        else if (expected < 7.0)
            EXPECT_EQ(PixelOfPoint(pixels, glm::dvec2(0.0, 1.75)), kRed) << "the arm has hardly moved";
        if (frame == 90)
        {
            EXPECT_NEAR(expected, 90.0, 1e-9) << "the wave has ended";
            EXPECT_EQ(PixelOfPoint(pixels, glm::dvec2(-0.75, 1.0)), kRed) << "the arm lies along -x";
            EXPECT_EQ(PixelOfPoint(pixels, glm::dvec2(0.75, 1.0)), kWhite);
        }
    }
    EXPECT_EQ(DrivenCharacter::Entries().count, 1) << "OnStateEnter ran once";
    EXPECT_EQ(DrivenCharacter::Entries().byName, 1) << "and saw the state as \"Wave\"";
    EXPECT_FALSE(log.Contains("does not exist", kLogTypeWarning));
}
