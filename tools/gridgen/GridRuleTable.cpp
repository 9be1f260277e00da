// The rule table: every property of the grid values as a named rule, made
// from the grid facts (GridFacts.h) and the checks of the rule machinery
// (GridRuleChecks.h). Its values, rows and counts all come from the facts.
#include <string>
#include <utility>
#include <vector>

#include "GridFacts.h"
#include "GridGeometry.h"
#include "GridRuleChecks.h"
#include "GridRules.h"

using namespace gridfacts;
using namespace gridchecks;

namespace {

// A long long parameter lets integer facts of narrower types share one conversion; a vector size,
// being unsigned, is cast to it first.
std::string Str(long long value) { return std::to_string(value); }

std::string Pair(int dx, int dy) {
  return "(" + Str(dx) + ", " + Str(dy) + ")";
}

std::string Point(int lonIndex, int latIndex) {
  return "(" + Str(lonIndex) + ", " + Str(latIndex) + ")";
}

// With low 3 and high 7 this gives "3 to 7", or "3-7" when `between` is "-". The default suits
// bands whose ends may be negative, where a dash would run into the minus sign.
std::string BandText(const Band& band, const char* between = " to ") {
  return Str(band.low) + between + Str(band.high);
}

// "(2525, 1080) holds (3210, -1660), ..."
std::string Holds(const std::vector<StatedPoint>& points) {
  std::string text;
  for (const StatedPoint& p : points) {
    // The separator goes in front of a point only once text exists, so there is none at either
    // end, and an empty list yields an empty string.
    text += (text.empty() ? "" : ", ") + Point(p.lonIndex, p.latIndex) +
            " holds " + Pair(p.dx, p.dy);
  }
  return text;
}

std::string Ranges(const ValueRange& range) {
  return "dx from " + BandText(range.dx) + ", dy from " + BandText(range.dy);
}

std::string Steps(const StepLimit& limit) {
  return Str(limit.dx) + " in dx and " + Str(limit.dy) + " in dy";
}

// Linear search that returns a reference to the matching entry itself. A block that has no entry
// gets the first one instead, so pass only blocks listed in kBlockExtremes, which must not be
// empty.
const BlockExtremes& ExtremesOf(int block) {
  for (const BlockExtremes& b : kBlockExtremes) {
    if (b.block == block) {
      return b;
    }
  }
  return kBlockExtremes.front();
}

// Rules come out in the order they are added: whole grid first, then the per-block rules in
// kBlocks order, then those particular to one block. Most statements are put together from the
// same fact that is handed to the check, so changing a fact changes both.
std::vector<GridRule> BuildRules() {
  std::vector<GridRule> rules;
  // The arguments are taken by value and moved into the rule, so the strings built at each call
  // are not copied again.
  auto add = [&](std::string name, int block, std::string statement,
                 Check check) {
    rules.push_back(GridRule{std::move(name), block, std::move(statement),
                             std::move(check)});
  };

  add("Grid_Coverage", 0,
      "exactly the " + Str(kGridPointCount) + " grid points are present",
      CoverageCheck());
  add("Grid_MultiplesOfTen", 0,
      "every dx and dy is a multiple of " + Str(kValueStep),
      MultipleCheck(kValueStep));
  add("Grid_Range", 0,
      "dx within " + BandText(kGridRange.dx) + ", dy within " +
          BandText(kGridRange.dy),
      BoundsCheck(0, kGridRange));
  // The flag picks the direction of comparison: true goes along a column, false along a row.
  add("Grid_ColumnStep", 0,
      "northern neighbours differ by at most " + Steps(kGridColumnStep),
      StepCheck(0, true, kGridColumnStep));
  add("Grid_RowStep", 0,
      "eastern neighbours differ by at most " + Steps(kGridRowStep),
      StepCheck(0, false, kGridRowStep));
  add("Grid_TellingPoints", 0, Holds(kGridTellingPoints),
      TellingCheck(kGridTellingPoints));

  for (const BlockFacts& f : kBlocks) {
    // For block 4 the prefix is "Block4_". The suffixes used in this loop differ from those of the
    // single-block rules further down, which keeps the names distinct; a new rule should keep to
    // that.
    const std::string p = "Block" + Str(f.block) + "_";
    add(p + "Range", f.block, Ranges(f.range), BoundsCheck(f.block, f.range));
    // Range alone would pass if the values stayed well inside the stated limits. With dx stated as
    // 10 to 50 and actual values from 20 to 40, Range passes and this rule fails; together they
    // fix the exact minimum and maximum.
    add(p + "RangeEnds", f.block, Ranges(f.range) + ": all four ends taken",
        EndsAttainedCheck(f.block, f.range));
    if (f.dxSign != DxSign::kNotStated) {
      add(p + "DxSign", f.block,
          f.dxSign == DxSign::kPositive ? "dx positive at every point"
                                        : "no dx negative",
          DxSignCheck(f.block, f.dxSign));
    }
    if (f.northEdge) {
      add(p + "NorthEdge", f.block,
          "row " + Str(kLastLatIndex) + " repeats row " +
              Str(kLastLatIndex - 1),
          NorthEdgeCheck(f.block));
    }
    if (f.southEdge) {
      // Only the block named in the excess fact has a stated amount for its odd columns. Other
      // blocks pass nullptr, and then the odd columns need only differ. The pointer refers to a
      // namespace-scope fact, not to a local, so it stays valid after this function returns.
      const bool bounded = f.block == kBlock4SouthEdgeExcess.block;
      add(p + "SouthEdge", f.block,
          "row " + Str(kFirstLatIndex) + " repeats row " +
              Str(kFirstLatIndex + 1) + " in even columns only",
          SouthEdgeCheck(f.block,
                         bounded ? &kBlock4SouthEdgeExcess.excess : nullptr));
    }
    // A dx limit of 0 marks the step as not stated, and the block then gets no rule, whatever its
    // dy limit is. The row step below follows the same convention.
    if (f.columnStep.dx != 0) {
      add(p + "ColumnStep", f.block,
          "northern neighbours differ by at most " + Steps(f.columnStep),
          StepCheck(f.block, true, f.columnStep));
    }
    if (f.rowStep.dx != 0) {
      add(p + "RowStep", f.block,
          "eastern neighbours differ by at most " + Steps(f.rowStep),
          StepCheck(f.block, false, f.rowStep));
    }
  }

  add("Block1_FirstPoint", 1, Holds(kBlock1TellingPoints),
      TellingCheck(kBlock1TellingPoints));
  add("Block2_DySigns", 2, "dy takes both signs and is 0 at some points",
      DySignsCheck(2));
  add("Block3_TellingPoints", 3,
      "first, last and extreme points hold their stated values",
      TellingCheck(kBlock3TellingPoints));
  add("Block3_ExtremePlaces", 3,
      "each extreme only at the telling points that show it",
      ExtremePlacesCheck(ExtremesOf(3)));
  add("Block4_CheckRows", 4, Holds(kBlock4TellingPoints),
      TellingCheck(kBlock4TellingPoints));
  add("Block4_ZeroCount", 4,
      "dy is 0 at exactly " + Str(kBlock4DySignCounts.zero) + " points",
      SignCountCheck(kBlock4DySignCounts));
  add("Block4_NoDoubleZero", 4, "no point has both offsets 0",
      NoDoubleZeroCheck(4));
  add("Block4_ExtremePlaces", 4, "each extreme only at its stated places",
      ExtremePlacesCheck(ExtremesOf(4)));
  const SmallDxFacts& small = kBlock4SmallDx;
  add("Block4_SmallDx", small.block,
      "the " + Str(small.count) + " points with dx <= " + Str(small.limit) +
          " lie in column " + Str(small.column) + ", latIndex " +
          BandText(small.rows) + "; dx >= " + Str(small.elsewhereAtLeast) +
          " elsewhere",
      SmallDxCheck(small));
  // The gain in dx is the northern end minus the southern one: 300 in the first row and 420 in the
  // last give 120.
  const ColumnShapeFacts& shape = kBlock4ColumnShape;
  add("Block4_ColumnShape", shape.block,
      "full columns: dy lowest at " + BandText(shape.lowestDy, "-") +
          ", steepest rise within " + BandText(shape.steepestRise, "-") +
          ", highest at " + BandText(shape.highestDy, "-") +
          ", second low at " + BandText(shape.secondLowDy, "-") +
          " then a rise of " + BandText(shape.riseToNorthEdge, "-") + " to " +
          Str(kLastLatIndex) + "; dx(" + Str(kLastLatIndex) + ") - dx(" +
          Str(kFirstLatIndex) + ") within " + BandText(shape.dxGain, "-"),
      ColumnShapeCheck(shape));
  // The western column of each pair selects the range: going from lonIndex 2537 to 2538 uses entry
  // 7. The check takes the table as a reference to an array of exactly ten, so a table of another
  // size does not compile.
  add("Block4_TenColumnCycle", 4,
      "change to the next column within the range of the western column's last "
      "digit",
      ColumnCycleCheck(4, kBlock4ColumnCycle));
  // Both offsets must repeat for a run to grow; a change in dx or dy alone ends it.
  add("Block4_RunLength", 4,
      "at most " + Str(kBlock4LongestEqualRun) +
          " consecutive points of a column hold the same pair",
      RunLengthCheck(4, kBlock4LongestEqualRun));
  add("Block5_NoDoubleZero", 5, "no point has both offsets 0",
      NoDoubleZeroCheck(5));
  // Together with the rule above, this means that some point has exactly one offset 0.
  add("Block5_ZeroCoordinate", 5, "some point has one offset 0",
      ZeroCoordinateCheck(5));
  add("Block9_TellingPoints", 9, Holds(kBlock9TellingPoints),
      TellingCheck(kBlock9TellingPoints));
  add("Block9_SignChange", 9,
      "dy turns from negative to positive once, at latIndex " +
          BandText(kBlock9SignChangeRows) +
          "; columns that start north of the southern edge positive",
      SignChangeOnceCheck(9, kBlock9SignChangeRows));
  add("Block10_TellingPoints", 10,
      "the " + Str(static_cast<long long>(kBlock10TellingPoints.size())) +
          " stated points hold their values",
      TellingCheck(kBlock10TellingPoints));
  const DySignCounts& signs = kBlock10DySignCounts;
  add("Block10_SignCounts", signs.block,
      "dy negative at " + Str(signs.negative) + " points, zero at " +
          Str(signs.zero) + ", positive at " + Str(signs.positive),
      SignCountCheck(signs));
  // The check takes no block number; the 10 here only labels the rule.
  add("Block10_CopiedColumn", 10,
      "column " + Str(kLastLonIndex) + " repeats column " +
          Str(kLastLonIndex - 1) + " at each of its points",
      CopiedColumnCheck());
  // Stricter about zeros than the Block9 rule. Going north, dy of -10, 0, -10, 10 turns positive
  // once if zeros are set aside, but here the 0 already counts as the first non-negative value, so
  // the -10 after it fails.
  add("Block10_SignChange", 10,
      "columns that reach the southern edge: first non-negative dy at " +
          BandText(kBlock10SignChangeRows) +
          ", none negative after; the other columns no negative dy",
      NegativeSouthCheck(10, kBlock10SignChangeRows));
  // Only the two ends of a column are compared, so dx may dip in between.
  add("Block10_DxRise", 10,
      "in every column dx is larger at the northern end than at the southern "
      "end",
      DxRiseCheck(10));
  return rules;
}

}  // namespace

const std::vector<GridRule>& AllGridRules() {
  // Built on the first call and kept; the language makes this initialization thread-safe. Later
  // calls return the same vector, so callers may hold on to the reference.
  static const std::vector<GridRule> rules = BuildRules();
  return rules;
}
