-- Installation switches (class КИ.ВЫКЛЮЧАТЕЛЬ ЭЛЕКТРОУСТАНОВОЧНЫЙ): 43 columns in the order the
-- installation-switch map binds them. Currents in A, voltages in V, sizes in mm.
CREATE TABLE "Выключатели электроустановочные" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "ExtSeria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ConstructNat" TEXT COLLATE KVNOCASE,
  "ExtConstruct" TEXT COLLATE KVNOCASE,
  "ExtCoveringNat" TEXT COLLATE KVNOCASE,
  "ExtColor" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "TWorkRange" TEXT COLLATE KVNOCASE,
  "UVProtect" TEXT COLLATE KVNOCASE,
  "BreakProtMark" TEXT COLLATE KVNOCASE,
  "SwitchMechanismDrive" TEXT COLLATE KVNOCASE,
  "SwitchMechanismDriveCnt" INTEGER,
  "SignalDevice" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "InstDevice" TEXT COLLATE KVNOCASE,
  "BlockComposition" TEXT COLLATE KVNOCASE,
  "VarUnom" REAL,
  "ConstUnom" REAL,
  "Inom" REAL,
  "Icw" REAL,
  "ElectrProtRate" TEXT COLLATE KVNOCASE,
  "SupplyPolusCnt" INTEGER,
  "ElemPolusCnt" INTEGER,
  "ProtPolus" INTEGER,
  "ConnectScheme" TEXT COLLATE KVNOCASE,
  "IsolatingFunction" TEXT COLLATE KVNOCASE,
  "WireSMin" TEXT COLLATE KVNOCASE,
  "WireSMax" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "SizeC1" REAL,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE,
  "ViewFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Выключатели электроустановочные" VALUES
  ('КИ.ВЫКЛЮЧАТЕЛЬ ЭЛЕКТРОУСТАНОВОЧНЫЙ', 'ВС-10', 'ВС-10 скрытый', 'ВС10-1-0 [Климатическое исполнение]', 'Выключатель одноклавишный для скрытой установки', 'Пластмасса', 'Рамка', 'Глянец', 'белый', 'IP20', 'УХЛ4', '-5...+40', 'Нет', 'Нет', 'клавиша (К)', 1, 'Нет,индикатор (И)', 'в стену', 'Нет', 'Нет', 250.0, NULL, 10.0, NULL, 'II', 1, 1, 0, '1 клавиша', 'Нет', '1.5', '2.5', 80.0, 80.0, 40.0, 1.0, 'ИЭК', 'Россия', 'Электроустановочные изделия', 'EVM10-K01-10', 'ГОСТ 30850.1-2002', 'SA1,SA2', NULL),
  ('КИ.ВЫКЛЮЧАТЕЛЬ ЭЛЕКТРОУСТАНОВОЧНЫЙ', 'ВС-10', 'ВС-10 скрытый', 'ВС10-2-0', 'Выключатель двухклавишный для скрытой установки', 'Пластмасса', 'Рамка', 'Глянец', 'белый', 'IP20', 'УХЛ4', '-5...+40', 'Нет', 'Нет', 'клавиша (К)', 2, 'Нет,индикатор (И)', 'в стену', 'Нет', 'Нет', 250.0, NULL, 10.0, NULL, 'II', 1, 2, 0, '2 клавиши', 'Нет', '1.5', '2.5', 80.0, 80.0, 40.0, 1.0, 'ИЭК', 'Россия', 'Электроустановочные изделия', 'EVM20-K01-10', 'ГОСТ 30850.1-2002', 'SA1,SA2', NULL),
  ('КИ.ВЫКЛЮЧАТЕЛЬ ЭЛЕКТРОУСТАНОВОЧНЫЙ', 'ВС-10', 'ВС-10 скрытый', 'ВС16-1-1', 'Выключатель двухполюсный с заземлением', 'Пластмасса', 'Рамка', 'Глянец', 'белый', 'IP44', 'УХЛ4', '-5...+40', 'Нет', 'Нет', 'клавиша (К)', 1, 'Нет,индикатор (И)', 'в стену', 'Нет', 'Нет', 250.0, 110.0, 16.0, NULL, 'II', 2, 2, 1, '1 клавиша', 'Нет', '1.5', '2.5', 80.0, 80.0, 40.0, 1.0, 'ИЭК', 'Россия', 'Электроустановочные изделия', 'EVM16-2P-16', 'ГОСТ 30850.1-2002', 'SA1,SA2', NULL),
  ('КИ.ВЫКЛЮЧАТЕЛЬ ЭЛЕКТРОУСТАНОВОЧНЫЙ', 'ВС-Пустая', NULL, 'Без данных', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 6.3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The editable copy of the class, with the same columns: rows added from the selection dialog go here.
CREATE TABLE "РБД для КИ.ВЫКЛЮЧАТЕЛЬ ЭЛЕКТРОУСТАНОВОЧНЫЙ" AS SELECT * FROM "Выключатели электроустановочные" WHERE 0;
