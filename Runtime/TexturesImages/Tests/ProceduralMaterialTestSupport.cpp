/*
 * Makes the archives, textures and materials the procedural tests work on: each is created empty,
 * given its stored fields by hand and, for textures and blend materials, run through AfterLoad as
 * a load would. Materials hold references to their textures and archive, so those must exist
 * before a material is loaded. The fixture notes the instance ID of each object it makes and
 * deletes by ID at the end, so a test may delete one early.
 */
#include "Runtime/TexturesImages/Tests/ProceduralMaterialTestSupport.h"

#include <algorithm>

#include "Platform/Substance/SubstanceTesting.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"
#include "Runtime/TexturesImages/Tests/ProceduralTestBlocks.h"

SubstanceArchive* NewBlendArchive()
{
    auto* archive = static_cast<SubstanceArchive*>(Object::Produce(SubstanceArchive::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const std::vector<uint8_t> bytes = BlendTestPackage();
    archive->SetPackageBytes(bytes.data(), bytes.size());
    return archive;
}

ProceduralTexture* LoadProceduralOutputTexture(uint32_t uid, int32_t type, int32_t format)
{
    auto* texture = static_cast<ProceduralTexture*>(ProceduralTexture::CreateInstance(kMemBaseObject, kCreateObjectDefault));
    Object::AssignNewInstanceID(texture);
    texture->Reset();
    SubstanceOutputRecord& record = texture->GetOutputRecord();
    record.Type = type;
    record.Format = format;
    // The output's UID sits in the upper 32 bits: 201 becomes 201 << 32 = 863288426496. The cast
    // has to come before the shift, because shifting a 32-bit value by 32 is undefined.
    record.m_SubstanceTextureUID = uint64_t(uid) << 32;
    texture->AfterLoad(0);
    return texture;
}

ProceduralMaterial* LoadBlendMaterial(SubstanceArchive* archive, const std::vector<ProceduralTexture*>& outputs,
                                      const std::function<void(ProceduralMaterial&)>& configure)
{
    ProceduralMaterial* material = ProceduralMaterial::Produce(0, kMemBaseObject);
    ProceduralMaterialData block = BlendTestBlock(nullptr, 0);
    ProceduralMaterialData& data = material->GetData();
    // Just the graph name and the inputs come from the block; flags, textures and package are set
    // here.
    data.m_PrototypeName = block.m_PrototypeName;
    data.m_Inputs = block.m_Inputs;
    data.m_Flags = kProceduralAllOutputsDirty;
    data.outputRecords.clear();
    material->GetTextures().clear();
    for (ProceduralTexture* texture : outputs)
        material->GetTextures().push_back(PPtr<ProceduralTexture>(texture));
    material->GetSubstancePackage() = PPtr<SubstanceArchive>(archive);
    // Runs last before the load, so it can override everything set above, even the package
    // reference. An empty function would throw if called.
    if (configure)
        configure(*material);
    material->AfterLoad(0);
    return material;
}

ProceduralMaterialTest::ProceduralMaterialTest()
{
    system = CreateSubstanceSystem(kSubstanceBudgetAllProcessors);
    archive = NewBlendArchive();
    // First in the list means last to be destroyed once the list is reversed.
    objects.push_back(archive->GetInstanceID());
    SubstanceTestingResetCounters();
}

ProceduralMaterialTest::~ProceduralMaterialTest()
{
    // Asks for the current system instead of using `system`, since a test may already have
    // destroyed it.
    if (GetSubstanceSystem() != nullptr)
        GetSubstanceSystem()->WaitForAll(nullptr);
    DestroySubstanceSystem();
    // Materials before the textures and the archive they refer to.
    std::reverse(objects.begin(), objects.end());
    // The ID of an object already deleted finds nothing and is skipped.
    for (int32_t instanceID : objects)
        if (Object* object = Object::IDToPointer(instanceID))
            DeleteObject(object);
}

ProceduralTexture* ProceduralMaterialTest::NewOutputTexture(uint32_t uid, int32_t type, int32_t format)
{
    ProceduralTexture* texture = LoadProceduralOutputTexture(uid, type, format);
    objects.push_back(texture->GetInstanceID());
    return texture;
}

ProceduralMaterial* ProceduralMaterialTest::ProduceMaterial()
{
    ProceduralMaterial* material = ProceduralMaterial::Produce(0, kMemBaseObject);
    objects.push_back(material->GetInstanceID());
    return material;
}

ProceduralMaterial* ProceduralMaterialTest::NewBlendMaterial(const std::function<void(ProceduralMaterial&)>& configure,
                                                             std::vector<ProceduralTexture*> outputs)
{
    // An empty list selects the default pair, so a material without outputs has to come from
    // ProduceMaterial.
    if (outputs.empty())
        outputs = {NewOutputTexture(201, 1), NewOutputTexture(202, 2)};
    ProceduralMaterial* material = LoadBlendMaterial(archive, outputs, configure);
    objects.push_back(material->GetInstanceID());
    return material;
}

SubstanceInput* ProceduralMaterialTest::InputNamed(ProceduralMaterial& material, const char* name)
{
    // The result points into m_Inputs and holds until that array is changed; an unknown name gives
    // null.
    for (SubstanceInput& input : material.GetData().m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

std::vector<uint8_t> ProceduralMaterialTest::LastUploadOf(const ProceduralTexture& texture) const
{
    std::vector<TextureUploadRecord> uploads = UploadsOf(texture.GetTextureID());
    return uploads.empty() ? std::vector<uint8_t>() : uploads.back().bytes;
}

size_t ProceduralMaterialTest::CountReports() const
{
    size_t count = 0;
    for (const CapturedLog& entry : log.Entries())
        count += entry.message.find("could not be loaded from the resource file") == std::string::npos ? 1 : 0;
    return count;
}
