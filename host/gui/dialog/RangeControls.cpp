// Spins, sliders and progress bars show their position in their range. A spin's arrows are the acts
// `key ID up` and `key ID down` (the spin moves its buddy edit); a slider's keys are `key ID up`, `down`,
// `home` and `end` (up toward its minimum, as the trackbar's), and a drag of its thumb or a click beside
// it is `set ID "N"`, the position where it stops.
#include "host/gui/dialog/FormControl.h"

#include <QProgressBar>
#include <QSlider>
#include <QToolButton>
#include <QBoxLayout>

#include <utility>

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
            // A vertical trackbar has its minimum at the top.
            slider_ = new QSlider(layout.vertical ? Qt::Vertical : Qt::Horizontal, parent);
            slider_->setInvertedAppearance(layout.vertical);
            slider_->setTracking(false);
            Connect(slider_, &QAbstractSlider::actionTriggered, [this](int action) { SliderAction(action); });
            Connect(slider_, &QAbstractSlider::sliderReleased, [this] { SliderAt(slider_->sliderPosition()); });
            SetWidget(slider_);
            break;
        default: {
            // The up arrow of a spin (the right one of a horizontal spin) moves toward the upper end.
            auto* box = new QWidget(parent);
            QBoxLayout* row = layout.vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            const auto arrows = layout.vertical ? std::pair{Qt::UpArrow, Qt::DownArrow} : std::pair{Qt::LeftArrow, Qt::RightArrow};
            for (Qt::ArrowType arrow : {arrows.first, arrows.second}) {
                auto* button = new QToolButton(box);
                button->setArrowType(arrow);
                button->setFocusPolicy(Qt::NoFocus);
                button->setAutoRepeat(true);
                button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
                const bool up = arrow == Qt::UpArrow || arrow == Qt::RightArrow;
                Connect(button, &QToolButton::clicked, [this, up] { Key(up ? UserKey::Up : UserKey::Down); });
                row->addWidget(button);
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
    void Key(UserKey key)
    {
        UserAct act = ActOf(UserActKind::Key);
        act.key = key;
        Send(act);
    }
    void SliderAt(int position)
    {
        UserAct act = ActOf(UserActKind::Set);
        act.text = std::to_wstring(position);
        Send(act);
    }
    // What the toolkit's slider did, as the act of the trackbar's key or of a drag to where it stops;
    // the form shows the position again after the act.
    void SliderAction(int action)
    {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: Key(UserKey::Up); break;
        case QAbstractSlider::SliderSingleStepAdd: Key(UserKey::Down); break;
        case QAbstractSlider::SliderToMinimum: Key(UserKey::Home); break;
        case QAbstractSlider::SliderToMaximum: Key(UserKey::End); break;
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub: SliderAt(slider_->sliderPosition()); break;
        default: break;   // a drag is told where it stops
        }
    }

    QProgressBar* progress_ = nullptr;
    QSlider* slider_ = nullptr;
};

} // namespace

std::unique_ptr<CFormControl> MakeRangeControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
{
    return std::make_unique<CRangeControl>(control, layout, parent, std::move(acts));
}
