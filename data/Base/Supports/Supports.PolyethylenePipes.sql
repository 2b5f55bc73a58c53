-- Polyethylene pressure pipes: 21 columns. One pipe gives neither strength nor SDR (both read unset);
-- one has no series.
CREATE TABLE "Трубы полиэтиленовые напорные" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ConstructNat" TEXT COLLATE KVNOCASE,
  "Strength" REAL,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "FireProtRate" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SDR" REAL,
  "SizeB1" REAL,
  "SizeS" REAL,
  "SizeB2" REAL,
  "BendingRadius" TEXT COLLATE KVNOCASE,
  "Weight" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Трубы полиэтиленовые напорные" VALUES
  ('Труба ПНД напорная', '10', 'ПЭ100 SDR17 63х3,8', 'Труба напорная', 'ПЭ100', 10.0, 'УХЛ1', 'Г4', 12000.0, 17.0, 63.0, 3.8, 55.4, '25D', '0.73', 'ДКС', 'Россия', 'Кабеленесущие системы 2024', NULL, 'ГОСТ', 'ТРУБА'),
  ('Труба ПНД напорная', '10', 'ПЭ100 110х6,6', 'Труба напорная', 'ПЭ100', NULL, 'УХЛ1', NULL, 12000.0, NULL, 110.0, 6.6, 96.8, NULL, '2.2', 'ДКС', 'Россия', 'Кабеленесущие системы 2024', NULL, 'ГОСТ', 'ТРУБА'),
  ('Труба ПНД напорная', '', 'ПЭ80 32х2,0', 'Труба напорная', 'ПЭ80', 8.0, NULL, NULL, 12000.0, 17.0, 32.0, 2.0, NULL, NULL, NULL, 'ДКС', 'Россия', 'Кабеленесущие системы 2024', NULL, 'ГОСТ', 'ТРУБА');

-- The editable copy the selection dialogs add rows to.
CREATE TABLE "РБД для Трубы полиэтиленовые напорные" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ConstructNat" TEXT COLLATE KVNOCASE,
  "Strength" REAL,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "FireProtRate" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SDR" REAL,
  "SizeB1" REAL,
  "SizeS" REAL,
  "SizeB2" REAL,
  "BendingRadius" TEXT COLLATE KVNOCASE,
  "Weight" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE
);
