-- Switching and protective devices: their classes (layout "Ф0"). [InterfaceCode] is the
-- device kind text the device dialogs tell the device families by.
-- [TableName] lists the element table and, after "РБД для", the class's
-- table of editable base properties; [BlockList] starts with the default symbol. The breakers' class is
-- named as the equipment list names them after their kind; the other classes keep their codes.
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
  ('Автоматические выключатели', 'Выключатель автоматический', 'Аппарат защиты и управления', 'КИ.АВТОМАТИЧЕСКИЙ ВЫКЛЮЧАТЕЛЬ',
   'Автоматические выключатели,РБД для КИ.АВТОМАТ', 'QF1,QF2,QF3', 'QF.bmp', 'QF'),
  ('Пускатели и контакторы', 'КИ.ПУСКАТЕЛЬ', 'Аппарат защиты и управления', 'КИ.ПУСКАТЕЛЬ',
   'Пускатели,РБД для КИ.ПУСКАТЕЛЬ', 'KM1,KM2', 'KM.bmp', 'KM'),
  ('Пускатели и контакторы', 'КИ.КОНТАКТОР', 'Аппарат защиты и управления', 'КИ.КОНТАКТОР',
   'Контакторы,РБД для КИ.КОНТАКТОР', 'KM1', NULL, 'KM'),
  (NULL, 'КИ.ПРЕДОХРАНИТЕЛЬ', NULL, 'КИ.ПРЕДОХРАНИТЕЛЬ', 'Предохранители', 'FU1,FU2', NULL, 'FU'),
  ('Автоматические выключатели', 'КИ.ВЫКЛЮЧАТЕЛЬ ДИФФЕРЕНЦИАЛЬНЫЙ', 'Аппарат защиты и управления,Устройство распределения и управления',
   'КИ.ВЫКЛЮЧАТЕЛЬ ДИФФЕРЕНЦИАЛЬНОГО ТОКА', 'Выключатели дифференциальные,РБД для КИ.ВЫКЛЮЧАТЕЛЬ ДИФФЕРЕНЦИАЛЬНЫЙ', 'QD1,QD2', NULL, 'QD'),
  ('Автоматические выключатели', NULL, NULL, NULL, NULL, NULL, NULL, NULL);
