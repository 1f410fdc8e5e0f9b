// Links: TexturesImages ObjectModel CoreServices
// Stored procedural-material objects read by the streamed reader, the byte-swapping reader and
// the type-tree reader (both byte orders): the package object, then pushed into the kit's linker
// as a material's linking would push it; a material's list of inputs, each then given new
// values through its value rules; a procedural material and a procedural texture, each then
// loaded (references resolved, baked data checked against its parameters). The input is the
// stored bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Substance/SubstanceLinker.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"
#include "Runtime/TexturesImages/Procedural/ProceduralTexture.h"
#include "Runtime/TexturesImages/Procedural/SubstanceArchive.h"
#include "Runtime/TexturesImages/Procedural/SubstanceInput.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Makes a list of inputs a root object of its own, so ReadProceduralStored can fill it without a
// material around it. The tree generated from this type describes the same single field, so the
// type-tree readers and the plain ones walk one layout.
struct StoredInputList
{
    std::vector<SubstanceInput> m_Inputs;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Inputs, "m_Inputs");
    }
};

// The first two values have reader classes of their own; the last two share CheckedReadTransfer
// and differ only in the swap option. A value added here falls into the default branch of
// ReadProceduralStored unless it gets a case.
enum class ProceduralReader
{
    kStreamed,
    kSwapped,
    kTypeTree,
    kSwappedTypeTree,
};

// Fills the target from offset 0 over the whole length with the chosen reader. The tree matters
// only to the type-tree readers and must have been generated from the same type under the same
// root name. No result is returned: the caller goes on with whatever the read left in the target.
template <class T>
void ReadProceduralStored(T& target, const char* typeName, const dynamic_array<uint8_t>& bytes, ProceduralReader reader,
                          const TypeTree& tree)
{
    MemoryCacheReader source(bytes);
    switch (reader)
    {
        case ProceduralReader::kStreamed:
        {
            StreamReadTransfer transfer(0);
            transfer.GetStream().Init(source, 0, bytes.size());
            transfer.TransferRoot(target, typeName);
            break;
        }
        case ProceduralReader::kSwapped:
        {
            // Swapping is asked for twice here, by the reader's type and by the option. The
            // type-tree reader below has one type for both byte orders, so there the option alone
            // decides.
            SwappedStreamReadTransfer transfer(kTransferOptionSwapEndianess);
            transfer.GetStream().Init(source, 0, bytes.size());
            transfer.TransferRoot(target, typeName);
            break;
        }
        default:
        {
            CheckedReadTransfer transfer(tree.Root(), reader == ProceduralReader::kSwappedTypeTree ? kTransferOptionSwapEndianess : 0);
            transfer.Init(source, 0, bytes.size());
            transfer.TransferRoot(target, typeName);
            break;
        }
    }
}

// Pushes the package's bytes only; no link is run. The handle is created on the context, so it is
// released first. The calls' results are dropped because a refused package is an ordinary outcome
// for arbitrary bytes.
void PushIntoLinker(const SubstancePackageData& package)
{
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* linker = nullptr;
    substanceLinkerContextInit(&context, kSubstanceLinkerVersion, kSubstanceLinkerPlatform);
    substanceLinkerHandleInit(&linker, context);
    substanceLinkerHandlePushAssemblyMemory(linker, package.GetBytes(), package.GetSize());
    substanceLinkerHandleRelease(linker);
    substanceLinkerContextRelease(context);
}

// The classes have no factory in the registry; objects come from their own.
template <class T>
T* NewUnregisteredObject()
{
    // The object gets its instance ID before Reset and before any read, and the caller owns it and
    // must end it with DeleteObject.
    auto* object = static_cast<T*>(T::CreateInstance(kMemBaseObject, kCreateObjectDefault));
    Object::AssignNewInstanceID(object);
    object->Reset();
    return object;
}

// Runs both load steps in their fixed order, AfterLoadPrepare before AfterLoad, whatever the read
// produced, so both must cope with half-filled fields. The object is deleted at the end, so the
// next reader starts from a new one.
template <class T>
void ReadAndLoad(const char* typeName, const dynamic_array<uint8_t>& bytes, ProceduralReader reader, const TypeTree& tree)
{
    T* object = NewUnregisteredObject<T>();
    ReadProceduralStored(*object, typeName, bytes, reader, tree);
    object->AfterLoadPrepare();
    object->AfterLoad(0);
    DeleteObject(object);
}

void GiveNewValues(std::vector<SubstanceInput>& inputs)
{
    // Each row holds four floats, which StoreNewValue receives as a bare pointer. 9.6 and -2.5 are
    // not whole, and 1e30 lies far beyond int32_t's limit of about 2.1e9, so rounding and range
    // rules both come into play. The second row is stored over what the first one left.
    const float values[][4] = {{9.6f, -3.0f, 0.5f, 1e30f}, {-2.5f, 2.5f, -1e30f, 0.0f}};
    for (SubstanceInput& input : inputs)
        for (const float* value : values)
            input.StoreNewValue(value, 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Filled once by the lambda below and only read afterwards; every later run depends on them.
    static TypeTree archiveTree, inputsTree, materialTree, textureTree;
    // A static initializer, so this runs on the first input only. Classes are registered before
    // they are initialized, and the handler tables are built before any object is made; the trees
    // come last because each is generated from a live object.
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        RegisterTextureClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        if (!HasMessageHandler())
            CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        auto* archive = static_cast<SubstanceArchive*>(Object::Produce(SubstanceArchive::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        GenerateTypeTree(*archive, "SubstanceArchive", archiveTree, 0);
        DeleteObject(archive);
        StoredInputList inputs;
        inputs.m_Inputs.resize(1);
        GenerateTypeTree(inputs, "StoredInputList", inputsTree, 0);
        auto* material = NewUnregisteredObject<ProceduralMaterial>();
        material->GetData().m_Inputs.resize(1);
        GenerateTypeTree(*material, "ProceduralMaterial", materialTree, 0);
        DeleteObject(material);
        auto* texture = NewUnregisteredObject<ProceduralTexture>();
        GenerateTypeTree(*texture, "ProceduralTexture", textureTree, 0);
        DeleteObject(texture);
        return true;
    }();
    (void)started;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    // All readers get the same bytes, each time from the start. On a little-endian machine, the
    // stored bytes 01 00 00 00 are the count 1 to the streamed reader and 16777216 to the swapping
    // one.
    for (ProceduralReader reader : {ProceduralReader::kStreamed, ProceduralReader::kSwapped, ProceduralReader::kTypeTree,
                                    ProceduralReader::kSwappedTypeTree})
    {
        auto* archive = static_cast<SubstanceArchive*>(Object::Produce(SubstanceArchive::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ReadProceduralStored(*archive, "SubstanceArchive", bytes, reader, archiveTree);
        // The package is reached through the archive, so the push has to finish before the archive
        // is deleted.
        PushIntoLinker(*archive->GetPackageData());
        DeleteObject(archive);

        StoredInputList inputs;
        ReadProceduralStored(inputs, "StoredInputList", bytes, reader, inputsTree);
        GiveNewValues(inputs.m_Inputs);

        ReadAndLoad<ProceduralMaterial>("ProceduralMaterial", bytes, reader, materialTree);
        ReadAndLoad<ProceduralTexture>("ProceduralTexture", bytes, reader, textureTree);
    }
    return 0;
}
