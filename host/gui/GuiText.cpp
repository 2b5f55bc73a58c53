/*
 * Stateless conversions: text, numbers and points become words of a script line, and a piped
 * filter string becomes the file dialog's filter list.
 */
#include "host/gui/GuiText.h"

#include <cstdio>


std::wstring GuiQuoted(const std::wstring& text)
{
    std::wstring out = L"\"";
    for (wchar_t c : text)
        out += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
    return out + L"\"";
}

std::wstring GuiTrimmed(const std::wstring& text)
{
    std::size_t a = text.find_first_not_of(L" \t\r\n");
    if (a == std::wstring::npos)
        return {};
    return text.substr(a, text.find_last_not_of(L" \t\r\n") - a + 1);
}

std::wstring GuiNumber(double value)
{
    char text[32];
    // Comparing with zero also catches -0.0, which would otherwise print as "-0".
    std::snprintf(text, sizeof text, "%.12g", value == 0 ? 0.0 : value);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

std::wstring GuiPoint(const UserPoint& p)
{
    return GuiNumber(p.x) + L"," + GuiNumber(p.y);
}

QStringList GuiNameFilters(const std::wstring& filter)
{
    QStringList out;
    const QStringList parts = QString::fromStdWString(filter).split(QLatin1Char('|'));
    // Parts go in pairs of description and patterns: "A|*.a;*.b|" splits into three, gives "A (*.a
    // *.b)" and leaves the odd last part out.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            continue;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    out << QStringLiteral("Все файлы (*)");
    return out;
}
