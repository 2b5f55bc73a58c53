/*
 * Binds a table of placement profiles to a recordset that is itself placement data.
 * DoFieldExchange moves the columns to and from the members, while GetPlacement and SetPlacement
 * copy between the current record and separate placement data. Those two work on the fields in
 * memory: a caller saving a profile has to put the record into add or edit mode before
 * SetPlacement and update it afterwards.
 */
#include "elements/insertion/MarkingPlaceProfilSet.h"

#include <algorithm>
#include <iterator>

namespace {
// The two functions are a pair: one space is stored as an empty text and comes back as one space.
// An empty separator therefore also reads back as one space, while "; " passes both ways
// unchanged.
CString StoredSeparator(const CString& separator) { return separator == L" " ? CString() : separator; }
CString ReadSeparator(const CString& stored) { return stored.IsEmpty() ? CString(L" ") : stored; }
}  // namespace

CElemtMarkingPlaceProfilSet::CElemtMarkingPlaceProfilSet(CDatabase* pDatabase) : CKVRecordset(pDatabase) {
  m_nDefaultType = dynaset;
  // Must equal the number of RFX calls in DoFieldExchange; a column added there needs kColumnCount
  // raised with it.
  m_nFields = kColumnCount;
  // A fresh record: numbers and flags 0, the style and the separators empty; the placement method and the
  // block steps keep the placement defaults.
  DistanceUnits = 0;
  StepBetweenBlocks = TextOffsetX = TextOffsetY = 0.0;
  FixTextProperties = ObjectBasePoint = TextJustify = TextOrientation = 0;
  TextSize = WidthFactor = MTextWidth = 0.0;
  UnderlineLines = 0;
  TextStyle.Empty();
  ValueSeparator.Empty();
  MultiValueSeparator.Empty();
}

CString CElemtMarkingPlaceProfilSet::GetDefaultSQL() { return g_strSQL; }

void CElemtMarkingPlaceProfilSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ElemGroup]", ElemGroup);
  RFX_Text(pFX, L"[ElemKind]", ElemKind);
  RFX_Text(pFX, L"[ProfilName]", ProfilName);
  RFX_Text(pFX, L"[Description]", Description);
  // From here on several column names differ from the members they fill, for example
  // [RecPlacement] holds FixTextProperties and [StepCountsList] holds BlockNumbersText. Go by the
  // pairs here when writing SQL.
  RFX_Int(pFX, L"[RecDistanceUnit]", DistanceUnits);
  RFX_Double(pFX, L"[DistBetweenRows]", StepBetweenBlocks);
  RFX_Double(pFX, L"[DistToFirstRowX]", TextOffsetX);
  RFX_Double(pFX, L"[DistToFirstRowY]", TextOffsetY);
  RFX_Text(pFX, L"[StepCountsList]", BlockNumbersText);
  RFX_Int(pFX, L"[RecPlacementMethod]", PlacementMethod);
  RFX_Int(pFX, L"[RecPlacement]", FixTextProperties);
  RFX_Int(pFX, L"[RecBasePoint]", ObjectBasePoint);
  RFX_Int(pFX, L"[TextAlignment]", TextJustify);
  RFX_Int(pFX, L"[RecOrient]", TextOrientation);
  RFX_Double(pFX, L"[TxtSize]", TextSize);
  RFX_Double(pFX, L"[TxtXScale]", WidthFactor);
  RFX_Text(pFX, L"[TxtStyle]", TextStyle);
  RFX_Double(pFX, L"[NetCellWidth]", MTextWidth);
  RFX_Bool(pFX, L"[Underline]", m_bUnderline);
  RFX_Text(pFX, L"[InPluralSeparator]", MultiValueSeparator);
  RFX_Text(pFX, L"[InBlockSeparator]", ValueSeparator);
  // The column is a bool and the placement data keeps an int, so the int is derived again after
  // each fetch.
  if (pFX->m_nOperation == CFieldExchange::Fetch) UnderlineLines = m_bUnderline ? 1 : 0;
}

void CElemtMarkingPlaceProfilSet::GetPlacement(CElemPlacementMarkingData& data) const {
  // The assignment below replaces the whole of data, so the two values without a column are saved
  // first and put back after it. Without that, the record's own values would overwrite the
  // caller's.
  const int fix = data.FixCoordinates;
  int positions[20];
  std::copy(std::begin(data.BlockPositionNums), std::end(data.BlockPositionNums), positions);
  data = static_cast<const CElemPlacementMarkingData&>(*this);
  data.UnderlineLines = m_bUnderline ? 1 : 0;
  data.ValueSeparator = ReadSeparator(ValueSeparator);
  data.MultiValueSeparator = ReadSeparator(MultiValueSeparator);
  data.FixCoordinates = fix;
  std::copy(std::begin(positions), std::end(positions), data.BlockPositionNums);
}

void CElemtMarkingPlaceProfilSet::SetPlacement(const CElemPlacementMarkingData& data) {
  const int fix = FixCoordinates;
  int positions[20];
  std::copy(std::begin(BlockPositionNums), std::end(BlockPositionNums), positions);
  static_cast<CElemPlacementMarkingData&>(*this) = data;
  // The bound column is m_bUnderline, so without this line a changed UnderlineLines would not
  // reach the table.
  m_bUnderline = data.UnderlineLines != 0;
  ValueSeparator = StoredSeparator(data.ValueSeparator);
  MultiValueSeparator = StoredSeparator(data.MultiValueSeparator);
  FixCoordinates = fix;
  std::copy(std::begin(positions), std::end(positions), BlockPositionNums);
}
