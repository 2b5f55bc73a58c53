-- Sockets: a small scheme-element table for the selection dialogs, its table of editable base
-- properties (empty until a user adds a row) and an empty table. Columns in binding order; Unom in
-- V, SupplyPolusCnt the poles of the supply (2: single-phase, 4 or 5: three-phase).
CREATE TABLE "Розетки" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Unom" REAL,
  "SupplyPolusCnt" INTEGER,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Розетки" VALUES
  ('КИ.РОЗЕТКА', 'Этюд', 'РС16-001', 'Розетка 16 А с заземлением, открытая установка', 'IP20,IP44', 'УХЛ4', 'Стена,Пол', 'Завод электроустановочных изделий', 220, 2, 'R1,R2'),
  ('КИ.РОЗЕТКА', 'Этюд', 'РС16-002', 'Розетка 16 А двойная', 'IP20', 'УХЛ4', 'Стена', 'Завод электроустановочных изделий', 220, 2, 'R1'),
  ('КИ.РОЗЕТКА', 'Этюд', 'РС32-380', 'Розетка 32 А трёхфазная', 'IP44', 'У3', 'Стена', 'Завод электроустановочных изделий', 380, 5, 'R3'),
  ('КИ.РОЗЕТКА', 'Прима', 'РП16-101', 'Розетка 16 А скрытая установка', 'IP20', 'УХЛ4', 'Стена', 'Завод электроустановочных изделий', 220, 2, 'R1'),
  ('КИ.РОЗЕТКА ''ЕВРО''', 'Евро', 'РЕ16-01', 'Розетка 16 А евростандарт', 'IP44', 'УХЛ4', 'Стена', 'Завод электроустановочных изделий', 220, 2, 'R1'),
  ('КИ.РОЗЕТКА ''ЕВРО''', 'Евро', 'РЕ16-380', 'Розетка 16 А евростандарт трёхфазная', 'IP44', 'УХЛ4', 'Стена', 'Завод электроустановочных изделий', 380, 5, 'R3');

CREATE TABLE "РБД для КИ.РОЗЕТКА" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Unom" REAL,
  "SupplyPolusCnt" INTEGER,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE
);

CREATE TABLE "Розетки без записей" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Unom" REAL,
  "SupplyPolusCnt" INTEGER,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE
);
