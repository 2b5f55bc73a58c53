#pragma once
// What the person's arrows, keys and drags do to spins and sliders, each telling the dialog as the
// common controls do; a dialog's acts move them so.

#include "platform/win/WinUser.h"

struct KvWindow;

// Up-down styles and the codes of the scroll messages that spins and sliders send.
#define UDS_WRAP 0x0001
#define UDS_HORZ 0x0040
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define SB_THUMBPOSITION 4
#define SB_ENDSCROLL 8

// A click on a spin's arrow (up: toward the upper end of its range). A buddy that shows the position
// holds it, so the step starts from what was typed there; the parent may refuse the step (UDN_DELTAPOS),
// then the position and the buddy change and the parent is told (WM_VSCROLL, or WM_HSCROLL for a
// horizontal spin).
void KvSpinStep(KvWindow& spin, bool up);

// A key on a slider (TB_LINEUP, TB_LINEDOWN, TB_TOP, TB_BOTTOM) or a drag of its thumb to a position
// (TB_THUMBTRACK): the thumb moves and the parent is told (WM_HSCROLL, or WM_VSCROLL for a vertical
// slider), the move ending with TB_ENDTRACK.
void KvSliderMove(KvWindow& slider, int code, int pos = 0);
