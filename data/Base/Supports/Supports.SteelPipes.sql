-- Steel water-gas pipes: 23 columns; [CoverNat] is the covering, [SizeL] the length, [SizeB2C] the
-- thread diameter. One pipe has no series.
CREATE TABLE "Трубы стальные водогазопроводные" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "Precision" TEXT COLLATE KVNOCASE,
  "ConstructNat" TEXT COLLATE KVNOCASE,
  "CoverNat" TEXT COLLATE KVNOCASE,
  "BendingRadius" TEXT COLLATE KVNOCASE,
  "SolidityRate" TEXT COLLATE KVNOCASE,
  "SolidityEnergy" REAL,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "SizeL" REAL,
  "SizeB1" REAL,
  "SizeS" REAL,
  "SizeB2" REAL,
  "SizeB2C" REAL,
  "Weight" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Трубы стальные водогазопроводные" VALUES
  ('Труба стальная ВГП', '10', 'ВГП 20х2,8', 'Труба водогазопроводная', 'Обычная', 'Сталь', 'Цинк', '4D', 'Обычная', 3.14159, 'У1', 6000.0, 26.8, 2.8, 21.2, 26.4, '1.66', 'ДКС', 'Россия', 'Кабеленесущие системы 2024', NULL, 'ГОСТ', 'ТРУБА'),
  ('Труба стальная ВГП', '10', 'ВГП 32х3,2', 'Труба водогазопроводная', 'Повышенная', 'Сталь', NULL, NULL, NULL, NULL, NULL, 6000.0, 42.3, 3.2, 35.9, NULL, '3.09', 'ДКС', 'Россия', 'Кабеленесущие системы 2024', NULL, 'ГОСТ', 'ТРУБА'),
  ('Труба стальная ВГП', '', 'ВГП 15х2,5', 'Труба водогазопроводная', NULL, 'Сталь', NULL, NULL, NULL, NULL, NULL, 6000.0, 21.3, 2.5, NULL, NULL, NULL, 'ДКС', 'Россия', 'Кабеленесущие системы 2024', NULL, 'ГОСТ', 'ТРУБА');

-- The editable copy the selection dialogs add rows to.
CREATE TABLE "РБД для Трубы стальные водогазопроводные" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "Precision" TEXT COLLATE KVNOCASE,
  "ConstructNat" TEXT COLLATE KVNOCASE,
  "CoverNat" TEXT COLLATE KVNOCASE,
  "BendingRadius" TEXT COLLATE KVNOCASE,
  "SolidityRate" TEXT COLLATE KVNOCASE,
  "SolidityEnergy" REAL,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "SizeL" REAL,
  "SizeB1" REAL,
  "SizeS" REAL,
  "SizeB2" REAL,
  "SizeB2C" REAL,
  "Weight" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE
);
