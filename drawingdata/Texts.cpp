#include "drawingdata/Texts.h"

#include <memory>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/TextStyles.h"
#include "drawingdata/WorkingDatabase.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

const wchar_t* const kStyleError = L"Ошибки при возврате указателя на стиль текста";

// The style of that name, or the current style for a name that is absent, empty or not in the drawing.
// (A text must never refer to no style: other programs reject such a drawing.)
NcDbObjectId StyleOrCurrent(const wchar_t* name) {
  NcDbObjectId id;
  if (name && *name) GetTextStyleId(id, name);
  if (id.isNull()) GetTextStyleId(id, L"");
  return id;
}

// What a text needs from its style record; each failed read prints the message.
struct StyleValues {
  NcDbObjectId id;
  template <class Fn>
  double read(Fn fn, double fallback) const {
    NcDbObjectPointer<NcDbTextStyleTableRecord> rec(id, NcDb::kForRead);
    if (!rec) {
      ncutPrintf(L"%s", kStyleError);
      return fallback;
    }
    return fn(*rec.object());
  }
};

// Appends to model space and closes; a text that could not be appended is deleted.
void AppendAndClose(NcDbEntity* ent) {
  std::unique_ptr<NcDbEntity> holder(ent);
  if (!AppendToModelSpace(ent)) return;
  holder.release()->close();
}

}  // namespace

void DrawText(const wchar_t* text, const NcGePoint3d& position, double height, double widthFactor, double rotation,
              int color, int vertMode, int horzMode, const wchar_t* styleName) {
  StyleValues style{StyleOrCurrent(styleName)};
  NcDbDatabase* db = WorkingDb();
  const double textSize = db ? db->textsize() : 0.0;
  if (height == 0.0) {
    height = style.read([](const NcDbTextStyleTableRecord& r) { return r.textSize(); }, textSize);
    if (height == 0.0) height = textSize;  // a style of variable height
  }
  if (widthFactor == 0.0) widthFactor = style.read([](const NcDbTextStyleTableRecord& r) { return r.xScale(); }, 1.0);
  double oblique = style.read([](const NcDbTextStyleTableRecord& r) { return r.obliquingAngle(); }, 0.0);

  auto* t = new NcDbText(position, text ? text : L"", style.id);
  t->setVerticalMode(static_cast<NcDb::TextVertMode>(vertMode));
  t->setHorizontalMode(static_cast<NcDb::TextHorzMode>(horzMode));
  t->setAlignmentPoint(position);
  t->setHeight(height);
  t->setOblique(oblique);
  t->setRotation(rotation);
  t->setWidthFactor(widthFactor);
  t->setColorIndex(static_cast<std::uint16_t>(color), true);
  t->setLineWeight(NcDb::kLnWtByLayer, true);
  AppendAndClose(t);
}

void DrawText(const CString& text, const NcGePoint3d& position, double height, double widthFactor, double rotation,
              int color, int vertMode, int horzMode, const wchar_t* styleName) {
  DrawText(text.GetString(), position, height, widthFactor, rotation, color, vertMode, horzMode, styleName);
}

void DrawMText(const CString& text, const NcGePoint3d& position, double width, double height, double widthFactor,
               double, bool underline, double rotation, int color, int attachment, const wchar_t* styleName) {
  StyleValues style{StyleOrCurrent(styleName)};
  if (height == 0.0) height = GetTextHeight();
  // An MTEXT takes neither from its style, but a style that cannot be read is still reported.
  if (widthFactor == 0.0) style.read([](const NcDbTextStyleTableRecord& r) { return r.xScale(); }, 1.0);
  style.read([](const NcDbTextStyleTableRecord& r) { return r.obliquingAngle(); }, 0.0);

  auto* m = new NcDbMText();
  if (style.id.isValid()) m->setTextStyle(style.id);
  CString contents;
  if (underline) contents = NcDbMText::underlineOn;
  contents += text;
  m->setContents(contents.GetString());
  m->setTextHeight(height);
  m->setWidth(width);
  m->setLocation(position);
  m->setAttachment(static_cast<NcDbMText::AttachmentPoint>(attachment));
  m->setRotation(rotation);
  m->setColorIndex(static_cast<std::uint16_t>(color), true);
  m->setLineWeight(NcDb::kLnWtByLayer, true);
  AppendAndClose(m);
}

void ChangeTxt(const CString& text, const ads_name ent, bool, const NcGePoint3d& position, double, double, double,
               double, bool, double, int attachment, const CString&, bool) {
  if (!IsValidEName(ent)) return;
  NcDbObjectId id;
  ncdbGetObjectId(id, ent);
  bool changed = false;
  {
    NcDbObjectPointer<NcDbText> t(id, NcDb::kForWrite);
    if (t) {
      t->setTextString(text.GetString());
      changed = true;
    }
  }
  {
    NcDbObjectPointer<NcDbMText> m(id, NcDb::kForWrite);
    if (m) {
      bool keep = position.x == kKeepTextPosition || position.y == kKeepTextPosition || position.z == kKeepTextPosition;
      if (!keep) {
        m->setAttachment(static_cast<NcDbMText::AttachmentPoint>(attachment));
        m->setLocation(position);
      }
      m->setContents(text.GetString());
      changed = true;
    }
  }
  if (!changed) ncutPrintf(L"\nChangeTxt: Ошибки при открытии объекта TEXT или МTEXT");
}

void GetMTextWidthRatio(const NcDbMText* mtext, double& width, double& ratio) {
  width = mtext->width();
  double h = mtext->textHeight();
  ratio = h != 0.0 ? width / h : 0.0;
}

void GetMTextWidthRatio(const ads_name ent, double& width, double& ratio) {
  width = ratio = 0.0;
  NcDbObjectId id;
  if (!ent || ncdbGetObjectId(id, ent) != Nc::eOk) return;
  NcDbObjectPointer<NcDbMText> m(id, NcDb::kForRead);
  if (m) GetMTextWidthRatio(m.object(), width, ratio);
}
