/*
 * Keeps the screen boxes of up to eight graphic sets, with slot n of each static array describing
 * the same set. Of finds or claims a slot through SlotFor, stamps it as just asked, and reuses its
 * boxes only while the transform version, the list, its modification count and the number of
 * graphics all match. Otherwise Rebox asks for each graphic's box again. A registered reset
 * empties the slots.
 */
#include "Managed/UIEventsControls/Raycasters/GraphicScreenBoxes.h"

#include <cmath>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::UI
{
namespace
{
constexpr int kRememberedCanvases = 8;
using KeptGraphics = System::Collections::Generic::List<Graphic*>;

// The managed references live in static storage, which the collector scans.
GraphicRegistry::GraphicSet* s_BoxedSets[kRememberedCanvases] = {};
// The boxes hold plain pointers in a native vector, so these lists are what keeps the boxed
// graphics reachable.
KeptGraphics* s_KeptGraphics[kRememberedCanvases] = {};

struct BoxedCanvas
{
    uint64_t version = 0;
    // The set's list and its modification count when boxed: any change to the set moves it.
    const void* list = nullptr;
    int32_t listVersion = 0;
    uint64_t lastAsked = 0;
    std::vector<GraphicScreenBox> boxes;
};

BoxedCanvas s_BoxedCanvases[kRememberedCanvases];
uint64_t s_Asks = 0;

// Dropping the kept lists also makes SlotFor register the reset again when a slot is next claimed.
void ForgetBoxedCanvases()
{
    for (int slot = 0; slot < kRememberedCanvases; ++slot)
    {
        s_BoxedSets[slot] = nullptr;
        s_KeptGraphics[slot] = nullptr;
        s_BoxedCanvases[slot] = BoxedCanvas{};
    }
}

// Unused slots have lastAsked 0 and are taken first. With stamps 5 to 12 in the eight slots, a
// ninth set replaces the one stamped 5.
int SlotFor(GraphicRegistry::GraphicSet* graphics)
{
    int oldest = 0;
    for (int slot = 0; slot < kRememberedCanvases; ++slot)
    {
        if (s_BoxedSets[slot] == graphics)
            return slot;
        if (s_BoxedCanvases[slot].lastAsked < s_BoxedCanvases[oldest].lastAsked)
            oldest = slot;
    }
    if (s_KeptGraphics[oldest] == nullptr)
    {
        s_KeptGraphics[oldest] = xelcor::New<KeptGraphics>();
        RegisterUIStaticReset(&ForgetBoxedCanvases);
    }
    s_BoxedSets[oldest] = graphics;
    s_BoxedCanvases[oldest].version = 0;
    return oldest;
}

// A null graphic still gets a box, marked unknown, so that box indices stay equal to the set's
// indices.
GraphicScreenBox BoxOf(Graphic* graphic)
{
    GraphicScreenBox box{graphic, false, {}, {}, 0.0f};
    if (graphic != nullptr)
        box.known = RectTransformUtility::GetScreenPointTestBox(graphic->get_rectTransform(), &box.min, &box.max, &box.cornerMagnitude);
    box.known = box.known && std::isfinite(box.cornerMagnitude);
    return box;
}

// The version was read before boxing. If boxing moves it from 7 to 8, 0 is stored and the next Of
// boxes again.
void Rebox(BoxedCanvas& boxed, KeptGraphics* kept, GraphicRegistry::GraphicSet* graphics, uint64_t version)
{
    boxed.boxes.clear();
    kept->Clear();
    for (int32_t i = 0; i < graphics->get_Count(); ++i)
    {
        Graphic* graphic = graphics->get_Item(i);
        kept->Add(graphic);
        boxed.boxes.push_back(BoxOf(graphic));
    }
    boxed.list = graphics->m_List;
    boxed.listVersion = graphics->m_List->_version;
    // A box may have asked a rect for its size the first time, which counts as a change.
    boxed.version = version == RectTransformUtility::GetTransformChangeVersion() ? version : 0;
}
}

const std::vector<GraphicScreenBox>& GraphicScreenBoxes::Of(GraphicRegistry::GraphicSet* graphics)
{
    const int slot = SlotFor(graphics);
    BoxedCanvas& boxed = s_BoxedCanvases[slot];
    boxed.lastAsked = ++s_Asks;
    const uint64_t version = RectTransformUtility::GetTransformChangeVersion();
    if (boxed.version != version || boxed.list != graphics->m_List || boxed.listVersion != graphics->m_List->_version ||
        boxed.boxes.size() != size_t(graphics->get_Count()))
        Rebox(boxed, s_KeptGraphics[slot], graphics, version);
    return boxed.boxes;
}
}
