#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"
#include "Runtime/TexturesImages/Procedural/ProceduralTexture.h"
#include "Runtime/TexturesImages/Procedural/SubstanceArchive.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"
#include "Runtime/TexturesImages/Tests/Texture2DTestSupport.h"
#include "Tests/Support/LogCapture.h"

// A loaded output texture of output `uid`: stored `Format` 1 (RAW) unless given, placeholder
// uploaded on the current device.
ProceduralTexture* LoadProceduralOutputTexture(uint32_t uid, int32_t type, int32_t format = 1);
// A material of graph "Blend" of `archive` loaded with `outputs`, as a load reads its stored
// form and runs AfterLoad; `configure` runs before AfterLoad.
ProceduralMaterial* LoadBlendMaterial(SubstanceArchive* archive, const std::vector<ProceduralTexture*>& outputs,
                                      const std::function<void(ProceduralMaterial&)>& configure);
// An archive holding graph "Blend".
SubstanceArchive* NewBlendArchive();

// The upload device, a processing queue, and the archive of graph "Blend" (package 77, see
// ProceduralTestBlocks.h); materials and textures made here are destroyed at the end.
class ProceduralMaterialTest : public Texture2DTest
{
protected:
    ProceduralMaterialTest();
    ~ProceduralMaterialTest() override;

    // A loaded output texture of output `uid` of the package: stored `Format` 1 (RAW) unless
    // given, placeholder uploaded.
    ProceduralTexture* NewOutputTexture(uint32_t uid, int32_t type, int32_t format = 1);
    // A material of graph "Blend" loaded with the given outputs (201 and 202 when none), as
    // a load reads its stored form and runs AfterLoad; `configure` runs before AfterLoad.
    ProceduralMaterial* NewBlendMaterial(const std::function<void(ProceduralMaterial&)>& configure = {},
                                         std::vector<ProceduralTexture*> outputs = {});
    // A material produced empty (broken), destroyed at the end.
    ProceduralMaterial* ProduceMaterial();
    SubstanceInput* InputNamed(ProceduralMaterial& material, const char* name);
    // Runs the queue until it is idle.
    void Finish() { system->WaitForAll(nullptr); }
    // Log entries other than the missing default shader resources of materials without a shader.
    size_t CountReports() const;
    // The bytes of the last upload of `texture`.
    std::vector<uint8_t> LastUploadOf(const ProceduralTexture& texture) const;

    SubstanceSystem* system = nullptr;
    SubstanceArchive* archive = nullptr;
    LogCapture log;
    // Instance IDs of what the test made, destroyed in reverse order unless already gone.
    std::vector<int32_t> objects;
};
