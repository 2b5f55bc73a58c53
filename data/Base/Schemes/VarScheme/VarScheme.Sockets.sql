-- Sockets (36 columns in binding order); a NULL SupplyPolusCnt counts as 2 poles.
CREATE TABLE "Розетки электропитания" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ConstructNat" TEXT COLLATE KVNOCASE,
  "ExtConstruct" TEXT COLLATE KVNOCASE,
  "ExtCoveringNat" TEXT COLLATE KVNOCASE,
  "ExtColor" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "UVProtect" TEXT COLLATE KVNOCASE,
  "TWorkRange" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "InstDevice" TEXT COLLATE KVNOCASE,
  "BlockComposition" TEXT COLLATE KVNOCASE,
  "Unom" REAL,
  "Inom" REAL,
  "MaxRMS1sIdop" REAL,
  "ElectrProtRate" TEXT COLLATE KVNOCASE,
  "AddSafety" TEXT COLLATE KVNOCASE,
  "SupplyPolusCnt" INTEGER,
  "ProtPolus" INTEGER,
  "WireConnectType" TEXT COLLATE KVNOCASE,
  "WireSMin" TEXT COLLATE KVNOCASE,
  "WireSMax" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "SizeC1" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE,
  "m_ViewFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Розетки электропитания" VALUES
  ('Розетка', 'Этюд', 'РС16-001', 'Розетка 16 А с заземлением', 'Пластмасса', 'Открытая', 'Поликарбонат', 'Белый', 'IP20', 'УХЛ4', NULL, '-25..+40', 'Стена', 'Рамка Р1', NULL, 230.0, 16.0, NULL, 'I', 'Шторки', NULL, 1, 'Винтовой', '1.5', '2.5', 40.0, 80.0, 80.0, '80x80', 'Завод электроустановочных изделий', 'Россия', 'Каталог 2026', 'ЭУ-01', 'ГОСТ 30988', 'XS1', NULL),
  ('Розетка', 'Этюд', 'РС16-002', 'Розетка 16 А без заземления', 'Пластмасса', 'Открытая', 'Поликарбонат', 'Белый', 'IP20', 'УХЛ4', NULL, '-25..+40', 'Стена', 'Рамка Р1', NULL, 230.0, 16.0, NULL, 'I', 'Шторки', 2, 0, 'Винтовой', '1.5', '2.5', 40.0, 80.0, 80.0, '80x80', 'Завод электроустановочных изделий', 'Россия', 'Каталог 2026', 'ЭУ-01', 'ГОСТ 30988', 'XS1', NULL),
  ('Розетка', 'Этюд', 'РС32-380', 'Розетка 32 А трёхфазная', 'Пластмасса', 'Открытая', 'Поликарбонат', 'Белый', 'IP44', 'УХЛ4', NULL, '-25..+40', 'Стена', 'Рамка Р1', NULL, 400.0, 32.0, NULL, 'I', 'Шторки', 5, 1, 'Винтовой', '1.5', '2.5', 40.0, 80.0, 80.0, '80x80', 'Завод электроустановочных изделий', 'Россия', 'Каталог 2026', 'ЭУ-01', 'ГОСТ 30988', 'XS1', NULL),
  ('Розетка', 'Прима', 'РП16-101', 'Розетка 16 А скрытой установки', 'Пластмасса', 'Открытая', 'Поликарбонат', 'Белый', 'IP20', 'УХЛ4', NULL, '-25..+40', 'Стена', 'Рамка Р1', NULL, 230.0, 16.0, NULL, 'I', 'Шторки', 2, 1, 'Винтовой', '1.5', '2.5', 40.0, 80.0, 80.0, '80x80', 'Завод электроустановочных изделий', 'Россия', 'Каталог 2026', 'ЭУ-01', 'ГОСТ 30988', 'XS1', NULL),
  ('Розетка влагозащищённая', 'Евро', 'РЕ16-44', 'Розетка 16 А влагозащищённая', 'Пластмасса', 'Открытая', 'Поликарбонат', 'Белый', 'IP44', 'УХЛ4', NULL, '-25..+40', 'Стена', 'Рамка Р1', NULL, 230.0, 16.0, NULL, 'I', 'Шторки', 2, 1, 'Винтовой', '1.5', '2.5', 40.0, 80.0, 80.0, '80x80', 'Завод электроустановочных изделий', 'Россия', 'Каталог 2026', 'ЭУ-01', 'ГОСТ 30988', 'XS1', NULL);

-- Its table of editable base properties, of the same layout.
CREATE TABLE "РБД для КИ.РОЗЕТКА ЭЛЕКТРОПИТАНИЯ" AS SELECT * FROM "Розетки электропитания" WHERE 0;
