#pragma once
// The dialogs a script works in the window, shown as it works them: each opens over the window (or the
// dialog it opened from) when it opens and shows the form again after each act. With a folder, a
// screenshot of each dialog is saved there after each act, so the last one shows it as it was confirmed.

#include "host/gui/dialog/FormWindow.h"

#include <filesystem>
#include <memory>
#include <vector>

class CScriptedForms
{
public:
    explicit CScriptedForms(QWidget* parent) : parent_(parent) {}
    void SetScreenshotFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

    void Opened(const UserForm& form);
    void Acted(const UserForm& form);

private:
    struct Shown
    {
        const UserForm* form;
        std::unique_ptr<CFormWindow> window;
        std::string name;
    };
    void Shoot(Shown& shown) const;

    QWidget* parent_;
    std::filesystem::path folder_;
    std::vector<Shown> shown_;
    int opened_ = 0;
};
