#pragma once
// Starting the window's toolkit: where there is no display or the toolkit's platform cannot start, the
// person is told why in Russian and the process ends with a status instead of the toolkit's abort.

#include <memory>
#include <string>

class QApplication;

// The exit status of a window that cannot start.
constexpr int kGuiCannotStart = 5;

// The application, or null with why it cannot start. Where the toolkit's platform fails as the application
// is made, the process ends with kGuiCannotStart, program (null: nothing) saying so on standard error.
std::unique_ptr<QApplication> GuiStart(int& argc, char** argv, std::wstring& why, const char* program = "kvhost");
