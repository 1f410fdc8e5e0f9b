// One player-loop frame of a small scene drawn on llvmpipe through the shell's GLES device: the
// display's cameras render through culling, the forward loop and the light set-up. glm picks the
// tested pixels and their expected colours without the engine's maths.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <lz4.h>
#include <png.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/DisplayRenderingCapabilities.h"
#include "Classes/Orvex/GLESGraphicsDevice.h"
#include "Classes/Orvex/GLESHelper.h"
#include "Classes/Orvex/OrvexDisplaySurface.h"
#include "Classes/OrvexAppController.h"
#include "Classes/ShellProcessState.h"
#include "Classes/ShellRendering.h"
#include "Classes/UI/OrvexRenderingView.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/EAGL/EAGLHostContexts.h"
#include "Platform/Host/RenderingContexts.h"
#include "Platform/Host/Screen.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ShellInterface/AppDisplaySurfaces.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AppRendering.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Screen/Screenshot.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/StoredBytesWriter.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"

namespace
{
// No multisampling and no target size of its own, so the frame is drawn straight into the system
// buffer, whose size the tests take for their pixel maths.
constexpr RenderingSurfaceParams kSystemSized = {0, -1, -1, 0, 0, 0};

// Lit by the pass's light: albedo x (ambient + light colour x N.L), per pixel. The additive pass
// adds the light term alone; the shadow caster writes depth only.
const char kLitBaseProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec3 in_NORMAL0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "out vec3 worldNormal;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; worldNormal = mat3(_Object2World) * in_NORMAL0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform vec4 _Color;\n"
    "uniform vec4 _Ambient;\n"
    "uniform vec4 _WorldSpaceLightPos0;\n"
    "uniform vec4 _LightColor0;\n"
    "in vec3 worldNormal;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float ndotl = max(0.0, dot(normalize(worldNormal), _WorldSpaceLightPos0.xyz));\n"
    "  fragColor = vec4(_Color.rgb * (_Ambient.rgb + _LightColor0.rgb * ndotl), 1.0);\n"
    "}\n"
    "#endif\n";

// Leaves out the ambient term. This pass is blended One One over the base pass, so ambient here
// would be added once more for each extra light.
const char kLitAddProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec3 in_NORMAL0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "out vec3 worldNormal;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; worldNormal = mat3(_Object2World) * in_NORMAL0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform vec4 _Color;\n"
    "uniform vec4 _WorldSpaceLightPos0;\n"
    "uniform vec4 _LightColor0;\n"
    "in vec3 worldNormal;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float ndotl = max(0.0, dot(normalize(worldNormal), _WorldSpaceLightPos0.xyz));\n"
    "  fragColor = vec4(_Color.rgb * _LightColor0.rgb * ndotl, 1.0);\n"
    "}\n"
    "#endif\n";

// Needs the position alone. The shadow caster pass is there for its depth, and the constant colour
// just gives the fragment stage an output.
const char kDepthOnlyProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(0.0); }\n"
    "#endif\n";

// Passes the texel through without lighting, which lets the quad's pixels be compared with a
// tolerance of 0.
const char kUnlitTexturedProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out vec2 uv;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; uv = in_TEXCOORD0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "in vec2 uv;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = texture(_MainTex, uv); }\n"
    "#endif\n";

// The vertex and fragment entries name the same index because each source above holds both stages,
// told apart by VERTEX and FRAGMENT. The index is the program's place in the list given to
// NewStoredShader.
std::string ProgramBlock(int index)
{
    const std::string entry = "{ SubProgram \"gles3 \" { GpuProgramIndex " + std::to_string(index) + " } }";
    return "   Program \"vp\" " + entry + "\n   Program \"fp\" " + entry + "\n";
}

// The indices 0, 1 and 2 stand for the base, additive and depth-only programs, in the order
// BuildScene passes them. Changing one order without the other would run the wrong program in a
// pass.
const std::string kLitShaderText =
    "Shader \"Test/Lit\" {\n"
    " Properties { _Color (\"Albedo\", Color) = (1, 1, 1, 1) _Ambient (\"Ambient\", Color) = (0, 0, 0, 1) }\n"
    " SubShader {\n"
    "  Tags { \"RenderType\" = \"Opaque\" }\n"
    "  Pass { Tags { \"LightMode\" = \"ForwardBase\" }\n" +
    ProgramBlock(0) +
    "  }\n"
    "  Pass { Tags { \"LightMode\" = \"ForwardAdd\" } Blend One One ZWrite Off\n" +
    ProgramBlock(1) +
    "  }\n"
    "  Pass { Tags { \"LightMode\" = \"ShadowCaster\" }\n" +
    ProgramBlock(2) +
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// Has a single pass without a LightMode tag and a single program, so its index is 0.
const std::string kUnlitShaderText =
    "Shader \"Test/UnlitTextured\" {\n"
    " Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
    " SubShader {\n"
    "  Pass {\n" +
    ProgramBlock(0) +
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// One blob of GLES 3 sub-program entries, as the data builder stores a shader's programs.
std::vector<uint8_t> ProgramBlob(const std::vector<std::string>& programs)
{
    std::vector<std::vector<uint8_t>> entries;
    for (const std::string& program : programs)
    {
        // A one-entry blob: count, offset, size, then the entry itself.
        const std::vector<uint8_t> single = MakeGLES3SubProgramBlob(program);
        // Three 32-bit values take 12 bytes; what follows them is the bare entry, which gets a new
        // offset in the joint header below.
        entries.emplace_back(single.begin() + 12, single.end());
    }
    StoredBytesWriter header;
    header.U32(static_cast<uint32_t>(entries.size()));
    // Offsets count from the start of the whole blob, past a 4-byte count and 8 bytes for each
    // entry. With three programs the first entry begins at 4 + 8 x 3 = 28.
    uint32_t offset = 4 + 8 * static_cast<uint32_t>(entries.size());
    for (const std::vector<uint8_t>& entry : entries)
    {
        header.U32(offset).U32(static_cast<uint32_t>(entry.size()));
        offset += static_cast<uint32_t>(entry.size());
    }
    // The entries follow in the same order as their header records and without padding, since the
    // offsets were summed from the bare sizes.
    std::vector<uint8_t> blob = header.Result();
    for (const std::vector<uint8_t>& entry : entries)
        blob.insert(blob.end(), entry.begin(), entry.end());
    return blob;
}

std::vector<uint8_t> CompressLZ4(const std::vector<uint8_t>& bytes)
{
    // LZ4_compressBound gives the worst-case size, so even bytes that do not compress fit.
    std::vector<uint8_t> compressed(static_cast<size_t>(LZ4_compressBound(static_cast<int>(bytes.size()))));
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(bytes.data()),
                                          reinterpret_cast<char*>(compressed.data()), static_cast<int>(bytes.size()),
                                          static_cast<int>(compressed.size()));
    // Cuts the buffer to the bytes written. LZ4 returns 0 when it fails, and the result is then
    // empty.
    compressed.resize(static_cast<size_t>(size > 0 ? size : 0));
    return compressed;
}

// Vertices of a mesh in the engine's left-handed space: a face is front-facing when its corners
// run clockwise as the viewer outside it sees them.
struct MeshData
{
    // Positions, normals and uvs run in step, one of each per vertex. NewMesh takes the number of
    // positions as the count for all three, so they must stay the same length.
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<int32_t> indices;

    // A square of edge `size` around `centre`, facing along `normal`, with `up` its second axis.
    void AddFace(const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& up, float size)
    {
        // For a face towards the camera, normal (0, 0, -1) and up (0, 1, 0) give right = (1, 0,
        // 0), the viewer's right. The two must be perpendicular unit vectors, or the square comes
        // out skewed or the wrong size.
        const glm::vec3 right = glm::cross(normal, up);
        const float h = 0.5f * size;
        // Lower left, upper left, upper right, lower right as the viewer sees them, which is the
        // clockwise order that makes the face front-facing.
        const glm::vec3 corners[4] = {centre - h * right - h * up, centre - h * right + h * up,
                                      centre + h * right + h * up, centre + h * right - h * up};
        // In step with the corners: u grows along right and v along up, so the first texel row
        // lies at the bottom of the face.
        const Vector2f cornerUVs[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
        // Taken before the corners are added, so the indices point at this face's own vertices.
        // The second face of a mesh starts at 4 and gets 4, 5, 6 and 4, 6, 7.
        const int32_t base = static_cast<int32_t>(positions.size());
        for (int i = 0; i < 4; ++i)
        {
            positions.emplace_back(corners[i].x, corners[i].y, corners[i].z);
            normals.emplace_back(normal.x, normal.y, normal.z);
            uvs.push_back(cornerUVs[i]);
        }
        // Two triangles that share the diagonal from corner 0 to corner 2, both keeping the
        // clockwise order.
        for (int32_t index : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + index);
    }
};

// The unit cube's six faces: outward normal and the axis that runs up the face.
const glm::vec3 kCubeNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
// Paired with kCubeNormals by index. The faces along y use z as their up axis, since a parallel up
// would make the cross product zero and collapse the face.
const glm::vec3 kCubeUps[6] = {{0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};

// The scene: a camera at the origin's back looking along +z, a lit cube in front of a lit
// plane, a textured quad beside the cube and a directional light.
const glm::vec3 kCameraPosition(0.0f, 0.0f, -5.0f);
constexpr float kFieldOfView = 60.0f;
// The near and far planes enclose the scene: seen from z = -5, the cube's centre is 5 units away
// and the plane 7.5.
constexpr float kNear = 0.3f;
constexpr float kFar = 100.0f;
const glm::vec3 kClearColor(0.1f, 0.2f, 0.3f);
// Left of the centre, so the cube hides part of the plane and stays clear of the quad. Its corners
// reach at most 0.87 from its centre, to x = 0.47, while the quad starts at x = 1.1.
const glm::vec3 kCubePosition(-0.4f, 0.0f, 0.0f);
const glm::vec3 kCubeAxis = glm::normalize(glm::vec3(1.0f, 1.0f, 0.3f));
// In degrees. Turning about a slanted axis brings three faces into view, each with a normal of its
// own and so a different expected shade.
constexpr float kCubeAngle = 35.0f;
const glm::vec3 kCubeAlbedo(0.9f, 0.6f, 0.3f);
const glm::vec3 kPlanePosition(0.0f, 0.0f, 2.5f);
constexpr float kPlaneSize = 3.0f;
const glm::vec3 kPlaneAlbedo(0.3f, 0.8f, 0.5f);
// Given to the lit materials as _Ambient and used again in Lit; the two must agree for the
// expected colours to hold.
const glm::vec3 kAmbient(0.2f, 0.15f, 0.1f);
const glm::vec3 kQuadPosition(1.6f, 0.0f, 0.0f);
constexpr float kQuadSize = 1.0f;
// The direction in which the light travels. The shading needs the direction towards the light, so
// Lit negates it.
const glm::vec3 kLightForward = glm::normalize(glm::vec3(0.4f, -0.5f, 0.77f));
const glm::vec3 kLightColor(0.9f, 0.85f, 0.7f);
// Texels bottom row first: red, green; blue, white.
const ColorRGBA32 kChecker[4] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255),
                                 ColorRGBA32(0, 0, 255, 255), ColorRGBA32(255, 255, 255, 255)};

// Brings up the shell's controller, view, graphics device and renderer scene, then offers helpers
// to build objects, run one frame and compare its pixels. A test calls BuildScene, then
// RunPlayerLoopFrame, and only then ExpectColor, since the comparison reads the pixels which the
// frame left in m_Pixels.
class FirstRealFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!EAGLContext::IsDisplayAvailable())
            GTEST_SKIP() << "no surfaceless EGL display";
        // Both global states are copied before the start-up below changes them, so TearDown can
        // put them back for the next test.
        m_SavedCaps = GetDisplayRenderingCapabilities();
        m_SavedState = GetShellProcessState();
        InstallShellCallbacks();
        // The context creator must be in place before HostCreateGLESContext is called for the
        // controller.
        InstallEAGLHostContextCreator();
        m_Controller = std::make_unique<OrvexAppController>();
        // OpenGL ES 3, as a build whose settings list it first would choose.
        m_Controller->AdoptRenderingAPI(apiOpenGLES3, HostCreateGLESContext(3), nullptr);
        InstallGLESGraphicsDevice();
        ASSERT_EQ(OrvexSelectedRenderingAPI(), apiOpenGLES3);
        OrvexRenderingView::InitializeForAPI(apiOpenGLES3);
        DisplayManager::Instance()->ResetForTesting();
        // 160 x 120 points at the main screen's scale 2 make a 320 x 240 pixel frame.
        m_View = std::make_unique<OrvexRenderingView>(0, 0, 160, 120);
        m_View->SetContentScaleFactor(GetScreenScale(HostGetMainScreen()));
        DisplayManager::Instance()->MainDisplay()->CreateWithWindow(nullptr, m_View.get());
        ASSERT_TRUE(InitializeShellGraphicsDevice(AppGetRenderingAPI()));
        m_Controller->CallbackGfxInited();
        DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
        main->RecreateSurface(kSystemSized);
        OrvexDisplaySurfaceGLES* surface = main->SurfaceGLES();
        ASSERT_NE(surface, nullptr);
        // The engine surfaces exist once RecreateSurface has run, and the frame needs them as its
        // main colour and depth targets.
        AppSetMainDisplaySurface(surface->engineColorBuffer, surface->engineDepthBuffer);
        // Taken from the surface rather than worked out from the view, so PixelOf and Read follow
        // the real buffer.
        m_Width = int(surface->systemWidth);
        m_Height = int(surface->systemHeight);
        InitializeRendererScene();
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped SetUp as well. Nothing was saved or installed
        // in that case, so nothing may be restored.
        if (!EAGLContext::IsDisplayAvailable())
            return;
        // Newest first, so the game objects go before the meshes, materials and shaders they refer
        // to. Looking each one up by ID skips an object that is already gone, where a stored
        // pointer would dangle.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediate(object, true);
        Material::ForgetCachedMaterials();
        Shader::ClearQueuedShaders();
        Shader::ShutdownShaders();
        CleanupRendererScene();
        DisplayManager::Instance()->ResetForTesting();
        // The device is shut down after the objects, shaders and display that use it are gone, and
        // before the current context is dropped.
        ShutdownGLESGraphicsDevice();
        SetCurrentEAGLContext(nullptr);
        HostSetGLESContextCreator(nullptr);
        m_View.reset();
        m_Controller.reset();
        GetDisplayRenderingCapabilities() = m_SavedCaps;
        GetScreenManagerIPhone().Reset();
        GetShellProcessState() = m_SavedState;
    }

    // Notes the object's ID for TearDown and hands the pointer back, so it can be wrapped around a
    // creation call. A null passes through unrecorded.
    template <class T>
    T* Track(T* object)
    {
        if (object != nullptr)
            m_Objects.push_back(object->GetInstanceID());
        return object;
    }

    // Builds a shader the way a stored one is loaded: its fields are written to a byte stream,
    // read back through the transfer code and then taken through the after-load steps.
    Shader* NewStoredShader(const std::string& name, const std::string& text, const std::vector<std::string>& programs)
    {
        auto* shader = Track(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        const std::vector<uint8_t> blob = ProgramBlob(programs);
        StoredBytesWriter writer;
        writer.Text(name).Text(text).Text("");
        // The stream is read by position, so this order must match the shader's. The first number
        // is the size before compression, which a raw LZ4 block does not carry itself.
        writer.U32(static_cast<uint32_t>(blob.size())).Bytes(CompressLZ4(blob)).U32(0).Flag(true);
        ReadTransferBytes<StreamReadTransfer>(*shader, writer.Result());
        shader->AfterLoadPrepare();
        shader->AfterLoad(kAfterLoadFromFile);
        // An EXPECT, because a fatal ASSERT cannot be used in a function that returns a value. The
        // test goes on with the unsupported shader but is marked as failed.
        EXPECT_TRUE(shader->IsSupported()) << name;
        return shader;
    }

    Mesh* NewMesh(const MeshData& data)
    {
        auto* mesh = Track(static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        mesh->Reset();
        mesh->AfterLoad(kAfterLoadCreatedOrCloned);
        // One count serves all three arrays, so normals or uvs shorter than the positions would be
        // read past their end.
        const uint32_t count = static_cast<uint32_t>(data.positions.size());
        mesh->SetVertices(data.positions.data(), count);
        mesh->SetNormals(data.normals.data(), count);
        mesh->SetUv(0, data.uvs.data(), count);
        // Comes last, when the vertices the indices point at are in the mesh. The 0 before the
        // primitive type is the submesh.
        EXPECT_TRUE(mesh->SetTriangles(data.indices.data(), static_cast<uint32_t>(data.indices.size()), 0,
                                       kPrimitiveTriangles));
        return mesh;
    }

    GameObject* NewObject(const char* name, const glm::vec3& position, const glm::quat& rotation)
    {
        GameObject* gameObject = Track(CreateGameObjectWithTransform(name));
        auto* transform = static_cast<Transform*>(gameObject->GetTransform());
        transform->SetPosition(Vector3f(position.x, position.y, position.z));
        // glm's constructor takes w first, while this one takes it last. Passing the components by
        // name keeps the two orders from being mixed up.
        transform->SetRotation(Quaternionf(rotation.x, rotation.y, rotation.z, rotation.w));
        return gameObject;
    }

    void AddRenderer(const char* name, const glm::vec3& position, const glm::quat& rotation, Mesh* mesh,
                     Material* material)
    {
        GameObject* gameObject = NewObject(name, position, rotation);
        std::string error;
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*gameObject, MeshRenderer::kClassID, &error));
        // A failed ASSERT returns from this helper only, so BuildScene carries on; the test's
        // HasFatalFailure check is what stops it later.
        ASSERT_NE(renderer, nullptr) << error;
        renderer->SetMaterialCount(1);
        // The renderer refers to its material and mesh by instance ID, so both must stay alive
        // until the frame is drawn; tracking them takes care of that.
        renderer->SetMaterial(material->GetInstanceID(), 0);
        renderer->SetSharedMesh(mesh->GetInstanceID());
    }

    // Creates assets before the objects that use them, then the camera and the light. Each piece
    // takes its numbers from the constants above, which the expected colours use as well.
    void BuildScene()
    {
        // The order of the programs is what the GpuProgramIndex values in the shader text refer
        // to.
        Shader* lit = NewStoredShader("Test/Lit", kLitShaderText, {kLitBaseProgram, kLitAddProgram, kDepthOnlyProgram});
        Shader* unlit = NewStoredShader("Test/UnlitTextured", kUnlitShaderText, {kUnlitTexturedProgram});
        Material* cubeMaterial = Track(Material::CreateMaterial(lit, 0));
        cubeMaterial->SetColor(FastPropertyName("_Color"), ColorRGBA(kCubeAlbedo.x, kCubeAlbedo.y, kCubeAlbedo.z, 1));
        cubeMaterial->SetColor(FastPropertyName("_Ambient"), ColorRGBA(kAmbient.x, kAmbient.y, kAmbient.z, 1));
        // Shares the lit shader with the cube but has its own material, so each keeps its own
        // albedo.
        Material* planeMaterial = Track(Material::CreateMaterial(lit, 0));
        planeMaterial->SetColor(FastPropertyName("_Color"),
                                ColorRGBA(kPlaneAlbedo.x, kPlaneAlbedo.y, kPlaneAlbedo.z, 1));
        planeMaterial->SetColor(FastPropertyName("_Ambient"), ColorRGBA(kAmbient.x, kAmbient.y, kAmbient.z, 1));

        auto* checker =
            Track(static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        checker->Reset();
        ASSERT_TRUE(checker->Initialize(2, 2, kTexFormatRGBA32, 0, 1, 1, 0));
        // Four texels fill the 2 x 2 image, bottom row first, in step with the corner uvs of the
        // quad.
        ASSERT_TRUE(checker->SetPixels32(0, kChecker, 4));
        checker->SetFilterMode(0);
        checker->Apply(false, false);
        Material* quadMaterial = Track(Material::CreateMaterial(unlit, 0));
        quadMaterial->SetTexture(FastPropertyName("_MainTex"), checker);

        MeshData cube;
        for (int face = 0; face < 6; ++face)
            cube.AddFace(0.5f * kCubeNormals[face], kCubeNormals[face], kCubeUps[face], 1.0f);
        MeshData plane;
        // Faces along -z, towards the camera at z = -5; turned the other way, its back would be
        // drawn to the viewer and culled.
        plane.AddFace(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0), kPlaneSize);
        MeshData quad;
        quad.AddFace(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0), kQuadSize);
        const glm::quat none(1, 0, 0, 0);
        AddRenderer("Cube", kCubePosition, CubeRotation(), NewMesh(cube), cubeMaterial);
        AddRenderer("Plane", kPlanePosition, none, NewMesh(plane), planeMaterial);
        AddRenderer("Quad", kQuadPosition, none, NewMesh(quad), quadMaterial);

        GameObject* cameraObject = NewObject("Main Camera", kCameraPosition, none);
        std::string error;
        auto* camera = static_cast<Camera*>(AddComponent(*cameraObject, Camera::kClassID, &error));
        ASSERT_NE(camera, nullptr) << error;
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBA(kClearColor.x, kClearColor.y, kClearColor.z, 1));
        camera->SetFieldOfView(kFieldOfView);
        camera->SetNear(kNear);
        camera->SetFar(kFar);
        // The lit shader's passes carry forward LightMode tags, so the camera has to take the
        // forward path to use them.
        camera->SetRenderingPath(kRenderPathForward);

        // A rotation that turns +z, the light's forward axis, onto kLightForward.
        const glm::vec3 z(0, 0, 1);
        // The cross product is about (0.5, 0.4, 0) and the angle close to 40 degrees. A light
        // direction parallel to z would give a zero axis, which cannot be normalized.
        const glm::vec3 axis = glm::normalize(glm::cross(z, kLightForward));
        const float angle = std::acos(glm::dot(z, kLightForward));
        // The position has no part in the expected colours; a directional light shades by its
        // rotation alone.
        GameObject* lightObject = NewObject("Light", glm::vec3(0, 3, -3), glm::angleAxis(angle, axis));
        auto* light = static_cast<Light*>(AddComponent(*lightObject, Light::kClassID, &error));
        ASSERT_NE(light, nullptr) << error;
        light->GetWritableLightData().m_Type = kLightDirectional;
        light->SetColor(ColorRGBA(kLightColor.x, kLightColor.y, kLightColor.z, 1));
        light->SetIntensity(1.0f);
        // Called after the type, colour and intensity are set, so the values worked out from them
        // match.
        light->RefreshDerivedData();
    }

    // Used both to place the cube and to predict its faces, so the drawn and the expected
    // orientation cannot drift apart.
    static glm::quat CubeRotation() { return glm::angleAxis(glm::radians(kCubeAngle), kCubeAxis); }

    // The pixel (from the bottom left) where a world point lands, through the camera's
    // projection as a GL pipeline computes it; the engine's view flips z into a right-handed
    // eye space.
    glm::ivec2 PixelOf(const glm::vec3& world) const
    {
        const float aspect = float(m_Width) / float(m_Height);
        const glm::mat4 projection = glm::perspective(glm::radians(kFieldOfView), aspect, kNear, kFar);
        // Moves the camera to the origin first and then flips z. Without the flip, points in front
        // of the camera would get a negative w from glm's right-handed projection.
        const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) *
                               glm::translate(glm::mat4(1.0f), -kCameraPosition);
        const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
        // In a 320 x 240 frame the cube's centre (-0.4, 0, 0) has w = 5 and ndc.x = -0.4 x 1.299 /
        // 5 = -0.104, so x = floor(0.448 x 320) = 143 and y = 120. A point at the camera's own
        // depth would divide by zero.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2(int(std::floor((ndc.x * 0.5f + 0.5f) * float(m_Width))),
                          int(std::floor((ndc.y * 0.5f + 0.5f) * float(m_Height))));
    }

    glm::ivec3 Read(const glm::ivec2& pixel) const
    {
        // The PNG stores its top row first while pixels are counted from the bottom, so y = 1 in a
        // 240 pixel frame is row 238. Nothing here checks the range; ExpectColor does so before it
        // calls.
        const size_t row = size_t(m_Height - 1 - pixel.y);
        const size_t at = (row * size_t(m_Width) + size_t(pixel.x)) * 4;
        return glm::ivec3(m_Pixels[at], m_Pixels[at + 1], m_Pixels[at + 2]);
    }

    // The same formula as the base program, worked out with glm. For the plane N.L is 0.769, so
    // red is 0.3 x (0.2 + 0.9 x 0.769) = 0.268, or 68 of 255; green comes to 164 and blue to 81.
    // The cap at 1 matches what an 8-bit target can store. The normal must have unit length.
    static glm::vec3 Lit(const glm::vec3& albedo, const glm::vec3& normal)
    {
        const float ndotl = std::max(0.0f, glm::dot(normal, -kLightForward));
        return glm::min(albedo * (kAmbient + kLightColor * ndotl), glm::vec3(1.0f));
    }

    // The default tolerance of 2 levels allows for rounding in the shader and the target: the
    // clear colour's red 0.1 is 25.5 of 255 and may be stored as 25 or 26.
    void ExpectColor(const glm::ivec2& pixel, const glm::vec3& expected, const char* what, int tolerance = 2) const
    {
        SCOPED_TRACE(std::string(what) + " at " + std::to_string(pixel.x) + "," + std::to_string(pixel.y));
        // Keeps Read inside m_Pixels. A point that projects outside the frame fails here instead
        // of indexing past the buffer.
        ASSERT_TRUE(pixel.x >= 0 && pixel.x < m_Width && pixel.y >= 0 && pixel.y < m_Height);
        const glm::ivec3 got = Read(pixel);
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(got[c] - int(std::lround(expected[c] * 255.0f))), tolerance)
                << "channel " << c << ": " << got[c] << " for " << expected[c] * 255.0f;
    }

    // One frame as the shell runs it: the engine's frame on the main display's surfaces, the
    // player loop, and the pending screenshot written before the frame is presented.
    void RunPlayerLoopFrame(const std::string& path)
    {
        // The request comes before the frame, because the capture happens during the frame it is
        // pending for.
        RequestScreenshot(path.c_str(), 0);
        AppStartFrameRendering(ShellGetMainDisplayColorBuffer(), ShellGetMainDisplayDepthBuffer());
        AppPlayerLoop();
        // The file must be complete before it is opened below.
        WaitForScreenshotSaving();
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
        image.format = PNG_FORMAT_RGBA;
        m_Pixels.resize(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, m_Pixels.data(), 0, nullptr));
        // PixelOf and Read count with m_Width and m_Height, so an image of another size would make
        // them look at the wrong pixels.
        ASSERT_EQ(int(image.width), m_Width);
        ASSERT_EQ(int(image.height), m_Height);
    }

    DisplayRenderingCapabilities m_SavedCaps;
    ShellProcessState m_SavedState;
    std::unique_ptr<OrvexAppController> m_Controller;
    std::unique_ptr<OrvexRenderingView> m_View;
    // Instance IDs in creation order, which TearDown walks backwards.
    std::vector<int32_t> m_Objects;
    // The last frame read back, as RGBA bytes with the top row first; empty until
    // RunPlayerLoopFrame has succeeded.
    std::vector<uint8_t> m_Pixels;
    int m_Width = 0;
    int m_Height = 0;
};
}  // namespace

TEST_F(FirstRealFrameTest, APlayerLoopFrameDrawsTheLitCubeBeforeThePlaneAndTheCheckeredQuad)
{
    BuildScene();
    RunPlayerLoopFrame("FirstRealFrame.png");
    // Fatal failures in the two helpers only end the helpers. Without this return, Read could
    // index an empty m_Pixels.
    if (HasFatalFailure())
        return;

    // Outside the geometry: the camera's clear colour.
    ExpectColor(glm::ivec2(1, 1), kClearColor, "bottom-left corner");
    ExpectColor(glm::ivec2(m_Width - 2, m_Height - 2), kClearColor, "top-right corner");

    // Each cube face turned towards the camera, at its centre.
    const glm::quat rotation = CubeRotation();
    int visibleFaces = 0;
    for (int face = 0; face < 6; ++face)
    {
        const glm::vec3 normal = rotation * kCubeNormals[face];
        const glm::vec3 centre = kCubePosition + rotation * (0.5f * kCubeNormals[face]);
        // Tests against the line from the face to the camera, not just the sign of the normal's z,
        // because under perspective a face near edge-on can go either way.
        if (glm::dot(normal, kCameraPosition - centre) <= 0.0f)
            continue;
        ++visibleFaces;
        ExpectColor(PixelOf(centre), Lit(kCubeAlbedo, normal), ("cube face " + std::to_string(face)).c_str());
    }
    // Guards the loop itself: if no face counted as visible, the colour checks would pass without
    // having run.
    EXPECT_EQ(visibleFaces, 3);

    // The plane where the cube does not cover it, and the cube where it covers the plane.
    const glm::vec3 planeNormal(0, 0, -1);
    // The plane reaches 1.5 from its centre, so this point lies 0.2 inside its upper right corner,
    // away from the cube and the quad.
    ExpectColor(PixelOf(kPlanePosition + glm::vec3(1.3f, 1.3f, 0.0f)), Lit(kPlaneAlbedo, planeNormal),
                "plane beside the cube");
    const glm::ivec2 cubeCentre = PixelOf(kCubePosition);
    const glm::ivec3 atCubeCentre = Read(cubeCentre);
    const glm::vec3 plane = Lit(kPlaneAlbedo, planeNormal) * 255.0f;
    // Compares with the plane's green 164 and blue 81. If the plane were drawn over the cube, the
    // sum of differences would be close to 0, so more than 30 means the nearer cube won.
    EXPECT_GT(std::abs(atCubeCentre.g - int(plane.g)) + std::abs(atCubeCentre.b - int(plane.b)), 30)
        << "the plane shows through the cube";

    // The checker's four texels, one at each quarter point of the quad.
    const struct
    {
        float u, v;
        // The quarter points are the centres of the four texels, as far as possible from the
        // borders between them.
        int texel;
    } quarters[] = {{0.25f, 0.25f, 0}, {0.75f, 0.25f, 1}, {0.25f, 0.75f, 2}, {0.75f, 0.75f, 3}};
    for (const auto& q : quarters)
    {
        // With edge 1, u = 0.25 lands at x = 1.6 - 0.25 = 1.35 and v = 0.75 at y = 0.25.
        const glm::vec3 point = kQuadPosition + glm::vec3((q.u - 0.5f) * kQuadSize, (q.v - 0.5f) * kQuadSize, 0.0f);
        const ColorRGBA32& texel = kChecker[q.texel];
        ExpectColor(PixelOf(point), glm::vec3(texel.r, texel.g, texel.b) / 255.0f,
                    ("quad texel " + std::to_string(q.texel)).c_str(), 0);
    }
}

// The built-ins come from the render settings' class post-initialisation once the device exists,
// as the engine's graphics start-up runs it; a lightmap that does not resolve binds their black.
TEST_F(FirstRealFrameTest, AMissingLightmapBindsTheBuiltinBlackTextureOfTheStartUp)
{
    const RenderSettingsHooks& hooks = GetRenderSettingsHooks();
    ASSERT_NE(hooks.initializeBuiltinTextures, nullptr);
    // Has to run after SetUp has brought up the device, and before the ID is read, or there would
    // be no black texture to compare with.
    hooks.initializeBuiltinTextures();
    const int32_t black = GetBuiltinBlackTextureID();
    ASSERT_NE(black, 0);
    auto* settings = static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->Reset();
    // Two entries with no texture assigned. Index 1 is a valid slot whose textures do not resolve,
    // which is a different case from an index out of range.
    settings->SetLightmaps(std::vector<LightmapData>(2));
    EXPECT_EQ(settings->GetLightmapTextureIDs(1).lightmap, black);
    EXPECT_EQ(settings->GetLightmapTextureIDs(1).indirect, black);
    // Was not passed to Track, so TearDown does not know of it and it is deleted here.
    DeleteObject(settings);
    ForgetBuiltinTexturesForTests();
}
