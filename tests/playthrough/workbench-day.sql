-- A game saved with what a day at the workbench needs in the backpack: five sticks,
-- two flints, two fibres, three ropes and a raw meat (kinds by their numbers).
CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);
INSERT OR REPLACE INTO prefs VALUES ('item305', 'int', 5), ('item518', 'int', 3), ('item514', 'int', 2),
    ('item515', 'int', 2), ('item106', 'int', 1);
