-- Metal products made into connections or placed as cable-carrying products: flat strip and rod, their
-- classes (layout "Ф0"); busbars are kept with the lines.
CREATE TABLE "Классы" (
  "KindName" TEXT COLLATE KVNOCASE,
  "ClassName" TEXT COLLATE KVNOCASE,
  "ElemGroups" TEXT COLLATE KVNOCASE,
  "InterfaceCode" TEXT COLLATE KVNOCASE,
  "TableName" TEXT COLLATE KVNOCASE,
  "BlockList" TEXT COLLATE KVNOCASE,
  "ImageList" TEXT COLLATE KVNOCASE,
  "Prefix" TEXT COLLATE KVNOCASE
);

INSERT INTO "Классы" VALUES
  ('Металлопрокат', 'Полоса стальная', NULL, 'КИ.МЕТАЛЛОПРОКАТ.ПОЛОСА', 'Полосы стальные,РБД для Полосы стальные',
   'WB1', NULL, 'WS'),
  ('Металлопрокат', 'Пруток стальной', NULL, 'КИ.МЕТАЛЛОПРОКАТ.ПРУТОК', 'Прутки стальные,РБД для Прутки стальные',
   'WB1', NULL, 'WS');
