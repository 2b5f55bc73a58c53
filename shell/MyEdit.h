#pragma once
// An edit control that keeps the place its owner gave it: every move is forced to (x, y) and never
// made smaller than the minimum size. The list kit pins its cell editor with it.

#include "platform/mfc/Controls.h"

class CMyEdit : public CEdit
{
public:
    CMyEdit() = default;

    int m_nX = 0;
    int m_nY = 0;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;

protected:
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()
};
