-- Load switches (class КИ.ВЫКЛЮЧАТЕЛЬ): 53 columns in the order the load-switch map binds them.
-- [InomList] holds the rated current by utilisation category and voltage ("AC-22U0-440:63": AC-22 up to
-- 440 V gives 63 A); [ConstUnom] the DC rated voltage by the number of series poles ("2p:500"). A mark
-- template names the options in brackets; their codes are the texts in parentheses of the options.
-- Currents in A, voltages in V, sizes in mm, [R1] in Ohm.
CREATE TABLE "Выключатели нагрузки" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "ExSeria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ExtConstruct" TEXT COLLATE KVNOCASE,
  "CoverNat" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "TWorkRange" TEXT COLLATE KVNOCASE,
  "UVProtect" TEXT COLLATE KVNOCASE,
  "BreakProtMark" TEXT COLLATE KVNOCASE,
  "SwitchMechanismDrive" TEXT COLLATE KVNOCASE,
  "SwitchMechanismPlace" TEXT COLLATE KVNOCASE,
  "OperatingPlane" TEXT COLLATE KVNOCASE,
  "SignalDevice" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "InstDevice" TEXT COLLATE KVNOCASE,
  "VarUnom" REAL,
  "ConstUnom" TEXT COLLATE KVNOCASE,
  "Ith" REAL,
  "Ithe" REAL,
  "InomList" TEXT COLLATE KVNOCASE,
  "IOffNomList" TEXT COLLATE KVNOCASE,
  "IOnNomList" TEXT COLLATE KVNOCASE,
  "IcmList" TEXT COLLATE KVNOCASE,
  "Icw" REAL,
  "ExtProtectDevList" TEXT COLLATE KVNOCASE,
  "IncList" TEXT COLLATE KVNOCASE,
  "InsProtectConnectDevList" TEXT COLLATE KVNOCASE,
  "SupplyPolusCnt" INTEGER,
  "ConnectScheme" TEXT COLLATE KVNOCASE,
  "IsolatingFunction" TEXT COLLATE KVNOCASE,
  "R1" REAL,
  "CabelEnterWay" TEXT COLLATE KVNOCASE,
  "ConnectSide" TEXT COLLATE KVNOCASE,
  "ConnectConstruct" TEXT COLLATE KVNOCASE,
  "WireSMin" TEXT COLLATE KVNOCASE,
  "WireSMax" TEXT COLLATE KVNOCASE,
  "EarthContacts" TEXT COLLATE KVNOCASE,
  "AddContacts" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "SizeC1" TEXT COLLATE KVNOCASE,
  "Weitgh" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE,
  "ViewFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Выключатели нагрузки" VALUES
  ('КИ.ВЫКЛЮЧАТЕЛЬ', 'ВН-32', 'ВН-32 3P', 'ВН-32 3P 63А [Привод механизма переключения]', 'Выключатель нагрузки модульный', 'Модульное', 'Пластмасса', 'IP20,IP40', 'УХЛ4,УХЛ3', '-40...+50', 'Нет', NULL, 'поворотная рукоятка (R),кнопка (K)', 'на корпусе (F),выносной (D)', 'фронтальная,боковая', 'Нет', 'DIN-рейка,Монтажная панель', NULL, 400.0, '1p:250/2p:500', 63.0, 50.0, 'AC-22U0-440:63/AC-23U0-440:50', '630', '630', '1500', 1500.0, NULL, NULL, 'Нет', 3, 'Нет', 'Да', 0.0012, 'сверху', 'сверху (T),снизу (B)', 'винтовой зажим (S),шинный вывод (W)', '1.5', '25', 'Нет', 'Нет,1НО+1НЗ', 54.0, 85.0, 70.0, '3 мод.', '0.3', 'ИЭК', 'Россия', 'Низковольтное оборудование', 'MNV10-3-063', 'ГОСТ IEC 60947-3-2016', 'QS1,QS2', NULL),
  ('КИ.ВЫКЛЮЧАТЕЛЬ', 'ВН-32', 'ВН-32 3P', 'ВН-32 3P 40А [Привод механизма переключения][Сторона присоединения внешних проводников]', 'Выключатель нагрузки модульный', 'Модульное', 'Пластмасса', 'IP20,IP40', 'УХЛ4,УХЛ3', '-40...+50', 'Нет', NULL, 'поворотная рукоятка (R),кнопка (K)', 'на корпусе (F),выносной (D)', 'фронтальная,боковая', 'Нет', 'DIN-рейка,Монтажная панель', NULL, 400.0, '1p:250/2p:500', 40.0, 32.0, 'AC-22U0-440:40/AC-23U0-440:32', '630', '630', '1500', 1500.0, NULL, NULL, 'Нет', 3, 'Нет', 'Да', 0.0012, 'сверху', 'сверху (T),снизу (B)', 'винтовой зажим (S),шинный вывод (W)', '1.5', '25', 'Нет', 'Нет,1НО+1НЗ', 54.0, 85.0, 70.0, '3 мод.', '0.3', 'ИЭК', 'Россия', 'Низковольтное оборудование', 'MNV10-3-040', 'ГОСТ IEC 60947-3-2016', 'QS1,QS2', NULL),
  ('КИ.ВЫКЛЮЧАТЕЛЬ', 'ВН-32', 'ВН-32 4P', 'ВН-32 4P 63А [Привод механизма переключения]', 'Выключатель нагрузки модульный', 'Модульное', 'Пластмасса', 'IP20,IP40', 'УХЛ4,УХЛ3', '-40...+50', 'Нет', NULL, 'поворотная рукоятка (R),кнопка (K)', 'на корпусе (F),выносной (D)', 'фронтальная,боковая', 'Нет', 'DIN-рейка,Монтажная панель', NULL, 400.0, '1p:250/2p:500', 63.0, 50.0, 'AC-22U0-440:63/AC-23U0-440:50', '630', '630', '1500', 1500.0, NULL, NULL, 'Нет', 4, 'Нет', 'Да', 0.0012, 'сверху', 'сверху (T),снизу (B)', 'винтовой зажим (S),шинный вывод (W)', '1.5', '25', 'Нет', 'Нет,1НО+1НЗ', 72.0, 85.0, 70.0, '3 мод.', '0.3', 'ИЭК', 'Россия', 'Низковольтное оборудование', 'MNV10-4-063', 'ГОСТ IEC 60947-3-2016', 'QS1,QS2', NULL),
  ('КИ.ВЫКЛЮЧАТЕЛЬ', 'ВН-32', 'ВН-32 1P', 'ВН-32 1P 32А', 'Выключатель нагрузки модульный', 'Модульное', 'Пластмасса', 'IP20,IP40', 'УХЛ4,УХЛ3', '-40...+50', 'Нет', NULL, 'Нет', 'Нет', 'Нет', 'Нет', 'DIN-рейка,Монтажная панель', NULL, 230.0, '1p:250/2p:500', 63.0, 50.0, 'AC-22U0-250:32', '630', '630', '1500', 1500.0, NULL, NULL, 'Нет', 1, 'Нет', 'Да', 0.0012, 'сверху', 'сверху (T),снизу (B)', 'винтовой зажим (S),шинный вывод (W)', '1.5', '25', 'Нет', 'Нет,1НО+1НЗ', 18.0, 85.0, 70.0, '3 мод.', '0.3', 'ИЭК', 'Россия', 'Низковольтное оборудование', 'MNV10-1-032', 'ГОСТ IEC 60947-3-2016', 'QS1,QS2', NULL),
  ('КИ.ВЫКЛЮЧАТЕЛЬ', 'ВНК-125', NULL, 'ВНК-125 3P 125А', 'Выключатель нагрузки в литом корпусе', NULL, 'Пластмасса', 'IP20,IP40', 'УХЛ4,УХЛ3', '-40...+50', 'Нет', NULL, 'поворотная рукоятка (R)', 'на корпусе (F),выносной (D)', 'фронтальная,боковая', 'Нет', 'DIN-рейка,Монтажная панель', NULL, 690.0, '1p:250/2p:500', 125.0, NULL, 'AC-22U0-690:125/AC-23U0-690:100', '630', '630', '1500', 1500.0, NULL, NULL, 'Нет', 3, 'Нет', 'Да', 0.0012, 'сверху', 'сверху (T),снизу (B)', 'винтовой зажим (S),шинный вывод (W)', '1.5', '25', 'Нет', 'Нет,1НО+1НЗ', 54.0, 85.0, 70.0, NULL, '0.3', 'ИЭК', 'Россия', 'Низковольтное оборудование', 'MNV20-3-125', 'ГОСТ IEC 60947-3-2016', 'QS1,QS2', NULL),
  ('КИ.ВЫКЛЮЧАТЕЛЬ', 'ВН-Пустая', NULL, 'Без данных', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The editable copy of the class, with the same columns: rows added from the selection dialog go here.
CREATE TABLE "РБД для КИ.ВЫКЛЮЧАТЕЛЬ" AS SELECT * FROM "Выключатели нагрузки" WHERE 0;
