// Static texts, frames and pictures.
#include "host/gui/dialog/FormControl.h"
#include "platform/mfc/DialogLayout.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// QLabel has no signal for a click, so this label calls a function on a left press. With none set
// it stays a plain label, since calling an empty std::function would throw.
class CClickLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && clicked)
            clicked();
        QLabel::mousePressEvent(event);
    }
};

class CStaticControl : public CFormControl
{
public:
    CStaticControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts)), frame_(layout.frame)
    {
        label_ = new CClickLabel(parent);
        label_->setFocusPolicy(Qt::NoFocus);
        // Text such as <b> in a caption is shown as typed instead of being read as markup.
        label_->setTextFormat(Qt::PlainText);
        if (layout.clickable)
            label_->clicked = Guarded([this] { Send(ActOf(UserActKind::Click)); });
        SetWidget(label_);
    }
    bool Underneath() const override { return frame_; }

protected:
    void ShowState(const UserControl& control, const UserForm& form) override
    {
        // A frame may hold a picture the dialog paints into it (a symbol's preview).
        if (Layout().frame)
            label_->setFrameStyle(QFrame::Box | QFrame::Sunken);
        // A picture goes before the text: a frame without one keeps its border and never gets its
        // caption, and a picture without a frame still replaces the text.
        UserPicture picture;
        if (Layout().picture && KvFormPicture(form, control.id, picture)) {
            const QImage image = PictureImage(picture, false);
            // The frame style is set above, so contentsRect already leaves out the border. The
            // aspect ratio is kept: a 100x50 picture in a 60x60 area becomes 60x30 and is centred.
            label_->setPixmap(QPixmap::fromImage(image.scaled(label_->contentsRect().size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation)));
            label_->setAlignment(Qt::AlignCenter);
            return;
        }
        if (Layout().frame)
            return;
        // PlainText drops the accelerator mark: "&Имя:" is shown as "Имя:".
        label_->setText(PlainText(control.label));
        label_->setWordWrap(true);
        label_->setAlignment((Layout().centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    }

private:
    CClickLabel* label_;
    bool frame_;
};

} // namespace

std::unique_ptr<CFormControl> MakeStaticControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
{
    return std::make_unique<CStaticControl>(control, layout, parent, std::move(acts));
}
