#include "host/gui/dialog/DialogUnits.h"

#include <QFontMetrics>
#include <QString>

namespace {

// The framework rounds a unit's pixels to the nearest, as MulDiv does.
int MulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

QFont CDialogUnits::ScreenFont(const UserFont& font)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    const QString face = QString::fromStdWString(font.face);
    // A face the machine has is taken as it is; the Windows dialog faces become the sans face.
    if (!face.startsWith(QStringLiteral("MS ")) && face != QStringLiteral("Tahoma")
        && face != QStringLiteral("Microsoft Sans Serif") && face != QStringLiteral("Segoe UI"))
        f.setFamily(face);
    // Points at the 96 dots an inch the templates were laid out for.
    f.setPixelSize(std::max(1, MulDiv(font.points > 0 ? font.points : 8, 96, 72)));
    return f;
}

CDialogUnits::CDialogUnits(const UserFont& font) : font_(ScreenFont(font))
{
    const QFontMetrics metrics(font_);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    baseX_ = std::max(1, (metrics.horizontalAdvance(letters) / 26 + 1) / 2);
    baseY_ = std::max(1, metrics.height());
}

int CDialogUnits::X(int units) const
{
    return MulDiv(units, baseX_, 4);
}

int CDialogUnits::Y(int units) const
{
    return MulDiv(units, baseY_, 8);
}

QRect CDialogUnits::ToPixels(const UserRect& rect) const
{
    const int left = X(rect.left);
    const int top = Y(rect.top);
    return QRect(left, top, X(rect.right) - left, Y(rect.bottom) - top);
}
