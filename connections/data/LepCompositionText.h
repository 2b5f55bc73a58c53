#pragma once
// The designation of a cable, wire or busbar: its type text followed by its conductor composition, such as
// "ВВГ 3x2.5+1x1.5" or "2x(АВБбШв 4x(1x240))" (Latin x). Notation kinds: 0 the parallel count before the
// type, 1 after it, 2 a paired cable (pairs x 2 x section). An unset section is written "??".

#include <memory>

#include "platform/mfc/String.h"
#include "platform/nrx/Resbuf.h"
#include "platform/nrx/NcDbObjectId.h"

class CElemRecordSet;

// Empty for a notation kind other than 0 to 2, and for single cores with no parallel cable but poles.
CString FormatLepComposition(int kind, const CString& type, double section1, double section2, double section3,
                             int poles, int parallel, int cores1, int cores2, int cores3);
// The designation from the connection's records and poles (A, B, C, PE, N and G); without the type the
// text begins with the blank that follows it.
void GetLepCompositionText(const ads_name lep, bool withType, CString& text);
// The same with the connection's records read through a set of them opened already.
void GetLepCompositionText(CElemRecordSet& recs, const ads_name lep, bool withType, CString& text);

// The designations made so far, by the values they were made from: for a reader of many connections, most of
// which share a composition, each distinct one is put together once.
class CLepCompositionTexts {
 public:
  CLepCompositionTexts();
  ~CLepCompositionTexts();
  CLepCompositionTexts(const CLepCompositionTexts&) = delete;
  CLepCompositionTexts& operator=(const CLepCompositionTexts&) = delete;
  // The text GetLepCompositionText gives of the set's connection (valid while this lives).
  const CString& Text(CElemRecordSet& recs, bool withType);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
