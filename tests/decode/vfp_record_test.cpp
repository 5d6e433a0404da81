#include "decode/vfp_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/fxp_builder.h"
#include "support/vfp_builder.h"

namespace {

using fixture::Bytes;
using fixture::Join;
using fixture::Quoted;
using fixture::U16;

const std::vector<std::string_view> kNames = {"X", "THIS", "SHOW", "CAPTION", "LOFORM", "AITEMS"};

decode::VfpStatement Decode(const Bytes& record) {
  return decode::DecodeVfpRecord(std::span<const std::uint8_t>(record.data(), record.size()), kNames);
}

Bytes Name(std::uint16_t index) { return Join(0xF7, U16(index)); }
Bytes Small(std::uint8_t value) { return {0xF8, 1, value}; }
Bytes Expr(const Bytes& inside) { return Join(0xFC, inside, 0xFD); }
Bytes Jump() { return Join(0xF9, 0x05, U16(0x40)); }
Bytes Date(double day) {
  Bytes out(9, 0xEE);
  std::memcpy(out.data() + 1, &day, 8);
  return out;
}

Bytes DateTime(double day) {
  Bytes out = Date(day);
  out[0] = 0xE6;
  return out;
}
Bytes Currency(std::int64_t tenThousandths) {
  Bytes out = {0xDE, 0x08, 0x04};
  for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(tenThousandths) >> shift));
  return out;
}

Bytes Unquoted(std::string_view text) {
  Bytes out = Join(0xFB, U16(static_cast<std::uint16_t>(text.size())));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

struct Case {
  const char* what;
  Bytes record;
  std::string text;
};

TEST(VfpRecord, StatementsReadBackAsSource) {
  const Case cases[] = {
      {"assignment to m.", fixture::Record2(0x54, 0xF5, 0x0D, Name(0), 0x10, Expr(Small(5))), "M.X = 5"},
      {"method call on an object", fixture::Record2(0x99, Expr(Join(0x43, Quoted("Hi"), 0xF4, U16(1), 0xF6, U16(2)))),
       "THIS.SHOW(\"Hi\")"},
      {"second-page function", fixture::Record2(0x99, Expr(Join(0x43, Quoted("x"), Small(16), 0xEA, 0x78))),
       "MESSAGEBOX(\"x\",16)"},
      {"IF keeps no jump", fixture::Record2(0x25, Expr(Join(Name(0), Small(0), 0x10)), Jump()), "IF X=0"},
      {"WITH member", fixture::Record2(0x54, 0xE2, Name(3), 0x10, Expr(Quoted("t"))), ".CAPTION = \"t\""},
      {"nested member chain", fixture::Record2(0x54, Name(0), 0x10, Expr(Join(0xF4, U16(4), 0xF4, U16(1), Name(3)))),
       "X = LOFORM.THIS.CAPTION"},
      {"NOT and AND", fixture::Record2(0x25, Expr(Join(Name(0), 0x0A, 0xF0, U16(4), Name(4), 0x09)), Jump()),
       "IF NOT X AND LOFORM"},
      {"single-quoted string and brackets",
       fixture::Record2(0x54, Name(0), 0x10, Expr(Join(0xFB, U16(2), 'a', 'b', Small(1), 0x06, 0x03))),
       "X = ('ab'+1)"},
      {"omitted argument and by reference",
       fixture::Record2(0x99, Expr(Join(0x43, 0x18, Name(0), 0xDB, Small(2), 0xF6, U16(2)))), "SHOW(@X,,2)"},
      {"array element as target",
       fixture::Record2(0x54, 0xF6, U16(5), Expr(Small(2)), 0x16, 0x10, Expr(Quoted("v"))), "AITEMS(2) = \"v\""},
      {"blank and real dates", fixture::Record2(0x54, Name(0), 0x10, Expr(Join(Date(0), Date(2451545.0), 0x14))),
       "X = {}=={^2000-01-01}"},
      // A datetime is its Julian day and the day's fraction; midnight keeps its time.
      {"datetimes", fixture::Record2(0x54, Name(0), 0x10, Expr(Join(DateTime(2415021.0), DateTime(2451545.75), 0x14))),
       "X = {^1900-01-01 00:00:00}=={^2000-01-01 18:00:00}"},
      // AFTER is stored in the code of .F.; a bar's position after it as a BAR.
      {"DEFINE BAR ... AFTER",
       fixture::Record2(0x73, 0x06, Expr(Small(5)), 0xC3, Name(0), 0x22, Expr(Quoted("p")), 0x2D, 0x06, Expr(Join(0xEC, 0x01))),
       "DEFINE BAR 5 OF X PROMPT \"p\" AFTER _MLAST"},
      {"DEFINE PAD ... AFTER and BEFORE",
       fixture::Record2(0x73, 0xBC, Name(0), 0xC3, 0xEC, 0x02, 0x22, Expr(Quoted("p")), 0x2D, 0xEC, 0x05),
       "DEFINE PAD X OF _MSYSMENU PROMPT \"p\" AFTER _MSM_EDIT"},
      // CAST keeps its type's letter as a string, the width and .NULL.
      {"CAST with and without a width",
       fixture::Record2(0x54, Name(0), 0x10,
                        Expr(Join(0x43, Name(0), Unquoted("C"), Small(10), 0xE4, 0x1A, 0x0F, 0x43, Name(4), Unquoted("M"),
                                  0xE4, 0x1A, 0x0F, 0x06))),
       "X = CAST(X AS C(10))+CAST(LOFORM AS M)"},
      // A scope call names its class, after the containers that hold it;
      // without a list the method's name is stored once more.
      {"container.class::method",
       fixture::Record2(0x99, 0xDF, 0xF4, U16(4), 0xE3, U16(1), Name(2), Name(2)), "LOFORM.THIS::SHOW"},
      // Currency counts ten-thousandths: as many decimals as the value needs.
      {"currency", fixture::Record2(0x54, Name(0), 0x10, Expr(Join(Currency(3500000), Currency(500), 0x06, Currency(0), 0x08,
                                                                   Currency(-12345), 0x06))),
       "X = $350+$0.05-$0+-$1.2345"},
      {"text kept for a macro", Join(U16(10), 0x01, Bytes{'&', 'c', 'm', 'd', ' ', 'x'}, 0x0A), "&cmd x"},
      {"macro text with a jump", Join(U16(12), 0x01, Bytes{'I', 'F', ' ', '&', 'c'}, Jump(), 0xFE), "IF &c"},
      {"ELSE of an IF never closed: its jump unfilled, its end 02", Join(U16(8), 0x1B, 0xFE, 0x01, 0x00, 0xF4, 0x02),
       "ELSE"},
      {"verbatim line of TEXT", fixture::Record2(0xFB, U16(4), Bytes{' ', ' ', 'h', 'i'}), "  hi"},
      {"COLOR and its RGB( list go behind SAY; the list's close is not stored",
       fixture::Record2(0x04, Expr(Small(1)), 0x07, Expr(Small(2)), 0x0D, 0x42, Small(0), 0x07, Small(255), 0xC4,
                        Expr(Name(0))),
       "@ 1, 2 SAY X COLOR RGB(0, 255)"},
      {"a literal ending in a dot keeps its blank", fixture::Record2(0x04, Expr(Small(1)), 0x07, Expr(Small(2)), 0xC1,
                                                                     Name(0), 0xD2, Expr(Bytes{0x2D}), 0x0D, 0x07,
                                                                     0x42, Small(1)),
       "@ 1, 2 GET X WHEN .F. COLOR, RGB(1)"},
      {"clauses in the order sources write them", fixture::Record2(0x51, 0xC2, 0x16, Small(0), 0xFB, U16(1), 'T'),
       "USE T IN 0 SHARED"},
      {"SET keeps its keyword, its clauses sorted",
       fixture::Record2(0x47, 0x2B, 0x01, 0x28, Join(0xFB, U16(1), 'p')), "SET PROCEDURE TO p ADDITIVE"},
      {"a colour pair after COLOR", fixture::Record2(0x04, Expr(Small(1)), 0x07, Expr(Small(2)), 0x0D, Small(0x1F), 0xC4,
                                                     Expr(Name(0))),
       "@ 1, 2 SAY X COLOR W+/B"},
      {"all fields of an alias in SQL SELECT", fixture::Record2(0x6F, 0x15, Join(0xFB, U16(1), 'T'), 0xF4, U16(4), 0xC7),
       "SELECT LOFORM.* FROM T"},
      {"WAIT's message goes behind WINDOW, past AT's two numbers",
       fixture::Record2(0x52, 0x2C, 0x05, Small(200), 0x07, Small(100), 0x3A, Expr(Quoted("m"))),
       "WAIT WINDOW \"m\" AT 200, 100 NOWAIT"},
      {"numbers keep their stored decimals, or as many as their value needs",
       fixture::Record2(0x54, Name(0), 0x10, Expr(Join(fixture::Double(4, 2, 1.5), fixture::Double(4, 1, 2.25), 0x06))),
       "X = 1.50+2.25"},
      {"RGB( ends after its six numbers",
       fixture::Record2(0x04, Expr(Small(1)), 0x07, Expr(Small(2)), 0xC4, Expr(Name(0)), 0x0D, 0x42, Small(1), 0x07,
                        Small(2), 0x07, Small(3), 0x07, Small(4), 0x07, Small(5), 0x07, Small(6), 0x07, 0x07),
       "@ 1, 2 SAY X COLOR RGB(1, 2, 3, 4, 5, 6),,"},
      {"SQL IN set, LIKE, a binary literal and the empty datetime",
       fixture::Record2(0x54, Name(0), 0x10,
                        Expr(Join(Name(4), 0xFF, 0x00, U16(9), Quoted("a"), 0x07, Quoted("b"), 0xD5, 0x43, Name(3),
                                  Quoted("%x"), 0xCF, 0x09, 0xFF, 0x01, U16(2), 0xAB, 0x01, 0xE6, Bytes(8, 0), 0x14,
                                  0x09))),
       "X = LOFORM IN (\"a\",\"b\") AND CAPTION LIKE \"%x\" AND 0hAB01=={//::}"},
      {"a method of a named class", fixture::Record2(0x99, Expr(Join(0x43, Small(1), 0xDF, 0xE3, U16(4), 0xF6, U16(2)))),
       "LOFORM::SHOW(1)"},
      {"a member after a subscript joins it",
       fixture::Record2(0x54, 0xE5, U16(5), Expr(Small(2)), 0x16, Name(3), 0x10, Expr(Quoted("c"))),
       "AITEMS(2).CAPTION = \"c\""},
  };
  for (const Case& c : cases) {
    decode::VfpStatement statement = Decode(c.record);
    EXPECT_EQ(statement.text, c.text) << c.what;
    EXPECT_FALSE(statement.error) << c.what;
  }
}

// A SELECT kept inside a statement: its length, the 00 that opens it, its tokens.
Bytes Subquery(const Bytes& tokens) { return Join(0xE8, U16(static_cast<std::uint16_t>(tokens.size() + 1)), 0x00, tokens); }

// The SELECTs a UNION adds are stored ahead of the first one's tokens, each
// whole; sub-queries stand as operands, IN and EXISTS after them.
TEST(VfpRecord, UnionsAndSubqueriesReadBackInTheirPlaces) {
  const Bytes fromT2 = Join(0x15, Unquoted("t2"), 0xC7);
  const Case cases[] = {
      {"UNION ALL ahead of INTO",
       fixture::Record2(0x6F, 0xC4, 0x03, Subquery(fromT2), 0x15, Unquoted("t1"), 0xC7, 0xBC, 0xBD, Unquoted("c")),
       "SELECT * FROM t1 UNION ALL SELECT * FROM t2 INTO CURSOR c"},
      {"two UNIONs in source order",
       fixture::Record2(0x6F, 0xC4, Subquery(fromT2), 0xC4, Subquery(Join(0x15, Unquoted("t3"), 0xC7)), 0x15,
                        Unquoted("t1"), 0xC7),
       "SELECT * FROM t1 UNION SELECT * FROM t2 UNION SELECT * FROM t3"},
      {"x IN (SELECT ...)",
       fixture::Record2(0x6F, 0x15, Unquoted("t1"), 0xC7, 0xC6,
                        Expr(Join(Name(0), Subquery(Join(0x15, Unquoted("t2"), Expr(Name(4)))), 0xEA, 0xF8))),
       "SELECT * FROM t1 WHERE X IN (SELECT LOFORM FROM t2)"},
      {"NOT EXISTS (SELECT ...)",
       fixture::Record2(0x6F, 0x15, Unquoted("t1"), 0xC7, 0xC6, Expr(Join(Subquery(fromT2), 0xEA, 0xF9, 0x0A))),
       "SELECT * FROM t1 WHERE NOT EXISTS (SELECT * FROM t2)"},
  };
  for (const Case& c : cases) {
    decode::VfpStatement statement = Decode(c.record);
    EXPECT_EQ(statement.text, c.text) << c.what;
    EXPECT_FALSE(statement.error) << c.what;
  }
  // Words of their place: ASC after ORDER BY, OUTER after LEFT; APPEND's
  // GENERAL first, CSV after FROM.
  EXPECT_EQ(Decode(fixture::Record2(0x6F, 0x15, Unquoted("t1"), 0x51, Name(0), 0x58, 0xC7, 0xD2, Unquoted("t2"), 0x51,
                                    Name(4), 0x20, Expr(Name(0)), 0xC7, 0xC3, Expr(Name(0)), 0x51))
                .text,
            "SELECT * FROM t1 AS X LEFT OUTER JOIN t2 AS LOFORM ON X ORDER BY X ASC");
  EXPECT_EQ(Decode(fixture::Record2(0x06, 0x15, Unquoted("f"), 0xD4, 0xD5)).text, "APPEND FROM f TYPE CSV");
  // A FIELDS list's options keep their own words; after the list the codes
  // are BROWSE's clauses again.
  EXPECT_EQ(Decode(fixture::Record2(0x09, 0x11, Name(0), 0xC9, Small(10), 0xC8, 0xBD, 0x10, Expr(Bytes{0x2D}), 0xC2,
                                    0x10, Expr(Quoted("99")), 0xBF, 0x10, Expr(Quoted("h")), 0xC4))
                .text,
            "BROWSE FIELDS X : 10 :R :W = .F. :P = \"99\" :H = \"h\" NODELETE");
  // One code, two words by place: OPEN DATABASE x SHARED, DROP TABLE x RECYCLE.
  EXPECT_EQ(Decode(fixture::Record2(0x95, 0xC2, Unquoted("d"), 0xC2)).text, "OPEN DATABASE d SHARED");
  EXPECT_EQ(Decode(fixture::Record2(0x6A, 0x31, Unquoted("t"), 0xC4)).text, "DROP TABLE t RECYCLE");
  // INSERT INTO t SELECT ...: the query reads and is ordered as a SELECT.
  EXPECT_EQ(Decode(fixture::Record2(0x72, 0xBC, Unquoted("t1"), 0x6F, 0x15, Unquoted("t2"), Expr(Name(0)), 0xC6,
                                    Expr(Name(4))))
                .text,
            "INSERT INTO t1 SELECT X FROM t2 WHERE LOFORM");
  EXPECT_EQ(Decode(fixture::Record2(0x06, 0xD5, Name(0), 0x4F, Expr(Quoted("c")))).text, "APPEND GENERAL X CLASS \"c\"");
  // Sub-queries inside sub-queries stop at a depth no source reaches.
  Bytes nested = fromT2;
  for (int level = 0; level < 40; ++level) nested = Join(0x15, Unquoted("t"), 0xC7, 0xC6, Expr(Join(Subquery(nested), 0xEA, 0xF9)));
  EXPECT_TRUE(Decode(fixture::Record2(0x6F, nested)).error);
}

TEST(VfpRecord, WhatDoesNotReadIsMarked) {
  const Case cases[] = {
      {"a command without a word", fixture::Record2(0xFA), " UNK_C:$FA"},
      {"an element no expression has", fixture::Record2(0x54, Name(0), 0x10, Expr(Bytes{0xDD})), "X = UNK_X:$DD"},
      {"a sub-query longer than its record",
       fixture::Record2(0x54, Name(0), 0x10, Expr(Join(Name(0), 0xE8, U16(40), 0x00, 0x15))), "X = UNK_X:$E8"},
      {"an operator without operands", fixture::Record2(0x54, Name(0), 0x10, Expr(Bytes{0x06})), "X = UNK_X:$06"},
      {"a name past the table", fixture::Record2(0x54, Name(99), 0x10, Expr(Small(1))), "UNK_VARIABLE = 1"},
      {"a string longer than its record", fixture::Record2(0x54, Name(0), 0x10, Join(0xFC, 0xD9, U16(200), 'a')),
       "X = UNK_X:$FB"},
      {"an expression cut by the record's end", fixture::Record2(0x54, Name(0), 0x10, Join(0xFC, Small(1))),
       "X = UNK_X:$FE"},
      {"a record too short to hold a command", Join(U16(3), 0x54), "* UNK_R: a line record of 3 bytes"},
  };
  for (const Case& c : cases) {
    decode::VfpStatement statement = Decode(c.record);
    EXPECT_EQ(statement.text, c.text) << c.what;
    EXPECT_TRUE(statement.error) << c.what;
  }
  EXPECT_EQ(Decode(fixture::Record2(0x54, Name(99), 0x10, Expr(Small(1)))).note, "VARIABLE NOT IN TABLE");
}

// Every cut of a record is read inside its own bytes: the cut record shows
// the mark, never what lies behind it.
TEST(VfpRecord, CutRecordsStayInsideTheirBytes) {
  Bytes whole = fixture::Record2(0x99, Expr(Join(0x43, Quoted("Hello"), 0xF4, U16(1), 0xF6, U16(2))));
  for (std::size_t size = 4; size + 1 < whole.size(); ++size) {
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    cut.push_back(0xFE);
    fixture::Poke16(cut, 0, static_cast<std::uint16_t>(cut.size()));
    EXPECT_TRUE(Decode(cut).error) << size;
  }
}

TEST(VfpRecord, MethodEntriesOfAClassBlock) {
  EXPECT_EQ(decode::VfpMethodEntryIndex(Join(U16(10), 0xA2, 0xE9, 0x00, fixture::U32(3), 0xFE)), 3u);
  EXPECT_EQ(decode::VfpMethodEntryIndex(Join(U16(10), 0x9E, 0xE9, 0x00, fixture::U32(70000), 0xFE)), 70000u);
  EXPECT_EQ(decode::VfpMethodEntryIndex(Join(U16(10), 0x54, 0xE9, 0x00, fixture::U32(3), 0xFE)), 0u);
  EXPECT_EQ(decode::VfpMethodEntryIndex(Join(U16(9), 0xA2, 0xE9, 0x00, 1, 0, 0, 0xFE)), 0u);
}

}  // namespace
