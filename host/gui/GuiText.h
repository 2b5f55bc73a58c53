#pragma once
// Small text helpers of the window: answers written as script lines, and the framework's file filters as
// the file dialog takes them.

#include <string>

#include <QStringList>

#include "platform/user/User.h"

// The text as one quoted script word ("" for a quote inside).
std::wstring GuiQuoted(const std::wstring& text);
std::wstring GuiTrimmed(const std::wstring& text);
// A number as a script line writes it: as many digits as it takes to read back the same value.
std::wstring GuiNumber(double value);
// A point as a script line writes it: "x,y".
std::wstring GuiPoint(const UserPoint& p);
// "Description|*.a;*.b|...|" as the file dialog's filters: "Description (*.a *.b)".
QStringList GuiNameFilters(const std::wstring& filter);
