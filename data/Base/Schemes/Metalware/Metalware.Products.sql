-- Flat steel strip: 21 columns in the order the strip recordset binds them. One strip gives no width
-- (reads unset).
CREATE TABLE "Полосы стальные" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "PrecisionB" TEXT COLLATE KVNOCASE,
  "PrecisionH" TEXT COLLATE KVNOCASE,
  "Camber" TEXT COLLATE KVNOCASE,
  "Planarity" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "ConstructNat" TEXT COLLATE KVNOCASE,
  "PropertySet" TEXT COLLATE KVNOCASE,
  "PlanarProperty" TEXT COLLATE KVNOCASE,
  "Weight" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "CondImageFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Полосы стальные" VALUES
  ('Полоса стальная', 'ГОСТ 103', 'Полоса 40х4', 'Полоса горячекатаная', 'Нормальная', 'Нормальная', 'Обычная', 'Нормальная', 6000.0, 40.0, 4.0, 'Сталь Ст3', 'Категория 1', 'ПН', '1.26', 'ММК', 'Россия', 'Металлопрокат', NULL, 'ГОСТ 103-2006', 'ПОЛОСА'),
  ('Полоса стальная', 'ГОСТ 103', 'Полоса 50х5', 'Полоса горячекатаная', NULL, NULL, NULL, NULL, 6000.0, 50.0, 5.0, 'Сталь Ст3', NULL, NULL, '1.96', NULL, NULL, NULL, NULL, 'ГОСТ 103-2006', 'ПОЛОСА'),
  ('Полоса стальная', 'ГОСТ 103', 'Полоса 4', 'Полоса горячекатаная', NULL, NULL, NULL, NULL, 6000.0, NULL, 4.0, 'Сталь Ст3', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'ГОСТ 103-2006', 'ПОЛОСА');

-- The editable copy the selection dialogs add rows to.
CREATE TABLE "РБД для Полосы стальные" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "PrecisionB" TEXT COLLATE KVNOCASE,
  "PrecisionH" TEXT COLLATE KVNOCASE,
  "Camber" TEXT COLLATE KVNOCASE,
  "Planarity" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "ConstructNat" TEXT COLLATE KVNOCASE,
  "PropertySet" TEXT COLLATE KVNOCASE,
  "PlanarProperty" TEXT COLLATE KVNOCASE,
  "Weight" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "CondImageFile" TEXT COLLATE KVNOCASE
);

-- Steel rod: 18 columns in the order the rod recordset binds them.
CREATE TABLE "Прутки стальные" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "Precision" TEXT COLLATE KVNOCASE,
  "Curvature" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "ConstructNat" TEXT COLLATE KVNOCASE,
  "PropertySet" TEXT COLLATE KVNOCASE,
  "PlanarProperty" TEXT COLLATE KVNOCASE,
  "Weight" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "CondImageFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Прутки стальные" VALUES
  ('Пруток стальной', 'ГОСТ 2590', 'Круг 8', 'Прокат круглый', 'В1', 'Обычная', 6000.0, 8.0, 'Сталь Ст3', 'Категория 1', 'Нет', '0.395', 'ММК', 'Россия', 'Металлопрокат', NULL, 'ГОСТ 2590-2006', 'ПРУТОК'),
  ('Пруток стальной', 'ГОСТ 2590', 'Круг 10', 'Прокат круглый', NULL, NULL, 6000.0, 10.0, 'Сталь Ст3', NULL, NULL, '0.617', NULL, NULL, NULL, NULL, 'ГОСТ 2590-2006', 'ПРУТОК');

-- The editable copy the selection dialogs add rows to.
CREATE TABLE "РБД для Прутки стальные" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "Precision" TEXT COLLATE KVNOCASE,
  "Curvature" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "ConstructNat" TEXT COLLATE KVNOCASE,
  "PropertySet" TEXT COLLATE KVNOCASE,
  "PlanarProperty" TEXT COLLATE KVNOCASE,
  "Weight" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "CondImageFile" TEXT COLLATE KVNOCASE
);

