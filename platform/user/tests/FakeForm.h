#pragma once
// A small form for the user tests: controls as data, acts applied the way a dialog would, and
// button handlers that may raise further requests (nested dialogs, message boxes, prompts).

#include "platform/user/User.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// A request of the kind and prompt given, the rest as a dialog leaves it.
inline UserRequest Request(UserRequestKind kind, std::wstring prompt = {})
{
    UserRequest r;
    r.kind = kind;
    r.prompt = std::move(prompt);
    return r;
}

class FakeForm : public UserForm
{
public:
    FakeForm(int id, std::wstring caption, std::vector<UserControl> controls)
        : id_(id), caption_(std::move(caption)), controls_(std::move(controls))
    {
    }

    int DialogId() const override { return id_; }
    std::wstring DialogName() const override { return name_; }
    std::wstring Caption() const override { return caption_; }
    std::vector<UserControl> Controls() const override { return controls_; }
    bool IsOpen() const override { return result_ == 0; }

    UserActResult Act(const UserAct& act) override
    {
        acts.push_back(act);
        if (act.kind == UserActKind::Close)
            return End(2);
        UserControl* c = Find(act.id);
        if (!c) {
            if (act.kind == UserActKind::Click && (act.id == 1 || act.id == 2))
                return OnClick(act.id);
            return UserActResult::Refuse(L"нет такого элемента");
        }
        if (act.kind == UserActKind::Expect)
            return UserExpect(*c, act);
        if (!c->enabled)
            return UserActResult::Refuse(L"элемент недоступен");
        switch (act.kind) {
        case UserActKind::Set:
            if (c->kind != UserControlKind::Edit)
                return UserActResult::Refuse(L"не поле ввода");
            c->value = act.text;
            return UserActResult::Accept();
        case UserActKind::Check:
        case UserActKind::Uncheck:
            c->checked = act.kind == UserActKind::Check;
            return UserActResult::Accept();
        case UserActKind::Choose:
            for (std::size_t i = 0; i < c->entries.size(); ++i)
                if (act.index ? static_cast<int>(i) == *act.index : c->entries[i] == act.text) {
                    c->selected = {static_cast<int>(i)};
                    c->value = c->entries[i];
                    return UserActResult::Accept();
                }
            return UserActResult::Refuse(L"нет такой строки");
        case UserActKind::Rows:
            c->selected = act.rows;
            return UserActResult::Accept();
        case UserActKind::Cell:
            if (!act.cancelEdit)
                c->rows.at(act.row).at(act.column) = act.text;
            return UserActResult::Accept();
        case UserActKind::Click:
            return OnClick(act.id);
        default:
            return UserActResult::Accept();
        }
    }

    // What a click on a button does; without a handler, 1 and 2 end the dialog.
    std::map<int, std::function<void(FakeForm&)>> onClick;
    std::vector<UserAct> acts;
    int result() const { return result_; }
    void SetName(std::wstring name) { name_ = std::move(name); }
    UserActResult End(int result)
    {
        result_ = result;
        return UserActResult::Accept();
    }
    UserControl* Find(int id)
    {
        for (auto& c : controls_)
            if (c.id == id)
                return &c;
        return nullptr;
    }

private:
    UserActResult OnClick(int id)
    {
        if (auto h = onClick.find(id); h != onClick.end()) {
            h->second(*this);
            return UserActResult::Accept();
        }
        if (id == 1 || id == 2)
            return End(id);
        return UserActResult::Accept();
    }

    int id_;
    std::wstring caption_;
    std::wstring name_;
    std::vector<UserControl> controls_;
    int result_ = 0;
};

inline UserControl MakeControl(int id, UserControlKind kind, std::wstring label = {}, std::wstring value = {})
{
    UserControl c;
    c.id = id;
    c.kind = kind;
    c.label = std::move(label);
    c.value = std::move(value);
    return c;
}
