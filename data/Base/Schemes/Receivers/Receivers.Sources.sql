-- The lamps of the luminaires' lamp lists: the lamp table itself.
CREATE VIEW "БД Источники света" AS SELECT * FROM "Лампы";

-- The lamps users add from the lamp choice: the columns of the lamp table.
CREATE TABLE "РБД для КИ.ИСТОЧНИК СВЕТА" AS SELECT * FROM "Лампы" WHERE 0;
