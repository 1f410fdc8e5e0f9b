#pragma once

// What the sprite benchmarks share: one checkered sprite of a 4 x 4 texel checker in two colours,
// drawn with the stored textured program, its renderers, the orthographic pixel camera that sees
// a screen of sprites, and the draw work a frame of them must report.
#include <algorithm>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkRendering.h"
#include "Benchmarks/GLESQuadFrame.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace BenchmarkSprites
{
// The checker's two texels.
const ColorRGBA32 kTexels[2] = {ColorRGBA32(255, 200, 40, 255), ColorRGBA32(40, 120, 255, 255)};

const char kShaderText[] =
    "Shader \"Bench/Sprite\" {\n"
    " Properties { _MainTex (\"Texture\", 2D) = \"white\" {} _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
    " SubShader { Tags { \"Queue\" = \"Transparent\" } Pass {\n"
    "  Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha\n"
    "  Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    " } }\n"
    " Fallback Off\n"
    "}\n";

struct CheckerSprite
{
    Material* material = nullptr;
    Sprite* sprite = nullptr;
};

// The sprite, `size` pixels square at one unit a pixel; none when the shader is not supported.
inline CheckerSprite NewCheckerSprite(int size)
{
    Shader* shader = NewBenchmarkStoredShader("Bench/Sprite", kShaderText, GLESQuadFrame::kTexturedProgram);
    if (!shader->IsSupported())
        return {};
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->Initialize(size, size, kTexFormatRGBA32, 0, 1, 1, 0);
    std::vector<ColorRGBA32> texels(size_t(size) * size);
    for (int i = 0; i < size * size; ++i)
        texels[size_t(i)] = kTexels[((i % size) / 4 + (i / size) / 4) % 2];
    texture->SetPixels32(0, texels.data(), size * size);
    texture->SetFilterMode(0);
    texture->Apply(false, false);
    CheckerSprite made;
    made.material = Material::CreateMaterial(shader, 0);
    made.material->SetTexture(FastPropertyName("_MainTex"), texture);

    made.sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    made.sprite->SetName("bench");
    made.sprite->SetRect(Rectf(0, 0, float(size), float(size)));
    made.sprite->SetPixelsToUnits(1.0f);
    made.sprite->EditRenderData().texture = PPtr<Texture2D>(texture);
    static_cast<Rectf&>(made.sprite->EditRenderData().textureRect) = Rectf(0, 0, float(size), float(size));
    SharedSpriteRenderData& data = made.sprite->EditSharedRenderData();
    const float h = 0.5f * float(size);
    const SpriteVertex corners[4] = {{Vector3f(-h, -h, 0), Vector2f(0, 0)}, {Vector3f(-h, h, 0), Vector2f(0, 1)},
                                     {Vector3f(h, h, 0), Vector2f(1, 1)}, {Vector3f(h, -h, 0), Vector2f(1, 0)}};
    data.vertices.append(corners, corners + 4);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    data.indices.append(indices, indices + 6);
    return made;
}

inline SpriteRenderer* AddSpriteRenderer(GameObject& gameObject, const CheckerSprite& sprite)
{
    auto* renderer = static_cast<SpriteRenderer*>(ProduceComponent(gameObject, SpriteRenderer::kClassID, nullptr));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(sprite.material->GetInstanceID(), 0);
    renderer->SetSprite(sprite.sprite->GetInstanceID());
    return renderer;
}

// A camera whose view is the screen in pixels, origin at the lower left.
inline Camera* MakePixelCamera(int width, int height)
{
    GameObject* cameraObject = CreateGameObjectWithTransform("Camera");
    static_cast<Transform*>(cameraObject->GetTransform())->SetPosition(Vector3f(0.5f * float(width), 0.5f * float(height), -10.0f));
    std::string error;
    auto* camera = static_cast<Camera*>(AddComponent(*cameraObject, Camera::kClassID, &error));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0.5f * float(height));
    camera->SetClearFlags(kCameraClearSolidColor);
    camera->SetBackgroundColor(ColorRGBA(0.1f, 0.1f, 0.1f, 1.0f));
    camera->SetRenderingPath(kRenderPathForward);
    camera->SetNear(0.3f);
    camera->SetFar(100.0f);
    return camera;
}

// The work a frame of `sprites` sprites must do: each sprite a quad, and a batch group holding at
// most 32767 vertices and 128 jobs of 64 sprites.
inline FrameWork ExpectedSpriteFrameWork(int sprites)
{
    const int quadsPerGroup = std::min(int(kSpriteBatchMaxVertices / 4), int(kSpriteBatchMaxJobs * kSpriteBatchSpritesPerJob));
    return FrameWork{(sprites + quadsPerGroup - 1) / quadsPerGroup, sprites * 4};
}
}
