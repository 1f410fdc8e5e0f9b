#pragma once

#include <cstdint>

struct InputEvent;

// A touch screen has no mouse; game code and the immediate-mode GUI still ask for one. At the
// end of every input frame the touch snapshot becomes an emulated mouse: the mean position of
// the touches is the mouse position, the number of pointer touches gives the buttons (one
// finger button 0, two fingers button 1, three button 2) and the matching GUI events are
// queued. The state lives for the process and is never reset. Main thread only.

// The per-frame entry; the touch frame update calls it for display 0.
void EmulateMouseFromTouches(int32_t displayIndex);
// A fresh event at the input manager's mouse position (y from the top), its delta, pressure 1
// and the largest tap count among the pointer touches (at least 1).
void FillMouseEvent(int32_t displayIndex, InputEvent& event);
// A down or up event of the button; an up is followed by a mouse-up far outside every element
// so that nothing stays hovered.
void QueueMouseButtonEvent(int32_t displayIndex, int32_t button, bool down);
