#include "Classes/EngineModules.h"

#include "Runtime/TextCanvasGUI/Text/TextRenderingModule.h"

void RegisterEngineModules()
{
    // Places 1 to 7: no such modules in this build.
    RegisterTextRenderingModule();  // place 8
    // Places 9 to 12: no such modules in this build yet.
}
