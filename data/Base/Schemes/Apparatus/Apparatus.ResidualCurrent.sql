-- Residual-current devices (class КИ.ВЫКЛЮЧАТЕЛЬ ДИФФЕРЕНЦИАЛЬНОГО ТОКА): 42 columns in the order the
-- residual-current map binds them; [IDnList] lists the rated residual currents in A.
CREATE TABLE "Выключатели дифференциальные" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "TWorkMin" TEXT COLLATE KVNOCASE,
  "SignalDevice" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "InstDevice" TEXT COLLATE KVNOCASE,
  "VarUnom" REAL,
  "ConstUnom" REAL,
  "Inom" REAL,
  "TripSupplyDependence" TEXT COLLATE KVNOCASE,
  "CurrentForm" TEXT COLLATE KVNOCASE,
  "SType" TEXT COLLATE KVNOCASE,
  "Im" REAL,
  "IDm" REAL,
  "Inm" REAL,
  "ExtProtectDevList" TEXT COLLATE KVNOCASE,
  "IncList" TEXT COLLATE KVNOCASE,
  "IDc" REAL,
  "IDnList" TEXT COLLATE KVNOCASE,
  "SupplyPolusCnt" INTEGER,
  "IsolatingFunction" TEXT COLLATE KVNOCASE,
  "R1" REAL,
  "UppConnectConstruct" TEXT COLLATE KVNOCASE,
  "LowConnectConstruct" TEXT COLLATE KVNOCASE,
  "WireSMin" REAL,
  "WireSMax" REAL,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "SizeC1" REAL,
  "Weitgh" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE,
  "ViewFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Выключатели дифференциальные" VALUES
  ('КИ.ВЫКЛЮЧАТЕЛЬ ДИФФЕРЕНЦИАЛЬНОГО ТОКА', 'ВД1-63', 'ВД1-63 2P 25А', 'Выключатель дифференциального тока', 'IP20', 'УХЛ4', '-25', 'Нет', 'DIN-рейка', 'Нет', 230.0, NULL, 25.0, 'не зависит', 'AC', 'Нет', 500.0, 500.0, 500.0, 'ВА47-29', '4500', 4500.0, '0.03,0.1,0.3', 2, 'Да', 0.0015, 'винтовой зажим', 'винтовой зажим', 1.0, 25.0, 36.0, 85.0, 72.0, 2.0, '0.2', 'ИЭК', 'Россия', 'Модульное оборудование', 'MDV10-2-025', 'ГОСТ IEC 61008-1-2020', 'QD1,QD2', NULL),
  ('КИ.ВЫКЛЮЧАТЕЛЬ ДИФФЕРЕНЦИАЛЬНОГО ТОКА', 'ВД1-63', 'ВД1-63 4P 40А', 'Выключатель дифференциального тока', 'IP20', 'УХЛ4', '-25', 'Нет', 'DIN-рейка', 'Нет', 400.0, NULL, 40.0, 'не зависит', 'AC', 'Нет', 500.0, 500.0, 500.0, 'ВА47-29', '4500', 4500.0, '0.03,0.1,0.3', 4, 'Да', 0.0015, 'винтовой зажим', 'винтовой зажим', 1.0, 25.0, 72.0, 85.0, 72.0, 4.0, '0.2', 'ИЭК', 'Россия', 'Модульное оборудование', 'MDV10-4-040', 'ГОСТ IEC 61008-1-2020', 'QD1,QD2', NULL),
  ('КИ.ВЫКЛЮЧАТЕЛЬ ДИФФЕРЕНЦИАЛЬНОГО ТОКА', 'ВД-Пустая', 'Без данных', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The editable copy of the class, with the same columns: rows added from the selection dialog go here.
CREATE TABLE "РБД для КИ.ВЫКЛЮЧАТЕЛЬ ДИФФЕРЕНЦИАЛЬНЫЙ" AS SELECT * FROM "Выключатели дифференциальные" WHERE 0;
