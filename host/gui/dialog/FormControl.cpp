#include "host/gui/dialog/FormControl.h"

#include <QImage>
#include <QSignalBlocker>

CFormControl::~CFormControl()
{
    if (widget_)
        widget_->deleteLater();
}

void CFormControl::Show(const UserControl& control, const UserControlLayout& layout, const UserForm& form)
{
    if (!widget_)
        return;
    layout_ = layout;
    showing_ = true;
    {
        const QSignalBlocker blocker(widget_);
        widget_->setEnabled(control.enabled);
        ShowState(control, form);
    }
    widget_->setVisible(control.visible);
    showing_ = false;
}

void CFormControl::Send(UserAct act) const
{
    if (!showing_ && acts_)
        acts_(act);
}

UserAct CFormControl::ActOf(UserActKind kind) const
{
    UserAct act;
    act.kind = kind;
    act.id = id_;
    return act;
}

std::unique_ptr<CFormControl> MakeFormControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
{
    using K = UserControlKind;
    switch (control.kind) {
    case K::Button: case K::Check: case K::Radio: case K::Group: return MakeButtonControl(control, layout, parent, std::move(acts));
    case K::Edit: return MakeEditControl(control, layout, parent, std::move(acts));
    case K::Combo: case K::List: return MakeChoiceControl(control, layout, parent, std::move(acts));
    case K::ListCtrl: return MakeListCtrlControl(control, layout, parent, std::move(acts));
    case K::Tree: return MakeTreeControl(control, layout, parent, std::move(acts));
    case K::Tab: return MakeTabControl(control, layout, parent, std::move(acts));
    case K::Spin: case K::Slider: case K::Progress: return MakeRangeControl(control, layout, parent, std::move(acts));
    case K::Static: case K::Other: break;
    }
    return MakeStaticControl(control, layout, parent, std::move(acts));
}

QString MnemonicText(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

QString PlainText(const std::wstring& text)
{
    QString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&') {
            if (i + 1 < text.size() && text[i + 1] == L'&') {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += QString::fromStdWString(std::wstring(1, text[i]));
    }
    return out;
}

QImage PictureImage(const UserPicture& picture, bool whiteClear)
{
    if (picture.width <= 0 || picture.height <= 0
        || picture.pixels.size() < static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        return {};
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)
                                                   + static_cast<std::size_t>(x)] & 0xFFFFFFu;
            line[x] = whiteClear && p == 0xFFFFFFu ? qRgba(255, 255, 255, 0) : (0xFF000000u | p);
        }
    }
    return image;
}
