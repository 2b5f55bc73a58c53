-- Building load profiles: the groups, subgroups and profiles a building or built-in room belongs to (each
-- column may list several names separated by commas), the receiver class, group and subgroup the load
-- calculation counts it under, and the participation K of the profile in the maximum of AdjProfil.
CREATE TABLE "Сооружения Участие в максимуме" (
  "GroupName" TEXT COLLATE KVNOCASE,
  "SubgroupName" TEXT COLLATE KVNOCASE,
  "Profil" TEXT COLLATE KVNOCASE,
  "RClass" TEXT COLLATE KVNOCASE,
  "RGroup" TEXT COLLATE KVNOCASE,
  "RSubgroup" TEXT COLLATE KVNOCASE,
  "AdjProfil" TEXT COLLATE KVNOCASE,
  "K" REAL
);

INSERT INTO "Сооружения Участие в максимуме" VALUES
  ('Общественные здания, Встроенные помещения', 'Торговля', 'Магазин продовольственный,Магазин промтоварный',
   'Сооружение', 'Общественные здания', 'Торговля', 'Жилой дом', 0.6),
  ('Общественные здания', 'Торговля', 'Магазин продовольственный', 'Сооружение', 'Общественные здания',
   'Торговля', 'Предприятие общественного питания', 0.8),
  ('Общественные здания', 'Питания', 'Предприятие общественного питания, Магазин продовольственный',
   'Силовая нагрузка', 'Технология общепита тепловая', 'Питания', 'Жилой дом', 0.4),
  ('Жилые здания', 'Многоквартирные', 'Жилой дом', 'Жилая нагрузка', 'Квартиры', 'Многоквартирные',
   'Магазин продовольственный', NULL);
