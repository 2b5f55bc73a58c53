/*
 * Mirrors a script's open dialogs as a stack of windows: Opened pushes one over the last, Acted
 * redraws the matching one or drops it with those above it, and both save a picture through Shoot.
 */
#include "host/gui/dialog/ScriptedForms.h"

#include <QApplication>

#include <string>

void CScriptedForms::Opened(const UserForm& form)
{
    QWidget* over = shown_.empty() ? parent_ : shown_.back().window.get();
    // Shown only: the script's acts reach the form, none comes from this window.
    auto window = std::make_unique<CFormWindow>(over, const_cast<UserForm&>(form));
    window->setWindowModality(Qt::NonModal);
    window->show();
    std::string name = std::to_string(++opened_);
    // Pads the running count to three digits so that file names sort in opening order: the first
    // dialog with id 700 is named 001-700, while a count of 1000 gets no zeros.
    name.insert(0, 3 - std::min<std::size_t>(3, name.size()), '0');
    name += '-';
    name += std::to_string(form.DialogId());
    shown_.push_back(Shown{&form, std::move(window), std::move(name)});
    Shoot(shown_.back());
}

void CScriptedForms::Acted(const UserForm& form)
{
    for (auto it = shown_.begin(); it != shown_.end(); ++it) {
        if (it->form != &form)
            continue;
        if (!form.IsOpen()) {
            // What it opened closed before it.
            shown_.erase(it, shown_.end());
            return;
        }
        it->window->ShowForm();
        Shoot(*it);
        QApplication::processEvents();
        return;
    }
}

void CScriptedForms::Shoot(Shown& shown) const
{
    if (folder_.empty())
        return;
    std::filesystem::create_directories(folder_);
    const std::filesystem::path file = folder_ / ("dialog-" + shown.name + ".png");
    shown.window->grab().save(QString::fromStdString(file.string()));
}
