// Shows that the rule table catches faults: each case spoils one property of
// a copy of the loaded grid and expects the rule for it to fail.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GridRules.h"
#include "LoadedGrid.h"

namespace {

// One deliberate fault paired with the rule expected to notice it. The rule text is both the key
// for FindRule and the test's name suffix, so it must match a table entry and occur once in the
// list.
struct Spoiler {
  const char* rule;                        // the rule that must fail
  std::function<void(GridValues&)> spoil;  // breaks that rule's property
};

// Set replaces both offsets of a point, so dy is read back and passed through unchanged. The
// change is relative: adding 5 to a dx that is a multiple of ten takes it off the tens.
void AddDx(GridValues& v, int lon, int lat, int change) {
  v.Set(lon, lat, v.Dx(lon, lat) + change, v.Dy(lon, lat));
}

void AddDy(GridValues& v, int lon, int lat, int change) {
  v.Set(lon, lat, v.Dx(lon, lat), v.Dy(lon, lat) + change);
}

// Overwrites both offsets of (lon, lat) with those of the source point, making the two points
// equal.
void Copy(GridValues& v, int lon, int lat, int fromLon, int fromLat) {
  v.Set(lon, lat, v.Dx(fromLon, fromLat), v.Dy(fromLon, fromLat));
}

// Built on first call, so the list is ready even when test registration asks for its size. Tests
// address the entries by position. Coordinates are lattice indices, not degrees: Grid_Coverage
// fills (3149, 1436), one of the two points the grid leaves out.
const std::vector<Spoiler>& Spoilers() {
  static const std::vector<Spoiler> spoilers = {
      {"Grid_Coverage", [](GridValues& v) { v.Set(3149, 1436, 9000, 2290); }},
      {"Grid_MultiplesOfTen", [](GridValues& v) { AddDx(v, 2600, 1200, 5); }},
      {"Grid_Range",
       [](GridValues& v) { v.Set(3100, 1300, 10000, v.Dy(3100, 1300)); }},
      {"Grid_ColumnStep", [](GridValues& v) { AddDy(v, 2600, 1200, 150); }},
      {"Grid_RowStep", [](GridValues& v) { AddDx(v, 2900, 1200, 600); }},
      {"Grid_TellingPoints", [](GridValues& v) { AddDx(v, 3149, 1435, 10); }},
      {"Block2_NorthEdge", [](GridValues& v) { AddDy(v, 2600, 1436, 10); }},
      {"Block7_SouthEdge", [](GridValues& v) { AddDx(v, 2880, 1080, 10); }},
      {"Block8_SouthEdge",
       [](GridValues& v) { Copy(v, 2937, 1080, 2937, 1081); }},
      {"Block5_ColumnStep", [](GridValues& v) { AddDx(v, 2790, 1200, 40); }},
      {"Block6_Range",
       [](GridValues& v) { v.Set(2850, 1200, 7570, v.Dy(2850, 1200)); }},
      {"Block3_TellingPoints", [](GridValues& v) { AddDx(v, 2694, 1335, 10); }},
      {"Block4_ExtremePlaces",
       [](GridValues& v) { v.Set(2740, 1167, v.Dx(2740, 1167), -3850); }},
      {"Block4_SmallDx",
       [](GridValues& v) { v.Set(2759, 1150, 400, v.Dy(2759, 1150)); }},
      {"Block4_TenColumnCycle",
       [](GridValues& v) {
         // Only dx comes from the neighbouring column 2704; dy stays, so the fault is confined to
         // dx.
         v.Set(2705, 1300, v.Dx(2704, 1300), v.Dy(2705, 1300));
       }},
      {"Block4_RunLength",
       [](GridValues& v) {
         // With row 1200 as the source, rows 1200 to 1204 become five equal points in a row.
         for (int lat = 1201; lat <= 1204; ++lat) {
           Copy(v, 2730, lat, 2730, 1200);
         }
       }},
      {"Block4_ColumnShape",
       [](GridValues& v) {
         // Puts dy at row 1100 ten units below that of row 1167 in the same column.
         v.Set(2720, 1100, v.Dx(2720, 1100), v.Dy(2720, 1167) - 10);
       }},
      {"Block9_SignChange",
       [](GridValues& v) { v.Set(3000, 1350, v.Dx(3000, 1350), -10); }},
      {"Block10_SignCounts",
       [](GridValues& v) {
         // Negation spoils the data only while dy at this point is nonzero.
         v.Set(3100, 1350, v.Dx(3100, 1350), -v.Dy(3100, 1350));
       }},
      {"Block10_CopiedColumn", [](GridValues& v) { AddDx(v, 3149, 1200, 10); }},
      {"Block10_DxRise",
       [](GridValues& v) {
         // Gives the southern row the dx of the northern one, so dx no longer differs between the
         // column's ends.
         v.Set(3101, 1080, v.Dx(3101, 1436), v.Dy(3101, 1080));
       }},
      {"Block10_SignChange",
       [](GridValues& v) { v.Set(3101, 1080, v.Dx(3101, 1080), 0); }},
  };
  return spoilers;
}

// Matches the full name exactly and yields null for an unknown one, which the test reports as a
// failure, so a renamed rule cannot drop its case silently.
const GridRule* FindRule(const std::string& name) {
  for (const GridRule& rule : AllGridRules()) {
    if (rule.name == name) {
      return &rule;
    }
  }
  return nullptr;
}

class GridRuleSelfTest : public ::testing::TestWithParam<size_t> {};

TEST_P(GridRuleSelfTest, CatchesTheSpoiledProperty) {
  const LoadedGrid& grid = LoadedGrid::Instance();
  // Without a readable grid a rule could fail for reasons other than the planted fault.
  ASSERT_EQ(grid.Error(), "");
  const Spoiler& spoiler = Spoilers()[GetParam()];
  const GridRule* rule = FindRule(spoiler.rule);
  ASSERT_NE(rule, nullptr) << "no rule named " << spoiler.rule;
  // The loaded grid is shared by the tests, so each case spoils its own copy.
  GridValues spoiled = grid.Values();
  spoiler.spoil(spoiled);
  RuleReport report;
  rule->check(spoiled, WholeGrid(), report);
  // The expectation is inverted: the case succeeds when the rule reports a failure. Other rules
  // may be broken by the same change but are not run.
  EXPECT_FALSE(report.Passed())
      << rule->name << " did not notice the spoiled data";
}

std::vector<size_t> SpoilerIndices() {
  std::vector<size_t> indices;
  for (size_t i = 0; i < Spoilers().size(); ++i) {
    indices.push_back(i);
  }
  return indices;
}

INSTANTIATE_TEST_SUITE_P(Grid, GridRuleSelfTest,
                         ::testing::ValuesIn(SpoilerIndices()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return Spoilers()[info.param].rule;
                         });

}  // namespace
