// A tab control: the row of tabs over a frame; the pages are the dialog's own controls, which its
// handlers show and hide as the tab changes.
#include "host/gui/dialog/FormControl.h"

#include <QFrame>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

class CTabControl : public CFormControl
{
public:
    CTabControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts))
    {
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        tabs_ = new QTabBar(box);
        tabs_->setExpanding(false);
        tabs_->setDrawBase(false);
        auto* frame = new QFrame(box);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        column->addWidget(tabs_);
        // The stretch factor gives the frame whatever height the row of tabs leaves.
        column->addWidget(frame, 1);
        SetWidget(box);
        // The click signal comes before the bar switches, so currentIndex is still the old page: a
        // click on tab 1 while 0 is current sends index 1. A click beside the tabs gives -1 and is
        // dropped, as is one on the current tab. The bar's own change of page is not listened to,
        // so setting it from the form sends no act.
        Connect(tabs_, &QTabBar::tabBarClicked, [this](int page) {
            if (page < 0 || page == tabs_->currentIndex())
                return;
            UserAct act = ActOf(UserActKind::Tab);
            act.index = page;
            Send(act);
        });
    }
    bool Underneath() const override { return true; }

protected:
    void ShowState(const UserControl& control, const UserForm&) override
    {
        // Removing, adding and selecting tabs below would make the bar emit its change signals,
        // although the person did nothing.
        const QSignalBlocker blocker(tabs_);
        QStringList now;
        for (int i = 0; i < tabs_->count(); ++i)
            now << tabs_->tabText(i);
        QStringList pages;
        for (const auto& e : control.entries)
            pages << PlainText(e);
        // The tabs are rebuilt only when their titles differ, so an ordinary refresh just sets the
        // current one.
        if (now != pages) {
            while (tabs_->count() > 0)
                tabs_->removeTab(0);
            for (const auto& p : pages)
                tabs_->addTab(p);
        }
        tabs_->setCurrentIndex(control.selected.empty() ? -1 : control.selected.front());
    }

private:
    QTabBar* tabs_;
};

} // namespace

std::unique_ptr<CFormControl> MakeTabControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
{
    return std::make_unique<CTabControl>(control, layout, parent, std::move(acts));
}
