#pragma once

// OrvexEngine.GUIScrollGroup: the layout group of a scroll view. Its content is laid out at the
// size it needs while the group itself may be smaller (at most 32 points as its own minimum along
// an axis it may scroll) and notes when a scrollbar takes room.

#include "Managed/EngineAPI/IMGUI/GUILayoutGroup.h"

namespace OrvexEngine
{
struct GUIScrollGroup : GUILayoutGroup
{
    float contentMinWidth;
    float contentMaxWidth;
    float contentMinHeight;
    float contentMaxHeight;
    float clientWidth;
    float clientHeight;
    bool allowHorizontalScroll;
    bool allowVerticalScroll;
    bool needsHorizontalScrollbar;
    bool needsVerticalScrollbar;
    GUIStyle* horizontalScrollbar;
    GUIStyle* verticalScrollbar;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void CalcWidth();
    void CalcHeight();
    void SetHorizontal(float x, float width);
    void SetVertical(float y, float height);

private:
    float VerticalScrollbarRoom();
    float HorizontalScrollbarRoom();
};
}
