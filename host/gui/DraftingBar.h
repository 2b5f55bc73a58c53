#pragma once
// The status bar under the window: the cursor's world coordinates and the drafting aids as buttons that
// toggle them, each with its key: step (F9), grid (F7), ortho (F8) and the running object snaps (F3, a right
// click on the button chooses the modes). Step, grid and ortho belong to the window; the snaps are the
// drawing's OSMODE, their suspension its bit 16384.

#include <functional>

#include <QStatusBar>

class QLabel;
class QToolButton;

// The aids the view applies to a point the person gives.
struct CDrafting
{
    bool step = false, grid = false, ortho = false;
    double stepSize = 10, gridSize = 10;
};

class CDraftingBar final : public QStatusBar
{
public:
    explicit CDraftingBar(QWidget* window);

    CDrafting& Drafting() { return drafting_; }
    // Shows the cursor's world point.
    void ShowCursor(double x, double y);
    // Shows the buttons as the aids and the working drawing's snaps now are.
    void Update();
    // The snaps of the working drawing on or off (F3).
    void ToggleSnaps();
    // The dialog of the running snap modes, saved in OSMODE.
    void ChooseSnapModes();
    // Called when an aid changed, so that the view repaints.
    std::function<void()> onChange;

private:
    QToolButton* Button(const char* text, int key, std::function<void()> toggle);

    CDrafting drafting_;
    QLabel* coordinates_;
    QToolButton *step_, *grid_, *ortho_, *snap_;
};
