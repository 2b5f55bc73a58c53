/*
 * Builds the templates of nine dialogs in code and registers them under a module handle, so that
 * the dialogs can be opened by their IDD numbers. Each helper fills a vector of items, giving
 * every control its id, window class, style, text and rectangle, and hands it to
 * KvAddDialogTemplate with the caption, style and size of the dialog. AddLayersResources is the
 * one entry from outside: it looks for the first template and, when that is missing, runs the
 * helpers one after another. The ids used here must agree with those the dialog classes bind to,
 * and the order of items inside a vector carries meaning for radio groups.
 */
#include "elements/insertion/CommonInsertDialog.h"
#include "organisation/layers/DocLayerManagerDialog.h"
#include "organisation/layers/DraftList.h"
#include "organisation/layers/ElemLGroupManagerDialog.h"
#include "organisation/layers/PagesInfoDialog.h"
#include "organisation/layers/PagesRedactDialogNew.h"
#include "organisation/layers/ProjectsPropertiesDialog.h"
#include "organisation/layers/TxtRedactDialog.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "reports/common/InsertReportDialog.h"

namespace {

using namespace KvDialogStyle;

// Base style of the list views in these dialogs. LVS_SHOWSELALWAYS keeps the selected rows marked
// after the focus has moved to a button, which matters because many buttons act on the selection.
// In-place editing (LVS_EDITLABELS) and single selection (LVS_SINGLESEL) are not part of it; each
// list adds the one it needs.
constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
// There is no sizing border in this style, so the user cannot stretch a dialog and the fixed
// rectangles of its controls stay valid. Making one resizable takes more than WS_THICKFRAME:
// something would also have to move the controls.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// The rectangles here are written as edges (left, top, right, bottom), unlike the R(x, y, width,
// height) calls of the other helpers. {10, 210, 90, 230} is thus a button 80 wide and 20 high;
// copying such numbers into R would give one 90 wide and 230 high.
void AddProjectsTemplate(HINSTANCE module) {
  std::vector<KvDialogItem> items;
  // LVS_EDITLABELS is what lets a code be typed over in its row. Several rows can be selected at
  // once, since LVS_SINGLESEL is not set.
  items.push_back({IDC_PROJECT_CODE_LIST, L"SysListView32", kReport | LVS_EDITLABELS, L"", {10, 10, 250, 200}});
  items.push_back({IDC_PROJECT_CODE_ADD, L"Button", kPush, L"Добавить", {10, 210, 90, 230}});
  items.push_back({IDC_PROJECT_CODE_DELETE, L"Button", kPush, L"Удалить", {95, 210, 175, 230}});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {10, 240, 125, 260}});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {135, 240, 250, 260}});
  // The vector is moved into the template, so items must not be read after this call. The size
  // leaves a margin of 10 below the OK row, which ends at 260, and of 10 to the right of the list,
  // which ends at 250.
  KvAddDialogTemplate(module, {IDD_PROJECTS_PROPERTIES, L"IDD_PROJECTS_PROPERTIES", L"Проекты", kDialog,
                               {0, 0, 260, 270}, std::move(items)});
}

// The label of a title-block field: its tag, or the document code's name.
const wchar_t* FieldLabel(const PageField& f) { return f.tag ? f.tag : L"Код документа"; }

// Lays out the sheet dialog in three parts: the grid of title-block fields generated from
// kPageFields, a fixed block placed relative to y, and a line of four signatures squeezed between
// the two. All parts go into one vector because a dialog has a single template. A new title-block
// field needs an entry in the table and no change here, as long as the grid has room.
void AddPagesRedactTemplate(HINSTANCE module) {
  std::vector<KvDialogItem> items;
  // The title-block fields in three columns of seventeen rows.
  for (int i = 0; i < kPageFieldCount; ++i) {
    // Each table entry yields three controls in a row: a check box, a label and an edit box. The
    // ids of the check and the edit come from the same entry, so the pair cannot drift apart when
    // the table is reordered.
    const PageField& f = kPageFields[i];
    // The grid fills downwards, then to the right: field 20 lands in column 1, row 3, so x = 260
    // and y = 70. The last row starts at 10 + 16 * 20 = 330 and ends at 346, just above the
    // signatures at 350. Three columns hold 51 fields; a 52nd would get x = 760 and its edit box
    // would run from 878 to 998, outside the dialog's width of 860.
    const int x = 10 + (i / 17) * 250, y = 10 + (i % 17) * 20;
    items.push_back({f.check, L"Button", kCheck, L"", R(x, y, 14, 16)});
    // Labels take the id -1 because no code needs to address them. The edit box starts 118 from
    // the check box, which leaves the label its 100 and a gap of 2.
    items.push_back({-1, L"Static", kStatic, FieldLabel(f), R(x + 16, y, 100, 14)});
    items.push_back({f.edit, L"Edit", kEdit, L"", R(x + 118, y, 120, 16)});
  }
  // Below the last line of fields (17 lines from 10, 20 apart) and the signature line above y.
  int y = 370;
  // Everything here is placed relative to y, so the block moves as a whole when y changes; its
  // last buttons end at y + 220 = 590, which leaves 10 before the dialog's bottom. Radio buttons
  // exclude one another from one WS_GROUP control up to the next, so the control after a radio
  // group carries WS_GROUP too: "Свойства текста" ends the naming choice and "заменить" ends the
  // symbol choice. Putting an item between them, or dropping the flag, would change which buttons
  // belong together.
  const std::vector<KvDialogItem> rest = {
      {IDC_PAGE_FORMAT_CHECK, L"Button", kCheck, L"", R(10, y, 14, 16)},
      {-1, L"Static", kStatic, L"Формат из списка листа-блока", R(26, y, 160, 14)},
      {IDC_PAGE_FORMAT_LIST, L"ComboBox", kCombo, L"", R(190, y, 120, 120)},
      {-1, L"Static", kStatic, L"Ш", R(320, y, 12, 14)},
      {IDC_PAGE_BLOCK_WIDTH, L"Edit", kEdit | ES_READONLY, L"", R(334, y, 50, 16)},
      {-1, L"Static", kStatic, L"В", R(390, y, 12, 14)},
      {IDC_PAGE_BLOCK_HEIGHT, L"Edit", kEdit | ES_READONLY, L"", R(404, y, 50, 16)},
      {IDC_PAGE_SIGNATURE_SET_CHECK, L"Button", kCheck, L"", R(10, y + 20, 14, 16)},
      {-1, L"Static", kStatic, L"Набор подписей", R(26, y + 20, 160, 14)},
      {IDC_PAGE_SIGNATURE_SET, L"ComboBox", kCombo, L"", R(190, y + 20, 120, 120)},
      {-1, L"Static", kStatic | WS_GROUP, L"Печать", R(10, y + 44, 100, 14)},
      {IDC_PAGE_DEVICE_CHECK, L"Button", kCheck, L"", R(10, y + 60, 14, 16)},
      {-1, L"Static", kStatic, L"Принтер................", R(26, y + 60, 110, 14)},
      {IDC_PAGE_DEVICE, L"ComboBox", kCombo, L"", R(140, y + 60, 160, 120)},
      {IDC_PAGE_MEDIA_CHECK, L"Button", kCheck, L"", R(10, y + 80, 14, 16)},
      {-1, L"Static", kStatic, L"Лист.....................", R(26, y + 80, 110, 14)},
      {IDC_PAGE_MEDIA, L"ComboBox", kCombo, L"", R(140, y + 80, 160, 120)},
      {-1, L"Static", kStatic, L"Ш", R(305, y + 80, 12, 14)},
      {IDC_PAGE_PAPER_WIDTH, L"Edit", kEdit | ES_READONLY, L"", R(319, y + 80, 50, 16)},
      {-1, L"Static", kStatic, L"В", R(375, y + 80, 12, 14)},
      {IDC_PAGE_PAPER_HEIGHT, L"Edit", kEdit | ES_READONLY, L"", R(389, y + 80, 50, 16)},
      {IDC_PAGE_STYLE_CHECK, L"Button", kCheck, L"", R(10, y + 100, 14, 16)},
      {-1, L"Static", kStatic, L"Стиль...................", R(26, y + 100, 110, 14)},
      {IDC_PAGE_STYLE, L"ComboBox", kCombo, L"", R(140, y + 100, 160, 120)},
      {IDC_PAGE_PLOT_LAYER_SET_CHECK, L"Button", kCheck, L"", R(10, y + 120, 14, 16)},
      {-1, L"Static", kStatic, L"Наборы слоев печати", R(26, y + 120, 110, 14)},
      {IDC_PAGE_PLOT_LAYER_SET, L"ComboBox", kCombo | CBS_SORT, L"", R(140, y + 120, 160, 120)},
      {IDC_PAGE_ANNO_SCALE_CHECK, L"Button", kCheck, L"", R(10, y + 140, 14, 16)},
      {-1, L"Static", kStatic, L"Масштаб аннотаций", R(26, y + 140, 110, 14)},
      {IDC_PAGE_ANNO_SCALE, L"Edit", kEdit, L"", R(140, y + 140, 80, 16)},
      {IDC_PAGE_NAMING_CHECK, L"Button", kCheck, L"", R(460, y + 60, 14, 16)},
      {IDC_PAGE_NAMING_CODE, L"Button", kRadio | WS_GROUP, L"код документа", R(476, y + 60, 120, 16)},
      {IDC_PAGE_NAMING_CODE + 1, L"Button", kRadio, L"сквозной номер", R(476, y + 80, 120, 16)},
      {IDC_PAGE_NAMING_CODE + 2, L"Button", kRadio, L"локалый номер", R(476, y + 100, 120, 16)},
      {IDC_PAGE_TEXT_PROPERTIES, L"Button", kPush | WS_GROUP, L"Свойства текста", R(460, y + 140, 110, 18)},
      {IDC_INSERT_DOC_SCALE_HELP, L"Button", kPush, L"&?", R(575, y + 140, 25, 18)},
      {IDC_INSERT_PREVIEW, L"Static", kStatic | WS_BORDER, L"", R(620, y, 120, 100)},
      {-1, L"Static", kStatic | WS_GROUP, L"УГО", R(620, y + 104, 40, 14)},
      {IDC_INSERT_MODE_FIRST, L"Button", kRadio | WS_GROUP, L"блок", R(620, y + 120, 60, 16)},
      {IDC_INSERT_MODE_FIRST + 9, L"Button", kRadio, L"произвольный назначенный", R(680, y + 120, 170, 16)},
      {IDC_INSERT_REPLACE, L"Button", kCheck | WS_GROUP, L"заменить", R(620, y + 140, 80, 16)},
      {IDC_INSERT_CHOOSE_SYMBOL, L"Button", kPush, L"<<", R(745, y, 25, 18)},
      {-1, L"Static", kStatic, L"М док.", R(10, y + 170, 40, 14)},
      {IDC_INSERT_DOC_SCALE, L"ComboBox", kCombo, L"", R(50, y + 170, 80, 120)},
      {IDC_PAGE_BLOCK_SCALE_CHECK, L"Button", kCheck, L"", R(140, y + 170, 14, 16)},
      {-1, L"Static", kStatic, L"М бл.", R(156, y + 170, 40, 14)},
      {IDC_INSERT_BLOCK_SCALE, L"Edit", kEdit, L"", R(196, y + 170, 60, 16)},
      {IDC_PAGE_LAYER_GROUP_CHECK, L"Button", kCheck, L"", R(270, y + 170, 14, 16)},
      {-1, L"Static", kStatic, L"Группы слоёв элементов", R(286, y + 170, 140, 14)},
      {IDC_INSERT_LAYER_GROUP, L"ComboBox", kCombo, L"", R(430, y + 170, 160, 120)},
      {IDC_PAGE_MARKING_CHECK, L"Button", kCheck, L"", R(600, y + 170, 14, 16)},
      {IDC_INSERT_MARKING_FORMAT, L"Button", kPush, L"Формат", R(616, y + 170, 60, 18)},
      {IDC_PAGE_EXTRA_CHECK, L"Button", kCheck, L"", R(690, y + 170, 14, 16)},
      {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выполнить", R(560, y + 200, 90, 20)},
      {IDCANCEL, L"Button", kPush, L"Отказаться", R(660, y + 200, 90, 20)},
  };
  // The fixed block is copied in behind the fields, since rest is const and cannot be moved from.
  // Appending keeps its internal order, on which the radio groups depend.
  items.insert(items.end(), rest.begin(), rest.end());
  // The signature line: four pairs of a check box and a combo box, 190 apart. The ids are counted
  // up from the first of each kind, so both ranges need four consecutive numbers in the header.
  // For i = 3 the check box stands at x = 580 and the combo box runs from 596 to 746, at height y
  // - 20 = 350. The pairs come last in the vector although they are drawn above the block.
  for (int i = 0; i < 4; ++i) {
    const int x = 10 + i * 190;
    items.push_back({IDC_PAGE_CHANGE_SIGNATURE1_CHECK + i, L"Button", kCheck, L"", R(x, y - 20, 14, 16)});
    // The 120 of height exceeds the space of the line on purpose of the control: for a drop-down
    // combo box the height of the rectangle counts the list it opens, not just the closed field.
    items.push_back({IDC_PAGE_CHANGE_SIGNATURE1 + i, L"ComboBox", kCombo, L"", R(x + 16, y - 20, 150, 120)});
  }
  KvAddDialogTemplate(module, {IDD_PAGES_REDACT, L"IDD_PAGES_REDACT", L"Установка/Редактирование листа", kDialog,
                               {0, 0, 860, 600}, std::move(items)});
}

// Registers two dialogs: the table of texts with its property fields, and the small picker of a
// text style. The list of objects allows several selected rows because each "<---" button writes
// its value into all of them, while the list of styles is LVS_SINGLESEL because just one style can
// be copied at a time.
void AddTxtRedactTemplate(HINSTANCE module) {
  // The alignment and direction buttons are read through DDX_Radio, which is given the first
  // button of a group and counts from 0 in the order of the items: "влево" is 0, "вправо" 1, "по
  // центру" 2. WS_GROUP on the first button of each group, and on the label after the direction
  // pair, marks where the counting ends. Reordering the lines would silently change the meaning of
  // the stored number.
  std::vector<KvDialogItem> items = {
      {IDC_TXT_OBJECTS, L"SysListView32", kReport | LVS_EDITLABELS, L"", R(10, 10, 700, 220)},
      {IDC_TXT_STYLES, L"SysListView32", kReport | LVS_SINGLESEL, L"", R(10, 240, 400, 120)},
      {IDC_TXT_COPY_STYLE, L"Button", kPush, L"<---", R(420, 240, 40, 18)},
      {-1, L"Static", kStatic, L"Размер текста, ед. черт.", R(470, 240, 150, 14)},
      {IDC_TXT_HEIGHT, L"Edit", kEdit, L"", R(625, 240, 60, 16)},
      {IDC_TXT_COPY_HEIGHT, L"Button", kPush, L"<---", R(690, 240, 40, 18)},
      {-1, L"Static", kStatic, L"Сжатие по Х, о.е.", R(470, 262, 150, 14)},
      {IDC_TXT_WIDTH, L"Edit", kEdit, L"", R(625, 262, 60, 16)},
      {IDC_TXT_COPY_WIDTH, L"Button", kPush, L"<---", R(690, 262, 40, 18)},
      {-1, L"Static", kStatic, L"Наклон текста, градусы", R(470, 284, 150, 14)},
      {IDC_TXT_OBLIQUE, L"Edit", kEdit, L"", R(625, 284, 60, 16)},
      {IDC_TXT_COPY_OBLIQUE, L"Button", kPush, L"<---", R(690, 284, 40, 18)},
      {IDC_TXT_ALIGN_LEFT, L"Button", kRadio | WS_GROUP, L"влево", R(470, 306, 70, 16)},
      {IDC_TXT_ALIGN_LEFT + 1, L"Button", kRadio, L"вправо", R(545, 306, 70, 16)},
      {IDC_TXT_ALIGN_LEFT + 2, L"Button", kRadio, L"по центру", R(620, 306, 80, 16)},
      {IDC_TXT_DIRECTION, L"Button", kRadio | WS_GROUP, L"слева-направо", R(470, 326, 110, 16)},
      {IDC_TXT_DIRECTION + 1, L"Button", kRadio, L"снизу-вверх", R(585, 326, 110, 16)},
      {-1, L"Static", kStatic | WS_GROUP, L"Ширина мультитекста, ед.расст.", R(470, 346, 180, 14)},
      {IDC_TXT_MTEXT_WIDTH, L"Edit", kEdit, L"", R(655, 346, 60, 16)},
      {IDC_TXT_APPLY, L"Button", kPush, L"Применить", R(420, 372, 90, 20)},
      {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(520, 372, 90, 20)},
      {IDCANCEL, L"Button", kPush, L"Отказаться", R(620, 372, 90, 20)},
  };
  KvAddDialogTemplate(module, {IDD_TXT_REDACT, L"IDD_TXT_REDACT", L"Редактирование текста", kDialog,
                               {0, 0, 740, 400}, std::move(items)});
  // The style picker returns one name, hence the single selection. Both buttons use the standard
  // ids, so OK reaches CTextStyleDialog::OnOK and Cancel closes without a choice.
  std::vector<KvDialogItem> styles = {
      {IDC_TEXT_STYLE_LIST, L"SysListView32", kReport | LVS_SINGLESEL, L"", R(10, 10, 200, 200)},
      {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(10, 220, 95, 20)},
      {IDCANCEL, L"Button", kPush, L"Отказаться", R(115, 220, 95, 20)},
  };
  KvAddDialogTemplate(module, {IDD_TEXT_STYLE, L"IDD_TEXT_STYLE", L"Текстовые стили", kDialog, {0, 0, 220, 250},
                               std::move(styles)});
}

// Registers three dialogs: the list of the drawing's sheets, the list of working drawings, and the
// condition dialog that goes with the latter. Each has a vector of its own, which is moved away
// when its template is added.
void AddPagesInfoTemplates(HINSTANCE module) {
  // IDOK belongs to "Приблизить", the default button, so Enter asks for that action, while leaving
  // has the separate id IDC_PAGES_EXIT. The four row-moving buttons are counted from IDC_PAGES_UP
  // (up, down, first, last), so these ids must stay consecutive. The numbering choice and the
  // source choice are two radio groups, each opened by WS_GROUP. The source buttons are the last
  // visible items, so an empty static of zero size with WS_GROUP is put behind them to close their
  // group; it has to remain the last item.
  std::vector<KvDialogItem> items = {
      {IDC_PAGES_LIST, L"SysListView32", kReport | LVS_EDITLABELS, L"", R(10, 10, 900, 380)},
      {-1, L"Static", kStatic, L"всего листов", R(10, 396, 70, 14)},
      {IDC_PAGES_COUNT, L"Static", kStatic, L"", R(85, 396, 40, 14)},
      {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Приблизить", R(140, 392, 90, 20)},
      {IDC_PAGES_DELETE, L"Button", kPush, L"Удалить", R(235, 392, 80, 20)},
      {IDC_PAGES_EDIT, L"Button", kPush, L"Редактировать", R(320, 392, 100, 20)},
      {IDC_PAGES_HELP1, L"Button", kPush, L"?", R(425, 392, 20, 20)},
      {IDC_PAGES_SELECT, L"Button", kPush, L"Выделить", R(450, 392, 80, 20)},
      {IDC_PAGES_PRINT, L"Button", kPush, L"Печатать", R(535, 392, 80, 20)},
      {IDC_PAGES_DRAFT_LIST, L"Button", kPush, L"Ведомость рабочих чертежей", R(620, 392, 170, 20)},
      {IDC_PAGES_EXIT, L"Button", kPush, L"Выйти", R(800, 392, 80, 20)},
      {-1, L"Static", kStatic, L"------- Перемещение строк -----", R(10, 420, 200, 14)},
      {IDC_PAGES_UP, L"Button", kPush, L"Вверх", R(10, 436, 70, 20)},
      {IDC_PAGES_UP + 1, L"Button", kPush, L"Вниз", R(85, 436, 70, 20)},
      {IDC_PAGES_UP + 2, L"Button", kPush, L"На первую", R(160, 436, 80, 20)},
      {IDC_PAGES_UP + 3, L"Button", kPush, L"На последнюю", R(245, 436, 90, 20)},
      {IDC_PAGES_HELP2, L"Button", kPush, L"?", R(340, 436, 20, 20)},
      {-1, L"Static", kStatic, L"------- Нумерация -----", R(380, 420, 200, 14)},
      {IDC_PAGES_NUMBER_CODE, L"Button", kRadio | WS_GROUP, L"код документа", R(380, 436, 110, 16)},
      {IDC_PAGES_NUMBER_RUNNING, L"Button", kRadio, L"номер сквозной", R(495, 436, 110, 16)},
      {IDC_PAGES_NUMBER_LOCAL, L"Button", kRadio, L"номер локальный", R(610, 436, 115, 16)},
      {-1, L"Static", kStatic | WS_GROUP, L"нач. номер", R(380, 456, 60, 14)},
      {IDC_PAGES_NUMBER_START, L"Edit", kEdit, L"", R(445, 456, 40, 16)},
      {-1, L"Static", kStatic, L"префикс", R(495, 456, 50, 14)},
      {IDC_PAGES_NUMBER_PREFIX, L"Edit", kEdit, L"", R(550, 456, 80, 16)},
      {IDC_PAGES_NUMBER, L"Button", kPush, L"Нумеровать", R(640, 454, 90, 20)},
      {-1, L"Static", kStatic | WS_GROUP, L"------- Дополнительные файлы -----", R(10, 482, 250, 14)},
      {IDC_PAGES_ADD_LIST, L"Button", kPush, L"Список", R(10, 498, 70, 20)},
      {IDC_PAGES_OPEN_READ, L"Button", kPush, L"Открыть для чтения", R(85, 498, 120, 20)},
      {IDC_PAGES_OPEN_WRITE, L"Button", kPush, L"Открыть для записи", R(210, 498, 120, 20)},
      {IDC_PAGES_CLOSE, L"Button", kPush, L"Закрыть без сохранения", R(335, 498, 140, 20)},
      {IDC_PAGES_CLOSE_SAVE, L"Button", kPush, L"Закрыть с сохранением", R(480, 498, 140, 20)},
      {-1, L"Static", kStatic, L"Откр/закр автоматически", R(10, 522, 140, 14)},
      {IDC_PAGES_AUTO_READ, L"Button", kCheck, L"для чтения", R(155, 522, 90, 16)},
      {IDC_PAGES_AUTO_WRITE, L"Button", kCheck, L"для записи", R(250, 522, 90, 16)},
      {-1, L"Static", kStatic, L"------- Источник -----", R(630, 482, 200, 14)},
      {IDC_PAGES_SOURCE_FRAGMENT, L"Button", kRadio | WS_GROUP, L"фрагмент рабочего файла", R(630, 498, 160, 16)},
      {IDC_PAGES_SOURCE_WORKING, L"Button", kRadio, L"рабочий файл", R(630, 516, 160, 16)},
      {IDC_PAGES_SOURCE_ADDED, L"Button", kRadio, L"дополнит.файлы", R(630, 534, 160, 16)},
      {IDC_PAGES_SOURCE_ALL, L"Button", kRadio, L"все файлы", R(630, 552, 160, 16)},
      {-1, L"Static", kStatic | WS_GROUP, L"", R(0, 0, 0, 0)},
  };
  KvAddDialogTemplate(module, {IDD_PAGES_INFO, L"IDD_PAGES_INFO", L"Листы чертежа", kDialog, {0, 0, 920, 580},
                               std::move(items)});
  // The upper part of the condition dialog is the common head of the report dialogs, taken from a
  // helper; only OK and Cancel are added here. They stand at 200 to 220 in a dialog 230 high, so a
  // taller head would need both the buttons and the size moved.
  std::vector<KvDialogItem> condition = ReportDialogHeadItems(393, 150);
  condition.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(200, 200, 90, 20)});
  condition.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", R(300, 200, 90, 20)});
  // Rows can be edited in place through LVS_EDITLABELS, and "Редактировать" has its own id, so
  // pressing it does not end the dialog as the two standard buttons do.
  std::vector<KvDialogItem> drafts = {
      {IDC_DRAFT_LIST_ROWS, L"SysListView32", kReport | LVS_EDITLABELS, L"", R(10, 10, 500, 300)},
      {IDC_DRAFT_LIST_EDIT, L"Button", kPush, L"Редактировать", R(10, 320, 100, 20)},
      {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(320, 320, 90, 20)},
      {IDCANCEL, L"Button", kPush, L"Отказаться", R(420, 320, 90, 20)},
  };
  KvAddDialogTemplate(module, {IDD_DRAFT_LIST, L"IDD_DRAFT_LIST", L"Ведомость рабочих чертежей", kDialog,
                               {0, 0, 520, 350}, std::move(drafts)});
  KvAddDialogTemplate(module, {IDD_DRAFT_LIST_CONDITION, L"IDD_DRAFT_LIST_CONDITION", L"Ведомость рабочих чертежей",
                               kDialog, {0, 0, 400, 230}, std::move(condition)});
}

// Registers the manager of element layer groups: explanation, groups and copying from a file on
// the left, and on the right a box with one line of controls per element category. The fixed items
// come first, the category lines are generated from kElemCategoryRows, and the buttons below them
// are appended last.
void AddElemLGroupTemplate(HINSTANCE module) {
  // LBS_NOTIFY makes a list box tell the dialog about selection changes and double clicks; without
  // it the dialog would hear nothing when a group is picked. Selection is single unless a list
  // adds LBS_EXTENDEDSEL, as the list of groups from the file does so that several can be copied
  // together.
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  std::vector<KvDialogItem> items = {
      {-1, L"Static", kStatic, L"Каждому элементу в зависимости от", R(10, 10, 300, 14)},
      {-1, L"Static", kStatic, L"- принадлежности к виду, классу (кабели, РУ, ЭП...);", R(10, 24, 300, 14)},
      {-1, L"Static", kStatic, L"- принадлежности к сети (розетки, ЭО, РО...);", R(10, 38, 300, 14)},
      {-1, L"Static", kStatic, L"- принадлежности к помещению, зоне;", R(10, 52, 300, 14)},
      {-1, L"Static", kStatic, L"- графических свойств (цвет, толщина, тип линии...),", R(10, 66, 300, 14)},
      {-1, L"Static", kStatic,
       L"ставится в соответствие \"Группа слоёв элемента\", слои которой содержат элемент, его маркировку и прочие атрибуты.",
       R(10, 80, 300, 28)},
      {-1, L"Static", kStatic,
       L"Сформированные слои в дальнейшем участвуют в формировании наборов слоев отображения для управления их видимостью",
       R(10, 108, 300, 28)},
      {-1, L"Static", kStatic, L"Группы слоёв", R(10, 140, 150, 14)},
      {IDC_ELG_GROUPS, L"ListBox", kList | LBS_SORT, L"", R(10, 156, 150, 160)},
      {-1, L"Static", kStatic, L"Новая группа", R(170, 140, 140, 14)},
      {IDC_ELG_NAME, L"Edit", kEdit, L"", R(170, 156, 140, 16)},
      {IDC_ELG_ADD, L"Button", kPush, L"добавить", R(170, 176, 140, 18)},
      {IDC_ELG_DELETE, L"Button", kPush, L"удалить", R(170, 198, 140, 18)},
      {IDC_ELG_RENAME, L"Button", kPush, L"переименовать", R(170, 220, 140, 18)},
      {IDC_ELG_CURRENT, L"Button", kPush, L"текущая", R(170, 242, 140, 18)},
      {-1, L"Button", kGroupBox, L"Копировать из файла", R(10, 322, 300, 170)},
      {IDC_ELG_CHOOSE_FILE, L"Button", kPush, L"Выбор файла", R(20, 340, 130, 18)},
      {IDC_ELG_COPY_NAME, L"Button", kPush, L"Только имя группы ->", R(20, 362, 130, 18)},
      {IDC_ELG_COPY_ALL, L"Button", kPush, L"Все свойства           ->", R(20, 384, 130, 18)},
      {IDC_ELG_FILE_GROUPS, L"ListBox", kList | LBS_SORT | LBS_EXTENDEDSEL, L"", R(160, 340, 140, 140)},
      {-1, L"Button", kGroupBox, L"Фрмирование и сохранение слоев", R(320, 10, 520, 300)},
      {-1, L"Static", kStatic, L"префикс обозначения", R(330, 28, 110, 14)},
      {IDC_ELG_PREFIX, L"Edit", kEdit, L"", R(330, 44, 60, 16)},
      {-1, L"Static", kStatic, L"разделитель", R(450, 28, 80, 14)},
      {IDC_ELG_SEPARATOR, L"Edit", kEdit, L"", R(450, 44, 40, 16)},
      {-1, L"Static", kStatic, L"Выделение группы", R(540, 28, 110, 14)},
      {IDC_ELG_OPEN_MARK, L"Edit", kEdit, L"", R(540, 44, 30, 16)},
      {IDC_ELG_CLOSE_MARK, L"Edit", kEdit, L"", R(580, 44, 30, 16)},
      {IDC_ELG_SAVE_SETTINGS, L"Button", kPush, L"Сохранить настройки", R(660, 42, 150, 18)},
      {-1, L"Static", kStatic, L"Суффиксы", R(450, 70, 100, 14)},
      {-1, L"Static", kStatic, L"Слои", R(620, 70, 100, 14)},
      {-1, L"Static", kStatic, L"Цвета", R(770, 70, 60, 14)},
  };
  // Six category lines, 24 apart, starting at 88. The last one, c = 5, begins at 208 and its
  // buttons end at 226, above the row of buttons at 236. A seventh would begin at 232 and run into
  // that row, so adding a category means moving the buttons below and raising the bound here.
  for (int c = 0; c < 6; ++c) {
    // The label and the four control ids of a line come from one table entry, so the order of the
    // table is the order on the screen.
    const ElemCategoryRow& row = kElemCategoryRows[c];
    const int y = 88 + c * 24;
    // The label is set 2 lower than the controls: 14 high from y + 2, it shares its middle, y + 9,
    // with the 18-high buttons of the line.
    items.push_back({-1, L"Static", kStatic, row.label, R(330, y + 2, 110, 14)});
    items.push_back({row.suffix, L"Edit", kEdit, L"", R(450, y, 90, 16)});
    items.push_back({row.form, L"Button", kPush, L"сформировать", R(545, y, 70, 18)});
    items.push_back({row.layer, L"Edit", kEdit, L"", R(620, y, 140, 16)});
    items.push_back({row.color, L"Button", kPush, L"", R(765, y, 65, 18)});
  }
  items.push_back({IDC_ELG_SAVE_SUFFIXES, L"Button", kPush, L"Сохранить суффиксы", R(450, 236, 165, 18)});
  items.push_back({IDC_ELG_FORM_ALL, L"Button", kPush, L"сформировать все", R(620, 236, 140, 18)});
  items.push_back({IDC_ELG_APPLY, L"Button", kPush, L"Создать/изменить слои группы", R(620, 260, 210, 20)});
  // The closing button is the default one, so Enter in an edit box leaves the dialog. It sits
  // outside the box of the layers, which ends at 310.
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выйти", R(740, 470, 90, 20)});
  KvAddDialogTemplate(module, {IDD_ELEM_LGROUP_MANAGER, L"IDD_ELEM_LGROUP_MANAGER", L"Группы слоёв элемента", kDialog,
                               {0, 0, 850, 500}, std::move(items)});
}

// Registers the layer manager: sets of layers, the layers of a set, the layers of the drawing and
// the sets switched on, with arrow buttons between neighbouring lists to carry items across.
void AddLayerManagerTemplate(HINSTANCE module) {
  // LBS_EXTENDEDSEL is part of the shared style here, so each list box of this dialog lets several
  // items be selected. Code that reads them has to ask for the selected items; the
  // current-selection call gives just the item with the focus in such a list.
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL;
  // The list boxes are sorted, except IDC_LM_VIEWPORT_SHOWN, which keeps the order in which its
  // items are added. In the sorted ones an index is not the order of adding, so it must not be
  // used to look into a parallel array. IDC_LM_VIEWPORT_TEXT is the one label with an id of its
  // own, which lets code address it, while the others share -1.
  std::vector<KvDialogItem> items = {
      {-1, L"Static", kStatic, L"Наборы слоёв", R(10, 10, 150, 14)},
      {IDC_LM_GROUPS, L"ListBox", kList | LBS_SORT, L"", R(10, 26, 150, 200)},
      {-1, L"Static", kStatic, L"Новый/выбранный набор", R(10, 232, 150, 14)},
      {IDC_LM_GROUP_NAME, L"Edit", kEdit, L"", R(10, 248, 150, 16)},
      {IDC_LM_ADD_GROUP, L"Button", kPush, L"добавить", R(10, 268, 70, 18)},
      {IDC_LM_RENAME_GROUP, L"Button", kPush, L"переименовать", R(85, 268, 75, 18)},
      {IDC_LM_DELETE_GROUP, L"Button", kPush, L"удалить", R(10, 290, 70, 18)},
      {-1, L"Static", kStatic, L"Слои набора", R(170, 10, 150, 14)},
      {IDC_LM_GROUP_LAYERS, L"ListBox", kList | LBS_SORT, L"", R(170, 26, 150, 200)},
      {IDC_LM_ADD_LAYERS, L"Button", kPush, L"<-", R(325, 60, 30, 18)},
      {IDC_LM_REMOVE_LAYERS, L"Button", kPush, L"->", R(325, 84, 30, 18)},
      {IDC_LM_CURRENT_LAYER, L"Button", kPush, L"т  е  к  у  щ  и  й   - >", R(170, 232, 150, 18)},
      {IDC_LM_SELECT_LAYERS, L"Button", kPush, L"в ы д е л и т ь ->", R(170, 254, 150, 18)},
      {-1, L"Static", kStatic, L"Слои чертежа", R(360, 10, 150, 14)},
      {IDC_LM_LAYERS, L"ListBox", kList | LBS_SORT, L"", R(360, 26, 150, 200)},
      {IDC_LM_LAYER_NAME, L"Edit", kEdit, L"", R(360, 232, 150, 16)},
      {IDC_LM_RENAME_LAYER, L"Button", kPush, L"Изменить имя слоя", R(360, 252, 150, 18)},
      {-1, L"Static", kStatic, L"Включённые наборы слоёв", R(520, 10, 160, 14)},
      {-1, L"Static", kStatic, L" - пространства Модели", R(520, 26, 160, 14)},
      {IDC_LM_SHOWN, L"ListBox", kList | LBS_SORT, L"", R(560, 42, 140, 90)},
      {IDC_LM_SHOW, L"Button", kPush, L"<-", R(520, 60, 30, 18)},
      {IDC_LM_HIDE, L"Button", kPush, L"->", R(520, 84, 30, 18)},
      {IDC_LM_VIEWPORT_TEXT, L"Static", kStatic, L"- видового экрана пространства Листа", R(520, 138, 200, 14)},
      {IDC_LM_VIEWPORT_SHOWN, L"ListBox", kList, L"", R(560, 154, 140, 90)},
      {IDC_LM_VIEWPORT_SHOW, L"Button", kPush, L"<-", R(520, 170, 30, 18)},
      {IDC_LM_VIEWPORT_HIDE, L"Button", kPush, L"->", R(520, 194, 30, 18)},
      {-1, L"Static", kStatic, L"Копировать наборы из файла", R(10, 316, 200, 14)},
      {IDC_LM_CHOOSE_FILE, L"Button", kPush, L"Выбор файла", R(10, 332, 100, 18)},
      {IDC_LM_FILE_GROUPS, L"ListBox", kList | LBS_SORT, L"", R(120, 332, 150, 80)},
      {IDC_LM_COPY_NAME, L"Button", kPush, L"Только имя набора ->", R(280, 332, 140, 18)},
      {IDC_LM_COPY_ALL, L"Button", kPush, L"Все свойства          ->", R(280, 354, 140, 18)},
      {IDC_LM_FREEZE, L"Button", kCheck, L"скрывать замораживанием", R(520, 260, 180, 16)},
      {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Установить", R(520, 390, 90, 20)},
      {IDCANCEL, L"Button", kPush, L"Выйти", R(615, 390, 90, 20)},
  };
  KvAddDialogTemplate(module, {IDD_DOC_LAYER_MANAGER, L"IDD_DOC_LAYER_MANAGER", L"Управление слоями", kDialog,
                               {0, 0, 720, 420}, std::move(items)});
}

}  // namespace

// Must have run for the module before one of these dialogs is opened from it. Repeated calls are
// harmless: a second one finds the projects template and returns at once.
void AddLayersResources(HINSTANCE module) {
  // One template stands for the whole set, so this test must name a template that the calls below
  // add. A new helper belongs after it, or its template would be added again on each call.
  if (KvFindDialogTemplate(module, IDD_PROJECTS_PROPERTIES)) return;
  AddProjectsTemplate(module);
  AddPagesRedactTemplate(module);
  AddTxtRedactTemplate(module);
  AddPagesInfoTemplates(module);
  AddLayerManagerTemplate(module);
  AddElemLGroupTemplate(module);
}
