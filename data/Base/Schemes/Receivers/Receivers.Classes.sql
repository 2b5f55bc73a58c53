-- Electrical receivers: their classes (layout "Ф3", with the calculation
-- category and the allowed load kinds, tokens RL, RC, R, L, C, after the class name).
CREATE TABLE "Классы" (
  "KindName" TEXT COLLATE KVNOCASE,
  "ClassName" TEXT COLLATE KVNOCASE,
  "CalcCategory" TEXT COLLATE KVNOCASE,
  "AllowLC" TEXT COLLATE KVNOCASE,
  "ElemGroups" TEXT COLLATE KVNOCASE,
  "InterfaceCode" TEXT COLLATE KVNOCASE,
  "TableName" TEXT COLLATE KVNOCASE,
  "BlockList" TEXT COLLATE KVNOCASE,
  "ImageList" TEXT COLLATE KVNOCASE,
  "Prefix" TEXT COLLATE KVNOCASE
);

INSERT INTO "Классы" VALUES
  ('Электродвигатели', 'КИ.ЭЛЕКТРОДВИГАТЕЛЬ', 'Силовая нагрузка', 'RL', 'Электроприемник', 'КИ.ЭЛЕКТРОДВИГАТЕЛЬ',
   'БД Электродвигатели', 'M1,M2', 'M.bmp', 'M'),
  ('Квартиры', 'КИ.КВАРТИРА', 'Жилая нагрузка', 'RL,R', 'Электроприемник', 'КИ.КВАРТИРА',
   'Квартиры', 'KV1', NULL, 'Кв'),
  ('Светильники', 'КИ.СВЕТИЛЬНИК', 'Осветительная нагрузка', 'RL,R', 'Электроприемник', 'КИ.СВЕТИЛЬНИК',
   'Светильники,РБД для КИ.СВЕТИЛЬНИК', 'EL1,EL2', NULL, 'EL');
