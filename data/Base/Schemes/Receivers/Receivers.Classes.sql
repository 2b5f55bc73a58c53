-- Electrical receivers: their classes (layout "Ф3", with the calculation
-- category and the allowed load kinds, tokens RL, RC, R, L, C, after the class name). The class names are
-- the designer's (the equipment list names an element by its kind and class); the interface codes tell the
-- dialogs the class's layout. A motor's type is written by hand without access to the base, whose motor
-- table serves the motor's parameters.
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
  ('Электродвигатели', 'Двигатель асинхронный', 'Силовая нагрузка', 'RL', 'Электроприемник', 'КИ.ЭЛЕКТРОДВИГАТЕЛЬ',
   'БД Электродвигатели,Без доступа к базе', 'M1,M2', 'M.bmp', 'M'),
  ('Квартиры', 'КИ.КВАРТИРА', 'Жилая нагрузка', 'RL,R', 'Электроприемник', 'КИ.КВАРТИРА',
   'Квартиры', 'KV1', NULL, 'Кв'),
  ('Устройство осветительное', 'Светильник общего освещения', 'Осветительная нагрузка', 'RL,R', 'Электроприемник', 'КИ.СВЕТИЛЬНИК',
   'Светильники,РБД для КИ.СВЕТИЛЬНИК', 'EL1,EL2', NULL, 'EL');
