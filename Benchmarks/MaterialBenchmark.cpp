// A frame of 5,000 materials, each given one colour and then one pass on the recording device
// back end, beside the same passes applied directly with ApplyPass over property sheets
// prepared beforehand. The material path adds the saved-entry update, the live-sheet write,
// the copy-on-write test, the keyword merge and the set-pass count; the target is within 1.5x.
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

namespace
{
// Times one frame of material work two ways over state that both benchmarks share. The first
// benchmark to run builds a shader, its materials and matching property sheets on the test device,
// before its timing loop starts, and the other reuses them. Each timed iteration walks all the
// materials or all the sheets, then empties the device's record of calls. Main has to register and
// initialise the engine's classes before any benchmark runs, since building the shared state
// creates engine objects.
constexpr int kMaterialsPerFrame = 5000;

const char kShaderText[] =
    "Shader \"Benchmark/Colored\" {\n"
    " Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) _Glossiness (\"Gloss\", Float) = 0.5 }\n"
    " SubShader { Pass {\n"
    "  Program \"vp\" { SubProgram { \"ok\" } }\n"
    "  Program \"fp\" { SubProgram { \"ok\" } }\n"
    " } }\n"
    "}\n";

// The shader, its materials and their prepared sheets, made once on the recording device.
struct MaterialFrame
{
    MaterialFrame()
    {
        GetGraphicsCaps().hasRenderToTexture = true;
        shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript(kShaderText);
        pass = shader->GetRuntimeShader()->GetSubShader(0)->GetPass(0);
        // The defaults go in first and the colour over them, so a sheet holds the shader's other
        // values, such as _Glossiness at 0.5, beside its own _Color.
        const ShaderPropertySheet& defaults = *shader->GetRuntimeShader()->GetProperties();
        for (int i = 0; i < kMaterialsPerFrame; ++i)
        {
            materials.push_back(Material::CreateMaterial(shader, 0));
            sheets.push_back(new ShaderPropertySheet(kMemShader));
            sheets.back()->Assign(defaults);
            sheets.back()->SetVector(FastPropertyName("_Color"), Vector4f(0.5f, 0.25f, 1.0f, 1.0f), false);
        }
    }

    // Declared first so that the device exists before the constructor body creates the shader and
    // materials.
    TessarineTestDevice device{kGfxRendererMetal};
    Shader* shader = nullptr;
    Tessarine::Pass* pass = nullptr;
    std::vector<Material*> materials;
    std::vector<ShaderPropertySheet*> sheets;
    PassGlobals globals;
};

// Built on the first call and never deleted, so no engine object is torn down by a static
// destructor after main returns.
MaterialFrame& Frame()
{
    static MaterialFrame* frame = new MaterialFrame;
    return *frame;
}

void BM_MaterialSetColorAndSetPass(benchmark::State& state)
{
    MaterialFrame& frame = Frame();
    // Looked up once, outside the loop, so that the timing leaves out turning the string into a
    // property name.
    const FastPropertyName color("_Color");
    float shade = 0.0f;
    for (auto _ : state)
    {
        // Moves by 0.01 a frame and returns to 0 once it reaches 1, so each frame's colour differs
        // from the last and no SetColor repeats the value already stored.
        shade = shade < 1.0f ? shade + 0.01f : 0.0f;
        for (Material* material : frame.materials)
        {
            material->SetColor(color, ColorRGBA(shade, 0.25f, 1.0f, 1.0f));
            benchmark::DoNotOptimize(material->SetPass(0, frame.globals));
        }
        // Without this the recorded calls would pile up over the iterations. The prepared-sheet
        // loop clears them too, so both timings carry the cost.
        frame.device.ClearCalls();
    }
    state.SetItemsProcessed(state.iterations() * kMaterialsPerFrame);
}
BENCHMARK(BM_MaterialSetColorAndSetPass)->Unit(benchmark::kMicrosecond);

void BM_ApplyPassWithPreparedSheets(benchmark::State& state)
{
    MaterialFrame& frame = Frame();
    for (auto _ : state)
    {
        for (ShaderPropertySheet* sheet : frame.sheets)
            benchmark::DoNotOptimize(frame.pass->ApplyPass(0, sheet, frame.globals, frame.shader));
        frame.device.ClearCalls();
    }
    // Counts passes, not frames: 10 iterations report 50,000 items, on the same scale as the
    // material benchmark.
    state.SetItemsProcessed(state.iterations() * kMaterialsPerFrame);
}
BENCHMARK(BM_ApplyPassWithPreparedSheets)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    RuntimeInitialize();
    RegisterShaderAssetClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    Object::CallInitializeClass();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
