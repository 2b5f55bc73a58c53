#pragma once
// The layers of the working drawing beside the view: each with its current mark, on/off, freeze, lock and
// colour. A change made here is not made here: it is a -LAYER command the window runs, so that it is one
// undo step and a line of a recorded script, and the panel shows the drawing as the command left it.

#include <functional>
#include <string>
#include <vector>

#include <QTableWidget>

class CLayersPanel final : public QTableWidget
{
public:
    enum Column { Current, Name, On, Frozen, Locked, Colour };

    explicit CLayersPanel(QWidget* parent);

    // Shows the layers of the working drawing as they are now.
    void Update();
    // The row of a layer by name; -1 when the drawing has none of that name.
    int RowOf(const std::wstring& name) const;
    // The script lines of a change: the command and its answers.
    std::function<void(std::vector<std::wstring>)> onRun;

private:
    void Clicked(int row, int column);
    void Run(const wchar_t* option, const std::wstring& name, const std::wstring& value = {});

    std::vector<std::wstring> names_;  // by row
    bool updating_ = false;
};
