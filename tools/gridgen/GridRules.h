#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GridValues.h"

// The columns to which a check is confined. Checks of single points, of
// pairs and of columns look only at columns lonFrom to lonTo (a pair belongs
// to its western or southern point); checks of counts over a block always
// look at the whole block.
struct CheckScope {
  int lonFrom;  // westernmost column examined
  int lonTo;    // easternmost column examined
};

// The scope of the whole grid.
CheckScope WholeGrid();

// Collects the failures of one rule: each names the point (when there is
// one) and what is wrong there.
class RuleReport {
 public:
  // Records a failure at a lattice point; `weight` says by how many steps
  // of 10 the value is off (1 where that cannot be told).
  void Fail(int lonIndex, int latIndex, const std::string& what,
            int weight = 1);

  // Records a failure that belongs to no single point (a count, a band);
  // `weight` says by how many units the count is off.
  void Fail(const std::string& what, int weight = 1);

  // True when nothing was recorded.
  bool Passed() const { return failures_ == 0; }

  // Sum of the weights of the failures recorded.
  int FailureCount() const { return failures_; }

  // The points named by the failures, in the order recorded.
  const std::vector<std::pair<int, int>>& Points() const { return points_; }

  // The first `maxLines` failures, one a line, and the number left out.
  std::string Summary(int maxLines = 20) const;

 private:
  void Keep(const std::string& line, int weight);

  int failures_ = 0;                // weighted failures recorded so far
  int lineCount_ = 0;               // failures recorded, one per line
  std::vector<std::string> lines_;  // the first failures, in order
  std::vector<std::pair<int, int>>
      points_;  // (lonIndex, latIndex) of point failures
};

// One property that the grid data must have, with its check.
struct GridRule {
  std::string name;  // identifier, e.g. "Block4_TenColumnCycle"
  int block;         // the block that it concerns, 1..10, or 0 for the grid
  std::string statement;  // the property in words
  std::function<void(const GridValues&, const CheckScope&, RuleReport&)>
      check;  // records failures
};

// The rule table: every property of the grid values (bounds, coverage,
// ranges, telling points, edges, steps, cycles, counts, sign changes and
// runs, grid-wide and per block), made from the grid facts. The checks read
// only the values given to them.
const std::vector<GridRule>& AllGridRules();
