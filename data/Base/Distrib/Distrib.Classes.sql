-- Distribution boards and boxes: their classes (layout "Ф0"). The kinds table
-- names this file with its folder ("Distrib\Distrib.mdb"), so it is not searched.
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
  ('Щиты распределительные', 'КИ.ЩИТ', 'Устройство распределения и управления', 'КИ.ЩИТ',
   'Щиты,РБД для КИ.ЩИТ', 'SH1,SH2', NULL, 'ЩР'),
  ('Ящики с аппаратурой', 'КИ.ЯЩИК', 'Устройство распределения и управления', 'КИ.ЯЩИК',
   'Ящики', 'YA1', NULL, 'Я');
