-- The overhead wires of the line catalogue that drawings of data versions below 57 name: their table
-- "БД Провода неизолированные" in the column order of the line recordset. Two rows of one class, series
-- and cores admit the same wire, so the refresh leaves the values of the later; the row with a further
-- core is found by the query but admits no wire of three cores.
-- The layout is the catalogue's own (Schemes/Lines/Lines.OverheadWires.sql); its rows give way to these.
.read 'Schemes/Lines/Lines.OverheadWires.sql'
ALTER TABLE "Провода неизолированные" RENAME TO "БД Провода неизолированные";
DELETE FROM "БД Провода неизолированные";
DROP TABLE "РБД для КИ.ЛЭП";

INSERT INTO "БД Провода неизолированные" VALUES
  ('Провод неизолированный', 'АС', 10000.0, 'Алюминий', 'Круглая', 3, 0, 0, 35.0, NULL, NULL, 70.0, 'ПУЭ', 175.0, 200.0, 'ПУЭ,ГОСТ 839-2019', 3.19, NULL, 0.79, NULL, NULL, 0.4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 8.4, 148.0, 'Первый завод', 'Россия', 'Провода неизолированные', 'АС-35-1', 'ГОСТ 839-2019', NULL),
  ('Провод неизолированный', 'АС', 10000.0, 'Алюминий', 'Уплотнённая', 3, 0, 0, 35.0, NULL, NULL, 70.0, 'ПУЭ', 175.0, 200.0, 'Нет', 3.19, NULL, 0.79, NULL, NULL, 0.4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 8.4, 148.0, 'Второй завод', 'Беларусь', 'Провода неизолированные', 'АС-35-2', 'ГОСТ 839-2019', NULL),
  ('Провод неизолированный', 'АС', 10000.0, 'Алюминий', 'Круглая', 3, 1, 0, 35.0, 35.0, NULL, 70.0, 'ПУЭ', 175.0, 200.0, 'ПУЭ', 3.19, NULL, 0.79, 0.79, NULL, 0.4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 8.4, 148.0, 'Завод с дополнительной жилой', 'Россия', 'Провода неизолированные', 'АС-35-35', 'ГОСТ 839-2019', NULL);
