/*
 * Builds a small substance package in memory, and a material block that refers to it, so a test
 * can run a known graph with known inputs. BlendTestPackage gives the bytes, NewTestPackageData
 * wraps them, and BlendTestBlock attaches that package to a block. The block names its inputs and
 * outputs by the UIDs written into the package, so a change to a UID, type or name in one builder
 * has to be made in the other too.
 */
#include "Runtime/TexturesImages/Tests/ProceduralTestBlocks.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"
#include "Tools/DataBuilder/SubstancePackageWriter.h"

std::vector<uint8_t> BlendTestPackage()
{
    SubstancePackageGraph graph;
    graph.prototypeName = "Blend";
    graph.inputs = {{101, "tint", 2, {0.25f, 0.25f, 0.25f, 0}}, {102, "mix", 0, {0.5f, 0, 0, 0}},
                    {103, "$outputsize", 8, {4, 4, 0, 0}}, {104, "$randomseed", 4, {7, 0, 0, 0}}};
    SubstancePackageNode solid;
    solid.references[0] = SubstanceInputReference(0);
    SubstancePackageNode gradient;
    gradient.kind = 1;
    SubstancePackageNode blend;
    blend.kind = 3;
    blend.references[0] = SubstanceNodeReference(0);
    blend.references[1] = SubstanceNodeReference(1);
    blend.references[2] = SubstanceInputReference(1);
    SubstancePackageNode noise;
    noise.kind = 2;
    noise.parameters[0] = 4.0f;
    // The order here sets the node numbers used by the references: solid 0, gradient 1, blend 2,
    // noise 3. Output 201 therefore reads node 2 and output 202 node 3; a node inserted in front
    // shifts them all.
    graph.nodes = {solid, gradient, blend, noise};
    graph.outputs = {{201, 2}, {202, 3}};
    return WriteSubstancePackage({77, {graph}});
}

SubstancePackageData* NewTestPackageData(const std::vector<uint8_t>& bytes)
{
    return NewLabeled<SubstancePackageData>(kMemSubstance, SubstanceBytes(bytes.begin(), bytes.end()));
}

ProceduralMaterialData BlendTestBlock(SubstancePackageData* package, int32_t instanceID)
{
    ProceduralMaterialData block;
    block.materialInstanceID = instanceID;
    block.m_PrototypeName = "Blend";
    block.SetPackageData(package);
    const struct
    {
        const char* name;
        int32_t internalType;
        uint32_t uid;
    } inputs[] = {{"tint", 2, 101}, {"mix", 0, 102}, {"$outputsize", 8, 103}, {"$randomseed", 4, 104}};
    for (const auto& source : inputs)
    {
        SubstanceInput input;
        input.name = source.name;
        input.internalType = source.internalType;
        input.internalIdentifier = source.uid;
        block.m_Inputs.push_back(input);
    }
    // The indexes follow the table above: 2 is "$outputsize" and 3 is "$randomseed". The other two
    // inputs keep the value SubstanceInput is constructed with.
    block.m_Inputs[2].value.scalar[0] = block.m_Inputs[2].value.scalar[1] = 4.0f;
    block.m_Inputs[3].value.scalar[0] = 7.0f;
    for (uint32_t uid : {201u, 202u})
    {
        SubstanceOutputRecord record;
        // The last digit of the UID keeps the two keys apart: instance 5 gets keys 51 and 52, with
        // types 1 and 2.
        record.outputKey = instanceID * 10 + int32_t(uid % 10);
        record.Type = int32_t(uid % 10);
        record.outputTextureFormat = 4;
        // The UID goes into the upper half, so 201 (0xC9) becomes 0x000000C900000000. The cast
        // comes first because a 32-bit value can't be shifted by 32.
        record.m_SubstanceTextureUID = uint64_t(uid) << 32;
        block.outputRecords.push_back(record);
    }
    return block;
}
