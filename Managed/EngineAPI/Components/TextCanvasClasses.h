#pragma once

// The text and canvas classes of the engine assembly: fonts, the text generator and its records,
// the canvas, canvas group and canvas renderer; the assembly's registration calls this.

namespace OrvexEngine
{
void RegisterEngineTextCanvasClasses();
}
