#pragma once
// The dialogs of the module the domain sweep opens, each as its command opens it, with the edits of its
// template: those that take a typed number, with the domain of their quantity, and those that take none.
// Each folder's dialogs are listed in a file of their own, since the folders' headers clash in their
// control ids.

#include <functional>
#include <memory>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/user/User.h"

// One number field: its edit, the domain its quantity has, the acts that enable it when it opens disabled,
// and where the dialog keeps it (none where the dialog hands the value on at once).
struct SweptField {
  int id;
  KvNumberDomain domain;
  std::function<double(CDialog&)> stored = {};
  std::vector<UserAct> enable = {};
};

// One dialog, made as its command makes it. others are the edits of its template that take no typed
// number: texts, names, lists, and results the dialog only shows; ready are the acts a user does before OK
// whatever is typed (a template chosen, a source checked).
struct SweptDialog {
  UINT templateId;
  std::function<std::unique_ptr<CDialog>()> make;
  std::vector<SweptField> fields;
  std::vector<int> others = {};
  std::vector<UserAct> ready = {};
};

template <class D, class M>
std::function<double(CDialog&)> Member(M D::*member) {
  return [member](CDialog& d) { return static_cast<double>(static_cast<D&>(d).*member); };
}

template <class D>
std::function<std::unique_ptr<CDialog>()> Make(std::function<void(D&)> prepare = {}) {
  return [prepare] {
    auto d = std::make_unique<D>();
    if (prepare) prepare(*d);
    return std::unique_ptr<CDialog>(std::move(d));
  };
}

inline UserAct ClickAct(int id) {
  UserAct act;
  act.kind = UserActKind::Click;
  act.id = id;
  return act;
}

inline UserAct CheckAct(int id) {
  UserAct act;
  act.kind = UserActKind::Check;
  act.id = id;
  return act;
}

inline UserAct RowsAct(int id, std::vector<int> rows) {
  UserAct act;
  act.kind = UserActKind::Rows;
  act.id = id;
  act.rows = std::move(rows);
  return act;
}

// The folders' dialogs.
std::vector<SweptDialog> SweptShellDialogs();
std::vector<SweptDialog> SweptElementDialogs();
std::vector<SweptDialog> SweptCalculationDialogs();
std::vector<SweptDialog> SweptLightingDialogs();
std::vector<SweptDialog> SweptAnnotationDialogs();
std::vector<SweptDialog> SweptOrganisationDialogs();
std::vector<SweptDialog> SweptReportDialogs();
