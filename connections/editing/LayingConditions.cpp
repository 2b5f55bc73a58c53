/*
 * Reads the laying conditions, heights and laying texts of a connection from its drawing object.
 * The conditions come from the extension dictionary record or are rebuilt from the vertices, one
 * per fragment between two neighbouring vertices. The text at a point is found by testing each
 * fragment and the rise at its start, and designations of embedded elements can be replaced by
 * their labels. InstallLayingReaders hands these readers to the connection dialogs as services.
 * The recordset class reads the table of laying methods separately from this.
 */
#include "connections/editing/LayingConditions.h"

#include <algorithm>
#include <string>

#include "catalogue/CatalogFieldExchange.h"
#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/LineLabelTexts.h"
#include "connections/editing/ConnectVertexData.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbDatabase.h"
#include "shell/NumberTexts.h"

// The count must match the number of RFX calls in DoFieldExchange.
CCableLayingConditionSet::CCableLayingConditionSet(CDatabase* pDatabase) : CKVRecordset(pDatabase) { m_nFields = 5; }

CString CCableLayingConditionSet::GetDefaultConnect() { return m_pDatabase ? m_pDatabase->GetConnect() : g_db.GetConnect(); }

CString CCableLayingConditionSet::GetDefaultSQL() { return L"SELECT * FROM \"Способы прокладки\""; }

void CCableLayingConditionSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[Conteiner1]", m_Conteiner1);
  RFX_Text(pFX, L"[Conteiner2]", m_Conteiner2);
  RFX_Text(pFX, L"[Conteiner3]", m_Conteiner3);
  RFX_DoubleOr(pFX, L"[K]", m_K, 1.0);
  RFX_Text(pFX, L"[LineType]", m_LineType);
}

namespace {

constexpr std::size_t kGroupItems = 9;

// The type is tested before the union is read, since a number taken as a string pointer would be
// invalid. Other types and null strings give an empty text.
CString TextItem(const resbuf* rb) {
  return rb->restype == RTSTR || (rb->restype >= 0 && rb->restype <= 9) || (rb->restype >= 300 && rb->restype <= 309)
             ? CString(rb->resval.rstring ? rb->resval.rstring : L"")
             : CString();
}

double RealItem(const resbuf* rb) {
  return rb->restype == RTREAL || (rb->restype >= 38 && rb->restype <= 59) ? rb->resval.rreal : 0.0;
}

// The joined texts are derived, so this must run after the containers are set.
void SetJoined(CConnectionLayingConditionStruct& c) {
  c.m_strLaying = JoinLayingContainers(c.m_strIndividual, c.m_strGroup, c.m_strPlacement);
  c.m_strRiseLaying = JoinLayingContainers(c.m_strRiseIndividual, c.m_strRiseGroup, c.m_strRisePlacement);
}

// The record's whole groups of nine, in the order fragment, containers 4 6 7, elevation, length, rise
// containers 4 6 7; a trailing incomplete group is left out.
void ReadRecordGroups(NcDbObjectId conn, CConnectionLayingConditionArray& out) {
  resbuf* chain = GetExtDicRecChain(conn, L"KVE_CONNECTION_LAYING_CONDITION");
  // These pointers belong to the chain and are valid only until FreeRb below.
  std::vector<const resbuf*> items;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) items.push_back(rb);
  // Twenty items give two groups, at 0 and 9; the last two items are ignored. The record holds no
  // rise value, so m_dRise is not set here.
  for (std::size_t at = 0; at + kGroupItems <= items.size(); at += kGroupItems) {
    CConnectionLayingConditionStruct c;
    c.m_strFragments = TextItem(items[at]);
    c.m_strIndividual = TextItem(items[at + 1]);
    c.m_strGroup = TextItem(items[at + 2]);
    c.m_strPlacement = TextItem(items[at + 3]);
    c.m_dElevation = RealItem(items[at + 4]);
    c.m_dLength = RealItem(items[at + 5]);
    c.m_strRiseIndividual = TextItem(items[at + 6]);
    c.m_strRiseGroup = TextItem(items[at + 7]);
    c.m_strRisePlacement = TextItem(items[at + 8]);
    SetJoined(c);
    out.Add(c);
  }
  FreeRb(chain);
}

bool InMillimetres(const ZT_Connect* conn) {
  // An object not yet in a database is judged by the units of the working drawing.
  NcDbDatabase* db = conn->database() ? conn->database() : ncdbHostApplicationServices()->workingDatabase();
  return db && db->insunits() == NcDb::kUnitsMillimeters;
}

// The label text of the embedded element whose designation the container names; the text itself otherwise.
CString ResolveEmbedded(NcDbObjectId conn, const CString& text) {
  ads_name name = {0, 0};
  if (text.IsEmpty() || ncdbGetAdsName(name, conn) != Nc::eOk) return text;
  NcDbObjectIdArray embedded;
  GetEmbedElemList(name, embedded, false);
  for (NcDbObjectId id : embedded) {
    CString designation;
    // The first element with this designation decides; if it has no label text, the designation
    // itself is returned.
    if (!GetElemString(id, L"KVE_DRAW", 2, designation) || designation != text) continue;
    RecTextNode* lines = MakeElemRecList(id, id);
    CString label;
    for (const RecTextNode* n = lines; n; n = n->next) {
      if (!label.IsEmpty()) label += L" ";
      label += n->text ? n->text : L"";
    }
    FreeRecTextList(lines);
    return label.IsEmpty() ? text : label;
  }
  return text;
}

// With resolve set, the three containers are fetched and resolved one by one, because a joined
// text would not match a single designation. Kind 467 joins all three, and an unknown kind gives
// an empty text.
CString FragmentText(NcDbObjectId id, const ZT_Connect* conn, int i, bool horizontal, bool resolve, int kind) {
  if (!resolve) return GetConnectLayingText(conn, i, horizontal, kind).c_str();
  const int kinds[3] = {4, 6, 7};
  CString parts[3];
  for (int k = 0; k < 3; ++k)
    parts[k] = ResolveEmbedded(id, GetConnectLayingText(conn, i, horizontal, kinds[k]).c_str());
  switch (kind) {
    case 4: return parts[0];
    case 6: return parts[1];
    case 7: return parts[2];
    case 467: return JoinLayingContainers(parts[0], parts[1], parts[2]);
    default: return CString();
  }
}

// The closest point of the segment to p is p itself, compared exactly.
bool OnSegment(const NcGePoint3d& p, const NcGePoint3d& a, const NcGePoint3d& b) {
  // From a = (0,0,0) to b = (10,0,0), p = (4,0,0) gives t = 40 / 100 = 0.4 and matches; p =
  // (12,0,0) is clamped to t = 1 and does not. A segment of zero length matches only its own
  // point.
  const NcGeVector3d d = b - a;
  const double len2 = d.x * d.x + d.y * d.y + d.z * d.z;
  double t = 0;
  if (len2 > 0) t = std::clamp(((p - a).x * d.x + (p - a).y * d.y + (p - a).z * d.z) / len2, 0.0, 1.0);
  const NcGePoint3d c = a + d * t;
  return c.x == p.x && c.y == p.y && c.z == p.z;
}

}  // namespace

void GetLepLayingConditions(NcDbObjectId conn, CConnectionLayingConditionArray& conditions) {
  conditions.RemoveAll();
  ReadRecordGroups(conn, conditions);
  NcDbObjectPointer<ZT_Connect> object(conn, NcDb::kForRead);
  if (object.openStatus() != Nc::eOk) return;
  const std::vector<ConnectVertex> v = ReadConnectVertices(object.object());
  const INT_PTR fragments = v.empty() ? 0 : static_cast<INT_PTR>(v.size()) - 1;
  // The record stands only when it has more groups than there are fragments: with four vertices,
  // four groups are kept, while three or fewer are replaced by values from the vertices.
  if (conditions.GetSize() >= 1 && conditions.GetSize() > fragments) return;
  conditions.RemoveAll();
  const bool millimetres = InMillimetres(object.object());
  for (INT_PTR i = 0; i < fragments; ++i) {
    CConnectionLayingConditionStruct c;
    c.m_strIndividual = v[i].laying[0].c_str();
    c.m_strGroup = v[i].laying[1].c_str();
    c.m_strPlacement = v[i].laying[2].c_str();
    c.m_dElevation = v[i].height;
    // A rise belongs to the fragment that starts at the vertex: heights 2 and 3.5 give the second
    // fragment a rise of 1.5. The first fragment has none.
    if (i > 0 && v[i].height != v[i - 1].height) {
      c.m_dRise = v[i].height - v[i - 1].height;
      c.m_strRiseIndividual = v[i].rise[0].c_str();
      c.m_strRiseGroup = v[i].rise[1].c_str();
      c.m_strRisePlacement = v[i].rise[2].c_str();
    }
    // The factor kind makes a fragment with kind 0 count as length 0. In a millimetre drawing 2500
    // units become 2.5.
    c.m_dLength = v[i].point.distanceTo(v[i + 1].point) * v[i].kind;
    if (millimetres) c.m_dLength /= 1000.0;
    c.m_strFragments.Format(L"%d", static_cast<int>(i + 1));
    SetJoined(c);
    conditions.Add(c);
  }
}

void GetLepLayingConditions(const ads_name conn, CConnectionLayingConditionArray& conditions) {
  GetLepLayingConditions(IdFromEName(conn), conditions);
}

void GetLepHeightList(NcDbObjectId conn, std::vector<CString>& heights) {
  // A null id leaves the caller's list as it was.
  if (!conn.isNull()) heights = GetLepHeights(conn);
}

void GetLepHeightList(const ads_name conn, std::vector<CString>& heights) { GetLepHeightList(IdFromEName(conn), heights); }

CString GetLepLayingTextAtPoint(const ads_name conn, const NcGePoint3d& point, bool resolve, int kind) {
  NcDbObjectId id;
  if (!ENameToId(conn, id)) return CString();
  NcDbObjectPointer<ZT_Connect> object(id, NcDb::kForRead);
  if (object.openStatus() != Nc::eOk) return CString();
  const std::vector<ConnectVertex> v = ReadConnectVertices(object.object());
  // The first hit wins, so a point on a shared vertex belongs to the fragment that ends there, not
  // to the rise or fragment that begins there.
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    if (OnSegment(point, v[i].point, v[i + 1].point))
      return FragmentText(id, object.object(), static_cast<int>(i), true, resolve, kind);
    if (!OnSegment(point, v[i].point, v[i].drawPoint)) continue;
    // A rise after fragments that do not count belongs to the fragment after the last one that counts.
    std::size_t owner = i;
    // With kinds 1, 0, 0, 1 and a hit on the rise at vertex 3, j goes back to 0 and the owner is
    // fragment 1. If no earlier fragment counts, the owner is 0.
    if (i > 0 && v[i - 1].kind == 0) {
      std::size_t j = i - 1;
      while (j > 0 && v[j].kind == 0) --j;
      owner = v[j].kind == 0 ? 0 : j + 1;
    }
    return FragmentText(id, object.object(), static_cast<int>(owner), false, resolve, kind);
  }
  return CString();
}

void InstallLayingReaders() {
  ConnectionDialogServices laying;
  laying.ReadLepLayingConditions = [](NcDbObjectId conn, CConnectionLayingConditionArray& conditions,
                                      std::vector<CString>& heights) {
    GetLepLayingConditions(conn, conditions);
    GetLepHeightList(conn, heights);
  };
  // Texts requested through this service have embedded designations resolved; an id without an
  // ads_name gives an empty text.
  laying.GetLepLayingTextAtPoint = [](NcDbObjectId conn, const NcGePoint3d& point, int kind) {
    ads_name name = {0, 0};
    return ncdbGetAdsName(name, conn) == Nc::eOk ? GetLepLayingTextAtPoint(name, point, true, kind) : CString();
  };
  SetConnectionDialogServices(laying);
}
