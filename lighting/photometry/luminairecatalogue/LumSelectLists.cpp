#include "lighting/photometry/luminairecatalogue/LumSelectLists.h"

#include <iterator>

#include "drawingdata/UnsetValue.h"
#include "shell/CellNumbers.h"
#include "shell/DialogNumbers.h"

namespace {

using E = CElemSelectDialog;
using D = CLumSelectDialog;
constexpr int C = LVCFMT_CENTER;

}  // namespace

const SelectColumn kLumColumns[] = {
    {L"Серия", C, E::SlotSeria, L"Серия"},
    {L"Марка", C, E::SlotMark, L"Марка"},
    {L"Описание", C, E::SlotDescription, L"Описание"},
    {L"Климат.условия", C, E::SlotClimaExecution, L"Климатические условия и категория применения по ГОСТ 15150"},
    {L"IP", C, E::SlotProtRate, nullptr},
    {L"Маркировка взрывозащиты", C, -1, L"Маркировка взрывозащиты"},
    {L"Список ИС", C, -1, nullptr},
    {L"КСС прод.вперед", C, -1, nullptr},
    {L"КСС прод.назад", C, -1, nullptr},
    {L"КСС попер.влево", C, -1, nullptr},
    {L"КСС попер.вправо", C, -1, nullptr},
    {L"Pном", C, -1, nullptr},
    {L"Cos", C, -1, nullptr},
    {L"Длина", C, -1, nullptr},
    {L"Ширина", C, -1, nullptr},
    {L"Высота", C, -1, nullptr},
    {L"Производитель", C, E::SlotFactory, L"Производитель"},
    {L"Страна", C, E::SlotCountry, L"Страна"},
    {L"Каталог", C, E::SlotCatalog, L"Каталог"},
    {L"Номер", C, E::SlotCatalogNumber, L"Номер"},
    {L"Стандарт", LVCFMT_LEFT, E::SlotStandard, L"Стандарт"},
    {L"Номер записи", C, E::SlotRecordNumber, nullptr},
};
static_assert(std::size(kLumColumns) == D::LumColumnCount);

const SelectColumn kFileColumns[] = {
    {L"Файл", C, -1, nullptr},          {L"Марка", C, E::SlotMark, nullptr},
    {L"Описание", C, E::SlotDescription, nullptr}, {L"Список ИС", C, -1, nullptr},
    {L"Pном", C, -1, nullptr},          {L"Длина", C, -1, nullptr},
    {L"Ширина", C, -1, nullptr},        {L"Высота", C, -1, nullptr},
    {L"Производитель", C, E::SlotFactory, nullptr}, {L"Номер записи", C, E::SlotRecordNumber, nullptr},
};
static_assert(std::size(kFileColumns) == D::FileColumnCount);

bool LumCellNumber(CListCtrl& list, int row, int column, const wchar_t* header, double& value) {
  return ReadCellNumber(list.GetItemText(row, column), KvDomain::NonNegative, header, value, kUnsetValue);
}

CListCtrl* LumList(CWnd* dlg, int id) { return static_cast<CListCtrl*>(dlg->GetDlgItem(id)); }

void InsertLumRow(CListCtrl& list, int row, const CString* cells, int count) {
  list.InsertItem(row, cells[0]);
  for (int i = 1; i < count; ++i) list.SetItemText(row, i, cells[i]);
}
