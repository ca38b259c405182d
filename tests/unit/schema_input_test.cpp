// An existing design read as a problem: CREATE TABLE texts of both
// dialects, what cannot be read named, never guessed.
#include <gtest/gtest.h>

#include <string>

#include "tables/schema_input.h"

namespace morvelin {
namespace {

// The expected text has one component per line, a blank line, then the dependencies. A referencing
// column takes the name of the key column it refers to, so b.a_id appears as a.id and the two
// tables share a column. Each primary or unique key determines the other columns of its table.
TEST(SchemaInput, CreateTablesOfBothDialectsBecomeAProblem) {
  struct Case {
    const char* name;
    const char* sql;
    const char* problem;
  };
  // In the second case REFERENCES names no columns, so the primary key of "Order" is meant. In the
  // third, the semicolon inside 'x;y' must not end the INSERT, which itself leaves no note.
  const Case cases[] = {
      {"column keys and a reference",
       "CREATE TABLE a (id INTEGER PRIMARY KEY, code TEXT UNIQUE, x TEXT);\n"
       "CREATE TABLE b (id int PRIMARY KEY, a_id int REFERENCES a(id));",
       "a.id,a.code,a.x\nb.id,a.id\n\na.id->a.code,a.x\na.code->a.id,a.x\nb.id->a.id\n"},
      {"table constraints, quoted names, a schema, a reference to the key",
       "create table if not exists public.\"Order\" (\"No\" int not null, \"Line\" int, q numeric(10, 2),\n"
       "  constraint pk primary key (\"No\", \"Line\"));\n"
       "CREATE TABLE `ship` (`no` int, `line` int, `day` date,\n"
       "  FOREIGN KEY (`no`, `line`) REFERENCES \"Order\", UNIQUE (`no`, `line`));",
       "Order.No,Order.Line,Order.q\nOrder.No,Order.Line,ship.day\n\nOrder.No,Order.Line->Order.q\n"
       "Order.No,Order.Line->ship.day\n"},
      {"pg_dump's ALTER TABLE and a unique index",
       "CREATE TABLE public.t (a integer NOT NULL, b text, c text);\n"
       "ALTER TABLE ONLY public.t ADD CONSTRAINT t_pkey PRIMARY KEY (a);\n"
       "CREATE UNIQUE INDEX t_b ON public.t USING btree (b);\nINSERT INTO t VALUES (1, 'x;y', 'z');",
       "t.a,t.b,t.c\n\nt.a->t.b,t.c\nt.b->t.a,t.c\n"},
      {"comments and a table without keys",
       "-- none\n/* CREATE TABLE no (a int PRIMARY KEY); */ CREATE TABLE s (a int, b int);", "s.a,s.b\n"},
  };
  for (const Case& c : cases) {
    Catalog catalog = parse_create_tables(c.sql);
    EXPECT_EQ(problem_from_catalog(catalog), c.problem) << c.name;
    // notes.front() is evaluated only when the check fails, so it is not called on an empty list.
    // The check comes after problem_from_catalog, so a note added by either call would count.
    EXPECT_TRUE(catalog.notes.empty()) << c.name << ": " << catalog.notes.front();
  }
}

// A column's CHECK is noted under t.b, a table's under t.
TEST(SchemaInput, WhatCannotBeReadIsNamed) {
  Catalog catalog = parse_create_tables(
      "CREATE TABLE t (a int PRIMARY KEY, b int CHECK (b > 0), c int, CHECK (c < b));\n"
      "CREATE UNIQUE INDEX u ON t (c) WHERE c > 0;\nCREATE UNIQUE INDEX v ON t (lower(b));\n"
      "CREATE VIEW w AS SELECT a FROM t;");
  const std::vector<std::string> expected = {"t.b: CHECK not read", "t: CHECK not read",
                                             "t: partial unique index not read",
                                             "t: unique index on an expression not read", "CREATE VIEW: not read"};
  EXPECT_EQ(catalog.notes, expected);
  // The two noted indexes add no dependency: uniqueness among the rows with c > 0, or of lower(b),
  // does not make c or b a key.
  EXPECT_EQ(problem_from_catalog(catalog), "t.a,t.b,t.c\n\nt.a->t.b,t.c\n");
}

// A quoted name may hold what the notation reads as a blank, a separator
// or an arrow: each becomes '_', a note says so, and two names that would
// come out alike stay two.
TEST(SchemaInput, NamesTheNotationCannotHoldAreWrittenOtherwise) {
  // The first column to need a name gets it: "b c" becomes b_c, so the real b_c moves on to b_c_2.
  // Both characters of "->" are replaced, which gives x__y.
  Catalog catalog =
      parse_create_tables("CREATE TABLE t (\"b c\" int PRIMARY KEY, \"b_c\" int, \"x->y\" text, \"d,e\" text UNIQUE);");
  // The dependencies must use the new names too, or they would speak of columns that no component
  // holds.
  EXPECT_EQ(problem_from_catalog(catalog),
            "t.b_c,t.b_c_2,t.x__y,t.d_e\n\nt.b_c->t.b_c_2,t.x__y,t.d_e\nt.d_e->t.b_c,t.b_c_2,t.x__y\n");
  const std::vector<std::string> expected = {"t.b c: named t.b_c", "t.b_c: named t.b_c_2", "t.x->y: named t.x__y",
                                             "t.d,e: named t.d_e"};
  EXPECT_EQ(catalog.notes, expected);
}

}  // namespace
}  // namespace morvelin
