/*
 * Creates and destroys the parse records in labelled memory, which takes explicit constructor and
 * destructor calls and a release under the label used to allocate.
 */
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"

#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

ParserShader* CreateParserShader()
{
    void* memory = AllocateLabeled(sizeof(ParserShader), kMemShader, 16, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) ParserShader() : nullptr;
}

void DestroyParserShader(ParserShader* shader)
{
    if (shader == nullptr)
        return;
    shader->~ParserShader();
    FreeLabeled(shader, kMemShader);
}
