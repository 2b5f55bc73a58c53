-- The lamps of the luminaires' lamp lists: the lamp table itself.
CREATE VIEW "БД Источники света" AS SELECT * FROM "Лампы";
