// The links the connection check writes and deletes between two points of elements.
#include "scheme/ElemConnectLinks.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "scheme/ElemConnectPoles.h"
#include "scheme/NderLinks.h"
#include "scheme/PolusBind.h"

void WritePolusLineLinks(const ads_name a, bool aOutput, int aNumber, const ads_name b, bool bOutput, int bNumber,
                         const CString& line) {
  const bool pen = PolusLineHolds(line, kPolusPlaces[3]);
  const int side1 = aOutput ? 2 : 1, side2 = bOutput ? 2 : 1;
  for (int i = 0; i < 6; ++i) {
    if (!PolusLineHolds(line, kPolusPlaces[i])) continue;
    if (pen && i > 3) continue;  // a PEN conductor carries N and PE
    WritePolusBind(a, side1, aNumber, b, side2, bNumber, L"KVE_NDER", kPolusPlaces[i].letter);
  }
}

void DeletePolusLinks(const ads_name a, const ads_name b, wchar_t pole, bool aOutput, int aNumber, bool bOutput,
                      int bNumber) {
  auto removeFrom = [pole](const ads_name elem, const ads_name partner, int side, int number, int partnerSide,
                           int partnerNumber) {
    CString key;
    key.Format(L"NDER%c%d%d%d%d", pole, side, number, partnerSide, partnerNumber);
    resbuf* names = GetExtDicRecNames(elem, key.GetString());
    for (const resbuf* rb = names; rb; rb = rb->rbnext) {
      ads_name named;
      if (GetENameFromExtDic(elem, rb->resval.rstring, 330, named) && IsEqualEName(named, partner))
        RemoveExtDicRec(elem, rb->resval.rstring);
    }
    FreeRb(names);
  };
  const int sideA = aOutput ? 2 : 1, sideB = bOutput ? 2 : 1;
  removeFrom(a, b, sideA, aNumber, sideB, bNumber);
  removeFrom(b, a, sideB, bNumber, sideA, aNumber);
}

CString LinkedPolusLine(const ads_name a, bool aOutput, int aNumber, const ads_name b, bool bOutput, int bNumber) {
  CString line = kBlankPolusLine;
  NderLinkNode* links = GetNderLinkList(a);
  const unsigned char side1 = aOutput, side2 = bOutput;
  for (const NderLinkNode* n = links; n; n = n->next) {
    if (!IsValidEName(n->partner) || !IsEqualEName(n->partner, b) || n->ownSide != side1 || n->ownNumber != aNumber ||
        n->partnerSide != side2 || n->partnerNumber != bNumber)
      continue;
    for (int i = 0; i < 6; ++i)
      if (n->poles[i]) PutPolusAt(line, kPolusPlaces[i].name, kPolusPlaces[i].position);
    break;
  }
  FreeNderLinkList(links);
  return line;
}
