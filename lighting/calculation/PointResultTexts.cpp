/*
 * Writes each illuminance into the drawing as a text, attaches up to two records to it and colours
 * it by its share of the zone's maximum. The constructor builds the record patterns once, and
 * Write then changes just the values that differ from text to text. A text goes onto the target
 * layer at once when the mover is ready for it; otherwise its id waits in m_written for
 * MoveToLayer. GradeTexts needs the zone's maximum, so it follows the last Write and passes over
 * texts already graded.
 */
#include "lighting/calculation/PointResultTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordLayout.h"
#include "drawingdata/TextStyles.h"
#include "drawingdata/Texts.h"
#include "elements/receivers/IllumTexts.h"
#include "lighting/calculation/PointCalcConditionDialog.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"

// With emax 800 and threshold 100 the step is 100: 100 gives 7, 101 gives 6 and 601 gives 1. When
// emax equals the threshold the step is 0, so zero gives 7 and a positive value gives 1.
int GradeColor(double e, double emax, double threshold) {
  const double s = (emax - threshold) / 7.0;
  for (int k = 1; k <= 6; ++k)
    if (e <= k * s) return 8 - k;
  return 1;
}

namespace {

// The text of an illuminance as Format(L"%.f") prints it: the digits to_chars gives, as Format takes them for
// a plain number, without the directive read again for every text.
CString IlluminanceText(double e) {
  char digits[64];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, e, std::chars_format::fixed, 0);
  // Below 1e20 the digits and a sign take at most 21 characters, well within the buffer. Larger,
  // infinite and NaN values go through Format.
  if (!std::isfinite(e) || std::fabs(e) >= 1e20 || r.ec != std::errc()) {
    CString text;
    text.Format(L"%.f", e);
    return text;
  }
  wchar_t wide[64];
  int n = 0;
  for (const char* c = digits; c != r.ptr; ++c) wide[n++] = static_cast<wchar_t>(*c);
  return CString(wide, n);
}

}  // namespace

template <class Shared>
void CResultTexts::Record::Build(const wchar_t* recordName, int illuminance, Shared&& shared) {
  name = recordName;
  const std::span<const RecordRun> layout = GetDefaultElemRecLayout(recordName);
  CLayoutValues values(layout, recordName);
  const ads_name none = {0, 0};
  const std::span<resbuf> chain = values.For(none);
  if (chain.empty()) return;
  shared(values);
  std::vector<int> codes;
  for (const resbuf& rb : chain) {
    // A reference counts as the text's own when its code lies in a Self run and shared() left it
    // null. One that shared() filled stays fixed in the pattern.
    const bool self = std::any_of(layout.begin(), layout.end(), [&rb](const RecordRun& run) {
      return run.kind == RunKind::Self && run.first <= rb.restype && rb.restype <= run.last;
    }) && rb.resval.rlname[0] == 0 && rb.resval.rlname[1] == 0;
    if (self || (illuminance && &rb == values.First(illuminance))) {
      if (!self) illuminanceAt = changes.size();
      codes.push_back(rb.restype);
      changes.push_back(rb);
      // The copy would otherwise still point into the chain of this call's local values.
      changes.back().rbnext = nullptr;
    }
  }
  pattern.emplace(chain.data(), codes);
  // Write skips a record without a pattern, so the text is then written without that record.
  if (!pattern->ok()) pattern.reset();
}

CResultTexts::CResultTexts(const CPointCalcConditionDialog& dlg, double height, NcDbObjectId g)
    : m_dlg(dlg), m_height(height) {
  ads_name owner;
  ncdbGetAdsName(owner, g);
  const wchar_t* const kinds[] = {L"Персональный элемент отображения свойств", kIllumTextClass, kIllumTextClass,
                                  kIllumTextClass};
  m_what.Build(L"KVE_WHAT", 39, [&](CLayoutValues& v) {
    const int codes[] = {1, 2, 4, 6};
    for (int k = 0; k < 4; ++k) SetText(v, codes[k], kinds[k]);
    // With g's name set here the reference is no longer null, so Build does not take it for the
    // text's own.
    if (resbuf* rb = v.First(330)) ads_name_set(owner, rb->resval.rlname);
  });
  m_draw.Build(L"KVE_DRAW", 0, [&](CLayoutValues& v) { SetText(v, 1, m_dlg.m_sVariant.GetString()); });
  m_direct = m_mover.Ready(m_dlg.m_sTargetLayer.GetString());
}

NcDbObjectId CResultTexts::Write(double e, const NcGePoint3d& at, int color, bool* graded) {
  short osmode = 0;
  SaveOsmode(osmode);
  const CString text = IlluminanceText(e);
  DrawMText(text, at, 0.0, m_height, 0.0, 0.0, false, 0.0, 256, 5);
  RestoreOsmode(osmode);
  ads_name last;
  // The new text is found as the drawing's last entity, so nothing else may be added after
  // DrawMText before this call.
  if (ncdbEntLast(last) != RTNORM) return {};
  const NcDbObjectId id = IdFromEName(last);
  PatternRecord records[2];
  std::size_t n = 0;
  for (Record* r : {&m_what, &m_draw}) {
    if (!r->pattern) continue;
    // illuminanceAt stays SIZE_MAX for a record without an illuminance, and then each change takes
    // the text's name.
    for (std::size_t k = 0; k < r->changes.size(); ++k)
      if (k == r->illuminanceAt) r->changes[k].resval.rreal = e;
      else ads_name_set(last, r->changes[k].resval.rlname);
    records[n++] = {r->name, &*r->pattern, r->changes};
  }
  if (n) AddExtDicRecs(id, std::span(records, n));
  // Onto a target layer open to it as it is written (while its memory is at hand), else with the others.
  NcDbObjectPointer<NcDbEntity> ent;
  if (!m_direct || ent.open(id, NcDb::kForWrite) != Nc::eOk) {
    m_written.push_back(id);
    return id;
  }
  // With colour 0 or a failed Put the text stays ungraded, and GradeTexts can still colour it.
  NcDbMText* mtext = m_mover.Put(ent.object()) && color ? NcDbMText::cast(ent.object()) : nullptr;
  if (!mtext) return id;
  mtext->setColorIndex(static_cast<std::uint16_t>(color), true);
  mtext->setTextHeight(m_height);
  if (graded) *graded = true;
  return id;
}

void CResultTexts::MoveToLayer() {
  if (!m_dlg.m_sTargetLayer.IsEmpty()) MoveEntsToLayer(m_written, m_dlg.m_sTargetLayer.GetString());
}

void CResultTexts::SetText(CLayoutValues& values, int code, const wchar_t* text) {
  // The value borrows the string, which must live at least until Build has made its pattern.
  if (resbuf* rb = values.First(code)) rb->resval.rstring = const_cast<wchar_t*>(text);
}

void GradeTexts(const std::vector<ResultText>& texts, double emax, double threshold, double height) {
  for (const auto& [id, e, graded] : texts) {
    if (graded) continue;
    const int color = GradeColor(e, emax, threshold);
    NcDbObjectPointer<NcDbMText> text(id, NcDb::kForWrite);
    if (text.openStatus() != Nc::eOk) continue;
    text->setColorIndex(static_cast<std::uint16_t>(color), true);
    text->setTextHeight(height);
  }
}
