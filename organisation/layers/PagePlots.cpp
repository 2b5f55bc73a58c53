#include "organisation/layers/PagePlots.h"

#include <filesystem>
#include <map>

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "organisation/layers/LayerGroups.h"
#include "organisation/layers/PageFields.h"
#include "organisation/layers/PageLists.h"
#include "organisation/layers/PagesRedactDialogNew.h"
#include "platform/excel/ExcelSession.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPlotSettings.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcPlPlot.h"
#include "platform/nrx/NrxInternal.h"

namespace {

const wchar_t* const kPlot = L"KVE_PLOT_PROPERTY";

// One sheet ready to plot: its page, its device and the name its file takes.
struct SheetPlot {
  NcPlPage page;
  CString device;
  CString name;
};

CString FieldOf(NcDbObjectId sheet, int index) {
  const PageField& f = kPageFields[index];
  CString text;
  if (index == kPageDocCode) {
    GetElemString(sheet, L"KVE_DRAW", 1, text);
    return text;
  }
  if (!GetAttText(sheet, f.tag, text) && f.mirror) GetElemString(sheet, L"KVE_DRAW", f.mirror, text);
  return text;
}

// A file name from a sheet's text: characters no file name may hold become "_".
CString FileNameOf(CString text) {
  for (const wchar_t c : {L'/', L'\\', L':', L'*', L'?', L'"', L'<', L'>', L'|'}) text.Replace(CString(c), L"_");
  return text.Trim();
}

// The sheet's page and device; false (said on the command line) when it cannot be plotted.
bool PrepareSheet(NcDbObjectId sheet, int number, SheetPlot& out) {
  CString media, group;
  GetElemString(sheet, kPlot, 1, out.device);
  GetElemString(sheet, kPlot, 3, media);
  GetElemString(sheet, kPlot, 6, group);
  int naming = 0;
  GetElemInt(sheet, kPlot, 61, naming);
  const int field = naming == 1 ? kPageRunningNumber : naming == 2 ? kPageLocalNumber : kPageDocCode;
  out.name = FileNameOf(FieldOf(sheet, field));
  if (out.name.IsEmpty()) out.name.Format(L"Лист %d", number);
  CString canonical;
  NcGePoint3d lo, hi;
  NcDbObjectPointer<NcDbEntity> ent(sheet, NcDb::kForRead);
  if (ent.openStatus() != Nc::eOk) {
    ncutPrintf(L"\nЛист %ls не открывается и не печатается", out.name.GetString());
    return false;
  }
  out.page.space = ent->ownerId();
  ent.close();
  // A sheet given no device or format has nothing to plot on: said as such, not as a device that lacks a format.
  if (out.device.IsEmpty() || media.IsEmpty()) {
    ncutPrintf(out.device.IsEmpty() ? L"\nЛист %ls не печатается: не задано устройство печати"
                                    : L"\nЛист %ls не печатается: не задан формат листа",
               out.name.GetString());
    return false;
  }
  if (!CPagesRedactDialogNew::GetCanonicalMediaName(out.device, media, canonical) ||
      !ncdbMediaPaperSize(canonical, out.page.paperWidth, out.page.paperHeight)) {
    ncutPrintf(L"\nЛист %ls не печатается: устройство \"%ls\" не знает формата \"%ls\"", out.name.GetString(),
               out.device.GetString(), media.GetString());
    return false;
  }
  if (!GetEntExtents(sheet, lo, hi)) {
    ncutPrintf(L"\nЛист %ls не печатается: у рамки нет границ", out.name.GetString());
    return false;
  }
  out.page.windowMin = {lo.x, lo.y};
  out.page.windowMax = {hi.x, hi.y};
  if (!group.IsEmpty() && group != kNoPlotLayerSet) {
    LayerGroupNode* groups = GetLayerGroupList();
    for (const LayerGroupNode* g = groups; g; g = g->next) {
      if (g->name != group) continue;
      for (const resbuf* rb = g->layers; rb; rb = rb->rbnext)
        if (rb->restype == 301 && rb->resval.rstring) out.page.layers.emplace_back(rb->resval.rstring);
      // A set whose group holds no layer would plot nothing: the sheet's frame layer at least.
      if (out.page.layers.empty()) out.page.layers.emplace_back(L"0");
      break;
    }
    FreeLayerGroupList(groups);
  }
  return true;
}

std::vector<SheetPlot> PrepareSheets(const resbuf* sheets) {
  std::vector<SheetPlot> out;
  int number = 0;
  for (const resbuf* rb = sheets; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    ++number;
    NcDbObjectId id;
    if (ncdbGetObjectId(id, rb->resval.rlname) != Nc::eOk) continue;
    SheetPlot plot;
    if (PrepareSheet(id, number, plot)) out.push_back(plot);
  }
  return out;
}

// A path in the report folder not taken in this run: "name.ext", then "name_2.ext", ...
std::filesystem::path PlotFile(const CString& name, const wchar_t* ext, std::map<std::wstring, int>& taken) {
  std::filesystem::path folder;
  std::wstring why;
  if (!kv::excel::MakeReportFolder(folder, why)) ncutPrintf(L"\n%ls", why.c_str());
  std::wstring stem = name.GetString();
  const int n = ++taken[stem];
  if (n > 1) stem += L"_" + std::to_wstring(n);
  return folder / nrx::toUtf8(stem + ext);
}

bool PlotTo(const std::vector<NcPlPage>& pages, const wchar_t* device, const std::filesystem::path& file) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  const Nc::ErrorStatus es = ncplPlotPages(db, pages, device, nrx::fromUtf8(file.string()));
  if (es == Nc::eOk) {
    ncutPrintf(L"\nЗаписан файл %ls", nrx::fromUtf8(file.string()).c_str());
    return true;
  }
  ncutPrintf(L"\nНе удалось записать файл %ls", nrx::fromUtf8(file.string()).c_str());
  return false;
}

CString DrawingName() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  std::filesystem::path path = db ? nrx::toUtf8(db->originalFileName()) : std::string();
  const std::string stem = path.stem().string();
  return stem.empty() ? CString(L"Чертёж") : CString(nrx::fromUtf8(stem).c_str());
}

}  // namespace

void PlotSheetsToFiles(const resbuf* sheets) {
  const std::vector<SheetPlot> plots = PrepareSheets(sheets);
  if (plots.empty()) {
    ncutPrintf(L"\nНет листов для печати");
    return;
  }
  std::map<std::wstring, int> taken;
  for (const SheetPlot& p : plots) {
    if (p.device != L"PDF" && p.device != L"SVG") {
      ncutPrintf(L"\nЛист %ls не печатается: нет устройства \"%ls\"", p.name.GetString(), p.device.GetString());
      continue;
    }
    PlotTo({p.page}, p.device, PlotFile(p.name, p.device == L"PDF" ? L".pdf" : L".svg", taken));
  }
}

void PlotSheetsToOnePdf(const resbuf* sheets) {
  const std::vector<SheetPlot> plots = PrepareSheets(sheets);
  if (plots.empty()) {
    ncutPrintf(L"\nНет листов для печати");
    return;
  }
  std::vector<NcPlPage> pages;
  for (const SheetPlot& p : plots) pages.push_back(p.page);
  std::map<std::wstring, int> taken;
  PlotTo(pages, L"PDF", PlotFile(DrawingName(), L".pdf", taken));
}

void PlotPages() {
  resbuf* sheets = SelectPageList();
  PlotSheetsToFiles(sheets);
  FreeRb(sheets);
}

void PlotToOnePDF() {
  resbuf* sheets = SelectPageList();
  PlotSheetsToOnePdf(sheets);
  FreeRb(sheets);
}

void Plot2() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  if (ncedNrxLoad(kNcPublisherModule) != RTNORM) {
    AfxMessageBox(L"Не загружен модуль публикации: печать листов не выполнена");
    return;
  }
  const CString drawing = db->originalFileName();
  std::vector<NcPlDSDEntry> entries;
  {
    NcDbObjectPointer<NcDbDictionary> layouts(db->layoutDictionaryId(), NcDb::kForRead);
    if (layouts.openStatus() != Nc::eOk) return;
    for (NcDbDictionaryIterator it(layouts.object()); !it.done(); it.next()) {
      NcPlDSDEntry entry;
      entry.setDwgName(drawing);
      entry.setLayout(it.name());
      entries.push_back(entry);
    }
  }
  std::map<std::wstring, int> taken;
  const std::filesystem::path destination = PlotFile(DrawingName(), L".pdf", taken);
  const std::wstring destinationName = nrx::fromUtf8(destination.string());
  NcPlDSDData data;
  data.setSheetType(6);
  data.setProjectPath(drawing);
  data.setDestinationName(destinationName.c_str());
  data.setDSDEntries(entries);
  data.setPromptForDwfName(false);
  if (std::filesystem::exists(destination)) {
    CString question;
    question.Format(L"Файл %ls уже существует. Заменить?", destinationName.c_str());
    if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
  }
  resbuf background;
  background.restype = RTSHORT;
  background.resval.rint = 0;
  background.rbnext = nullptr;
  ncedSetVar(L"BACKGROUNDPLOT", &background);
  if (ncplPublishExecute(db, data) == Nc::eOk) ncutPrintf(L"\nЗаписан файл %ls", destinationName.c_str());
  else ncutPrintf(L"\nНе удалось записать файл %ls", destinationName.c_str());
}

void plotSet() { (void)ncdbPlotSettingsValidator(); }
