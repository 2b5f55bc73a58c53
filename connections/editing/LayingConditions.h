#pragma once
// The laying conditions of connections as the dialogs, commands and label texts read them: per fragment from
// a connection object, else from the element's KVE_CONNECTION_LAYING_CONDITION record; the heights; the
// laying text at a point of a connection object. The catalogue's laying methods ("Способы прокладки").

#include <vector>

#include "catalogue/KVRecordset.h"
#include "connections/data/ConnectionLayingCondition.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

// One row of laying methods: one method for each of the three containers (a cell may be empty), the
// method's factor and linetype. Opens SELECT * FROM "Способы прокладки" on the catalogue connection.
class CCableLayingConditionSet : public CKVRecordset {
 public:
  explicit CCableLayingConditionSet(CDatabase* pDatabase = nullptr);
  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_Conteiner1, m_Conteiner2, m_Conteiner3;
  double m_K = 1.0;
  CString m_LineType;
};

// The record's groups of nine for a primitive connection, or for a connection object whose record holds
// more groups than the object has fragments; otherwise one entry per fragment of the object, lengths in
// metres in a millimetre drawing.
void GetLepLayingConditions(NcDbObjectId conn, CConnectionLayingConditionArray& conditions);
void GetLepLayingConditions(const ads_name conn, CConnectionLayingConditionArray& conditions);

// The distinct heights of a connection object's vertices with two decimals, or KVE_CONDITION 39 of any
// other line; a null id leaves the list as it is.
void GetLepHeightList(NcDbObjectId conn, std::vector<CString>& heights);
void GetLepHeightList(const ads_name conn, std::vector<CString>& heights);

// The laying text of a kind (4, 6, 7 or 467 for all three) of the fragment or rise of a connection object
// that the point lies on exactly; a rise after fragments that do not count goes to the fragment after the
// last one that counts. With resolve, a container naming an embedded element's designation shows that
// element's label text. Empty for a point on nothing or an entity that is not a connection object.
CString GetLepLayingTextAtPoint(const ads_name conn, const NcGePoint3d& point, bool resolve, int kind);

// Puts these readers behind the connection data (its laying conditions and heights) and the laying text at
// a point of its labels.
void InstallLayingReaders();
