#include "Runtime/TexturesImages/Procedural/SubstanceOutputRecord.h"

int32_t ProceduralOutputTextureFormat(int32_t outputFormat)
{
    switch (outputFormat)
    {
    case 0: return 33;
    case 2: return 32;
    default: return 4;
    }
}
