/*
 * Builds small drawings in memory and checks how title-block sheets are listed, plotted, edited,
 * labelled and numbered against the attributes and records left behind. Pages defines the frames
 * and a second paper layout; its place() inserts a reference with attributes and, for a sheet,
 * three extension records, which the tests then hand to the list functions or dialogs. SheetDialog
 * adds the dialog templates and the layer-group services on top. A test that meets a prompt or
 * dialog queues its script with user.Expect before the call that asks, in the order the questions
 * come. Results are read back from the drawing rather than from the dialog alone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawingdata/Blocks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SheetBlocks.h"
#include "elements/insertion/InsertionServices.h"
#include "organisation/layers/LayerGroups.h"
#include "organisation/layers/PageCommands.h"
#include "organisation/layers/PageFields.h"
#include "organisation/layers/PageLists.h"
#include "organisation/layers/PagesInfoDialog.h"
#include "organisation/layers/PagesRedactDialogNew.h"
#include "organisation/layers/ProjectsPropertiesDialog.h"
#include "organisation/layers/PageNumbering.h"
#include "organisation/layers/PagePlots.h"
#include "organisation/layers/TxtRedactDialog.h"
#include "shell/ShellResources.h"
#include "organisation/layers/tests/LayersFixture.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// Sheets of two frames: "Лист А3" with every title-block tag, "Лист неполный" without the title, the
// number of sheets and the running number; and a legacy frame "PAGE_COM_21.101_A4" that is no sheet.
class Pages : public LayersFixture {
 protected:
  void SetUp() override {
    // The base comes first: it makes db the working database and writes the settings and layers
    // that the sheet code reads.
    LayersFixture::SetUp();
    std::vector<const wchar_t*> all;
    // A field with a null tag lives only in a record, so it gets no attribute definition; the
    // document code is such a field.
    for (const PageField& f : kPageFields)
      if (f.tag) all.push_back(f.tag);
    // The three tags left out cover two cases: the title and the number of sheets still have a
    // mirror in KVE_DRAW (codes 2 and 304), while the running number has none and so is simply
    // absent from this frame.
    std::vector<const wchar_t*> some;
    for (const wchar_t* t : all)
      if (std::wstring(t) != L"Наименов.док-та" && std::wstring(t) != L"Кол.листов" &&
          std::wstring(t) != L"НомерСквозн.")
        some.push_back(t);
    m_full = frame(L"Лист А3", all);
    m_partial = frame(L"Лист неполный", some);
    m_legacy = frame(L"PAGE_COM_21.101_A4", {L"Обознач.док-та"});
    // Holds the id of the layout's block table record, not of the layout object, so it can be
    // passed to place() as the space.
    m_layout2 = addLayout(L"Layout2", L"*Paper_Space0");
  }
  // Adds a block definition with one attribute definition per tag and remembers the tags under the
  // block's id, because place() builds the attributes of a reference from that map. Only the
  // pointers are kept, so the tag strings must outlive the test, as literals and the field table
  // do. An empty list gives a frame with no title block.
  NcDbObjectId frame(const wchar_t* name, const std::vector<const wchar_t*>& tags) {
    NcDbObjectPointer<NcDbBlockTable> table(db.blockTableId(), NcDb::kForWrite);
    auto* block = new NcDbBlockTableRecord();
    block->setName(name);
    NcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Nc::eOk);
    for (const wchar_t* tag : tags) {
      auto* def = new NcDbAttributeDefinition();
      def->setTag(tag);
      block->appendNcDbEntity(def);
      def->close();
    }
    block->close();
    m_tags[id] = tags;
    return id;
  }
  // Creates the block and the layout and links them both ways, then returns the block's id. The
  // block is made first because the layout needs its id.
  NcDbObjectId addLayout(const wchar_t* name, const wchar_t* blockName) {
    NcDbObjectPointer<NcDbBlockTable> table(db.blockTableId(), NcDb::kForWrite);
    auto* block = new NcDbBlockTableRecord();
    block->setName(blockName);
    NcDbObjectId blockId;
    EXPECT_EQ(table->add(blockId, block), Nc::eOk);
    table.close();
    NcDbObjectPointer<NcDbDictionary> layouts(db.layoutDictionaryId(), NcDb::kForWrite);
    auto* layout = new NcDbLayout();
    layout->setLayoutName(name);
    layout->setTabOrder(2);
    layout->setBlockTableRecordId(blockId);
    NcDbObjectId layoutId;
    EXPECT_EQ(layouts->setAt(name, layout, layoutId), Nc::eOk);
    layout->close();
    // The layout's id is known only after the dictionary has taken the layout, so the block is
    // kept open until this link back can be set.
    block->setLayoutId(layoutId);
    block->close();
    return blockId;
  }
  // A reference of the frame in the space with an attribute per tag ("<tag>" as its text); a sheet when
  // it gets the sheet records.
  NcDbObjectId place(NcDbObjectId frameId, NcDbObjectId space, bool sheet = true) {
    auto* ref = new NcDbBlockReference({0, 0, 0}, frameId);
    NcDbObjectPointer<NcDbBlockTableRecord> owner(space, NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(owner->appendNcDbEntity(id, ref), Nc::eOk);
    // A block that did not come from frame() has no entry in the map and would give a reference
    // without attributes.
    for (const wchar_t* tag : m_tags[frameId]) {
      auto* att = new NcDbAttribute();
      att->setTag(tag);
      // The text differs for each tag and from the record values below, so a test can tell which
      // attribute was read and whether the attribute or its mirror supplied a value; "Должность1"
      // becomes "<Должность1>".
      att->setTextString((L"<" + std::wstring(tag) + L">").c_str());
      ref->appendAttribute(att);
      att->close();
    }
    // The records below are added by object id, so the reference and its owner, both open for
    // write, are closed first.
    ref->close();
    owner.close();
    if (sheet) {
      // Code 2 and code 4 both say "Лист"; the test that turns picked entities into sheets reads
      // the same two codes back.
      resbuf* what = ncutBuildList(1, L"Групповой элемент отображения свойств", 2, L"Лист", 4, L"Лист", 0);
      EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT", what));
      ncutRelRb(what);
      // The mirrors of the title-block fields: code 1 is the document code, 2 the title, 6 the
      // local number, 304 the number of sheets. Only 1, 2 and 304 start filled, so a fallback to
      // any other mirror yields an empty text.
      resbuf* draw = ncutBuildList(1, L"Д-1", 2, L"Титул из записи", 3, L"", 6, L"", 7, L"", 8, L"", 9, L"", 300, L"",
                                   301, L"", 302, L"", 303, L"", 304, L"12", 61, 0, 0);
      EXPECT_TRUE(AddExtDicRec(id, L"KVE_DRAW", draw));
      ncutRelRb(draw);
      // Code 1 is the plot device, 3 the format, 4 the annotation scale and 61 the file naming.
      // Device and format start empty, so a placed sheet cannot be plotted until a test sets them.
      resbuf* plot = ncutBuildList(1, L"", 2, L"", 3, L"", 4, L"1:100", 6, L"", 60, 1, 61, 0, 0);
      EXPECT_TRUE(AddExtDicRec(id, L"KVE_PLOT_PROPERTY", plot));
      ncutRelRb(plot);
    }
    return id;
  }
  // Turns a chain of entity names into ids in chain order and frees the chain, so the caller must
  // not use it afterwards. A null chain gives an empty vector. Node types are not checked: every
  // node has to hold an entity name.
  static std::vector<NcDbObjectId> ids(resbuf* list) {
    std::vector<NcDbObjectId> out;
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
      NcDbObjectId id;
      ncdbGetObjectId(id, rb->resval.rlname);
      out.push_back(id);
    }
    FreeRb(list);
    return out;
  }
  static void selection(const std::vector<NcDbObjectId>& items, ads_name ss) {
    // Null for both arguments starts a new empty set; with no items that empty set is what the
    // caller gets, which GetPageList treats differently from a set without sheets.
    ncedSSAdd(nullptr, nullptr, ss);
    for (NcDbObjectId id : items) {
      ads_name e;
      ncdbGetAdsName(e, id);
      ncedSSAdd(e, ss, ss);
    }
  }
  // Tags by the id of the block definition, filled by frame() and read by place().
  std::map<NcDbObjectId, std::vector<const wchar_t*>> m_tags;
  NcDbObjectId m_full, m_partial, m_legacy, m_layout2;
};

TEST_F(Pages, PageListsWalkEveryLayoutOrTheSelectionInItsOrder) {
  // The sheets are placed out of layout order on purpose (Layout2, model, first paper space,
  // model), so the expected lists show that the walk goes by layout and only within a layout by
  // order of insertion.
  const NcDbObjectId inPaper2 = place(m_full, m_layout2);
  const NcDbObjectId inModel = place(m_partial, db.modelSpaceId());
  const NcDbObjectId inPaper1 = place(m_full, db.paperSpaceId());
  const NcDbObjectId inModel2 = place(m_full, db.modelSpaceId());
  const NcDbObjectId legacy = place(m_legacy, db.paperSpaceId(), false);
  const NcDbObjectId plain = element(L"0");
  // Model space first, then the paper layouts. The legacy frame and the plain line are missing
  // because neither has the sheet records.
  EXPECT_EQ(ids(GetPageList(nullptr)), (std::vector<NcDbObjectId>{inModel, inModel2, inPaper1, inPaper2}));

  ads_name ss;
  // With a set, the order of the set decides: the sheet of Layout2 leads although the full walk
  // puts it last, and the line is dropped.
  selection({inPaper2, plain, inModel2, inPaper1}, ss);
  EXPECT_EQ(ids(GetPageList(ss)), (std::vector<NcDbObjectId>{inPaper2, inModel2, inPaper1}));
  // A set that has entities but no sheets gives an empty list; it must not fall back to the whole
  // drawing as the empty set below does.
  selection({plain, legacy}, ss);
  EXPECT_TRUE(ids(GetPageList(ss)).empty());
  selection({}, ss);
  EXPECT_EQ(ids(GetPageList(ss)).size(), 4u);  // an empty set stands for the whole drawing

  // Of a set only what the walk of the layouts finds: no erased sheet, none inside a block definition, and a
  // name held twice at its first place.
  const NcDbObjectId nested = place(m_full, frame(L"Узел", {}));
  const NcDbObjectId erased = place(m_full, db.modelSpaceId());
  {
    NcDbObjectPointer<NcDbEntity> e(erased, NcDb::kForWrite);
    ASSERT_EQ(e->erase(), Nc::eOk);
  }
  // Seven entries shrink to three: the nested and the erased sheet go, and the second mentions of
  // inPaper1 and inModel go, leaving the first mentions in set order.
  nced::newSelectionSet({inPaper1, nested, erased, inModel, inPaper1, inPaper2, inModel}, ss);
  EXPECT_EQ(ids(GetPageList(ss)), (std::vector<NcDbObjectId>{inPaper1, inModel, inPaper2}));
  EXPECT_EQ(ids(GetPageList(nullptr)), (std::vector<NcDbObjectId>{inModel, inModel2, inPaper1, inPaper2}));

  // The legacy frame that GetPageList passes over is what this second list collects, so the two
  // lists do not overlap here.
  EXPECT_EQ(ids(GetPageStampRefList(nullptr)), (std::vector<NcDbObjectId>{legacy}));
  // Escape at the selection prompt yields a null list, not an empty set, so the whole drawing is
  // not taken by accident; the prompt itself is still printed.
  user.Expect(L":esc");
  EXPECT_EQ(SelectPageList(), nullptr);
  EXPECT_NE(printed.find(L"ЗАДАЙТЕ НАБОР ЛИСТОВ --->"), std::wstring::npos);
}

// A sheet is plotted only through a device on a format the device knows: one without either is told which
// it lacks, not as a device without a format, and one the device does not know names both.
TEST_F(Pages, SheetsWithoutDeviceOrFormatAreToldWhatTheyLack) {
  // Serves the first two cases alike: the device is looked at before the format, so a sheet
  // lacking a device is told only that, whether or not it has a format.
  const std::wstring none = L"\nЛист Д-1 не печатается: не задано устройство печати\nНет листов для печати";
  const struct {
    const wchar_t* device;
    const wchar_t* media;
    std::wstring said;
  } cases[] = {
      {L"", L"", none},
      {L"", L"ISO A4 (210.00 x 297.00 мм)", none},
      {L"PDF", L"", L"\nЛист Д-1 не печатается: не задан формат листа\nНет листов для печати"},
      {L"PDF", L"Letter", L"\nЛист Д-1 не печатается: устройство \"PDF\" не знает формата \"Letter\"\nНет листов для печати"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KvToUtf8(std::wstring(c.device) + L" / " + c.media));
    // Sheets from earlier cases stay in the drawing, but the chain below names only the new one,
    // so they add no messages.
    const NcDbObjectId sheet = place(m_full, db.modelSpaceId());
    SetElemString(sheet, L"KVE_PLOT_PROPERTY", 1, c.device);
    SetElemString(sheet, L"KVE_PLOT_PROPERTY", 3, c.media);
    resbuf* chain = ncutNewRb(RTENAME);
    ncdbGetAdsName(chain->resval.rlname, sheet);
    // The command line text accumulates over the whole test; clearing it here lets the comparison
    // below be exact for one case.
    printed.clear();
    PlotSheetsToFiles(chain);
    FreeRb(chain);
    EXPECT_EQ(printed, c.said);
  }
}

TEST_F(Pages, FieldsReadFromAttributesElseTheirMirrors) {
  const NcDbObjectId partial = place(m_partial, db.modelSpaceId());
  // Gives the local number a mirror that differs from its attribute, so the check below can show
  // which of the two is taken.
  SetElemString(partial, L"KVE_DRAW", 6, L"Локальный из записи");
  CPagesRedactDialogNew dlg;
  // A marker text: if reading cleared a field that has neither attribute nor mirror, this would be
  // lost.
  dlg.m_aFields[kPageRunningNumber] = L"прежний";
  // Reading a frame that is no dynamic block raises this message once, so the answer is queued
  // before the read.
  user.Expect(L":answer ok \"Данная версия НаноКАД не поддерживает возврат свойств динамических блоков\"");
  dlg.ReadElemData(partial, partial);
  EXPECT_EQ(dlg.m_aFields[kPageDocCode], L"Д-1");
  EXPECT_EQ(dlg.m_aFields[kPageRunningNumber], L"прежний");  // no attribute, no mirror: unchanged
  EXPECT_EQ(dlg.m_aFields[kPageLocalNumber], L"<НомерЛокальн.>");  // the attribute wins over the mirror
  EXPECT_EQ(dlg.m_aFields[7], L"Титул из записи");                  // no attribute: the mirror
  EXPECT_EQ(dlg.m_aFields[9], L"12");
  EXPECT_EQ(dlg.m_aFields[12], L"<Должность1>");
  EXPECT_EQ(dlg.m_sAnnoScale, L"1:100");
  EXPECT_EQ(dlg.m_nCarried, 1);
}

TEST_F(Pages, WriteChangesOnlyFlaggedFieldsAttributeAndMirror) {
  const NcDbObjectId full = place(m_full, db.modelSpaceId());
  const NcDbObjectId partial = place(m_partial, db.paperSpaceId());
  CPagesRedactDialogNew dlg;
  // Every field holds a new text while no flag is set yet, so any write without its flag would
  // show up as "новое" in the drawing.
  for (int i = 0; i < kPageFieldCount; ++i) dlg.m_aFields[i] = L"новое";
  dlg.m_sPlotDevice = L"PDF";
  dlg.m_sMedia = L"ISO A3";
  dlg.m_nNaming = 2;

  // Only the device flag: only its code changes.
  dlg.m_bChangeDevice = 1;
  dlg.WriteElemData(full, full);
  CString text;
  GetElemString(full, L"KVE_PLOT_PROPERTY", 1, text);
  EXPECT_EQ(text, L"PDF");
  // The dialog holds "ISO A3" and naming 2, yet the record keeps its empty format and its 0: one
  // changed code must not carry the rest of the record along.
  GetElemString(full, L"KVE_PLOT_PROPERTY", 3, text);
  EXPECT_EQ(text, L"");
  int naming = -1;
  GetElemInt(full, L"KVE_PLOT_PROPERTY", 61, naming);
  EXPECT_EQ(naming, 0);
  GetAttText(full, L"Наименов.док-та", text);
  EXPECT_EQ(text, L"<Наименов.док-та>");
  GetElemString(full, L"KVE_DRAW", 1, text);
  EXPECT_EQ(text, L"Д-1");

  // The title, the local number and the running number on both frames.
  dlg.m_bChangeDevice = 0;
  // The three fields differ in where they are stored: the title and the local number have an
  // attribute and a mirror, the running number only an attribute. On the partial frame the title
  // can therefore reach just the mirror, and the running number nothing.
  for (int i : {7, int(kPageLocalNumber), int(kPageRunningNumber)}) dlg.m_aFieldFlags[i] = 1;
  for (NcDbObjectId page : {full, partial}) dlg.WriteElemData(page, page);
  GetAttText(full, L"Наименов.док-та", text);
  EXPECT_EQ(text, L"новое");
  GetElemString(full, L"KVE_DRAW", 2, text);
  EXPECT_EQ(text, L"новое");
  GetAttText(full, L"НомерСквозн.", text);
  EXPECT_EQ(text, L"новое");
  EXPECT_FALSE(GetAttText(partial, L"Наименов.док-та", text));  // never added
  GetElemString(partial, L"KVE_DRAW", 2, text);
  EXPECT_EQ(text, L"новое");
  GetElemString(partial, L"KVE_DRAW", 6, text);
  EXPECT_EQ(text, L"новое");
  GetAttText(partial, L"Должность1", text);
  EXPECT_EQ(text, L"<Должность1>");

  // The element group moves the sheet to the group's reference-record layer; declined, nothing else.
  CreateLayer(L"E-{Общее}-СправЗаписи", 7, false, false, false);
  // Replaces the whole group record of the fixture. Code 300 names a group, 301 a category and 302
  // the layer of that category, so the group is left with the one category a sheet needs.
  settings(L"KV_ELEM_GROUP_LAYERS",
           ncutBuildList(300, L"Общее", 301, L"Справочные записи", 302, L"E-{Общее}-СправЗаписи", 0));
  dlg.m_bLayerGroup = 1;
  dlg.m_sLayerGroup = L"Общее";
  dlg.m_aFieldFlags[kPageDocCode] = 1;
  dlg.WriteElemData(full, full);
  CString layer;
  GetEntLayerName(layer, full);
  EXPECT_EQ(layer, L"E-{Общее}-СправЗаписи");
  // The layer name is also kept in code 3 of the drawing record, which has to follow the entity's
  // layer.
  GetElemString(full, L"KVE_DRAW", 3, text);
  EXPECT_EQ(text, L"E-{Общее}-СправЗаписи");
  dlg.m_sLayerGroup = L"Нет такой";
  dlg.m_aFields[kPageDocCode] = L"не записан";
  // The unknown group is made the current one as well, so neither the dialog's choice nor the
  // setting leads to a layer and the user has to be asked.
  settings(L"KV_SCHEME_PREF", ncutBuildList(3, L"KVОбщее", 7, L"Нет такой", 173, 0, 0));
  user.Expect(L":answer no");
  dlg.WriteElemData(partial, partial);
  GetElemString(partial, L"KVE_DRAW", 1, text);
  // The document code is flagged and has a new text, but the answer no ends the write before any
  // field is stored.
  EXPECT_EQ(text, L"Д-1");
}

// Every field written into both frames reads back alike from the drawing file, which passes the audit.
TEST_F(Pages, FieldsSurviveTheDrawingFile) {
  const NcDbObjectId full = place(m_full, db.modelSpaceId());
  const NcDbObjectId partial = place(m_partial, db.paperSpaceId());
  CPagesRedactDialogNew dlg;
  // Each field gets its own text, from "поле 0" upwards, so two fields swapped on the way to the
  // file and back would be noticed.
  for (int i = 0; i < kPageFieldCount; ++i) {
    dlg.m_aFields[i] = (L"поле " + std::to_wstring(i)).c_str();
    dlg.m_aFieldFlags[i] = 1;
  }
  for (NcDbObjectId page : {full, partial}) dlg.WriteElemData(page, page);
  // Each read of a frame that is no dynamic block says so.
  std::wstring told;
  // Four reads follow, each with one message: both frames before the save and both again from the
  // file.
  for (int i = 0; i < 4; ++i)
    told += L":answer ok \"Данная версия НаноКАД не поддерживает возврат свойств динамических блоков\"\n";
  user.Expect(told);
  // Reads into a fresh dialog each time, so a field the frame cannot hold shows the dialog's
  // initial text both times instead of a leftover from the previous read.
  const auto fields = [](NcDbObjectId page) {
    CPagesRedactDialogNew read;
    read.ReadElemData(page, page);
    std::vector<std::wstring> texts;
    for (int i = 0; i < kPageFieldCount; ++i) texts.emplace_back(read.m_aFields[i].GetString());
    return texts;
  };
  const std::vector<std::wstring> written[] = {fields(full), fields(partial)};
  // Pins one known text; without it two equally empty reads would also compare as equal.
  EXPECT_EQ(written[0][7], L"поле 7");
  nrxtest::TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("pages.dxf").c_str()), Nc::eOk);
  // The audit runs only where ezdxf is installed; the round trip below is checked either way.
  if (nrxtest::haveEzdxf()) {
    const std::string audit = nrxtest::ezdxfAudit(tmp.path() / "pages.dxf");
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit.substr(0, 2000);
  }
  NcDbDatabase back;
  ASSERT_EQ(back.readDxfFile(tmp.file("pages.dxf").c_str()), Nc::eOk) << back.lastFileError();
  // The reading code now has to work against the loaded drawing, so it becomes the working
  // database for the comparison.
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  const NcDbObjectId pages[] = {full, partial};
  for (int i = 0; i < 2; ++i) {
    NcDbObjectId again;
    // Object ids belong to one database, but handles are saved with the file, so the handle finds
    // the same sheet in the loaded copy.
    ASSERT_EQ(back.getNcDbObjectId(again, false, pages[i].handle()), Nc::eOk);
    EXPECT_EQ(fields(again), written[i]);
  }
  // The loaded database is a local of this test; db is made current again before it goes out of
  // scope.
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(Pages, LabelLinesOnlyForTextsTheFrameLacks) {
  const NcDbObjectId full = place(m_full, db.modelSpaceId());
  const NcDbObjectId partial = place(m_partial, db.modelSpaceId());
  SetAttText(full, L"Наименов.док-та", L"");  // present and empty: still shown by the frame
  EXPECT_EQ(MakePageRecList(full, full), nullptr);
  // The partial frame lacks three attributes but yields two lines: the title from code 2 and the
  // number of sheets from code 304. The running number has no mirror to take a text from.
  RecTextNode* lines = MakePageRecList(partial, partial);
  std::vector<std::wstring> texts;
  for (const RecTextNode* n = lines; n; n = n->next) texts.push_back(n->text);
  // The list belongs to the caller; its texts have been copied into strings before it is freed.
  FreeRecTextList(lines);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Титул из записи", L"12"}));

  // A frame without a title block: all ten texts come from their mirrors, in text-block order; the document
  // code, which no title block shows, is no label text.
  const NcDbObjectId bare = place(frame(L"Лист без штампа", {}), db.modelSpaceId());
  const std::pair<int, const wchar_t*> mirrors[] = {
      {8, L"обозначение"}, {9, L"вид"},        {7, L"объект"},  {300, L"организация"}, {2, L"титул"},
      {301, L"стадия"},    {6, L"номер"},      {304, L"листов"}, {302, L"формат"},     {303, L"масштаб"}};
  // Filled in the row order of the table above, so that order is part of what is checked:
  // rearranging the rows by code number would break the comparison.
  std::vector<std::wstring> expected;
  for (const auto& [code, text] : mirrors) {
    SetElemString(bare, L"KVE_DRAW", code, text);
    expected.push_back(text);
  }
  lines = MakePageRecList(bare, bare);
  texts.clear();
  for (const RecTextNode* n = lines; n; n = n->next) texts.push_back(n->text);
  FreeRecTextList(lines);
  EXPECT_EQ(texts, expected);
}


// The sheet dialog and the commands over it, with the dialogs' templates.
class SheetDialog : public Pages {
 protected:
  void SetUp() override {
    Pages::SetUp();
    // The dialogs are created from their templates by number, so these must be in the resource
    // module before a test opens one.
    AddLayersResources(ShellResourceModule());
    // The sheet dialog reaches the element groups and their layers through these hooks; here they
    // lead to the real functions of the layer module.
    InsertionServices services;
    services.GetElemGroupNames = [] {
      std::vector<CString> names;
      ElemGroupLayerNode* list = GetElemGroupLayerList();
      for (const ElemGroupLayerNode* g = list; g; g = g->next) names.push_back(g->name);
      // The names were copied into the vector, so the node list can be freed before returning.
      FreeElemGroupLayerList(list);
      return names;
    };
    services.GetNewElemLayer = [](const CString& group, const wchar_t* category, CString& layer) {
      return GetNewElemLayer(group, category, layer);
    };
    SetInsertionServices(services);
  }
  void TearDown() override {
    // The services are shared beyond the fixture object, so they are reset while the drawing is
    // still the working one and do not leak into the next test.
    ResetInsertionServices();
    Pages::TearDown();
  }
  // Returns an empty text both for an empty attribute and for one the frame does not have; a test
  // that must tell them apart calls GetAttText and looks at its result.
  CString att(NcDbObjectId id, const wchar_t* tag) {
    CString text;
    GetAttText(id, tag, text);
    return text;
  }
  // Reads string codes only; integer codes such as 61 go through GetElemInt.
  CString rec(NcDbObjectId id, const wchar_t* name, int code) {
    CString text;
    GetElemString(id, name, code, text);
    return text;
  }
  // Ends in a line break so that the dialog script can be appended to it directly. It goes in
  // front because the sheet is read before its dialog opens.
  static constexpr const wchar_t* kInfo =
      L":answer ok \"Данная версия НаноКАД не поддерживает возврат свойств динамических блоков\"\n";
};

TEST_F(SheetDialog, OneSheetWritesEveryFieldAndItsPlotSetUp) {
  const NcDbObjectId sheet = place(m_full, db.modelSpaceId());
  // No device is stored, so the first one, "PDF", is shown. Choosing the format "ISO A3 (420.00 x
  // 297.00 мм)" must fill the two size boxes with 420 and 297.
  user.Expect(std::wstring(kInfo) +
              L":dialog 302\nexpect 1363 :hidden\nexpect 472 :hidden\nexpect 1377 \"PDF\"\n"
              L"set 1240 \"План\"\nset 267 \"N-1\"\nset 270 \"N-4\"\nset 1380 \"К-7\"\n"
              L"choose 1377 \"SVG\"\nchoose 1379 \"ISO A3 (420.00 x 297.00 мм)\"\nexpect 1480 \"420\"\n"
              L"expect 1482 \"297\"\ncheck 1608\nchoose 1603 \"Не использовать\"\nclick 1\n:end");
  ads_name first = {0, 0};
  RedactPage({sheet}, first);
  // The output name is left at zero for a single sheet; a group fills it with its first sheet, as
  // the group test shows.
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(att(sheet, L"Наименов.док-та"), L"План");
  EXPECT_EQ(rec(sheet, L"KVE_DRAW", 2), L"План");
  EXPECT_EQ(att(sheet, L"NДок.1"), L"N-1");
  EXPECT_EQ(att(sheet, L"NДок.4"), L"N-4");
  // A field not touched in the dialog is written back as it was read, so the attribute keeps its
  // text.
  EXPECT_EQ(att(sheet, L"ФИО1"), L"<ФИО1>");
  EXPECT_EQ(rec(sheet, L"KVE_DRAW", 1), L"К-7");
  EXPECT_EQ(rec(sheet, L"KVE_PLOT_PROPERTY", 1), L"SVG");
  EXPECT_EQ(rec(sheet, L"KVE_PLOT_PROPERTY", 3), L"ISO A3 (420.00 x 297.00 мм)");
  EXPECT_EQ(rec(sheet, L"KVE_PLOT_PROPERTY", 6), L"Не использовать");
  int naming = -1;
  GetElemInt(sheet, L"KVE_PLOT_PROPERTY", 61, naming);
  // The record was placed with 0, so the 1 comes from the choice made in the dialog.
  EXPECT_EQ(naming, 1);
}

TEST_F(SheetDialog, GroupFormWritesOnlyCheckedValuesAndRefusesNoneChecked) {
  const NcDbObjectId a = place(m_full, db.modelSpaceId()), b = place(m_partial, db.modelSpaceId()),
                     c = place(m_full, db.paperSpaceId());
  // The message is queued once although three sheets are edited. Box 1368 marks the title for
  // change: without it the first OK is refused and the dialog stays open; with it the second OK
  // goes through. The text in 1241 is typed but never marked.
  user.Expect(std::wstring(kInfo) +
              L":dialog 302\nexpect 1368 :visible\nset 1240 \"Общий\"\nset 1241 \"Не тот\"\nclick 1\n"
              L":answer ok \"Не установлены признаки изменения для группового редактирования\"\n"
              L"check 1368\nclick 1\n:end");
  ads_name first = {0, 0};
  RedactPage({a, b, c}, first);
  NcDbObjectId firstId;
  ASSERT_EQ(ncdbGetObjectId(firstId, first), Nc::eOk);
  EXPECT_EQ(firstId, a);
  for (NcDbObjectId s : {a, c}) EXPECT_EQ(att(s, L"Наименов.док-та"), L"Общий");
  // The frame without the title's attribute gets its mirror only.
  EXPECT_EQ(rec(b, L"KVE_DRAW", 2), L"Общий");
  // Empty because the attribute is missing here, not because it was cleared.
  EXPECT_EQ(att(b, L"Наименов.док-та"), L"");
  // "Не тот" must not reach any sheet, since its field was never marked for change.
  for (NcDbObjectId s : {a, b, c}) EXPECT_EQ(att(s, L"ОбъектСтроит-ва"), L"<ОбъектСтроит-ва>");
}

TEST_F(SheetDialog, UnlistedDeviceAndMediaAreShownAsTheHostHasThem) {
  const NcDbObjectId sheet = place(m_full, db.modelSpaceId());
  SetElemString(sheet, L"KVE_PLOT_PROPERTY", 1, L"Плоттер");
  SetElemString(sheet, L"KVE_PLOT_PROPERTY", 3, L"ISO A4 (210.00 x 297.00 мм)");
  // A device the host lacks: the first shown, no media; the stored device kept when nothing else is chosen.
  user.Expect(std::wstring(kInfo) + L":dialog 302\nexpect 1377 \"PDF\"\nexpect 1379 \"\"\nexpect 1480 \"\"\nclick 1\n:end");
  ads_name first = {0, 0};
  RedactPage({sheet}, first);
  // The list shows "PDF" only as a stand-by; pressing OK without choosing must not replace the
  // device stored by another computer's set-up.
  EXPECT_EQ(rec(sheet, L"KVE_PLOT_PROPERTY", 1), L"Плоттер");
  SetElemString(sheet, L"KVE_PLOT_PROPERTY", 1, L"PDF");
  SetElemString(sheet, L"KVE_PLOT_PROPERTY", 3, L"Letter");
  // A media the device lacks: its first media becomes the stored one.
  user.Expect(std::wstring(kInfo) + L":dialog 302\nexpect 1379 \"ISO A4 (210.00 x 297.00 мм)\"\nclick 1\n:end");
  RedactPage({sheet}, first);
  // Formats behave differently from devices: once the device is known, an unknown format is
  // replaced on OK even though nothing was chosen.
  EXPECT_EQ(rec(sheet, L"KVE_PLOT_PROPERTY", 3), L"ISO A4 (210.00 x 297.00 мм)");
}

TEST_F(SheetDialog, PickedEntitiesBecomeSheetsAfterOneQuestion) {
  const NcDbObjectId l1 = element(L"0"), l2 = element(L"0");
  const NcDbObjectId old = element(L"0", {{L"KVE_WHAT", ncutBuildList(1, L"Электроприемник", 2, L"Электроприемник", 0)}});
  // The order of the script is the order of the command: dialog first, then the selection, then
  // one question for the whole set because a single picked entity already has element records.
  user.Expect(L":dialog 302\ncheck 37544\nset 1380 \"Д-9\"\nset 1240 \"Схема\"\nclick 1\n:end\n"
              L":select all\n:answer yes \"Некоторые из выделенных элементов имеют статус KV-элемента.\\nПродолжить?\"");
  NcDbObjectIdArray made;
  EXPECT_EQ(InsertPageElements(made), 1);
  EXPECT_EQ(made, (NcDbObjectIdArray{l1, l2, old}));
  for (NcDbObjectId s : made) {
    EXPECT_EQ(rec(s, L"KVE_WHAT", 4), L"Лист");
    EXPECT_EQ(rec(s, L"KVE_DRAW", 1), L"Д-9");
    EXPECT_EQ(rec(s, L"KVE_DRAW", 2), L"Схема");
    // Fields left alone in the dialog are stored as empty texts, while the annotation scale gets
    // 1:100; no device was chosen, so none is stored.
    EXPECT_EQ(rec(s, L"KVE_DRAW", 6), L"");
    EXPECT_EQ(rec(s, L"KVE_PLOT_PROPERTY", 4), L"1:100");
    EXPECT_EQ(rec(s, L"KVE_PLOT_PROPERTY", 1), L"");
  }
  // The former "Электроприемник" is replaced: after the yes the old element is a sheet like the
  // others.
  EXPECT_EQ(rec(old, L"KVE_WHAT", 2), L"Лист");

  // No to the question: nothing is recorded, the element keeps its records.
  const NcDbObjectId other =
      element(L"0", {{L"KVE_WHAT", ncutBuildList(1, L"Электроприемник", 2, L"Электроприемник", 0)}});
  // "select last" picks the element just made, whose existing record triggers the question.
  user.Expect(L":dialog 302\ncheck 37544\nclick 1\n:end\n:select last\n:answer no");
  NcDbObjectIdArray none;
  EXPECT_EQ(InsertPageElements(none), 0);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(rec(other, L"KVE_WHAT", 2), L"Электроприемник");
}

TEST_F(SheetDialog, ACancelledDialogRecordsNothing) {
  const NcDbObjectId l1 = element(L"0");
  user.Expect(L":dialog 302\nclick 2\n:end");
  // The array already holds the line, so the missing record below shows that a cancelled dialog
  // leaves even given entities alone.
  NcDbObjectIdArray ids{l1};
  EXPECT_EQ(InsertPageElements(ids), 0);
  EXPECT_FALSE(HasExtDicRec(l1, L"KVE_WHAT"));
}

TEST_F(SheetDialog, TextDialogListsBlockTextsAndWritesTheirRows) {
  // A frame of two attributes whose definition also holds a text.
  const NcDbObjectId frameId = frame(L"Штамп", {L"А1", L"А2"});
  {
    NcDbObjectPointer<NcDbBlockTableRecord> block(frameId, NcDb::kForWrite);
    auto* text = new NcDbText({0, 0, 0}, L"надпись", NcDbObjectId(), 2.5);
    // Appended after the two attribute definitions, the text is the last entity of the block. That
    // places it in row 4 of the dialog's list, after two attributes (rows 0 and 1) and two
    // definitions (rows 2 and 3).
    block->appendNcDbEntity(text);
    text->close();
  }
  const NcDbObjectId ref = place(frameId, db.modelSpaceId(), false);
  CTxtRedactDialog dlg;
  dlg.m_aEntIds = {ref, element(L"0")};
  // Button 1700 applies the selected rows and leaves the dialog open, so the closing Cancel does
  // not take the change back.
  user.Expect(L":dialog 405\nexpect 2021 0 0 \"Аттрибут\"\nexpect 2021 0 1 \"А1\"\n"
              L"expect 2021 2 0 \"Опред.аттрибута\"\nexpect 2021 4 0 \"Текст\"\nexpect 2021 4 9 \"Блок\"\n"
              L"expect 2021 4 10 \"Штамп\"\ncell 2021 0 5 \"15\"\ncell 2021 4 3 \"9\"\nrows 2021 0 4\n"
              L"click 1700\nexpect 2021 0 5 \"15\"\nclick 2\n:end");
  dlg.DoModal();
  NcDbObjectId attId;
  GetBlockRefAttIds(attId, ref, L"А1");
  NcDbObjectPointer<NcDbAttribute> a1(attId, NcDb::kForRead);
  ASSERT_EQ(a1.openStatus(), Nc::eOk);
  // The dialog takes degrees and the attribute holds radians: 15 × π / 180 is about 0.2618.
  EXPECT_NEAR(a1->oblique(), 0.2618, 1e-4);
  a1.close();
  // The single-line text keeps its height.
  NcDbObjectPointer<NcDbBlockTableRecord> block(frameId, NcDb::kForRead);
  NcDbObjectPointer<NcDbText> text(block->entityIds().back(), NcDb::kForRead);
  EXPECT_DOUBLE_EQ(text->height(), 2.5);
}

// A width factor typed with a decimal comma, or a height below 0, is refused with its column and range; no
// text changes until every selected row holds numbers of its columns.
TEST_F(SheetDialog, TextDialogRefusesCellsThatAreNoTextSizes) {
  const NcDbObjectId frameId = frame(L"Штамп", {L"А1"});
  const NcDbObjectId ref = place(frameId, db.modelSpaceId(), false);
  NcDbObjectId attId;
  GetBlockRefAttIds(attId, ref, L"А1");
  // The sizes before the dialog, to compare with exactly afterwards.
  double height = 0, width = 0;
  {
    NcDbObjectPointer<NcDbAttribute> a(attId, NcDb::kForRead);
    height = a->height();
    width = a->widthFactor();
  }
  CTxtRedactDialog dlg;
  dlg.m_aEntIds = {ref};
  // Both the apply button and OK check the cells. After the comma is corrected to "0.8" that cell
  // is valid, but the height of -5 in the same row stops the write, so the width is not stored
  // either. The refused cell keeps what was typed.
  user.Expect(L":dialog 405\ncell 2021 0 4 \"0,8\"\nrows 2021 0\nclick 1700\n"
              L":answer ok \"Столбец <К сжатия>: Введите число больше 0 и не больше 100.\"\n"
              L"cell 2021 0 4 \"0.8\"\ncell 2021 0 3 \"-5\"\nclick 1\n"
              L":answer ok \"Столбец <Высота>: Введите число от 0 до 1000000000.\"\n"
              L"expect 2021 0 3 \"-5\"\nclick 2\n:end");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  NcDbObjectPointer<NcDbAttribute> a(attId, NcDb::kForRead);
  EXPECT_EQ(a->height(), height);
  EXPECT_EQ(a->widthFactor(), width);
}

TEST_F(SheetDialog, TextDialogShowsMultilineTextsAndRebuildsTheirContents) {
  // A frame whose definition holds a formatted multiline text; its attribute is a multiline one.
  const NcDbObjectId frameId = frame(L"Штамп", {L"А1"});
  // Kept from the append so that the text can be reopened after the dialog and its contents
  // compared.
  NcDbObjectId mtextId;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> block(frameId, NcDb::kForWrite);
    auto* mtext = new NcDbMText();
    mtext->setContents(L"{\\Fsimplex;старый} текст");
    block->appendNcDbEntity(mtextId, mtext);
    mtext->close();
  }
  const NcDbObjectId ref = place(frameId, db.modelSpaceId(), false);
  NcDbObjectId attId;
  GetBlockRefAttIds(attId, ref, L"А1");
  {
    // The scope closes the attribute again before the dialog opens it.
    NcDbObjectPointer<NcDbAttribute> att(attId, NcDb::kForWrite);
    NcDbMText lines;
    lines.setContents(L"строка 1\\Pстрока 2");
    ASSERT_EQ(att->setMTextAttribute(&lines), Nc::eOk);
  }
  CTxtRedactDialog dlg;
  dlg.m_aEntIds = {ref};
  // The multiline text's row leaves tag, height, width and oblique empty; an empty oblique reads as 0.
  user.Expect(L":dialog 405\nexpect 2021 0 6 \"строка 1\\Pстрока 2\"\nexpect 2021 2 0 \"Мультитекст\"\n"
              L"expect 2021 2 1 \"\"\nexpect 2021 2 3 \"\"\nexpect 2021 2 5 \"\"\n"
              L"expect 2021 2 6 \"{\\Fsimplex;старый} текст\"\ncell 2021 2 4 \"0.8\"\nrows 2021 2\nclick 1\n:end");
  dlg.DoModal();
  NcDbObjectPointer<NcDbMText> mtext(mtextId, NcDb::kForRead);
  // The contents are rebuilt, not patched: the new width 0.8 and the oblique 0 stand in front, the
  // braces and the old font code are gone, and only the plain text is carried over.
  EXPECT_EQ(std::wstring(mtext->contents()), L"\\W0.8;\\Q0;старый текст");
  mtext.close();
  NcDbObjectPointer<NcDbAttribute> att(attId, NcDb::kForRead);
  // Row 0 was not selected, so the multiline attribute keeps its line break code and its text.
  EXPECT_EQ(std::wstring(att->getMTextAttributeConst()->contents()), L"строка 1\\Pстрока 2");
}

TEST_F(SheetDialog, StyleChoiceNeedsARow) {
  CString style;
  // OK without a row gives the message and leaves the dialog open; the second OK, with row 0
  // selected, returns the style.
  user.Expect(L":dialog 267\nexpect 567 0 0 \"Standard\"\nclick 1\n:answer ok \"Не выбран элемент списка\"\nrows 567 0\nclick 1\n:end");
  EXPECT_TRUE(ChooseTextStyle(nullptr, style));
  EXPECT_EQ(style, L"Standard");
}


TEST_F(SheetDialog, SheetListCellsEditsAndMoves) {
  const NcDbObjectId full = place(m_full, db.modelSpaceId()), partial = place(m_partial, m_layout2);
  ads_name a, b;
  ncdbGetAdsName(a, full);
  ncdbGetAdsName(b, partial);
  CPagesInfoDialog dlg;
  // The dialog works on this chain of entity names but does not free it; the test does so after
  // the dialog has closed.
  dlg.m_pPages = ncutBuildList(RTENAME, a, RTENAME, b, 0);
  // The frame without "НомерСквозн." shows the missing text, and an edit of it stores nothing; "Код" goes
  // only into the record; the rows move with every cell.
  user.Expect(L":dialog 300\nexpect 2063 \"2\"\nexpect 567 1 2 \"нет такого атрибута\"\nexpect 567 1 3 \"Layout2\"\n"
              L"expect 567 0 11 \"<Кол.листов>\"\nexpect 567 1 11 \"нет такого атрибута\"\n"
              L"cell 567 1 2 \"5\"\ncell 567 0 1 \"К-1\"\ncell 567 0 2 \"9\"\n"
              L"rows 567 1\nclick 1661\nexpect 567 0 0 \"1\"\nexpect 567 0 3 \"Layout2\"\n"
              L"click 1658\n:answer ok\nclick 659\n:end");
  dlg.DoModal();
  FreeRb(dlg.m_pPages);
  // The edits were made while this sheet was row 0. They stay with the sheet, not with the row,
  // when the other sheet is moved above it.
  EXPECT_EQ(rec(full, L"KVE_DRAW", 1), L"К-1");
  EXPECT_EQ(att(full, L"НомерСквозн."), L"9");
  EXPECT_EQ(att(partial, L"НомерСквозн."), L"");
  // Button 659 leaves without a choice, which is -1; the button that selects sheets leaves 1.
  EXPECT_EQ(dlg.m_nExitMode, -1);
}

// The texts of each kind at the boundaries of the padding: the run's largest number (count + start) below
// 10, from 10, from 100 and from 1000; a local number never padded; a negative start unpadded.
TEST(PageNumbering, TextsOfEachKindAtThePaddingBoundaries) {
  // The total is the largest number of the run, count plus start, and sets the width: 1 of 9 stays
  // "1", 1 of 10 becomes "01", 5 of 105 becomes "005". The width stops at three digits, so 5 of
  // 1005 is still "005". Running numbers ignore the prefix: 95 of 105 with "A-" gives "095".
  struct Case {
    int kind, n, total;
    const wchar_t* prefix;
    const wchar_t* text;
  } cases[] = {
      {kNumberDocCode, 1, 9, L"A-", L"A-1"},       {kNumberDocCode, 8, 9, L"A-", L"A-8"},
      {kNumberDocCode, 1, 10, L"A-", L"A-01"},     {kNumberDocCode, 9, 10, L"A-", L"A-09"},
      {kNumberDocCode, 10, 99, L"", L"10"},         {kNumberRunning, 95, 105, L"A-", L"095"},
      {kNumberRunning, 99, 105, L"", L"099"},       {kNumberRunning, 100, 105, L"", L"100"},
      {kNumberRunning, 5, 105, L"", L"005"},        {kNumberRunning, 5, 1005, L"", L"005"},
      {kNumberRunning, 1000, 1005, L"", L"1000"},   {kNumberLocal, 1, 13, L"Л-", L"Л-1"},
      {kNumberLocal, 12, 13, L"Л-", L"Л-12"},       {kNumberLocal, 5, 150, L"", L"5"},
      {kNumberDocCode, -2, 10, L"К", L"К-2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PageNumberText(c.kind, c.n, c.total, c.prefix), CString(c.text))
        << c.kind << " " << c.n << " of " << c.total;
}

TEST_F(SheetDialog, NumberingWritesEachKindIntoItsColumnRecordAndAttribute) {
  // The middle sheet has no running number attribute, which shows whether the count still moves on
  // over it.
  const NcDbObjectId a = place(m_full, db.modelSpaceId()), b = place(m_partial, db.modelSpaceId()),
                     c = place(m_full, db.modelSpaceId());
  ads_name na, nb, nc;
  ncdbGetAdsName(na, a);
  ncdbGetAdsName(nb, b);
  ncdbGetAdsName(nc, c);
  CPagesInfoDialog dlg;
  dlg.m_pPages = ncutBuildList(RTENAME, na, RTENAME, nb, RTENAME, nc, 0);
  // No row: the question comes first. Codes from an empty start; running numbers from 9 over two rows
  // (the frame without the attribute keeps none); local numbers without zeros; No changes nothing.
  user.Expect(
      L":dialog 300\nclick 1477\n:answer yes \"У выбранных листов будут изменены КОДЫ ДОКУМЕНТОВ. Продолжить?\"\n"
      L":answer ok \"Не выбраны элементы\"\n"
      L"rows 567 0 1 2\nset 1479 \"К-\"\nclick 1477\n:answer yes\n"
      L"expect 567 0 1 \"К-0\"\nexpect 567 2 1 \"К-2\"\n"
      L"check 1473\nset 1474 \"9\"\nrows 567 1 2\nclick 1477\n"
      L":answer yes \"У выбранных листов будут изменены СКВОЗНЫЕ НОМЕРА. Продолжить?\"\n"
      L"expect 567 2 2 \"10\"\n"
      L"check 1480\nset 1474 \"8\"\nrows 567 0 1 2\nclick 1477\n"
      L":answer yes \"У выбранных листов будут изменены ЛОКАЛЬНЫЕ НОМЕРА. Продолжить?\"\n"
      L"expect 567 1 4 \"К-9\"\nexpect 567 2 4 \"К-10\"\n"
      L"check 1472\nclick 1477\n:answer no\nclick 659\n:end");
  dlg.DoModal();
  FreeRb(dlg.m_pPages);
  // An empty start counts from 0, so three sheets get 0, 1 and 2; the total of 3 needs no zeros.
  // The last request for codes was answered no and leaves these as they are.
  EXPECT_EQ(rec(a, L"KVE_DRAW", 1), L"К-0");
  EXPECT_EQ(rec(b, L"KVE_DRAW", 1), L"К-1");
  EXPECT_EQ(rec(c, L"KVE_DRAW", 1), L"К-2");
  // Row 0 was not selected for the running numbers, so its attribute is untouched.
  EXPECT_EQ(att(a, L"НомерСквозн."), L"<НомерСквозн.>");
  // From 9 over two rows, the sheet without the attribute uses up 9 and this one gets 10. The
  // prefix "К-" is still set in the dialog but does not enter a running number.
  EXPECT_EQ(att(c, L"НомерСквозн."), L"10");
  CString none;
  EXPECT_FALSE(GetAttText(b, L"НомерСквозн.", none));
  // From 8 over three rows the total is 11, which would pad a document code to "К-08"; a local
  // number stays "К-8". Record and attribute must agree.
  for (auto [sheet, text] : {std::pair{a, L"К-8"}, {b, L"К-9"}, {c, L"К-10"}}) {
    EXPECT_EQ(rec(sheet, L"KVE_DRAW", 6), text);
    EXPECT_EQ(att(sheet, L"НомерЛокальн."), text);
  }
}

// A start number that is not wholly a whole number is refused with the framework's message, numbering nothing.
TEST_F(SheetDialog, NumberingRefusesAStartThatIsNoWholeNumber) {
  const NcDbObjectId a = place(m_full, db.modelSpaceId());
  ads_name na;
  ncdbGetAdsName(na, a);
  CPagesInfoDialog dlg;
  // One sheet is enough: both refused starts, "1,5" and "7a", begin with a digit, so a conversion
  // that stopped at the first odd character would number it.
  dlg.m_pPages = ncutBuildList(RTENAME, na, 0);
  user.Expect(
      L":dialog 300\nrows 567 0\ncheck 1473\nset 1474 \"1,5\"\nclick 1477\n:answer yes\n:answer ok\n"
      L"set 1474 \"7a\"\nclick 1477\n:answer yes\n:answer ok\nclick 659\n:end");
  dlg.DoModal();
  FreeRb(dlg.m_pPages);
  EXPECT_EQ(att(a, L"НомерСквозн."), L"<НомерСквозн.>");
}

TEST_F(SheetDialog, SheetListSelectsOnlyLiveSheetsInRowOrder) {
  const NcDbObjectId first = place(m_full, db.modelSpaceId()), second = place(m_full, db.modelSpaceId());
  ads_name a, b;
  ncdbGetAdsName(a, first);
  ncdbGetAdsName(b, second);
  CPagesInfoDialog dlg;
  dlg.m_pPages = ncutBuildList(RTENAME, a, RTENAME, b, 0);
  // Choosing without a row is refused first. Button 1653 then erases the sheet of row 0 but its
  // row remains, so both rows can be selected and the choice has to sort out the dead one.
  user.Expect(L":dialog 300\nclick 2022\n:answer ok \"Не выбраны элементы списка\"\nrows 567 0\nclick 1653\n"
              L"rows 567 0 1\nclick 2022\n:end");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nExitMode, 1);
  // The deleted row names no sheet any more.
  std::vector<NcDbObjectId> chosen;
  for (const resbuf* rb = dlg.m_pResult; rb; rb = rb->rbnext) {
    NcDbObjectId id;
    ncdbGetObjectId(id, rb->resval.rlname);
    chosen.push_back(id);
  }
  // Two rows were selected, one id comes back: the erased sheet is left out.
  EXPECT_EQ(chosen, (std::vector<NcDbObjectId>{second}));
  EXPECT_TRUE(first.isErased());
  // The page list and the result are separate chains, and the caller frees both.
  FreeRb(dlg.m_pPages);
  FreeRb(dlg.m_pResult);
}

// An additional drawing read for writing whose file turns read-only before the save is named and stays
// open (the dialog asks about it as it ends); a read-only file is not read for writing and asks about errors.
TEST_F(SheetDialog, AFailedSaveOfAnAdditionalDrawingIsToldAndKeepsItOpen) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  const fs::path dir = fs::temp_directory_path() / ("kv_pages_side_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::wstring path = (dir / "side.dxf").wstring();
  {
    // The scope ends before the file is opened again, so only the saved file is left of this
    // database.
    NcDbDatabase side;
    ASSERT_EQ(side.saveAs(path.c_str()), Nc::eOk);
  }
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  {
    CPagesInfoDialog dlg;
    dlg.m_aAddPaths.Add(path.c_str());
    ASSERT_TRUE(dlg.OpenAddFiles(true));
    // The current drawing counts as the first, the additional one as the second.
    ASSERT_EQ(dlg.m_aDatabases.size(), 2u);
    // The file turns read-only after it was opened for writing, so opening succeeds and the
    // failure comes at the save.
    fs::permissions(path, readOnly);
    // Button 1665 saves and reports the path. Since the drawing stays open for writing, leaving
    // with Cancel still asks whether to save, and no ends it without another attempt.
    user.Expect(L":dialog 300\nclick 1665\n:answer ok \"Не удалось сохранить файлы:\\n" + path +
                L"\\nИзменения в них не записаны.\"\nclick 2\n"
                L":answer no \"Дополнительные файлы открыты для записи. Сохранить изменения?\"\n:end");
    dlg.DoModal();
  }
  CPagesInfoDialog again;
  again.m_aAddPaths.Add(path.c_str());
  user.Expect(L":answer no \"Ошибки при открытии файла " + path + L". Продолжить?\"");
  // The file is read-only from the start this time, so opening for writing fails at once; after
  // the no, only the current drawing remains in the list.
  EXPECT_FALSE(again.OpenAddFiles(true));
  EXPECT_EQ(again.m_aDatabases.size(), 1u);
  EXPECT_TRUE(user.Verify());
  fs::remove_all(dir);
}

}  // namespace
