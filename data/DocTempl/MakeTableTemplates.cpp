// Writes the drawing templates of the printed check tables into the document templates folder: a table
// with its header row and the first data row marked "СД", whose columns follow the printed columns of the
// cable check by short-circuit heating (18) and of the current-transformer check (22); and the 13-column
// short-circuit report: its title row, the column headings, the marked row that takes the source, two rows
// that head the path and the path's first row.
#include <string>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NrxInternal.h"

namespace {

bool Write(const std::string& folder, const char* file, const std::vector<const wchar_t*>& headers) {
  NcDbDatabase db;
  auto* table = new NcDbTable;
  table->setSize(2, static_cast<std::uint32_t>(headers.size()), 8.0, 20.0);
  table->setRowHeight(0, 15.0);
  for (std::uint32_t c = 0; c < headers.size(); ++c) table->setTextString(0, c, headers[c]);
  table->setTextString(1, 0, L"СД");
  NcDbObjectId id;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    if (ms->appendNcDbEntity(id, table) != Nc::eOk) return false;
  }
  table->close();
  return db.saveAs(nrx::fromUtf8(folder + "/" + file).c_str()) == Nc::eOk;
}

bool WriteShortReport(const std::string& folder) {
  const std::vector<const wchar_t*> headers = {
      L"Обозначение",  L"Тип / источник", L"Характеристика / Е, В", L"R1, мОм",      L"Тк, °С",
      L"R1 нагр., мОм", L"R0, мОм",       L"Тк, °С",              L"R0 нагр., мОм", L"Rпетли, мОм",
      L"Rпетли нагр., мОм", L"X1, мОм",    L"Xпетли, мОм"};
  NcDbDatabase db;
  auto* table = new NcDbTable;
  table->setSize(6, static_cast<std::uint32_t>(headers.size()), 8.0, 18.0);
  table->setRowHeight(0, 12.0);
  table->setColumnWidth(0, 25.0);
  table->setColumnWidth(1, 40.0);
  table->setColumnWidth(2, 70.0);
  for (std::uint32_t c = 0; c < headers.size(); ++c) {
    table->setTextString(1, c, headers[c]);
    table->setAlignment(1, c, NcDb::kMiddleCenter);
  }
  table->setTextString(2, 0, L"СД");
  table->setTextString(3, 0, L"Элементы цепи КЗ");
  NcDbObjectId id;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    if (ms->appendNcDbEntity(id, table) != Nc::eOk) return false;
  }
  table->close();
  return db.saveAs(nrx::fromUtf8(folder + "/Отчёт по расчёту токов КЗ.dxf").c_str()) == Nc::eOk;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string folder = argv[1];
  const bool ok =
      Write(folder, "Отчёт по выбору Соединений по КЗ.dxf",
            {L"Имя", L"Марка", L"Tкз.доп,град", L"Iкз.доп/1c,кА", L"Документ", L"Проект", L"Iкз вх,кА",
             L"Т перед КЗ,град", L"Осн.защита", L"tосн,с", L"Рез.защита", L"tрез,с", L"Iкз.доп/tосн,кА",
             L"Iкз.доп/tрез,кА", L"Tрасч.осн,град", L"Tрасч.рез,град", L"Непревышение по осн.защите",
             L"Непревышение по рез.защите"}) &&
      Write(folder, "Расчёт трансформаторов тока.dxf",
            {L"Имя", L"Серия", L"Iрасч,А", L"I1 номинальный,А", L"I1 наибольший рабочий,А",
             L"Документ по наибольшему току", L"Перегрузка в авар.режиме,%", L"Документ по перегрузке",
             L"I1макс.результ,А", L"Выбор по нагреву", L"Iкз действ,кА", L"Осн.защита", L"tосн,с", L"Рез.защита",
             L"tрез,с", L"Iкз.норм./1c,кА", L"Iкз.норм./tосн,кА", L"Iкз.норм./tрез,кА", L"Состояние выбора",
             L"Iкз ударн,кА", L"Iкз.норм.ударн,кА", L"Состояние выбора"}) &&
      WriteShortReport(folder);
  return ok ? 0 : 1;
}
