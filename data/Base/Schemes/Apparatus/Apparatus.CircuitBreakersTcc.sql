-- Sample breakers for the trip-time calculation, on the table curve "KV-B"
-- (a B characteristic modelled on IEC 60898-1: magnetic release between 3 and
-- 5 In, written as 4 In with 25 % either side). Icn/Ics 6 kA as IEC 60898-1
-- rates a modular breaker; the second row gives only the ultimate capacity Icu
-- of IEC 60947-2 (its service capacity Ics is left out on purpose). The
-- magnetic trip time and the capacities are estimates.
INSERT INTO "Автоматические выключатели" ("ClassName", "Seria", "ExSeria", "Mark", "Description", "VarUnom", "VarIcnList", "VarIcuList", "VarIcsList", "Inom", "PolusCount", "PolusSet", "BreakerMark", "IbnList", "BreakPolusCount", "I1From", "I1List", "LTDBreaker", "KbLTDLow", "KbLTDUpp", "LTDName", "INSTMainBreaker", "INSTMainOff", "I3MainFrom", "I3MainList", "DI3MainLow", "DI3MainUpp", "T3MainList", "Standard") VALUES
  ('Выключатель автоматический', 'KV60898', 'KV60898 B', 'KV60898 1P 16А B', 'Выключатель модульный 1-полюсный, характеристика B (образец)', 230.0, '6000', NULL, '6000', 16.0, 1, '1P', 'Термомагнитный расцепитель', '16', 1, 'Ibn', '1', 'Тепловой', 1.13, 1.45, 'KV-B', 'Электромагнитный', 0, 'In', '4', 25, 25, '0.01', 'IEC 60898-1'),
  ('Выключатель автоматический', 'KV60898', 'KV60898 B', 'KV60898 1P 25А B Icu', 'Выключатель модульный 1-полюсный, только Icu (образец)', 230.0, NULL, '10000', NULL, 25.0, 1, '1P', 'Термомагнитный расцепитель', '25', 1, 'Ibn', '1', 'Тепловой', 1.13, 1.45, 'KV-B', 'Электромагнитный', 0, 'In', '4', 25, 25, '0.01', 'IEC 60947-2');
