/*
 * Carries a leader's properties between the dialog's controls, the leader's records and the
 * object's own fields or text, or the saved defaults. m_props is the shared state: ReadElemData
 * fills it, DoDataExchange moves it to and from the controls, and WriteElemData puts it back.
 * Reading takes the records first and then lets the opened entity's own values replace them;
 * writing stores the records first and then updates the entity. Without writeAll, a property is
 * written only if its change flag is set. OnOK tests the typed text before it lets the base class
 * finish.
 */
#include "annotation/LeaderParamDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "annotation/LeaderCapture.h"
#include "annotation/LeaderCreation.h"
#include "annotation/LeaderText.h"
#include "annotation/ZT_Leader.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemEditReactor.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbMLeader.h"

namespace {

// This one root dictionary name serves both the two insert modes (codes 170 and 171) and the saved
// default properties.
const wchar_t* const kPref = L"KV_LEADER_PREF";
const wchar_t* const kWhat = L"KVE_WHAT";
const wchar_t* const kDraw = L"KVE_DRAW";
const wchar_t* const kCondition = L"KVE_CONDITION";
const wchar_t* const kLeaderWord = L"Выноска";
// A multileader's text keeps its line pitch in multiples of 5/3 of the text height.
constexpr double kSpacingToFactor = 1.6667;

// The group-change checks and their labels, shown only when several leaders are edited.
const int kGroupControls[] = {1456, 1457, 1458, IDC_LEADER_CH_TEXT_HEIGHT, IDC_LEADER_CH_EMBEDDED,
                              IDC_LEADER_CH_LAYER_GROUP, IDC_LEADER_CH_SCALES, IDC_LEADER_CH_CAPTURE_SIZE,
                              IDC_LEADER_CH_COMPRESSION, IDC_LEADER_CH_LINE_SPACING, IDC_LEADER_CH_BLOCKS,
                              IDC_LEADER_CH_ROW_ANGLE, IDC_LEADER_CH_ANNOTATIVE, IDC_LEADER_CH_TYPE,
                              IDC_LEADER_CH_VERTICES, IDC_LEADER_CH_CAPTURE_MODE, IDC_LEADER_CH_SHELF_CHARS,
                              IDC_LEADER_CH_COLUMNS, IDC_LEADER_CH_TABLE, IDC_LEADER_CH_OWN_LINE,
                              IDC_LEADER_CH_INVISIBLE, IDC_LEADER_CH_TWIST};
// The annotation scale controls are never offered.
const int kAnnotationControls[] = {IDC_LEADER_SCALES,    IDC_LEADER_SCALE_DELETE, IDC_LEADER_SCALE_ADD,
                                   IDC_LEADER_CH_SCALES, IDC_LEADER_ANNOTATIVE,   IDC_LEADER_CH_ANNOTATIVE, 1831};
// What only a leader object has: table, characters per shelf, columns, invisible lines, viewport twist.
const int kObjectControls[] = {1677, IDC_LEADER_TABLE,     IDC_LEADER_CH_TABLE,   1675, IDC_LEADER_SHELF_CHARS,
                               IDC_LEADER_CH_SHELF_CHARS, 1680, IDC_LEADER_COLUMNS, IDC_LEADER_CH_COLUMNS,
                               1681, IDC_LEADER_INVISIBLE, IDC_LEADER_CH_INVISIBLE, 1684, IDC_LEADER_TWIST,
                               IDC_LEADER_CH_TWIST};

// Goes through a short because that is what the record call fills; value changes only when the
// read succeeds.
void ReadShort(NcDbObjectId id, int code, int& value) {
  short v = 0;
  if (GetElemShort(id, kCondition, code, v)) value = v;
}

// A multileader's lines take the wanted count: a vertex inserted after the first at the middle of the first
// segment, or the second vertex removed; the arrow point stays.
void SetMLeaderVertexCount(NcDbMLeader* m, int wanted) {
  std::vector<int> lines;
  m->getLeaderLineIndexes(lines);
  for (int line : lines) {
    int n = 0;
    m->numVertices(line, n);
    // Copies the first vertex to the front, then moves the old first one, now at index 1, to the
    // middle. From (0,0), (8,0) to four vertices: first (0,0), (4,0), (8,0), then (0,0), (2,0),
    // (4,0), (8,0).
    for (; n < wanted; ++n) {
      NcGePoint3d first, second;
      m->getVertex(line, 0, first);
      m->getVertex(line, 1, second);
      m->addFirstVertex(line, first);
      m->setVertex(line, 1, first + (second - first) * 0.5);
    }
    // Removing the first vertex and giving its point to the next one drops the second vertex in
    // effect. Two vertices remain however small the wanted count is.
    for (; n > wanted && n > 2; --n) {
      NcGePoint3d first;
      m->getFirstVertex(line, first);
      m->removeFirstVertex(line);
      m->setFirstVertex(line, first);
    }
  }
}

// The plain text of a multileader back into contents: its line breaks become paragraph codes again.
std::wstring ParagraphsOf(const std::wstring& plain) {
  std::wstring out;
  for (wchar_t c : plain) {
    if (c == L'\n') out += NcDbMText::paragraph;
    else out += c;
  }
  return out;
}

bool IsBlankText(const CWnd* dlg, int id) {
  CString text;
  dlg->GetDlgItemText(id, text);
  return text.Trim().IsEmpty();
}

// A required real: empty gives both messages (an empty text counts as 0), 0 (or, with a minimum, a value
// below it) the second.
bool CheckRequiredReal(CWnd* dlg, int id, const wchar_t* missing, const wchar_t* bad, double minimum) {
  if (IsBlankText(dlg, id)) {
    AfxMessageBox(missing);
    AfxMessageBox(bad);
    return false;
  }
  double value = 0;
  // A text that is not a readable number fails here, and this function adds no message of its own.
  if (!KvReadDlgNumber(dlg, id, value)) return false;
  // The minimum picks the rule: with 1, a value of 0.9 is refused and 1 passes; with 0, only zero
  // itself is refused, so a negative value gets through this test.
  if (minimum > 0 ? value < minimum : value == 0) {
    AfxMessageBox(bad);
    return false;
  }
  return true;
}

}  // namespace

// The radio ids are the first mode id plus the type value (3, 5 or 9), so the type constants and
// the dialog template must change together. Both multileader types share one handler.
BEGIN_MESSAGE_MAP(CLeaderParamDialog, CCommonInsertDialog)
  ON_BN_CLICKED(IDC_INSERT_MODE_FIRST + int{kLeaderObjectType}, &CLeaderParamDialog::OnObjectRadio)
  ON_BN_CLICKED(IDC_INSERT_MODE_FIRST + int{kMLeaderType}, &CLeaderParamDialog::OnMLeaderRadio)
  ON_BN_CLICKED(IDC_INSERT_MODE_FIRST + int{kAssignedMLeaderType}, &CLeaderParamDialog::OnMLeaderRadio)
  ON_BN_CLICKED(IDC_LEADER_ANNOTATIVE, &CLeaderParamDialog::OnAnnotative)
  ON_BN_CLICKED(IDC_INSERT_SAVE_AS_DEFAULT, &CLeaderParamDialog::OnSaveAsDefault)
  ON_BN_CLICKED(IDC_LEADER_DELETE, &CLeaderParamDialog::OnDelete)
  ON_BN_CLICKED(IDC_LEADER_CAPTURE_ELEMENT, &CLeaderParamDialog::OnCaptureElement)
  ON_BN_CLICKED(IDC_LEADER_SCALE_DELETE, &CLeaderParamDialog::OnScaleButton)
  ON_BN_CLICKED(IDC_LEADER_SCALE_ADD, &CLeaderParamDialog::OnScaleButton)
END_MESSAGE_MAP()

CLeaderParamDialog::CLeaderParamDialog(CWnd* pParent) : CCommonInsertDialog(IDD_LEADER_PARAM, pParent) {
  m_sPurpose = L"Групповой элемент отображения свойств";
  m_sGroup = kLeaderWord;
  m_sKind = kLeaderWord;
  m_nPrimitiveType = m_nPlacementMode = kLeaderObjectType;
  GetIntFromRootDic(kPref, 170, m_bTemplateFromElem);
  GetIntFromRootDic(kPref, 171, m_bNoDialog);
}

CLeaderParamDialog::~CLeaderParamDialog() {
  ModIntInRootDic(kPref, 170, m_bTemplateFromElem);
  ModIntInRootDic(kPref, 171, m_bNoDialog);
}

void CLeaderParamDialog::ReadElemData(NcDbObjectId id, bool keepDrawData) {
  // Kept because the base reader may replace it; it is put back below when the id turns out not to
  // be an entity.
  const int objKind = m_nElemObjKind;
  CCommonInsertDialog::ReadElemData(id, id, keepDrawData);
  LeaderProperties& p = m_props;
  // The record values come first and act as a fallback: a leader object overwrites nearly all of
  // them from its fields, while a multileader replaces only its vertex count and text values and
  // keeps the rest from here.
  GetElemReal(id, kCondition, 39, p.textHeight);
  GetElemReal(id, kCondition, 40, p.compression);
  GetElemReal(id, kCondition, 43, p.rowAngle);
  GetElemReal(id, kCondition, 41, p.lineSpacing);
  GetElemReal(id, kCondition, 42, p.captureSize);
  GetElemString(id, kCondition, 1, p.textBlockNumbers);
  ReadShort(id, 60, p.showEmbedded);
  ReadShort(id, 61, p.shelfCharLimit);
  ReadShort(id, 62, p.columnCount);
  ReadShort(id, 63, p.tableFrame);
  ReadShort(id, 64, p.linesInvisible);
  ReadShort(id, 65, p.captureMode);
  ReadShort(id, 66, p.followViewportTwist);
  ReadShort(id, 67, p.eachElementOnOwnLine);
  ReadAnnoScales(id, p.scales);

  // The defaults object is no entity, so a failed open is an expected case here and not an error.
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (ent.openStatus() != Nc::eOk) {
    // The saved defaults: the dialog stays a leader dialog, of the saved type.
    m_nElemObjKind = objKind;
    m_nPlacementMode = m_nPrimitiveType;
    return;
  }
  if (const NcDbMLeader* m = NcDbMLeader::cast(ent.object())) {
    m_nPrimitiveType = m_nPlacementMode = kMLeaderType;
    std::vector<int> lines;
    m->getLeaderLineIndexes(lines);
    // The first leader line speaks for all of them; on writing, every line is brought to the one
    // count.
    if (!lines.empty()) m->numVertices(lines.front(), p.vertexCount);
    // The text object handed out is owned here and freed at the end of the block.
    if (std::unique_ptr<NcDbMText> text(m->mtext()); text) {
      p.textHeight = text->textHeight();
      p.rowAngle = text->rotation();
      p.lineSpacing = m->textLineSpacingFactor() * kSpacingToFactor;
    }
    return;
  }
  const ZT_Leader* l = ZT_Leader::cast(ent.object());
  if (!l) return;
  m_nPrimitiveType = m_nPlacementMode = kLeaderObjectType;
  p.vertexCount = l->vertexCount;
  p.textBlockNumbers = l->textBlockNumbers.c_str();
  p.textHeight = l->textHeight;
  p.compression = l->widthFactor;
  p.lineSpacing = l->lineSpacing;
  p.captureSize = l->captureSize;
  p.shelfCharLimit = l->shelfCharLimit;
  // The property backs a two-state check, so a stored value above 1 is read as off.
  p.eachElementOnOwnLine = l->eachElementOnOwnLine > 1 ? 0 : l->eachElementOnOwnLine;
  p.captureMode = l->captureMode;
  p.linesInvisible = l->linesInvisible;
  p.showEmbedded = l->showEmbedded;
  p.columnCount = l->columnCount;
  p.tableFrame = l->tableFrame;
  p.followViewportTwist = l->followViewportTwist;
  p.annotative = l->annotative;
  const NcGeVector3d x = l->xAxisValue();
  const double length = x.length();
  // acos gives 0 to 180 degrees and the y component supplies the sign: an axis of (0, -1) gives 90
  // and then -90. The clamp absorbs rounding, and a zero-length axis counts as 0 degrees.
  const double angle =
      length > 0 ? std::acos(std::clamp(x.x / length, -1.0, 1.0)) * 180.0 / std::numbers::pi : 0.0;
  p.rowAngle = x.dotProduct(NcGeVector3d::kYAxis) < 0 ? -angle : angle;
}

// Works on the dictionary records alone, so it serves a leader and the defaults object alike. The
// codes used here must stay the ones ReadElemData reads.
void CLeaderParamDialog::WriteRecords(NcDbObjectId id, bool writeAll) {
  const LeaderProperties& p = m_props;
  const LeaderProperties::Flags& f = p.change;
  // Change flags matter only for a partial write; with writeAll they are ignored.
  auto allows = [writeAll](int flag) { return writeAll || flag != 0; };
  SetElemString(id, kWhat, 4, kLeaderWord);
  SetElemString(id, kWhat, 6, kLeaderWord);
  // Created only when absent, so the unflagged values of an existing record survive a partial
  // write.
  if (!HasExtDicRec(id, kCondition)) CreateDefaultElemRec(id, kCondition);
  if (allows(f.textBlockNumbers)) SetElemString(id, kCondition, 1, p.textBlockNumbers);
  const struct {
    int flag, code, value;
  } shorts[] = {{f.showEmbedded, 60, p.showEmbedded},     {f.shelfCharLimit, 61, p.shelfCharLimit},
                {f.columnCount, 62, p.columnCount},       {f.tableFrame, 63, p.tableFrame},
                {f.linesInvisible, 64, p.linesInvisible}, {f.captureMode, 65, p.captureMode},
                {f.followViewportTwist, 66, p.followViewportTwist},
                {f.eachElementOnOwnLine, 67, p.eachElementOnOwnLine}};
  for (const auto& s : shorts)
    if (allows(s.flag)) SetElemInt(id, kCondition, s.code, s.value);
  const struct {
    int flag, code;
    double value;
  } reals[] = {{f.textHeight, 39, p.textHeight},
               {f.compression, 40, p.compression},
               {f.lineSpacing, 41, p.lineSpacing},
               {f.captureSize, 42, p.captureSize}};
  for (const auto& r : reals)
    if (allows(r.flag)) SetElemReal(id, kCondition, r.code, r.value);
}

void CLeaderParamDialog::WriteElemData(NcDbObjectId id, bool writeAll, bool keepDrawData) {
  // The kind of an edited leader changes only through the editing command, never through the base writer.
  const int mode = m_nPlacementMode;
  // The type is an index into m_aModeByType, hence the range test; outside 0 to 10 the mode stays
  // as chosen.
  if (m_bEdit && m_nPrimitiveType >= 0 && m_nPrimitiveType <= 10) m_nPlacementMode = m_aModeByType[m_nPrimitiveType];
  // For a new leader the chosen mode decides the type. Editing and saving the defaults leave the
  // type alone.
  if (!m_bEdit && !m_bSaveAsDefault) m_nPrimitiveType = m_nPlacementMode;
  NcDbObjectId elem = id, primitive = id;
  // A leader is its own primitive, so both ids are the same. Note that the base writer gets
  // writeAll inverted.
  CCommonInsertDialog::WriteElemData(elem, primitive, !writeAll, keepDrawData);
  // Puts the user's choice back after the base writer has run; OnSaveAsDefault still needs it
  // after this method returns.
  m_nPlacementMode = mode;
  // Must come before the open below: the defaults object does not open as an entity, and the
  // method returns there with only its records written.
  WriteRecords(id, writeAll);

  const LeaderProperties& p = m_props;
  const LeaderProperties::Flags& f = p.change;
  auto allows = [writeAll](int flag) { return writeAll || flag != 0; };
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
  if (ent.openStatus() != Nc::eOk) return;

  if (NcDbMLeader* m = NcDbMLeader::cast(ent.object())) {
    // The test for an attached reactor keeps repeated edits from adding it twice; with no reactor
    // entry the step is skipped.
    const NcDbObjectId reactor = GetReactorsEntryId(L"MLeaderReactor", false);
    if (!reactor.isNull() && !m->hasPersistentReactor(reactor)) m->addPersistentReactor(reactor);
    // Has to run before mtext() is taken below, because setMText at the end would otherwise put
    // the earlier text back over the new one.
    MakeLeaderText(m, true, 0);
    if (allows(f.vertexCount)) SetMLeaderVertexCount(m, p.vertexCount);
    std::unique_ptr<NcDbMText> text(m->mtext());
    if (!text) return;
    if (allows(f.textHeight)) text->setTextHeight(p.textHeight);
    if (allows(f.compression)) {
      CString contents;
      // Puts a width code before the plain text: a compression of 0.8 gives \W0.80; and then the
      // contents. Starting from the plain text keeps width codes from piling up over repeated
      // edits, though other inline formatting goes too. The value is kept to two decimals, so
      // 0.756 is written as 0.76.
      contents.Format(L"%s%.2f;%s", L"\\W", p.compression, ParagraphsOf(text->text()).c_str());
      text->setContents(contents);
    }
    if (allows(f.rowAngle)) text->setRotation(p.rowAngle);
    // The inverse of the reading step: a spacing of 2 is stored as a factor of about 1.2 and reads
    // back as 2.
    if (allows(f.lineSpacing)) m->setTextLineSpacingFactor(p.lineSpacing / kSpacingToFactor);
    // The changes above were made on a separate text object and reach the multileader only through
    // this call.
    m->setMText(text.get());
    return;
  }

  ZT_Leader* l = ZT_Leader::cast(ent.object());
  if (!l) return;
  if (allows(f.textBlockNumbers)) l->textBlockNumbers = static_cast<const wchar_t*>(p.textBlockNumbers);
  if (allows(f.textHeight)) l->textHeight = p.textHeight;
  if (allows(f.compression)) l->widthFactor = p.compression;
  // The narrowing holds because the dialog accepts only -32768 to 32767; a value set by other code
  // must keep to that range.
  if (allows(f.shelfCharLimit)) l->shelfCharLimit = static_cast<std::int16_t>(p.shelfCharLimit);
  if (allows(f.columnCount)) l->columnCount = static_cast<std::int16_t>(p.columnCount);
  if (allows(f.lineSpacing)) l->lineSpacing = p.lineSpacing;
  if (allows(f.annotative)) {
    l->annotative = static_cast<std::int16_t>(p.annotative);
    // A leader that never had scales gets no empty record.
    if (!p.scales.empty() || HasExtDicRec(id, L"KV_ANNOTATION_PROPERTIES")) WriteAnnoProps(l, p.scales);
  }
  // Set before the capture size, whose branch below tests the mode already stored in the leader.
  if (allows(f.captureMode)) l->captureMode = static_cast<std::uint16_t>(p.captureMode);
  // Unlike a multileader, a leader object grows after its first vertex but shrinks from its end.
  // Since the text block hangs on the last vertex, going from 3 vertices to 2 moves the text to
  // the second one. A wanted count below 2 is raised to 2.
  if (allows(f.vertexCount) && !l->vertices.empty()) {
    std::vector<NcGePoint3d>& v = l->vertices;
    const std::size_t wanted = static_cast<std::size_t>(std::max(p.vertexCount, 2));
    while (v.size() < wanted) {
      // Taken as a copy before the insert, which may move the vector's storage. A lone vertex has
      // no segment to halve and is doubled instead.
      const NcGePoint3d middle = v.size() >= 2 ? v[0] + (v[1] - v[0]) * 0.5 : v[0];
      v.insert(v.begin() + 1, middle);
    }
    while (v.size() > wanted) v.pop_back();
    l->vertexCount = static_cast<std::int16_t>(wanted);
  }
  if (allows(f.captureSize)) {
    // Only the stroke of mode 0 takes its length from the size. LayOutLeader mirrors the capture
    // point in the first vertex, so half the size goes to each side: a size of 4 puts the point 2
    // away, in the direction it already had.
    if (l->captureMode == 0 && !l->vertices.empty()) {
      l->captureSize = p.captureSize;
      const NcGePoint3d v0 = l->vertices.front();
      NcGePoint3d q = l->capturePointValue();
      l->SetCapturePoint(v0 + FlatDirection(v0, q) * (p.captureSize / 2));
    }
    ScaleAnnoCapturePoints(l, p.captureSize);
  }
  if (allows(f.linesInvisible)) l->linesInvisible = static_cast<std::int16_t>(p.linesInvisible);
  if (allows(f.showEmbedded)) l->showEmbedded = static_cast<std::int16_t>(p.showEmbedded);
  if (allows(f.tableFrame)) l->tableFrame = static_cast<std::int16_t>(p.tableFrame);
  if (allows(f.eachElementOnOwnLine)) l->eachElementOnOwnLine = static_cast<std::uint16_t>(p.eachElementOnOwnLine);
  if (allows(f.rowAngle)) {
    // The property is in degrees: 90 gives an x axis of (0, 1, 0). LayOutLeader takes the text
    // angle from this axis alone.
    const double a = p.rowAngle * std::numbers::pi / 180.0;
    l->SetXAxis(NcGeVector3d(std::cos(a), std::sin(a), 0));
    l->SetYAxis(NcGeVector3d::kYAxis);
  }
  if (allows(f.followViewportTwist)) l->followViewportTwist = static_cast<std::int16_t>(p.followViewportTwist);
  // Runs whatever the flags are, and last, so that the capture and the text are built from the
  // leader as changed above. The captured ids are stored before the text is made.
  NcDbObjectIdArray captured;
  CaptureLeaderObjectElems(l, 0, captured);
  l->SetCapturedIds(captured);
  std::vector<std::wstring> lines;
  MakeLeaderObjectText(l, lines);
  l->SetTextLines(lines);
}

void CLeaderParamDialog::DoDataExchange(CDataExchange* pDX) {
  CCommonInsertDialog::DoDataExchange(pDX);
  LeaderProperties& p = m_props;
  DDX_Control(pDX, IDC_LEADER_CAPTURE_SIZE, m_CaptureSizeEdit);
  DDX_Control(pDX, IDC_LEADER_COMPRESSION, m_CompressionEdit);
  DDX_Control(pDX, IDC_LEADER_LINE_SPACING, m_LineSpacingEdit);
  DDX_Control(pDX, IDC_LEADER_VERTICES, m_VerticesEdit);
  DDX_Control(pDX, IDC_LEADER_BLOCKS, m_BlocksEdit);
  DDX_Control(pDX, IDC_LEADER_ANNOTATIVE, m_AnnotativeCheck);
  DDX_Control(pDX, IDC_LEADER_SCALES, m_ScaleCombo);
  // A text height of 0 means the default one; the shelf's character limit is kept signed in 16 bits, its sign
  // the side of the shelf; counts are 16-bit in the leader's record.
  DDX_Number(pDX, IDC_LEADER_TEXT_HEIGHT, p.textHeight, KvDomain::NonNegative);
  DDX_Number(pDX, IDC_LEADER_COMPRESSION, p.compression, KvNumberDomain{0.0, 100.0});
  // A spacing of at least 1 keeps the gap in LayOutLeader, height * (spacing - 1), from going
  // negative.
  DDX_Number(pDX, IDC_LEADER_LINE_SPACING, p.lineSpacing, KvNumberDomain{1.0, 100.0});
  DDX_Number(pDX, IDC_LEADER_CAPTURE_SIZE, p.captureSize, KvDomain::NonNegative);
  DDX_Number(pDX, IDC_LEADER_ROW_ANGLE, p.rowAngle, KvDomain::Finite);
  DDX_Text(pDX, IDC_LEADER_BLOCKS, p.textBlockNumbers);
  DDX_Number(pDX, IDC_LEADER_SHELF_CHARS, p.shelfCharLimit, KvNumberDomain{-32768.0, 32767.0});
  DDX_Number(pDX, IDC_LEADER_COLUMNS, p.columnCount, KvDomain::Count);
  DDX_Number(pDX, IDC_LEADER_VERTICES, p.vertexCount, KvNumberDomain{2.0, 32767.0});
  DDX_Check(pDX, IDC_LEADER_EMBEDDED, p.showEmbedded);
  DDX_Check(pDX, IDC_LEADER_TABLE, p.tableFrame);
  DDX_Check(pDX, IDC_LEADER_INVISIBLE, p.linesInvisible);
  DDX_Check(pDX, IDC_LEADER_TWIST, p.followViewportTwist);
  DDX_Check(pDX, IDC_LEADER_OWN_LINE, p.eachElementOnOwnLine);
  DDX_Check(pDX, IDC_LEADER_ANNOTATIVE, p.annotative);
  DDX_Check(pDX, IDC_LEADER_SAVE_CURRENT, m_bSaveCurrent);
  // The value is the position of the selected button in its group, so the order of the radios is
  // the stored mode: 0 for the cross, 1 for the frame.
  DDX_Radio(pDX, IDC_LEADER_CAPTURE_CROSS, p.captureMode);
  LeaderProperties::Flags& f = p.change;
  const struct {
    int id;
    // A reference, so that the one loop below can both show the flags and store the user's changes
    // in them.
    int& flag;
  } flags[] = {{IDC_LEADER_CH_TEXT_HEIGHT, f.textHeight},
               {IDC_LEADER_CH_COMPRESSION, f.compression},
               {IDC_LEADER_CH_LINE_SPACING, f.lineSpacing},
               {IDC_LEADER_CH_CAPTURE_SIZE, f.captureSize},
               {IDC_LEADER_CH_ROW_ANGLE, f.rowAngle},
               {IDC_LEADER_CH_BLOCKS, f.textBlockNumbers},
               {IDC_LEADER_CH_EMBEDDED, f.showEmbedded},
               {IDC_LEADER_CH_SHELF_CHARS, f.shelfCharLimit},
               {IDC_LEADER_CH_COLUMNS, f.columnCount},
               {IDC_LEADER_CH_TABLE, f.tableFrame},
               {IDC_LEADER_CH_INVISIBLE, f.linesInvisible},
               {IDC_LEADER_CH_CAPTURE_MODE, f.captureMode},
               {IDC_LEADER_CH_TWIST, f.followViewportTwist},
               {IDC_LEADER_CH_OWN_LINE, f.eachElementOnOwnLine},
               {IDC_LEADER_CH_VERTICES, f.vertexCount},
               {IDC_LEADER_CH_ANNOTATIVE, f.annotative},
               {IDC_LEADER_CH_SCALES, f.scales},
               {IDC_LEADER_CH_TYPE, f.type},
               {IDC_LEADER_CH_LAYER_GROUP, m_bLayerGroup}};
  for (const auto& c : flags) DDX_Check(pDX, c.id, c.flag);
}

BOOL CLeaderParamDialog::OnInitDialog() {
  CCommonInsertDialog::OnInitDialog();
  // Without a group there is nothing to choose between, so the change checks are hidden for a new
  // leader and for a single edited one.
  if (!m_bEdit || m_bSingleElem)
    for (int id : kGroupControls)
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  // Deleting needs an existing leader, while the capture element button works only when a new one
  // is being inserted.
  GetDlgItem(IDC_LEADER_DELETE)->EnableWindow(m_bEdit ? TRUE : FALSE);
  GetDlgItem(IDC_LEADER_CAPTURE_ELEMENT)->EnableWindow(m_bEdit ? FALSE : TRUE);
  for (int id : kAnnotationControls)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  // The radio handlers run only on clicks, so the starting state has to be set here from the
  // current mode.
  EnableObjectControls(m_nPlacementMode == kLeaderObjectType);
  return TRUE;
}

// The two unit labels switch opposite to each other. Disabled controls still take part in the data
// exchange, so their values stay in m_props and can still be written to a multileader's records.
void CLeaderParamDialog::EnableObjectControls(bool enable) {
  for (int id : kObjectControls)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
  if (CWnd* w = GetDlgItem(IDC_LEADER_UNIT_OBJECT)) w->EnableWindow(enable ? TRUE : FALSE);
  if (CWnd* w = GetDlgItem(IDC_LEADER_UNIT_MLEADER)) w->EnableWindow(enable ? FALSE : TRUE);
}

void CLeaderParamDialog::OnObjectRadio() { EnableObjectControls(true); }

void CLeaderParamDialog::OnMLeaderRadio() { EnableObjectControls(false); }

void CLeaderParamDialog::OnAnnotative() {
  // Only clearing the check has an effect: the list and m_props.scales are emptied together so
  // that they cannot disagree.
  if (m_AnnotativeCheck.GetCheck() != BST_UNCHECKED) return;
  m_ScaleCombo.ResetContent();
  m_props.scales.clear();
}

void CLeaderParamDialog::OnScaleButton() {}

// Ends the dialog without a data exchange, so text typed since the last one does not reach
// m_props.
void CLeaderParamDialog::OnDelete() { EndDialog(kLeaderResultDelete); }

void CLeaderParamDialog::OnCaptureElement() { EndDialog(kLeaderResultCaptureElement); }

void CLeaderParamDialog::OnOK() {
  // Failures are gathered in ok instead of returning at once, so one press of OK runs every check
  // and reports every problem.
  int ok = CheckData();
  if (!CheckRequiredReal(this, IDC_LEADER_CAPTURE_SIZE, L"Не задан размер засечки/кратность размера стрелки",
                         L"Размер засечки/кратность размера стрелки не могу быть равными 0", 0))
    ok = 0;
  // Starts at 0 so that an empty field falls through to the message about fewer than 2 points. An
  // unreadable number takes the first branch and skips that message.
  int vertices = 0;
  if (!IsBlankText(this, IDC_LEADER_VERTICES) && !KvReadDlgNumber(this, IDC_LEADER_VERTICES, vertices)) {
    ok = 0;
  } else if (vertices < 2) {
    AfxMessageBox(L"Количество точек выносной линии не может быть меньше 2-х");
    ok = 0;
  }
  if (IsBlankText(this, IDC_LEADER_BLOCKS)) {
    AfxMessageBox(L"Не задан список текстовых блоков");
    ok = 0;
  }
  if (!CheckRequiredReal(this, IDC_LEADER_COMPRESSION, L"Не задано значения сжатия текста",
                         L"Величина сжатия текста не может быть равной 0", 0))
    ok = 0;
  // The only check here with a minimum: 1 is accepted and 0.99 is not.
  if (!CheckRequiredReal(this, IDC_LEADER_LINE_SPACING, L"Не задано относительное расстояние между строками",
                         L"Относительное расстояние между строками не может быть меньше 1", 1))
    ok = 0;
  if (ok) CCommonInsertDialog::OnOK();
}

void CLeaderParamDialog::OnSaveAsDefault() {
  // A failed exchange stops the save before anything is written.
  if (!UpdateData(TRUE)) return;
  NcDbObjectId pref;
  if (!GetRootDicEntryId(kPref, pref)) return;
  // Comes before the write because both WriteElemData and the last line below use the mode.
  ReadPlacementMode();
  // While set, this keeps WriteElemData from replacing the type with the mode. It must be cleared
  // afterwards, or a later insertion would keep the old type.
  m_bSaveAsDefault = 1;
  WriteElemData(pref, true, false);
  m_bSaveAsDefault = 0;
  // Written after the base writer has run, so the type chosen by the radios is the value that
  // stays in the defaults.
  SetElemInt(pref, kDraw, 61, m_nPlacementMode);
}
