#pragma once

// OrvexEngine.GUILayoutGroup: a layout entry that stacks its children vertically or horizontally,
// folds their margins, adds its padding and spacing and distributes the room it is given. A group
// whose style is the empty style stands in its children's margins: it hands their outer margins
// out to its own parent (foldedMargin).

#include "Managed/EngineAPI/IMGUI/GUILayoutEntry.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct GUILayoutGroup : GUILayoutEntry
{
    using EntryList = System::Collections::Generic::List<GUILayoutEntry*>;

    EntryList* entries;
    bool isVertical;
    bool resetCoords;
    float spacing;
    bool isWindow;
    int32_t windowID;
    int32_t cursor;
    int32_t stretchCountX;
    int32_t stretchCountY;
    bool heightOptionGiven;
    bool widthOptionGiven;
    float childMinWidth;
    float childMaxWidth;
    float childMinHeight;
    float childMaxHeight;
    RectOffset* foldedMargin;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void ResetCursor() { cursor = 0; }

    RectOffset* get_margin() { return foldedMargin; }
    void ApplyStyleSettings(GUIStyle* style);
    void ApplyOptions(System::SZArray<GUILayoutOption*>* options);
    void CalcWidth();
    void CalcHeight();
    void SetHorizontal(float x, float width);
    void SetVertical(float y, float height);
    System::String* ToString();

private:
    // The two directions: the children compared across the group, or summed along it.
    void CompareChildWidths(int32_t& leftMargin, int32_t& rightMargin);
    void SumChildWidths(int32_t& leftMargin, int32_t& rightMargin);
    void CompareChildHeights(int32_t& topMargin, int32_t& bottomMargin);
    void SumChildHeights(int32_t& topMargin, int32_t& bottomMargin);
    void PlaceChildrenAcross(float x0, float width, bool horizontal);
    void DistributeChildrenAlong(float x0, float width, bool horizontal);
    void AppendDebugText(std::string& text);
};
}
