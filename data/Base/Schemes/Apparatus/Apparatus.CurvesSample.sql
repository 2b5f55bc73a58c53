-- Sample curves for the trip-time calculation. "KV-B" is a B-characteristic
-- miniature breaker's overload zone as multiples of I1, modelled on the bands of
-- IEC 60898-1 (1.13 I1 no trip within 1 h, 1.45 I1 trip within 1 h, 2.55 I1 trip
-- between 1 s and 60 s). The points between those test currents are estimates.
INSERT INTO "Время-токовые характеристики" ("CurveName", "Description", "Serias", "Ibns", "T1f", "CLevel", "HotCond", "MediaT", "PhaseCnt", "XFrom", "XLowLimit", "XUpLimit", "CalcXCond", "DI", "KI", "CI", "CalcTmCond", "D0", "K0", "D1", "K1", "D2", "K2", "D3", "K3") VALUES
  -- upper band: 1.45 I1 at the 1 h limit, 2.55 I1 at the 60 s limit; 5 I1 estimated
  ('KV-B', 'B, верхняя граница', 'KV60898', '6A,10A,16A,25A', NULL, 'верхняя', 'холодное', 30, 1, 'I1', 1.45, 5, NULL, 0, 0, 0, 0, 1.45, 3600, 2.55, 60, 5, 8, NULL, NULL),
  -- middle curve in amperes for the 16 A rating; all points estimated
  ('KV-B', 'B, средняя, амперы', 'KV60898', '16A', NULL, 'средняя', 'холодное', 30, 1, 'Нет', 20, 80, NULL, 0, 0, 0, 0, 20, 600, 40, 10, 80, 2, NULL, NULL),
  -- lower band: 1.13 I1 at the 1 h limit, 2.55 I1 at the 1 s limit; 5 I1 estimated
  ('KV-B', 'B, нижняя граница', 'KV60898', '6A,10A,16A,25A', NULL, 'нижняя', 'холодное', 30, 1, 'I1', 1.13, 5, NULL, 0, 0, 0, 0, 1.13, 3600, 2.55, 1, 5, 0.1, NULL, NULL),
  -- three loaded poles at 40 °C; estimated from the one-pole band
  ('KV-B', 'B, верхняя, 3 полюса', 'KV60898', '6A,10A,16A,25A', NULL, 'верхняя', 'холодное', 40, 3, 'I1', 1.45, 5, NULL, 0, 0, 0, 0, 1.45, 3000, 2.55, 50, 5, 7, NULL, NULL),
  -- hot contacts: shorter times, estimated
  ('KV-B', 'B, верхняя, нагретое', 'KV60898', '6A,10A,16A,25A', NULL, 'верхняя', 'нагретое', 30, 1, 'I1', 1.45, 5, NULL, 0, 0, 0, 0, 1.45, 1800, 2.55, 30, 5, 4, NULL, NULL),
  -- a polynomial of the logarithm: log10 t = 3.5 - 2 log10 X, i.e. t = 3162 / X^2
  ('KV-Полином', 'I2t как полином', 'KV60898', '16A', NULL, 'верхняя', 'холодное', 30, 1, 'I1r', 1.2, 20, 10, 1, 1, 0, 10, 0, 3.5, 1, -2, NULL, NULL, NULL, NULL),
  -- a name with an apostrophe and a series text longer than the record's field
  ('KV''Т', 'апостроф', 'KV60898, KV60898-2, KV60898-3, KV60898-4, KV60898-5, KV60898-6, KV60898-7, KV60898-8, KV60898-9, KV60898-10', '16A', NULL, 'верхняя', 'холодное', 30, 1, 'I1', 1.45, 5, NULL, 0, 0, 0, 0, 2, 100, 4, 10, NULL, NULL, NULL, NULL);
