// Checks every property of the grid values on the data that the built
// library holds after loading, read back through its exported encode: one
// test per rule of the shared rule table, plus the reading itself.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GridRules.h"
#include "LoadedGrid.h"

namespace {

std::string Points(const std::vector<std::pair<int, int>>& points) {
  constexpr size_t kShown = 20;
  std::ostringstream out;
  for (size_t i = 0; i < points.size() && i < kShown; ++i) {
    out << " (" << points[i].first << ", " << points[i].second << ")";
  }
  if (points.size() > kShown) {
    out << " ... " << points.size() << " in all";
  }
  return out.str();
}

class LoadedGridReading : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(LoadedGrid::Instance().Error(), ""); }

  const LoadedGrid& grid_ = LoadedGrid::Instance();
};

TEST_F(LoadedGridReading, LatticeDegreesRoundBackToTheirIndices) {
  EXPECT_TRUE(grid_.IndexMismatches().empty())
      << "lattice points whose degrees name another point:"
      << Points(grid_.IndexMismatches());
}

TEST_F(LoadedGridReading, NoPointJustOutsideTheRectangleConverts) {
  EXPECT_TRUE(grid_.PresentOutside().empty())
      << "converted outside the grid:" << Points(grid_.PresentOutside());
}

TEST_F(LoadedGridReading, OffsetsAreWholeMillionths) {
  EXPECT_TRUE(grid_.FractionalOffsets().empty())
      << "offsets that are not whole millionths:"
      << Points(grid_.FractionalOffsets());
}

// One case per rule; the case is named after the rule.
class LoadedGridRule : public ::testing::TestWithParam<size_t> {};

TEST_P(LoadedGridRule, Holds) {
  const LoadedGrid& grid = LoadedGrid::Instance();
  ASSERT_EQ(grid.Error(), "");
  const GridRule& rule = AllGridRules()[GetParam()];
  RuleReport report;
  rule.check(grid.Values(), WholeGrid(), report);
  EXPECT_TRUE(report.Passed())
      << rule.name << " (" << rule.statement << ") fails:\n"
      << report.Summary();
}

std::vector<size_t> RuleIndices() {
  std::vector<size_t> indices;
  for (size_t i = 0; i < AllGridRules().size(); ++i) {
    indices.push_back(i);
  }
  return indices;
}

INSTANTIATE_TEST_SUITE_P(Grid, LoadedGridRule,
                         ::testing::ValuesIn(RuleIndices()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return AllGridRules()[info.param].name;
                         });

}  // namespace
