#pragma once
// The light data of placed luminaires: lists of LumLightData nodes (elements/receivers/LumGroups.h), one node
// a group of one mark, lamp, mounting height (within 1 drawing unit of its first luminaire) and maintenance
// factor (within 0.001), with the main curves of its photometric file or catalogue row; and the outline test
// the room list and the point method use.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LumDataStruct.h"
#include "drawingdata/ElemSelection.h"
#include "elements/receivers/LumGroups.h"
#include "elements/receivers/LuminaireAxes.h"
#include "platform/nrx/NcGe.h"

class CLumPhotometryMemo;

// The list of the luminaires of a chain of entity names, in the chain's order; null for an empty chain. With a
// memo each photometry is read once for all the lists built through it.
LumLightData* GetLumLightData(const resbuf* luminaires);
LumLightData* GetLumLightData(const resbuf* luminaires, CLumPhotometryMemo* photometry);
// The list of the drawing's luminaires inside a room outline (those excluded from room lists left out); null
// when there are none or the room cannot be opened. The drawing's receivers come from the batch when one is
// given (see CElemListBatch).
LumLightData* GetRoomLumList(const ads_name room);
LumLightData* GetRoomLumList(const ads_name room, CElemListBatch* lists);

// The room lists of a run over many rooms while the drawing does not change: the drawing's luminaires that
// room lists take are read once, with their positions, and each room's list tests those against its outline;
// the lists' photometry is read once for the run.
class CRoomLumLists {
 public:
  explicit CRoomLumLists(CElemListBatch* lists = nullptr);
  CRoomLumLists(const CRoomLumLists&) = delete;
  CRoomLumLists& operator=(const CRoomLumLists&) = delete;
  // As GetRoomLumList.
  LumLightData* List(const ads_name room);
  CLumPhotometryMemo& Photometry() { return *m_photometry; }

 private:
  struct Candidate {
    ads_name name;
    NcGePoint3d at;
  };
  std::vector<Candidate> m_luminaires;
  std::unique_ptr<CLumPhotometryMemo> m_photometry;
};
// Frees every node with its chains and sets the head to null.
void FreeLumDataList(LumLightData*& head);

// The photometry of a luminaire by its catalogue kind (KVE_WHAT 8): "КИ.СВЕТИЛЬНИК.LDT" and ".IES" read the file
// in the catalogue's folder of the database, table and series, "КИ.СВЕТИЛЬНИК" the catalogue row of the mark
// (its messages on the command line). The reader's result (1 read); 0 for any other kind, for a database that
// does not open, or for a name that is no plain folder or file name (nothing outside the catalogue is read).
int ReadLumPhotometry(const CString& kind, const CString& database, const CString& table, const CString& series,
                      const CString& file, const CString& mark, LumDataStruct& data);
// ReadLumPhotometry's answers kept for a run in which the catalogue and its files do not change: each kind and
// names read once, a message of its reading shown once.
class CLumPhotometryMemo {
 public:
  // The reader's result for these names, with the data it read into a fresh record.
  int Read(const CString& kind, const CString& database, const CString& table, const CString& series,
           const CString& file, const CString& mark, const LumDataStruct*& data);

 private:
  struct Answer {
    int result = 0;
    std::unique_ptr<LumDataStruct> data;
  };
  std::map<std::wstring, Answer> m_answers;
};
// Where a luminaire stands: the insertion point of its luminaire object, else the centre of its extents at
// its mounting height (KVE_CONDITION 39, metres).
NcGePoint3d GetLumPosition(NcDbObjectId lum);
