#pragma once
// The dialogs of the module the domain sweep opens, each as its command opens it, with the edits of its
// template: those that take a typed number, with the domain of their quantity, and those that take none.
// Each folder's dialogs are listed in a file of their own, since the folders' headers clash in their
// control ids.

#include <functional>
#include <memory>
#include <vector>

#include "drawingdata/Layers.h"
#include "drawingsetup/InitDrawingSchema.h"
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
// whatever is typed (a template chosen, a source checked); nested are those done in the dialog nestedId that
// a ready act opens (a catalogue row chosen), which then takes OK.
struct SweptDialog {
  UINT templateId;
  std::function<std::unique_ptr<CDialog>()> make;
  std::vector<SweptField> fields;
  std::vector<int> others = {};
  std::vector<UserAct> ready = {};
  UINT nestedId = 0;
  std::vector<UserAct> nested = {};
};

template <class D, class M>
std::function<double(CDialog&)> Member(M D::*member) {
  return [member](CDialog& d) { return static_cast<double>(static_cast<D&>(d).*member); };
}

// A member the dialog D has from a base that is no dialog (its data parts).
template <class D, class B, class M>
std::function<double(CDialog&)> MemberOf(M B::*member) {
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

inline UserAct ActOn(UserActKind kind, int id, std::wstring text = {}) {
  UserAct act;
  act.kind = kind;
  act.id = id;
  act.text = std::move(text);
  return act;
}

inline UserAct ClickAct(int id) { return ActOn(UserActKind::Click, id); }
inline UserAct CheckAct(int id) { return ActOn(UserActKind::Check, id); }
inline UserAct UncheckAct(int id) { return ActOn(UserActKind::Uncheck, id); }
inline UserAct SetAct(int id, std::wstring text) { return ActOn(UserActKind::Set, id, std::move(text)); }
inline UserAct ChooseAct(int id, std::wstring text) { return ActOn(UserActKind::Choose, id, std::move(text)); }

inline UserAct RowsAct(int id, std::vector<int> rows) {
  UserAct act;
  act.kind = UserActKind::Rows;
  act.id = id;
  act.rows = std::move(rows);
  return act;
}

// What the insert commands give a new element's dialog: the drawing set up as at load, with its element
// groups, and the current layer.
template <class D>
void AsInserted(D& d) {
  InitDrawingSchema();
  d.m_sLayer = GetCurLayerName();
  d.m_bEdit = 0;
}

// The folders' dialogs.
std::vector<SweptDialog> SweptShellDialogs();
std::vector<SweptDialog> SweptElementDialogs();
std::vector<SweptDialog> SweptCalculationDialogs();
std::vector<SweptDialog> SweptLightingDialogs();
std::vector<SweptDialog> SweptAnnotationDialogs();
std::vector<SweptDialog> SweptOrganisationDialogs();
std::vector<SweptDialog> SweptReportDialogs();
std::vector<SweptDialog> SweptSupplyDialogs();
std::vector<SweptDialog> SweptReceiverDialogs();
std::vector<SweptDialog> SweptConnectionDialogs();
std::vector<SweptDialog> SweptSupportDialogs();
