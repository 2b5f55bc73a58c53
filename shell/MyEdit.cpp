#include "shell/MyEdit.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CMyEdit, CEdit)
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

void CMyEdit::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    lpwndpos->x = m_nX;
    lpwndpos->y = m_nY;
    lpwndpos->cx = std::max(lpwndpos->cx, m_nMinWidth);
    lpwndpos->cy = std::max(lpwndpos->cy, m_nMinHeight);
    CEdit::OnWindowPosChanging(lpwndpos);
}
