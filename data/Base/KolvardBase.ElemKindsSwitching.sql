-- The kinds of the switching devices beside breakers, contactors and fuses: load switches, installation
-- switches, relays and relay-protection units, all in Apparatus.mdb.
INSERT INTO "Базы элементов" VALUES
  ('Схемный элемент', 'Аппарат защиты и управления', 'Выключатели нагрузки', NULL, 'Apparatus.mdb', 'Ф0', NULL, 'КИ.ВЫКЛЮЧАТЕЛЬ'),
  ('Схемный элемент', 'Аппарат защиты и управления', 'Выключатели электроустановочные', NULL, 'Apparatus.mdb', 'Ф0', NULL,
   'КИ.ВЫКЛЮЧАТЕЛЬ ЭЛЕКТРОУСТАНОВОЧНЫЙ'),
  ('Схемный элемент', 'Аппарат защиты и управления', 'Реле', NULL, 'Apparatus.mdb', 'Ф0', NULL, 'КИ.РЕЛЕ ПЕРЕГРУЗКИ'),
  ('Схемный элемент', 'Аппарат защиты и управления', 'Блоки релейной защиты', NULL, 'Apparatus.mdb', 'Ф0', NULL,
   'КИ.БЛОК РЕЛЕЙНОЙ ЗАЩИТЫ');
-- Disconnectors: their classes are in a database of their own beside Apparatus.mdb, which holds the
-- time-current characteristics the device kinds share.
INSERT INTO "Базы элементов" VALUES
  ('Схемный элемент', 'Аппарат защиты и управления', 'Разъединители', NULL, 'Apparatus.mdb,Disconnectors.mdb', 'Ф0',
   NULL, 'КИ.РАЗЪЕДИНИТЕЛЬ');
