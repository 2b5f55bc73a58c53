// Writes the drawing templates of the printed tables into the document templates folder: a table with its
// header row and the first data row marked "СД", whose columns follow the printed columns of the cable check
// by short-circuit heating (18) and of the current-transformer check (22); the room schedule (a title row,
// the header, the data row: number, name, area); and the 13-column short-circuit report (its title row, the
// column headings, the marked row that takes the source, two rows that head the path and the path's first
// row); and the drawing tables of the reports (their title, the header, the marked row in the third row), the
// lighting statement's among them.
#include <string>
#include <utility>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NrxInternal.h"

namespace {

// The table alone in the model space of a new drawing saved as the file.
bool Save(NcDbTable* table, const std::string& folder, const char* file) {
  NcDbDatabase db;
  NcDbObjectId id;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    if (ms->appendNcDbEntity(id, table) != Nc::eOk) {
      delete table;
      return false;
    }
  }
  table->close();
  return db.saveAs(nrx::fromUtf8(folder + "/" + file).c_str()) == Nc::eOk;
}

bool Write(const std::string& folder, const char* file, const std::vector<const wchar_t*>& headers) {
  auto* table = new NcDbTable;
  table->setSize(2, static_cast<std::uint32_t>(headers.size()), 8.0, 20.0);
  table->setRowHeight(0, 15.0);
  for (std::uint32_t c = 0; c < headers.size(); ++c) table->setTextString(0, c, headers[c]);
  table->setTextString(1, 0, L"СД");
  return Save(table, folder, file);
}

bool WriteShortReport(const std::string& folder) {
  const std::vector<const wchar_t*> headers = {
      L"Обозначение",  L"Тип / источник", L"Характеристика / Е, В", L"R1, мОм",      L"Тк, °С",
      L"R1 нагр., мОм", L"R0, мОм",       L"Тк, °С",              L"R0 нагр., мОм", L"Rпетли, мОм",
      L"Rпетли нагр., мОм", L"X1, мОм",    L"Xпетли, мОм"};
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
  return Save(table, folder, "Отчёт по расчёту токов КЗ.dxf");
}

// A4 wide: the title in cell (0, 0), the header, the first data row; number and name top-left.
bool WriteRoomSchedule(const std::string& folder) {
  auto* table = new NcDbTable;
  table->setSize(3, 3, 8.0, 25.0);
  table->setTextHeight(3.5);
  table->setRowHeight(0, 12.0);
  table->setRowHeight(1, 15.0);
  table->setColumnWidth(0, 25.0);
  table->setColumnWidth(1, 110.0);
  table->setColumnWidth(2, 50.0);
  const wchar_t* headers[] = {L"Номер помещения", L"Наименование", L"Площадь, м²"};
  for (std::uint32_t c = 0; c < 3; ++c) {
    table->setTextString(1, c, headers[c]);
    table->setAlignment(1, c, NcDb::kMiddleCenter);
  }
  table->setAlignment(0, 0, NcDb::kMiddleLeft);
  table->setTextString(2, 0, L"СД");
  table->setAlignment(2, 0, NcDb::kTopLeft);
  table->setAlignment(2, 1, NcDb::kTopLeft);
  table->setAlignment(2, 2, NcDb::kTopRight);
  return Save(table, folder, "Экспликация помещений А4 V1.dxf");
}

// A report's table: the title in cell (0, 0), the headings, the first data row marked "СД" (the third row);
// text height 2.5, headings centred.
// The schedule's third row takes the series, so its marked row is the fourth.
bool WriteReport(const std::string& folder, const char* file, const wchar_t* title,
                 const std::vector<std::pair<const wchar_t*, double>>& columns, std::uint32_t markedRow = 2) {
  auto* table = new NcDbTable;
  table->setSize(markedRow + 1, static_cast<std::uint32_t>(columns.size()), 8.0, 20.0);
  table->setTextHeight(2.5);
  table->setRowHeight(0, 10.0);
  table->setRowHeight(1, 15.0);
  table->setTextString(0, 0, title);
  for (std::uint32_t c = 0; c < columns.size(); ++c) {
    table->setColumnWidth(c, columns[c].second);
    table->setTextString(1, c, columns[c].first);
    table->setAlignment(1, c, NcDb::kMiddleCenter);
  }
  table->setTextString(markedRow, 0, L"СД");
  return Save(table, folder, file);
}

bool WriteReports(const std::string& folder) {
  // The label column and 20 length columns, more than the table's 16 series.
  std::vector<std::pair<const wchar_t*, double>> schedule = {{L"Марка, состав - напряжение, В", 45.0}};
  for (int series = 1; series <= 20; ++series) schedule.push_back({L"Длина, м", 15.0});
  std::vector<std::pair<const wchar_t*, double>> loads;
  static const wchar_t* const kLoadColumns[] = {
      L"Поз.", L"Наименование", L"n", L"Pн одного, кВт", L"Pн, кВт", L"Ки", L"cos φ", L"tg φ", L"Ки·Pн, кВт",
      L"Ки·Qн, квар", L"n·p²", L"nэ", L"Кр", L"Кс", L"Рр, кВт", L"Qр, квар", L"Sр, кВА", L"Iр, А"};
  for (const wchar_t* c : kLoadColumns) loads.push_back({c, 15.0});
  loads[1].second = 50.0;
  return WriteReport(folder, "Ведомость кабелей и проводов.dxf", L"Ведомость кабелей и проводов", schedule, 3) &&
         WriteReport(folder, "Кабельный журнал.dxf", L"Кабельный журнал",
                     {{L"Обозначение", 25.0}, {L"Начало", 40.0}, {L"Конец", 40.0}, {L"Способ прокладки", 40.0},
                      {L"Марка, сечение", 40.0}, {L"Длина, м", 15.0}}) &&
         WriteReport(folder, "Таблица нагрузок.dxf", L"Таблица нагрузок", loads) &&
         WriteReport(folder, "Ведомость рабочих чертежей.dxf", L"Ведомость рабочих чертежей",
                     {{L"Лист", 20.0}, {L"Наименование", 120.0}, {L"Примечание", 45.0}}) &&
         WriteReport(folder, "Светотехническая ведомость.dxf", L"Светотехническая ведомость",
                     {{L"Номер помещения", 15.0}, {L"Этаж", 10.0}, {L"Наименование помещения, норма", 50.0},
                      {L"Периметр-площадь-высота, м, м²", 25.0}, {L"Коэффициенты отражения", 20.0},
                      {L"Нормируемая освещённость, лк", 15.0}, {L"Тип светильника", 25.0},
                      {L"Количество и тип ламп", 20.0}, {L"Высота установки, м", 15.0},
                      {L"Расчётная высота, м", 15.0}, {L"Индекс помещения", 15.0},
                      {L"Коэффициент использования", 15.0}, {L"Коэффициент запаса", 15.0},
                      {L"Количество светильников", 15.0}, {L"Расчётная освещённость, лк", 15.0},
                      {L"Установленная мощность, кВт", 15.0}}) &&
         // The nine columns of the equipment specification form (ГОСТ 21.110-2013, form 1), headed and sized
         // in millimetres as it heads and sizes them.
         WriteReport(folder, "Спецификация оборудования.dxf", L"Спецификация оборудования",
                     {{L"Поз.", 20.0}, {L"Наименование и техническая характеристика", 130.0},
                      {L"Тип, марка, обозначение документа, опросного листа", 60.0}, {L"Код продукции", 35.0},
                      {L"Поставщик", 45.0}, {L"Ед. измерения", 20.0}, {L"Кол.", 20.0}, {L"Масса 1 ед., кг", 25.0},
                      {L"Примечание", 40.0}});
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
      WriteRoomSchedule(folder) && WriteShortReport(folder) && WriteReports(folder);
  return ok ? 0 : 1;
}
