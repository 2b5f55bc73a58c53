#pragma once
// The temporary object of a window that has none attached, of the class its window class names.

#include <memory>

class CWnd;
struct KvWindow;

std::unique_ptr<CWnd> KvMakeWrapper(const KvWindow& w);
