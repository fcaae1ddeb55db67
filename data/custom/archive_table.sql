-- The archive table of the custom data database, empty in the carried image.
-- id keeps growing after rows are deleted (AUTOINCREMENT); 存档时间 is stamped
-- with the local time of the insert. BBBBBB .. GGGGGG are not used.
CREATE TABLE "table诗词存档" (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  "藏头标题" VARCHAR(50),
  "藏头诗" TEXT,
  "存档时间" DATETIME DEFAULT (datetime('now', 'localtime')),
  AAAAAA VARCHAR(50),
  BBBBBB VARCHAR(50),
  CCCCCC VARCHAR(50),
  DDDDDD TEXT,
  EEEEEE INTEGER DEFAULT 0,
  FFFFFF INTEGER DEFAULT 0,
  GGGGGG INTEGER DEFAULT 0
);
