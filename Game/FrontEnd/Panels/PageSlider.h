#pragma once

// Slides its object along x to a page's position (page x page width) in the given direction;
// a new page restarts the slide routine by name.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct PageSlider : OrvexEngine::MonoBehaviour
{
    int32_t page;
    int32_t targetX;
    int32_t pageWidth;
    bool leftward;

    XELCOR_MANAGED_CLASS();

    void ShowPage(int32_t pageNumber, bool toTheLeft);
    System::Collections::IEnumerator* SlideToPage();

private:
    XELCOR_ITERATOR static xelcor::Iterator SlideSteps(PageSlider* slider);
};
}
