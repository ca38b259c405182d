-- morvelin: ellenpélda. A reláció minden függőséget teljesít, de a komponensekre
-- vett vetületeinek természetes összekapcsolása olyan sort is tartalmaz, amely nincs
-- benne: az utolsó lekérdezés ezeket a sorokat adja, köztük a csupa a sort.
CREATE TABLE "ellenpelda" ("A" TEXT, "B" TEXT, "C" TEXT, "D" TEXT);
INSERT INTO "ellenpelda" VALUES ('a', 'a', 'b1', 'b1');
INSERT INTO "ellenpelda" VALUES ('b2', 'b2', 'a', 'a');
WITH "R1" AS (SELECT DISTINCT "A", "B" FROM "ellenpelda"),
     "R2" AS (SELECT DISTINCT "C", "D" FROM "ellenpelda")
SELECT "A", "B", "C", "D" FROM "R1" NATURAL JOIN "R2"
EXCEPT
SELECT "A", "B", "C", "D" FROM "ellenpelda";
