// Spins, sliders and progress bars show their position in their range. The acts a script gives do
// not move them (a spin moves with its buddy edit), so the person changes the value where the script
// does.
#include "host/gui/dialog/FormControl.h"

#include <QProgressBar>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class CRangeControl : public CFormControl
{
public:
    CRangeControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts))
    {
        switch (control.kind) {
        case UserControlKind::Progress:
            progress_ = new QProgressBar(parent);
            progress_->setTextVisible(false);
            SetWidget(progress_);
            break;
        case UserControlKind::Slider:
            slider_ = new QSlider(Qt::Horizontal, parent);
            slider_->setAttribute(Qt::WA_TransparentForMouseEvents);
            slider_->setFocusPolicy(Qt::NoFocus);
            SetWidget(slider_);
            break;
        default: {
            auto* box = new QWidget(parent);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
                auto* button = new QToolButton(box);
                button->setArrowType(arrow);
                button->setFocusPolicy(Qt::NoFocus);
                button->setAttribute(Qt::WA_TransparentForMouseEvents);
                button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
                column->addWidget(button);
            }
            SetWidget(box);
            break;
        }
        }
    }

protected:
    void ShowState(const UserControl& control, const UserForm&) override
    {
        const int low = std::min(Layout().low, Layout().high);
        const int high = std::max(Layout().low, Layout().high);
        const int value = std::clamp(static_cast<int>(std::wcstol(control.value.c_str(), nullptr, 10)), low, high);
        if (progress_) {
            progress_->setRange(low, high);
            progress_->setValue(value);
        }
        if (slider_) {
            slider_->setRange(low, high);
            slider_->setValue(value);
        }
    }

private:
    QProgressBar* progress_ = nullptr;
    QSlider* slider_ = nullptr;
};

} // namespace

std::unique_ptr<CFormControl> MakeRangeControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
{
    return std::make_unique<CRangeControl>(control, layout, parent, std::move(acts));
}
