-- Document classes: per report kind its templates, a drawing or workbook of the DocTempl folder or, with a
-- name holding "Установленная таблица", a table already placed in the drawing; with the page layout of a
-- workbook template (rows 4 to 11, columns 52 to 65) and the worksheet columns of its fields (12 to 51).
-- Columns by position: the report dialogs and generators select them all.
CREATE TABLE "Классы документов" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "DocName" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "startL1" INTEGER,
  "endL1" INTEGER,
  "startL1num" INTEGER,
  "endL1num" INTEGER,
  "startL2" INTEGER,
  "endL2" INTEGER,
  "startL2num" INTEGER,
  "endL2num" INTEGER,
  "DocColumn1" TEXT COLLATE KVNOCASE,
  "CharCount1" INTEGER,
  "DocColumn2" TEXT COLLATE KVNOCASE,
  "CharCount2" INTEGER,
  "DocColumn3" TEXT COLLATE KVNOCASE,
  "CharCount3" INTEGER,
  "DocColumn4" TEXT COLLATE KVNOCASE,
  "CharCount4" INTEGER,
  "DocColumn5" TEXT COLLATE KVNOCASE,
  "CharCount5" INTEGER,
  "DocColumn6" TEXT COLLATE KVNOCASE,
  "CharCount6" INTEGER,
  "DocColumn7" TEXT COLLATE KVNOCASE,
  "CharCount7" INTEGER,
  "DocColumn8" TEXT COLLATE KVNOCASE,
  "CharCount8" INTEGER,
  "DocColumn9" TEXT COLLATE KVNOCASE,
  "CharCount9" INTEGER,
  "DocColumn10" TEXT COLLATE KVNOCASE,
  "CharCount10" INTEGER,
  "DocColumn11" TEXT COLLATE KVNOCASE,
  "CharCount11" INTEGER,
  "DocColumn12" TEXT COLLATE KVNOCASE,
  "CharCount12" INTEGER,
  "DocColumn13" TEXT COLLATE KVNOCASE,
  "CharCount13" INTEGER,
  "DocColumn14" TEXT COLLATE KVNOCASE,
  "CharCount14" INTEGER,
  "DocColumn15" TEXT COLLATE KVNOCASE,
  "CharCount15" INTEGER,
  "DocColumn16" TEXT COLLATE KVNOCASE,
  "CharCount16" INTEGER,
  "DocColumn17" TEXT COLLATE KVNOCASE,
  "CharCount17" INTEGER,
  "DocColumn18" TEXT COLLATE KVNOCASE,
  "CharCount18" INTEGER,
  "DocColumn19" TEXT COLLATE KVNOCASE,
  "CharCount19" INTEGER,
  "DocColumn20" TEXT COLLATE KVNOCASE,
  "CharCount20" INTEGER,
  "DocStartColumn" TEXT COLLATE KVNOCASE,
  "DocEndColumn" TEXT COLLATE KVNOCASE,
  "MainRecFormat" INTEGER,
  "MainRecColumn1" TEXT COLLATE KVNOCASE,
  "MainRecColumn2" TEXT COLLATE KVNOCASE,
  "MainRecColumn3" TEXT COLLATE KVNOCASE,
  "MainRecColumn4" TEXT COLLATE KVNOCASE,
  "MainRecColumn5" TEXT COLLATE KVNOCASE,
  "MainRecColumn6" TEXT COLLATE KVNOCASE,
  "MainRecColumn7" TEXT COLLATE KVNOCASE,
  "MainRecColumn8" TEXT COLLATE KVNOCASE,
  "MainRecColumn9" TEXT COLLATE KVNOCASE,
  "MainRecColumn10" TEXT COLLATE KVNOCASE,
  "MainRecColumn11" TEXT COLLATE KVNOCASE
);

INSERT INTO "Классы документов" VALUES
  ('Отчёт по расчёту токов КЗ', 'Отчёт по расчёту токов КЗ.dwg', 'Таблица из шаблона: формула тока, источник и элементы цепи КЗ', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Отчёт по расчёту токов КЗ', 'Установленная таблица КЗ', 'Установленная таблица чертежа с колонками вида тока КЗ', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The printed cable check and the reports of the drawing: their drawing templates (marked "СД" in their
-- first data row) and the tables already placed in a drawing.
INSERT INTO "Классы документов" VALUES
  ('Отчёт по выбору Соединений по КЗ', 'Отчёт по выбору Соединений по КЗ.dwg', 'Таблица из шаблона: 18 граф проверки соединений по нагреву током КЗ', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Отчёт по выбору Соединений по КЗ', 'Установленная таблица проверки соединений', 'Установленная таблица чертежа с 18 графами проверки', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Ведомость кабелей и проводов', 'Ведомость кабелей и проводов.dwg', 'Таблица из шаблона: марка и состав, 20 граф серий', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Ведомость кабелей и проводов', 'Установленная таблица ведомости кабелей', 'Установленная таблица чертежа', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Кабельный журнал', 'Кабельный журнал.dwg', 'Таблица из шаблона: обозначение, начало, конец, прокладка, марка, длина', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Кабельный журнал', 'Установленная таблица кабельного журнала', 'Установленная таблица чертежа', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Ведомость рабочих чертежей', 'Ведомость рабочих чертежей.dwg', 'Таблица из шаблона: лист, наименование, примечание', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Ведомость рабочих чертежей', 'Установленная таблица ведомости рабочих чертежей', 'Установленная таблица чертежа', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Таблица нагрузок', 'Таблица нагрузок.dwg', 'Таблица из шаблона: 18 граф нагрузок узлов', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Таблица нагрузок', 'Установленная таблица нагрузок', 'Установленная таблица чертежа', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Спецификация оборудования', 'Спецификация оборудования.dwg', 'Таблица из шаблона: 9 граф спецификации', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Спецификация оборудования', 'Установленная таблица спецификации', 'Установленная таблица чертежа', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The report workbooks: two pages stacked on one sheet (the first rows 1 to endL1 with the title block of
-- its form at the bottom, the following page below it), the title-block cells in columns A to J.
INSERT INTO "Классы документов" VALUES
  ('Кабельный журнал', 'Кабельный журнал Ф3.xlsx', 'Книга Excel: форма 3', 1, 40, 4, 28, 41, 80, 44, 76, 'A', NULL, 'C', 18, 'F', 16, 'H', 30, 'J', NULL, 'M', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A', 'N', 3, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'I', 'K', 'L', 'N'),
  ('Кабельный журнал', 'Кабельный журнал Ф5.xlsx', 'Книга Excel: форма 5', 1, 40, 4, 31, 41, 80, 44, 76, 'A', NULL, 'C', 18, 'F', 16, 'H', 30, 'J', NULL, 'M', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A', 'N', 5, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'I', 'K', 'L', 'N'),
  ('Кабельный журнал', 'Кабельный журнал без штампа.xlsx', 'Книга Excel без основной надписи', 1, 40, 4, 28, 41, 80, 44, 76, 'A', NULL, 'C', NULL, 'F', NULL, 'H', NULL, 'J', NULL, 'M', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A', 'N', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Ведомость кабелей и проводов', 'Ведомость кабелей и проводов.xlsx', 'Книга Excel: марка и состав, 20 граф серий', 1, 40, 6, 28, 41, 80, 44, 76, 'A', NULL, 'B', NULL, 'C', NULL, 'D', NULL, 'E', NULL, 'F', NULL, 'G', NULL, 'H', NULL, 'I', NULL, 'K', NULL, 'M', NULL, 'O', NULL, 'Q', NULL, 'S', NULL, 'T', NULL, 'U', NULL, 'V', NULL, 'W', NULL, 'Y', NULL, 'AA', NULL, 'A', 'AD', 3, 'J', 'L', 'M', 'N', 'P', 'R', 'S', 'X', 'Z', 'AB', 'AD'),
  ('Ведомость кабелей и проводов', 'Ведомость кабелей и проводов 3 серии.xlsx', 'Книга Excel: марка и состав, 3 графы серий', 1, 40, 6, 28, 41, 80, 44, 76, 'A', NULL, 'H', NULL, 'I', NULL, 'L', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A', 'N', 3, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'J', 'K', 'M', 'N'),
  ('Таблица нагрузок', 'Таблица нагрузок.xlsx', 'Книга Excel: наименования переносятся', 1, 40, 4, 28, 41, 80, 44, 76, 'A', NULL, 'B', 30, 'C', NULL, 'D', NULL, 'E', NULL, 'F', NULL, 'G', NULL, 'H', NULL, 'I', NULL, 'J', NULL, 'M', NULL, 'P', NULL, 'R', NULL, 'S', NULL, 'T', NULL, 'U', NULL, 'W', NULL, 'Z', NULL, NULL, NULL, NULL, NULL, 'A', 'AA', 3, 'J', 'K', 'L', 'N', 'O', 'Q', 'R', 'V', 'X', 'Y', 'AA'),
  ('Таблица нагрузок', 'Таблица нагрузок без переноса.xlsx', 'Книга Excel: наименования без переноса', 1, 40, 4, 28, 41, 80, 44, 76, 'A', NULL, 'B', NULL, 'C', NULL, 'D', NULL, 'E', NULL, 'F', NULL, 'G', NULL, 'H', NULL, 'I', NULL, 'J', NULL, 'M', NULL, 'P', NULL, 'R', NULL, 'S', NULL, 'T', NULL, 'U', NULL, 'W', NULL, 'Z', NULL, NULL, NULL, NULL, NULL, 'A', 'AA', 3, 'J', 'K', 'L', 'N', 'O', 'Q', 'R', 'V', 'X', 'Y', 'AA'),
  ('Спецификация оборудования', 'Спецификация оборудования.xlsx', 'Книга Excel: форма 5, короткие страницы', 1, 30, 4, 21, 31, 60, 34, 56, 'A', NULL, 'B', 72, 'C', 33, 'D', NULL, 'H', 24, 'L', NULL, 'M', NULL, 'N', NULL, 'P', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A', 'S', 5, 'D', 'E', 'F', 'G', 'I', 'J', 'K', 'O', 'Q', 'R', 'S');
