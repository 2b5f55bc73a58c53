-- Power sources: transformers and generator sets, their classes (layout "Ф0").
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
  ('Трансформаторы', 'КИ.ТРАНСФОРМАТОР', 'Источник питания', 'КИ.ТРАНСФОРМАТОР',
   'Трансформаторы силовые,РБД для КИ.ТРАНСФОРМАТОР', 'T1,T2', 'T.bmp', 'T'),
  ('Генераторы', 'КИ.ГЕНЕРАТОР', 'Источник питания', 'КИ.ГЕНЕРАТОР',
   'Дизель-генераторные установки,РБД для КИ.ГЕНЕРАТОР', 'G1', NULL, 'G');
