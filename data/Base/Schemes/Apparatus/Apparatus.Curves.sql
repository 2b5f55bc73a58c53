-- Time-current characteristics of the overload zone: one row per curve name, band
-- ("верхняя", "нижняя" or "средняя"), contact state, ambient temperature and number of
-- loaded poles. [XFrom] names the base of the abscissa ("Нет" = amperes, else "Ibn",
-- "I0", "I1" or "I1r"); [CalcTmCond] 0 makes [D0]/[K0] ... [D29]/[K29] a point table
-- (abscissa, time in s), 1 or 10 a polynomial of the time (10: of its logarithm).
CREATE TABLE "Время-токовые характеристики" (
  "CurveName" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "Serias" TEXT COLLATE KVNOCASE,
  "Ibns" TEXT COLLATE KVNOCASE,
  "T1f" REAL,
  "CLevel" TEXT COLLATE KVNOCASE,
  "HotCond" TEXT COLLATE KVNOCASE,
  "MediaT" REAL,
  "PhaseCnt" INTEGER,
  "XFrom" TEXT COLLATE KVNOCASE,
  "XLowLimit" REAL,
  "XUpLimit" REAL,
  "CalcXCond" REAL,
  "DI" REAL,
  "KI" REAL,
  "CI" REAL,
  "CalcTmCond" REAL,
  "D0" REAL,
  "K0" REAL,
  "D1" REAL,
  "K1" REAL,
  "D2" REAL,
  "K2" REAL,
  "D3" REAL,
  "K3" REAL,
  "D4" REAL,
  "K4" REAL,
  "D5" REAL,
  "K5" REAL,
  "D6" REAL,
  "K6" REAL,
  "D7" REAL,
  "K7" REAL,
  "D8" REAL,
  "K8" REAL,
  "D9" REAL,
  "K9" REAL,
  "D10" REAL,
  "K10" REAL,
  "D11" REAL,
  "K11" REAL,
  "D12" REAL,
  "K12" REAL,
  "D13" REAL,
  "K13" REAL,
  "D14" REAL,
  "K14" REAL,
  "D15" REAL,
  "K15" REAL,
  "D16" REAL,
  "K16" REAL,
  "D17" REAL,
  "K17" REAL,
  "D18" REAL,
  "K18" REAL,
  "D19" REAL,
  "K19" REAL,
  "D20" REAL,
  "K20" REAL,
  "D21" REAL,
  "K21" REAL,
  "D22" REAL,
  "K22" REAL,
  "D23" REAL,
  "K23" REAL,
  "D24" REAL,
  "K24" REAL,
  "D25" REAL,
  "K25" REAL,
  "D26" REAL,
  "K26" REAL,
  "D27" REAL,
  "K27" REAL,
  "D28" REAL,
  "K28" REAL,
  "D29" REAL,
  "K29" REAL
);

INSERT INTO "Время-токовые характеристики" ("CurveName", "Description", "Serias", "Ibns", "T1f", "CLevel", "HotCond", "MediaT", "PhaseCnt", "XFrom", "XLowLimit", "XUpLimit", "CalcXCond", "DI", "KI", "CI", "CalcTmCond", "D0", "K0", "D1", "K1", "D2", "K2", "D3", "K3", "D4", "K4") VALUES
  ('B', 'Кривая B, холодное состояние', 'ВА47-29, ВА47-63', '6,10,16,25,32', NULL, 'верхняя', 'холодное', 30, 1, 'Ibn', 1.13, 1.45, NULL, 0, 0, 0, 0, 1.13, 3600, 1.45, 3600, 2, 60, 3, 10, 5, 0.1),
  ('C', 'Кривая C, холодное состояние', 'ВА47-29, ВА47-63', '6,10,16,25,32,40,63', NULL, 'верхняя', 'холодное', 30, 1, 'Ibn', 1.13, 1.45, NULL, 0, 0, 0, 0, 1.13, 3600, 1.45, 3600, 2, 60, 5, 5, 10, 0.1),
  ('B', 'Кривая B, нагретое состояние', 'ВА47-29', '6,10,16', NULL, 'верхняя', 'нагретое', 30, 3, 'Ibn', 1.13, 1.45, NULL, 0, 0, 0, 0, 1.13, 1800, 1.45, 1200, 2, 30, 3, 5, 5, 0.1),
  ('D', 'Кривая D', 'ВА47-63', '10,16,25', NULL, 'верхняя', 'холодное', 30, 3, 'Ibn', 1.13, 1.45, NULL, 0, 0, 0, 0, 1.13, 3600, 2, 90, 10, 5, 20, 0.1, NULL, NULL),
  ('c', 'Кривая c строчная', 'Испытательная', '16', NULL, 'верхняя', 'холодное', 30, 1, 'Ibn', 1.13, 1.45, NULL, 0, 0, 0, 0, 1.13, 3600, 10, 0.1, NULL, NULL, NULL, NULL, NULL, NULL);

-- The overload zone of the modular breakers by the curve names their catalogue rows give: both band edges,
-- cold, in multiples of Ibn, within the limits of IEC 60898-1 (1.13 Ibn does not trip within an hour,
-- 1.45 Ibn trips within it, 2.55 Ibn between 1 s and 60 s). The D rows, for three-pole breakers, run on
-- to 20 Ibn, the top of the D magnetic band; at 10 Ibn they stay above 0.1 s.
INSERT INTO "Время-токовые характеристики" ("CurveName", "Description", "Serias", "Ibns", "T1f", "CLevel", "HotCond", "MediaT", "PhaseCnt", "XFrom", "XLowLimit", "XUpLimit", "CalcXCond", "DI", "KI", "CI", "CalcTmCond", "D0", "K0", "D1", "K1", "D2", "K2", "D3", "K3", "D4", "K4", "D5", "K5", "D6", "K6", "D7", "K7", "D8", "K8") VALUES
  ('Время-токовая характеристика B', 'Кривая B, нижняя граница', 'ВА47-29', '6,10,16,25,32', NULL, 'нижняя', 'холодное', 30, 1, 'Ibn', 1.13, 10, NULL, 0, 0, 0, 0, 1.13, 3600, 1.3, 900, 1.45, 300, 2, 8, 2.55, 1.2, 3, 0.7, 4, 0.4, 5, 0.25, 10, 0.12),
  ('Время-токовая характеристика B', 'Кривая B, верхняя граница', 'ВА47-29', '6,10,16,25,32', NULL, 'верхняя', 'холодное', 30, 1, 'Ibn', 1.45, 10, NULL, 0, 0, 0, 0, 1.45, 3600, 1.7, 900, 2, 150, 2.55, 40, 3, 25, 4, 12, 5, 8, 10, 2, NULL, NULL),
  ('Время-токовая характеристика C', 'Кривая C, нижняя граница', 'ВА47-29', '6,10,16,20,25,32,40,50,63', NULL, 'нижняя', 'холодное', 30, 1, 'Ibn', 1.13, 10, NULL, 0, 0, 0, 0, 1.13, 3600, 1.3, 1000, 1.45, 350, 2, 10, 2.55, 1.5, 3, 0.9, 4, 0.5, 5, 0.3, 10, 0.15),
  ('Время-токовая характеристика C', 'Кривая C, верхняя граница', 'ВА47-29', '6,10,16,20,25,32,40,50,63', NULL, 'верхняя', 'холодное', 30, 1, 'Ibn', 1.45, 10, NULL, 0, 0, 0, 0, 1.45, 3600, 1.7, 1000, 2, 170, 2.55, 45, 3, 28, 4, 14, 5, 9, 10, 2.5, NULL, NULL),
  ('Время-токовая характеристика D', 'Кривая D, нижняя граница', 'ВА47-29', '10,16,25,32,63', NULL, 'нижняя', 'холодное', 30, 3, 'Ibn', 1.13, 20, NULL, 0, 0, 0, 0, 1.13, 3600, 1.3, 1100, 1.45, 400, 2, 15, 2.55, 2.5, 3, 1.5, 5, 0.7, 10, 0.3, 20, 0.15),
  ('Время-токовая характеристика D', 'Кривая D, верхняя граница', 'ВА47-29', '10,16,25,32,63', NULL, 'верхняя', 'холодное', 30, 3, 'Ibn', 1.45, 20, NULL, 0, 0, 0, 0, 1.45, 3600, 1.7, 1100, 2, 200, 2.55, 55, 3, 35, 5, 14, 10, 4, 20, 1.5, NULL, NULL);

-- The thermal release of the moulded-case ВА88-35, three poles loaded, cold, in multiples of In: it does not
-- trip at 1.05 In within two hours and trips at 1.3 In within them; the magnetic release takes over between
-- 10 In (the lower edge) and 13 In (the upper edge). Then the C band of the modular breakers for three
-- loaded poles, as the three-pole rows of the series need it.
INSERT INTO "Время-токовые характеристики" ("CurveName", "Description", "Serias", "Ibns", "T1f", "CLevel", "HotCond", "MediaT", "PhaseCnt", "XFrom", "XLowLimit", "XUpLimit", "CalcXCond", "DI", "KI", "CI", "CalcTmCond", "D0", "K0", "D1", "K1", "D2", "K2", "D3", "K3", "D4", "K4", "D5", "K5", "D6", "K6", "D7", "K7", "D8", "K8") VALUES
  ('ВА88-35 тепловой', 'ВА88-35, нижняя граница', 'ВА88-35', '16,25,32,40,50,63,80,100,125,160,200,250', NULL, 'нижняя', 'холодное', 30, 3, 'Ibn', 1.05, 20, NULL, 0, 0, 0, 0, 1.05, 7200, 1.3, 1800, 2, 90, 3, 25, 5, 6, 8, 2, 9.9, 1.2, 10, 0.01, 20, 0.01),
  ('ВА88-35 тепловой', 'ВА88-35, верхняя граница', 'ВА88-35', '16,25,32,40,50,63,80,100,125,160,200,250', NULL, 'верхняя', 'холодное', 30, 3, 'Ibn', 1.3, 20, NULL, 0, 0, 0, 0, 1.3, 7200, 2, 400, 3, 90, 5, 25, 8, 9, 12.9, 5, 13, 0.03, 20, 0.03, NULL, NULL),
  ('Время-токовая характеристика C', 'Кривая C, нижняя граница, три полюса', 'ВА47-29', '6,10,16,20,25,32,40,50,63', NULL, 'нижняя', 'холодное', 30, 3, 'Ibn', 1.13, 10, NULL, 0, 0, 0, 0, 1.13, 3600, 1.3, 1000, 1.45, 350, 2, 10, 2.55, 1.5, 3, 0.9, 4, 0.5, 5, 0.3, 10, 0.15),
  ('Время-токовая характеристика C', 'Кривая C, верхняя граница, три полюса', 'ВА47-29', '6,10,16,20,25,32,40,50,63', NULL, 'верхняя', 'холодное', 30, 3, 'Ibn', 1.45, 10, NULL, 0, 0, 0, 0, 1.45, 3600, 1.7, 1000, 2, 170, 2.55, 45, 3, 28, 4, 14, 5, 9, 10, 2.5, NULL, NULL);

-- The long-time zone of the adjustable electronic releases ("Электронный L"), three poles loaded, in
-- multiples of the setting I1: no trip at 1.05 I1 within two hours, a trip at 1.3 I1 within them, and above
-- that the inverse law I²t = constant through 6 s at 6 I1, the lower edge 20 % below it. It runs on to
-- 20 I1, past the top of the instantaneous band.
INSERT INTO "Время-токовые характеристики" ("CurveName", "Description", "Serias", "Ibns", "T1f", "CLevel", "HotCond", "MediaT", "PhaseCnt", "XFrom", "XLowLimit", "XUpLimit", "CalcXCond", "DI", "KI", "CI", "CalcTmCond", "D0", "K0", "D1", "K1", "D2", "K2", "D3", "K3", "D4", "K4", "D5", "K5", "D6", "K6", "D7", "K7") VALUES
  ('Электронный L', 'Электронный L, нижняя граница', 'ВА88-37, ВА88-40', '250,400,630', 6, 'нижняя', 'холодное', 30, 3, 'I1', 1.05, 20, NULL, 0, 0, 0, 0, 1.05, 7200, 1.3, 102.2, 2, 43.2, 3, 19.2, 6, 4.8, 10, 1.728, 12, 1.2, 20, 0.432),
  ('Электронный L', 'Электронный L, верхняя граница', 'ВА88-37, ВА88-40', '250,400,630', 6, 'верхняя', 'холодное', 30, 3, 'I1', 1.3, 20, NULL, 0, 0, 0, 0, 1.3, 7200, 2, 64.8, 3, 28.8, 6, 7.2, 10, 2.592, 12, 1.8, 20, 0.648, NULL, NULL),
  ('Электронный L', 'Электронный L, нижняя граница, нагретое', 'ВА88-37, ВА88-40', '250,400,630', 6, 'нижняя', 'нагретое', 30, 3, 'I1', 1.05, 20, NULL, 0, 0, 0, 0, 1.05, 7200, 1.3, 102.2, 2, 43.2, 3, 19.2, 6, 4.8, 10, 1.728, 12, 1.2, 20, 0.432),
  ('Электронный L', 'Электронный L, верхняя граница, нагретое', 'ВА88-37, ВА88-40', '250,400,630', 6, 'верхняя', 'нагретое', 30, 3, 'I1', 1.3, 20, NULL, 0, 0, 0, 0, 1.3, 7200, 2, 64.8, 3, 28.8, 6, 7.2, 10, 2.592, 12, 1.8, 20, 0.648, NULL, NULL);
