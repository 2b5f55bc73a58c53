#pragma once
// Dialog units to pixels as the framework maps them: a horizontal unit is a quarter of the template
// font's average character width, a vertical unit an eighth of its height.

#include "platform/user/UserLayout.h"

#include <QFont>
#include <QRect>

class CDialogUnits
{
public:
    explicit CDialogUnits(const UserFont& font);

    const QFont& Font() const { return font_; }
    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }
    int X(int units) const;
    int Y(int units) const;
    QRect ToPixels(const UserRect& rect) const;

    // The screen font that stands for a template's face (the shell dialog fonts have no Linux face).
    static QFont ScreenFont(const UserFont& font);

private:
    QFont font_;
    int baseX_ = 6;
    int baseY_ = 13;
};
