#pragma once
// Element kits: scheme elements whose outline encloses other scheme elements are containers; containers of
// the same content form a group. ElementGroupsInfo finds them in a selection and shows the groups in
// "Комплекты элементов" (145); the last result is kept with the drawing it came from.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

#define IDD_ELEMENT_COMPLECTS 145
#define IDC_COMPLECTS_LIST 2021

// One kind of part of a container: kind, class, further class, series and mark (KVE_WHAT 4, 6, 7, 302, 303).
struct ComplectPartStruct {
  ComplectPartStruct* next = nullptr;
  wchar_t kind[100] = {}, cls[100] = {}, subclass[100] = {}, series[100] = {}, mark[100] = {};
  int count = 1;
};

// A container during the search, then a group of containers of the same content.
struct ComplectStruct {
  ComplectStruct* next = nullptr;
  ads_name ename = {0, 0};
  int count = 1;
  ComplectPartStruct* parts = nullptr;
  resbuf* containers = nullptr;
};

ComplectStruct* NewComplect();
ComplectPartStruct* NewComplectPart();
void FreeComplects(ComplectStruct*& head);
void FreeComplectParts(ComplectPartStruct*& head);
void ReadComplectPart(const ads_name elem, ComplectPartStruct* part);
bool IsSameComplectPart(const ComplectPartStruct* a, const ComplectPartStruct* b);
void CopyComplectPart(ComplectPartStruct* to, const ComplectPartStruct* from);
// The containers among a chain of scheme elements, in chain order, each with its parts in order of first
// appearance: an element holds every other element but a connection whose extents lie within its own
// (equal outlines included; z is not compared). An element that holds nothing is no container.
ComplectStruct* FindContainers(const resbuf* elems);

class CElementComplectsDialog : public CDialog {
 public:
  explicit CElementComplectsDialog(CWnd* pParent = nullptr);

  CListCtrl m_List;
  const ComplectStruct* m_pComplects = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// The command handler.
void ElementGroupsInfo();
