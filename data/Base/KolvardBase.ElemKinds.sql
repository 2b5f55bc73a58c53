-- Main catalogue: the element kinds and the database files that hold them.
-- Columns in the order the kinds recordset binds them (layout "Ф0").
-- [BaseRelPath] is a bare file name (found by searching below Base) or a
-- path relative to Base; [ClassTableFormat] is the layout of the kind's
-- "Классы" table.
CREATE TABLE "Базы элементов" (
  "Purpose" TEXT COLLATE KVNOCASE,
  "Group" TEXT COLLATE KVNOCASE,
  "Kind" TEXT COLLATE KVNOCASE,
  "KindRezerve" TEXT COLLATE KVNOCASE,
  "BaseRelPath" TEXT COLLATE KVNOCASE,
  "ClassTableFormat" TEXT COLLATE KVNOCASE,
  "DefRGroupInterfaceCode" TEXT COLLATE KVNOCASE,
  "DefInterfaceCode" TEXT COLLATE KVNOCASE
);

INSERT INTO "Базы элементов" VALUES
  ('Схемный элемент', 'Аппарат защиты и управления', 'Автоматические выключатели', NULL, 'Apparatus.mdb', 'Ф0', NULL, 'КИ.АВТОМАТ'),
  ('Схемный элемент', 'Аппарат защиты и управления', 'Пускатели и контакторы', 'Контакторы', 'Apparatus.mdb', 'Ф0', NULL, 'КИ.ПУСКАТЕЛЬ'),
  ('Схемный элемент', 'Аппарат защиты и управления', 'Предохранители', NULL, 'Apparatus.mdb', 'Ф0', NULL, 'КИ.ПРЕДОХРАНИТЕЛЬ'),
  ('Схемный элемент', 'Соединение', 'Кабельное изделие', NULL, 'Lines.mdb', 'Ф0', NULL, 'КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ'),
  ('Схемный элемент', 'Соединение', 'Шина электротехническая', NULL, 'Lines.mdb', 'Ф0', NULL, 'КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ'),
  ('Схемный элемент', 'Электроприемник', 'Электродвигатели', NULL, 'Receivers.mdb', 'Ф3', 'КИ.СИЛОВАЯ НАГРУЗКА', 'КИ.ЭЛЕКТРОДВИГАТЕЛЬ'),
  ('Схемный элемент', 'Электроприемник', 'Квартиры', NULL, 'Receivers.mdb', 'Ф3', 'КИ.ЖИЛАЯ НАГРУЗКА', 'КИ.КВАРТИРА'),
  ('Схемный элемент', 'Электроприемник', 'Устройство осветительное', NULL, 'Receivers.mdb', 'Ф3', 'КИ.ОСВЕЩЕНИЕ', 'КИ.СВЕТИЛЬНИК'),
  ('Схемный элемент', 'Электроприемник', 'Устройство осветительное', NULL, 'IES', 'Ф3', 'КИ.ОСВЕЩЕНИЕ', 'КИ.СВЕТИЛЬНИК.IES'),
  ('Схемный элемент', 'Электроприемник', 'Устройство осветительное', NULL, 'LDT', 'Ф3', 'КИ.ОСВЕЩЕНИЕ', 'КИ.СВЕТИЛЬНИК.LDT'),
  ('Схемный элемент', 'Электроприемник', 'Электроприемники', NULL, 'Receivers.mdb', 'Ф3', 'КИ.СИЛОВАЯ НАГРУЗКА', NULL),
  ('Схемный элемент', 'Электроприемник', 'Источники света', NULL, 'Receivers.mdb', 'Ф3', 'КИ.ОСВЕЩЕНИЕ', 'КИ.ИСТОЧНИК СВЕТА'),
  ('Схемный элемент', 'Преобразователь', 'Трансформаторы', NULL, 'Sources.mdb', 'Ф0', NULL, 'КИ.ТРАНСФОРМАТОР СИЛОВОЙ'),
  ('Схемный элемент', 'Источник питания', 'Узел энергосистемы', NULL, 'Sources.mdb', 'Ф0', NULL, 'КИ.ЭНЕРГОСИСТЕМА'),
  ('Схемный элемент', 'Источник питания', 'Генераторы', NULL, 'Sources.mdb', 'Ф0', NULL, 'КИ.ГЕНЕРАТОР'),
  ('Схемный элемент', 'Устройство распределения и управления', 'Щиты распределительные', NULL, 'Distrib\Distrib.mdb', 'Ф0', NULL, 'КИ.ЩИТ'),
  ('Схемный элемент', 'Устройство распределения и управления', 'Ящики с аппаратурой', NULL, 'Distrib\Distrib.mdb', 'Ф0', NULL, 'КИ.ЯЩИК'),
  ('Схемный элемент', 'Устройство распределения и управления', 'Устройства распределения и управления', NULL, 'Distrib\Distrib.mdb', 'Ф0', NULL, 'КИ.УСТРОЙСТВО РАСПРЕДЕЛЕНИЯ И УПРАВЛЕНИЯ'),
  ('Схемный элемент', 'Устройство распределения и управления', 'Коробки распределительные', NULL, 'Distrib\Distrib.mdb', 'Ф0', NULL, 'КИ.КОРОБКА РАСПРЕДЕЛИТЕЛЬНАЯ');

-- Scheme elements of various purpose: terminals, meters, current transformers, sockets and others.
INSERT INTO "Базы элементов" VALUES
  ('Схемный элемент', 'Схемный элемент', 'Элементы различного назначения', NULL, 'VarScheme.mdb', 'Ф0', NULL, '');
