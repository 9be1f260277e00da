#pragma once

#include <functional>
#include <vector>

#include "GridFacts.h"
#include "GridRules.h"
#include "GridValues.h"

// The rule machinery: checks of the kinds of property that the grid facts
// state, each made for the facts given to it. A check records every failure
// in the report it is handed. `block` is a block number, or 0 for the whole
// grid; a pair of points counts for a block when both belong to it.
namespace gridchecks {

using Check =
    std::function<void(const GridValues&, const CheckScope&, RuleReport&)>;

// Exactly the grid points hold values, kGridPointCount of them.
Check CoverageCheck();

// Every dx and dy of the grid is a multiple of `step`.
Check MultipleCheck(int step);

// Every value of the block lies within `range`.
Check BoundsCheck(int block, const gridfacts::ValueRange& range);

// Each of the four ends of `range` is taken by some point of the block.
Check EndsAttainedCheck(int block, const gridfacts::ValueRange& range);

// dx is positive (or not negative) at every point of the block.
Check DxSignCheck(int block, gridfacts::DxSign sign);

// Neighbours along a column (north) or along a row (east) differ by at most
// `limit`.
Check StepCheck(int block, bool alongColumn, const gridfacts::StepLimit& limit);

// Each listed point holds its stated values.
Check TellingCheck(const std::vector<gridfacts::StatedPoint>& points);

// Row 1436 repeats row 1435 in every column of the block that holds both.
Check NorthEdgeCheck(int block);

// Row 1080 repeats row 1081 in the even columns of the block and differs in
// the odd ones; with `excess`, the odd columns' row 1080 exceeds row 1081 by
// an amount within it.
Check SouthEdgeCheck(int block, const gridfacts::ValueRange* excess);

// The block's numbers of negative, zero and positive dy, where stated.
Check SignCountCheck(const gridfacts::DySignCounts& counts);

// dy takes both signs and is 0 somewhere in the block.
Check DySignsCheck(int block);

// No point of the block has both offsets 0.
Check NoDoubleZeroCheck(int block);

// Some point of the block has one offset 0.
Check ZeroCoordinateCheck(int block);

// Each extreme of the block is taken at its places and nowhere else in it.
Check ExtremePlacesCheck(const gridfacts::BlockExtremes& extremes);

// The small dx values lie where `facts` says, and number `facts.count`.
Check SmallDxCheck(const gridfacts::SmallDxFacts& facts);

// Each column that the block holds whole has the shape of `facts`.
Check ColumnShapeCheck(const gridfacts::ColumnShapeFacts& facts);

// The change to the next column lies within the cycle's range for the last
// digit of the western column's lonIndex.
Check ColumnCycleCheck(int block, const gridfacts::ValueRange (&cycle)[10]);

// No more than `longest` consecutive points of a column hold the same pair.
Check RunLengthCheck(int block, int longest);

// In the columns that reach the southern edge, dy (zeros aside) turns from
// negative to positive once, the first row after the last negative lying in
// `rows`; the other columns hold positive dy only.
Check SignChangeOnceCheck(int block, const gridfacts::Band& rows);

// In the columns that reach the southern edge, dy is negative from the
// southern end up to its first non-negative value, which lies in `rows`, and
// never negative again, and turns positive somewhere; the other columns hold
// no negative dy.
Check NegativeSouthCheck(int block, const gridfacts::Band& rows);

// The easternmost column repeats its western neighbour at each of its points.
Check CopiedColumnCheck();

// In every column of the block dx is larger at the northern end than at the
// southern end.
Check DxRiseCheck(int block);

}  // namespace gridchecks
