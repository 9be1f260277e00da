/*
 * Builds a fixed table of rules for a grid of dx/dy offsets and records how a set of grid values
 * breaks them. AllGridRules() hands out the table; a rule's check receives the values, a column
 * scope and a RuleReport, walks the points and reports breaches through Fail(). Checks on single
 * points, neighbours or columns keep to the scope, while those that count points or ask whether a
 * value occurs somewhere scan the whole block, since a part could not answer them. Many numeric
 * rules weight a breach by its size, so the failure total reflects distance as well as number. The
 * per-block rules come partly from kBlockFacts and partly from entries written out in
 * BuildRules().
 */
#include "GridRules.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "GridLayout.h"

using namespace gridlayout;

// Both ends of a scope are included, so this covers the first and the last column too. Checks that
// count or search for a value use it in place of the scope they are given.
CheckScope WholeGrid() { return CheckScope{kFirstLonIndex, kLastLonIndex}; }

// points_ grows with each call and has no cap, unlike the kept lines. A point that breaks two
// limits is entered twice, so the list can hold duplicates.
void RuleReport::Fail(int lonIndex, int latIndex, const std::string& what, int weight) {
    points_.emplace_back(lonIndex, latIndex);
    std::ostringstream line;
    line << "(" << lonIndex << ", " << latIndex << "): " << what;
    Keep(line.str(), weight);
}

// For breaches that belong to no single point, such as a wrong count; points_ stays untouched, so
// it can be shorter than the number of reports.
void RuleReport::Fail(const std::string& what, int weight) { Keep(what, weight); }

void RuleReport::Keep(const std::string& line, int weight) {
    constexpr size_t kKeptLines = 200;  // enough to see a pattern, small enough to print
    // failures_ sums the weights while lineCount_ counts reports, so they part as soon as a weight
    // is not 1. Both keep counting after the line cap is reached; past 200 reports only the text
    // is dropped.
    failures_ += weight;
    ++lineCount_;
    if (lines_.size() < kKeptLines) {
        lines_.push_back(line);
    }
}

std::string RuleReport::Summary(int maxLines) const {
    std::ostringstream out;
    int shown = 0;
    for (const std::string& line : lines_) {
        // The test comes before the output, so maxLines 0 prints no line and leaves just the
        // closing count.
        if (shown == maxLines) {
            break;
        }
        out << "  " << line << "\n";
        ++shown;
    }
    // Counting from lineCount_ rather than lines_.size() includes the lines dropped by the cap.
    // With 250 reports and maxLines 10 it prints 10 lines and "240 more"; with maxLines 500 it
    // prints the 200 kept lines and "50 more".
    if (lineCount_ > shown) {
        out << "  ... and " << (lineCount_ - shown) << " more\n";
    }
    return out.str();
}

namespace {

using Check = std::function<void(const GridValues&, const CheckScope&, RuleReport&)>;

// Taking long long lets ints, counts and bools share one helper; a bool comes out as 0 or 1.
std::string Str(long long value) { return std::to_string(value); }

std::string Pair(int dx, int dy) { return "(" + Str(dx) + ", " + Str(dy) + ")"; }

// How far a value lies outside [low, high], in steps of 10 (at least 1).
int Miss(int value, int low, int high) {
    // Meant for values already outside the range. For a value inside, the distance is zero or
    // negative and the result is still 1, so callers test the range first.
    const int distance = value < low ? low - value : value - high;
    // Adding 9 before the division rounds up: a value 5 beyond the limit gives 14 / 10 = 1, one 25
    // beyond gives 34 / 10 = 3.
    return std::max(1, (distance + 9) / 10);
}

// Block 0 stands for the whole grid throughout these helpers, so membership is then simply being a
// grid point. StepCheck relies on this to drop neighbours across a block border.
bool InScope(int block, int lon, int lat) {
    return block == 0 ? IsGridPoint(lon, lat) : BlockOf(lon, lat) == block;
}

// The columns of a block (0: of the grid).
void BlockColumns(int block, int& lonFrom, int& lonTo) {
    if (block == 0) {
        lonFrom = kFirstLonIndex;
        lonTo = kLastLonIndex;
        return;
    }
    // A block is a contiguous run in the grid's point sequence, so the columns of its first and
    // last points bound it. Its end columns may be shared with the neighbouring blocks; BlockRows
    // sorts out which rows belong.
    const BlockSpan span = SpanOf(block);
    int lat = 0;
    PointAt(span.first, lonFrom, lat);
    // The last point is at first + count - 1, since first itself counts. The row written to lat is
    // not needed.
    PointAt(span.first + span.count - 1, lonTo, lat);
}

// The rows of a column that belong to a block (0: to the grid); false when
// the column holds none of them.
bool BlockRows(int block, int lon, int& low, int& high) {
    if (lon < kFirstLonIndex || lon > kLastLonIndex) {
        return false;
    }
    // The last column lacks both corner rows: it runs from 1081 to 1435 where the others run from
    // 1080 to 1436. Checks that need an edge row skip it because of this.
    low = lon == kLastLonIndex ? kFirstLatIndex + 1 : kFirstLatIndex;
    high = lon == kLastLonIndex ? kLastLatIndex - 1 : kLastLatIndex;
    if (block == 0) {
        return true;
    }
    const BlockSpan span = SpanOf(block);
    // Intersects two runs of sequence positions, the block's and this column's. This works because
    // the rows of a column are consecutive in the sequence, going north.
    const int firstPlace = std::max(span.first, SequenceIndex(lon, low));
    const int lastPlace = std::min(span.first + span.count - 1, SequenceIndex(lon, high));
    // An empty intersection means the block has no point in this column. low and high then still
    // hold the column's full range and must not be used.
    if (firstPlace > lastPlace) {
        return false;
    }
    // Shifts low by the number of rows the block skips at the southern end. In column 3051, where
    // block 10 begins at row 1298, that is 218 rows: 1080 + 218 = 1298.
    low += firstPlace - SequenceIndex(lon, low);
    // Must follow the line above, as it counts from the moved low. For block 10 in column 3051 the
    // distance is 138, giving 1298 + 138 = 1436.
    high = low + (lastPlace - firstPlace);
    return true;
}

// Calls f(lon, low, high) for every column of a block (0: of the grid) that
// lies in the scope, with the lowest and highest latIndex of the column
// inside the block.
template <typename F>
void ForEachColumn(int block, const CheckScope& scope, F f) {
    int lonFrom = 0;
    int lonTo = 0;
    BlockColumns(block, lonFrom, lonTo);
    // The loop runs over the overlap of block and scope; when they do not overlap it ends at once
    // and the check reports nothing for those columns.
    for (int lon = std::max(lonFrom, scope.lonFrom); lon <= std::min(lonTo, scope.lonTo); ++lon) {
        int low = 0;
        int high = 0;
        if (BlockRows(block, lon, low, high)) {
            f(lon, low, high);
        }
    }
}

// Calls f(lon, lat) for every grid point of a block (0: of the whole grid)
// in the scope's columns, in ascending key order.
template <typename F>
void ForEachPoint(int block, const CheckScope& scope, F f) {
    // Column by column, south to north within a column. CheckBlock4Runs carries a counter from one
    // call to the next and depends on this order.
    ForEachColumn(block, scope, [&](int lon, int low, int high) {
        for (int lat = low; lat <= high; ++lat) {
            f(lon, lat);
        }
    });
}

// Reports a missing point and returns false; the value checks skip it, the
// coverage rule counts it.
bool Present(const GridValues& v, int lon, int lat, RuleReport& r) {
    // Call this before reading Dx or Dy of a point. Each rule that uses it reports the gap on its
    // own, so one missing point can show up under several rules.
    if (!v.Has(lon, lat)) {
        r.Fail(lon, lat, "grid point missing");
        return false;
    }
    return true;
}

bool SameValue(const GridValues& v, int lon, int lat, int lon2, int lat2) {
    return v.Dx(lon, lat) == v.Dx(lon2, lat2) && v.Dy(lon, lat) == v.Dy(lon2, lat2);
}

// Every lattice point of the rectangle holds a value exactly when it is a
// grid point, and the grid holds 223,123 points.
void CheckCoverage(const GridValues& v, const CheckScope& scope, RuleReport& r) {
    // Walks the full rectangle rather than the grid points, since a value at a corner that is no
    // grid point must be found too. Comparing the two answers catches both kinds of mistake in one
    // test.
    for (int lon = scope.lonFrom; lon <= scope.lonTo; ++lon) {
        for (int lat = kFirstLatIndex; lat <= kLastLatIndex; ++lat) {
            if (v.Has(lon, lat) != IsGridPoint(lon, lat)) {
                r.Fail(lon, lat, IsGridPoint(lon, lat) ? "grid point missing" : "absent point present");
            }
        }
    }
    // The count covers the whole grid even when the scope is a few columns, so it can fail for a
    // gap elsewhere. The expected figure follows from the layout: 625 columns of 357 rows make
    // 223,125, less the two corners of the last column.
    if (v.Count() != kGridPointCount) {
        r.Fail("the grid holds " + Str(v.Count()) + " points, expected " + Str(kGridPointCount));
    }
}

void CheckMultiplesOfTen(const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachPoint(0, scope, [&](int lon, int lat) {
        // The remainder of a negative number is zero or negative in C++, so the test must be != 0
        // and not > 0: -1660 passes, while -1665 leaves -5 and fails.
        if (Present(v, lon, lat, r) && (v.Dx(lon, lat) % 10 != 0 || v.Dy(lon, lat) % 10 != 0)) {
            r.Fail(lon, lat, "value " + Pair(v.Dx(lon, lat), v.Dy(lon, lat)) + " is not a multiple of 10");
        }
    });
}

// Every value lies within the bounds.
Check BoundsCheck(int block, int dxMin, int dxMax, int dyMin, int dyMax) {
    // The limits are captured by value because the returned check outlives this call. The same
    // holds for the other functions here that return a Check.
    return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
        ForEachPoint(block, scope, [&](int lon, int lat) {
            if (!Present(v, lon, lat, r)) {
                return;
            }
            const int dx = v.Dx(lon, lat);
            const int dy = v.Dy(lon, lat);
            // Both limits are allowed values. dx and dy are tested apart, so one point can give
            // two reports with their own weights.
            if (dx < dxMin || dx > dxMax) {
                r.Fail(lon, lat, "dx " + Str(dx) + " outside " + Str(dxMin) + " to " + Str(dxMax),
                       Miss(dx, dxMin, dxMax));
            }
            if (dy < dyMin || dy > dyMax) {
                r.Fail(lon, lat, "dy " + Str(dy) + " outside " + Str(dyMin) + " to " + Str(dyMax),
                       Miss(dy, dyMin, dyMax));
            }
        });
    };
}

// Both ends of both ranges are taken by points of the block.
Check EndsAttainedCheck(int block, int dxMin, int dxMax, int dyMin, int dyMax) {
    return [=](const GridValues& v, const CheckScope&, RuleReport& r) {
        bool seen[4] = {false, false, false, false};
        // Ignores the scope: an end may be taken in a column outside it. Together with BoundsCheck
        // on the same numbers this pins the range exactly, as one forbids values beyond the ends
        // and the other requires the ends to occur.
        ForEachColumn(block, WholeGrid(), [&](int lon, int low, int high) {
            // Once all four ends are seen the inner loop stops at its first test, so the remaining
            // columns cost almost nothing.
            for (int lat = low; lat <= high && !(seen[0] && seen[1] && seen[2] && seen[3]); ++lat) {
                if (v.Has(lon, lat)) {
                    seen[0] = seen[0] || v.Dx(lon, lat) == dxMin;
                    seen[1] = seen[1] || v.Dx(lon, lat) == dxMax;
                    seen[2] = seen[2] || v.Dy(lon, lat) == dyMin;
                    seen[3] = seen[3] || v.Dy(lon, lat) == dyMax;
                }
            }
        });
        const char* names[4] = {"smallest dx ", "largest dx ", "smallest dy ", "largest dy "};
        const int ends[4] = {dxMin, dxMax, dyMin, dyMax};
        for (int i = 0; i < 4; ++i) {
            if (!seen[i]) {
                r.Fail(std::string(names[i]) + Str(ends[i]) + " is taken by no point of the block");
            }
        }
    };
}

// dx > 0 everywhere (strict) or dx >= 0 everywhere.
Check DxSignCheck(int block, bool strict) {
    return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
        ForEachPoint(block, scope, [&](int lon, int lat) {
            if (!Present(v, lon, lat, r)) {
                return;
            }
            const int dx = v.Dx(lon, lat);
            // The two modes differ only at dx 0, which fails when strict and passes otherwise.
            if (strict ? dx <= 0 : dx < 0) {
                r.Fail(lon, lat, "dx " + Str(dx) + (strict ? " is not positive" : " is negative"));
            }
        });
    };
}

// Neighbours along a column (north) or along a row (east), both in the
// block, differ by at most the limits.
Check StepCheck(int block, bool alongColumn, int dxLimit, int dyLimit) {
    return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
        ForEachPoint(block, scope, [&](int lon, int lat) {
            // Looking only north or east visits each pair once and books a breach on its southern
            // or western point. In a row check with a narrow scope, the pair between the column
            // just west of the scope and its first column is therefore not looked at.
            const int lon2 = alongColumn ? lon : lon + 1;
            const int lat2 = alongColumn ? lat + 1 : lat;
            // Pairs that cross a block border are left out of a block's own rule; the rule for
            // block 0 still compares them. Missing points are passed over in silence here, as the
            // coverage rule reports them.
            if (!InScope(block, lon2, lat2) || !v.Has(lon, lat) || !v.Has(lon2, lat2)) {
                return;
            }
            const int ddx = v.Dx(lon2, lat2) - v.Dx(lon, lat);
            const int ddy = v.Dy(lon2, lat2) - v.Dy(lon, lat);
            const std::string towards = alongColumn ? " to the northern neighbour" : " to the eastern neighbour";
            // The limit itself is allowed. The signed change goes to Miss with a symmetric range:
            // a dy change of -155 under a limit of 140 is 15 too far and weighs 2.
            if (std::abs(ddx) > dxLimit) {
                r.Fail(lon, lat, "dx changes by " + Str(ddx) + towards + ", limit " + Str(dxLimit),
                       Miss(ddx, -dxLimit, dxLimit));
            }
            if (std::abs(ddy) > dyLimit) {
                r.Fail(lon, lat, "dy changes by " + Str(ddy) + towards + ", limit " + Str(dyLimit),
                       Miss(ddy, -dyLimit, dyLimit));
            }
        });
    };
}

// A grid point with the exact pair it must hold. ExtremePlaces reuses the type for bare positions
// and fills dx and dy with 0.
struct TellingPoint {
    int lon;
    int lat;
    int dx;
    int dy;
};

Check TellingCheck(std::vector<TellingPoint> points) {
    return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
        for (const TellingPoint& p : points) {
            // The scope test stands before Present so that a point outside the scope is neither
            // compared nor reported as missing.
            if (p.lon < scope.lonFrom || p.lon > scope.lonTo || !Present(v, p.lon, p.lat, r)) {
                continue;
            }
            if (v.Dx(p.lon, p.lat) != p.dx || v.Dy(p.lon, p.lat) != p.dy) {
                r.Fail(p.lon, p.lat, "holds " + Pair(v.Dx(p.lon, p.lat), v.Dy(p.lon, p.lat)) + ", expected " +
                                         Pair(p.dx, p.dy));
            }
        }
    };
}

// In every column whose rows 1435 and 1436 both lie in the block, the two
// hold the same pair.
Check NorthEdgeCheck(int block) {
    return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
        const int n = kLastLatIndex;
        ForEachColumn(block, scope, [&](int lon, int low, int high) {
            // Skips columns that lack either row in this block, among them the last column, which
            // ends at 1435. Both rows must be present before SameValue reads them.
            if (low > n - 1 || high < n || !Present(v, lon, n, r) || !Present(v, lon, n - 1, r)) {
                return;
            }
            if (!SameValue(v, lon, n, lon, n - 1)) {
                r.Fail(lon, n, "northern edge " + Pair(v.Dx(lon, n), v.Dy(lon, n)) + " differs from the row below " +
                                   Pair(v.Dx(lon, n - 1), v.Dy(lon, n - 1)));
            }
        });
    };
}

// In every column whose rows 1080 and 1081 both lie in the block: equal in
// even columns, different in odd ones. With `bounded`, the odd columns'
// row 1080 exceeds row 1081 by 0 to 20 in dx and by 30 to 60 in dy.
Check SouthEdgeCheck(int block, bool bounded) {
    return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
        const int s = kFirstLatIndex;
        ForEachColumn(block, scope, [&](int lon, int low, int high) {
            // The last column starts at 1081 and so drops out here, as do columns of which the
            // block holds only a northern part.
            if (low > s || high < s + 1 || !Present(v, lon, s, r) || !Present(v, lon, s + 1, r)) {
                return;
            }
            const bool same = SameValue(v, lon, s, lon, s + 1);
            const std::string values =
                Pair(v.Dx(lon, s), v.Dy(lon, s)) + " against " + Pair(v.Dx(lon, s + 1), v.Dy(lon, s + 1));
            if (lon % 2 == 0 && !same) {
                r.Fail(lon, s, "even column: southern edge differs from the row above, " + values);
            }
            if (lon % 2 != 0 && same) {
                r.Fail(lon, s, "odd column: southern edge equals the row above, " + values);
            }
            // With `bounded`, an odd column whose two rows are equal is reported twice: once above
            // for being equal and once here, because a dy difference of 0 is below 30.
            if (lon % 2 != 0 && bounded) {
                const int ddx = v.Dx(lon, s) - v.Dx(lon, s + 1);
                const int ddy = v.Dy(lon, s) - v.Dy(lon, s + 1);
                if (ddx < 0 || ddx > 20 || ddy < 30 || ddy > 60) {
                    // Miss returns at least 1 even for a value in range, so each part is added
                    // only when it really lies outside. Differences of 25 and 75 give 1 for dx and
                    // 2 for dy, a weight of 3.
                    const int weight = (ddx < 0 || ddx > 20 ? Miss(ddx, 0, 20) : 0) + (ddy < 30 || ddy > 60 ? Miss(ddy, 30, 60) : 0);
                    r.Fail(lon, s, "odd column: southern edge exceeds the row above by " + Pair(ddx, ddy) +
                                       ", expected dx 0 to 20 and dy 30 to 60", weight);
                }
            }
        });
    };
}

// Counts of negative, zero and positive dy in a block; -1 is not checked.
Check SignCountCheck(int block, int dyNegative, int dyZero, int dyPositive) {
    return [=](const GridValues& v, const CheckScope&, RuleReport& r) {
        int counts[3] = {0, 0, 0};
        // The expected counts describe the whole block, so the scope is ignored. A missing point
        // falls into none of the three counts and can make this rule fail as well.
        ForEachPoint(block, WholeGrid(), [&](int lon, int lat) {
            if (v.Has(lon, lat)) {
                const int dy = v.Dy(lon, lat);
                ++counts[dy < 0 ? 0 : (dy == 0 ? 1 : 2)];
            }
        });
        const int expected[3] = {dyNegative, dyZero, dyPositive};
        const char* names[3] = {"negative", "zero", "positive"};
        for (int i = 0; i < 3; ++i) {
            // The weight is the number of points by which the count is off, so 20 zeros where 17
            // are expected weigh 3.
            if (expected[i] >= 0 && counts[i] != expected[i]) {
                r.Fail(Str(counts[i]) + " points with " + names[i] + " dy, expected " + Str(expected[i]),
                       std::abs(counts[i] - expected[i]));
            }
        }
    };
}

// No point of the block has both offsets 0.
Check NoDoubleZeroCheck(int block) {
    return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
        ForEachPoint(block, scope, [&](int lon, int lat) {
            if (v.Has(lon, lat) && v.Dx(lon, lat) == 0 && v.Dy(lon, lat) == 0) {
                r.Fail(lon, lat, "both offsets are 0");
            }
        });
    };
}

// Some point of the block has one offset 0 (and, by the rule above, not both).
void CheckBlock5ZeroCoordinate(const GridValues& v, const CheckScope&, RuleReport& r) {
    bool found = false;
    // One such point anywhere in the block is enough, hence the whole grid instead of the scope; a
    // part of the columns might hold none.
    ForEachPoint(5, WholeGrid(), [&](int lon, int lat) {
        found = found || (v.Has(lon, lat) && (v.Dx(lon, lat) == 0 || v.Dy(lon, lat) == 0));
    });
    if (!found) {
        r.Fail("no point of the block has an offset of 0");
    }
}

struct BlockFacts {
    int block;
    int dxMin, dxMax, dyMin, dyMax;  // exact ranges of the block's own points
    int dxSign;                      // 1: dx > 0, 0: dx >= 0, -1: not stated
    bool northEdge;                  // rows 1436 and 1435 equal
    bool southEdge;                  // rows 1080 and 1081: even equal, odd different
    int columnDx, columnDy;          // step limits along a column, 0: none of its own
    int rowDx, rowDy;                // step limits along a row, 0: none of its own
};

// BuildRules() turns each row into rules. The block 0 range in BuildRules() is the envelope of
// these rows: dx -50 from block 5 to 9990 from block 10, dy -4040 from block 1 to 2910 from block
// 10. Widening a range past that means changing both places.
constexpr BlockFacts kBlockFacts[kBlockCount] = {
    {1, 1970, 4530, -4040, 1480, -1, false, false, 0, 0, 0, 0},
    {2, 1630, 4160, -3980, 1620, 1, true, true, 40, 130, 440, 270},
    {3, 1490, 4060, -3920, 1760, 1, true, true, 0, 0, 0, 0},
    {4, 330, 3030, -3850, 1920, 1, true, true, 40, 130, 0, 0},
    {5, -50, 3350, -3800, 2070, -1, true, false, 30, 130, 480, 260},
    {6, 1040, 7560, -3740, 2220, 0, true, true, 0, 0, 0, 0},
    {7, 3510, 9810, -3670, 2360, -1, true, true, 0, 0, 0, 0},
    {8, 4030, 9330, -3610, 2520, 1, true, true, 0, 0, 0, 0},
    {9, 3160, 8550, -3550, 2650, 1, true, true, 50, 130, 450, 260},
    {10, 3260, 9990, -3480, 2910, 1, true, true, 0, 0, 0, 0},
};

// ---- block 2 ------------------------------------------------------------

void CheckBlock2Signs(const GridValues& v, const CheckScope&, RuleReport& r) {
    // Three separate flags let the message show which kind of value is lacking, each printed as 0
    // or 1.
    bool negative = false;
    bool zero = false;
    bool positive = false;
    ForEachPoint(2, WholeGrid(), [&](int lon, int lat) {
        if (v.Has(lon, lat)) {
            negative = negative || v.Dy(lon, lat) < 0;
            zero = zero || v.Dy(lon, lat) == 0;
            positive = positive || v.Dy(lon, lat) > 0;
        }
    });
    if (!negative || !zero || !positive) {
        r.Fail("dy must take both signs and be 0 at some points: negative " + Str(negative) + ", zero " +
               Str(zero) + ", positive " + Str(positive));
    }
}

// ---- block 4 ------------------------------------------------------------

// Rows at which a column's dy takes its extreme over [fromLat, toLat]:
// `lowest` picks the minimum, otherwise the maximum.
std::vector<int> ExtremeRows(const GridValues& v, int lon, int fromLat, int toLat, bool lowest, int& value) {
    // The caller must make sure that the rows are all present, since nothing is tested before
    // reading. With an empty row range the result is empty and value is left as it was.
    std::vector<int> rows;
    for (int lat = fromLat; lat <= toLat; ++lat) {
        const int dy = v.Dy(lon, lat);
        // The first row is taken whatever value holds on entry. A strictly better dy restarts the
        // list and an equal one is added: for -10, -30, -30, -20 from row 1166 the minimum gives
        // rows 1167 and 1168.
        if (rows.empty() || (lowest ? dy < value : dy > value)) {
            rows.assign(1, lat);
            value = dy;
        } else if (dy == value) {
            rows.push_back(lat);
        }
    }
    return rows;
}

// Joins the rows with single spaces so that a message can show all ties at once.
std::string RowList(const std::vector<int>& rows) {
    std::string text;
    for (int lat : rows) {
        text += (text.empty() ? "" : " ") + Str(lat);
    }
    return text;
}

// Every place of a column's extreme lies in [bandLow, bandHigh].
void ExpectBand(RuleReport& r, int lon, const std::vector<int>& rows, int value, int bandLow, int bandHigh,
                const std::string& what) {
    for (int lat : rows) {
        if (lat < bandLow || lat > bandHigh) {
            // One report names every tied row, so the first row outside the band is enough and the
            // function returns; otherwise ties would count several times.
            r.Fail(lon, lat, what + " " + Str(value) + " taken at latIndex " + RowList(rows) +
                                 ", expected only within " + Str(bandLow) + " to " + Str(bandHigh));
            return;
        }
    }
}

// Columns 2701 and 2760 are shared with the neighbouring blocks and have no full height, so the
// shape rules leave them out. ColumnShape walks these columns directly and does not ask BlockRows.
constexpr int kBlock4FirstFull = 2702;  // first column of block 4 that it holds whole
constexpr int kBlock4LastFull = 2759;   // last such column

// The shape of dy and dx in every full column of block 4.
void CheckBlock4ColumnShape(const GridValues& v, const CheckScope& scope, RuleReport& r) {
    for (int lon = std::max(kBlock4FirstFull, scope.lonFrom); lon <= std::min(kBlock4LastFull, scope.lonTo); ++lon) {
        bool complete = true;
        for (int lat = kFirstLatIndex; lat <= kLastLatIndex; ++lat) {
            // Present stands on the left so that it runs for every row; the other way round, &&
            // would stop calling it after the first gap and later gaps would go unreported.
            complete = Present(v, lon, lat, r) && complete;
        }
        // ExtremeRows and the differences below read every row without testing, so a column with a
        // gap is dropped as a whole.
        if (!complete) {
            continue;
        }
        int low = 0;
        ExpectBand(r, lon, ExtremeRows(v, lon, kFirstLatIndex, kLastLatIndex, true, low), low, 1166, 1168, "lowest dy");
        int high = 0;
        ExpectBand(r, lon, ExtremeRows(v, lon, kFirstLatIndex, kLastLatIndex, false, high), high, 1332, 1335, "highest dy");
        int secondLow = 0;
        // The search starts at 1336, just north of the band allowed for the highest dy. Over the
        // whole column the minimum would be the low near 1167 instead.
        ExpectBand(r, lon, ExtremeRows(v, lon, 1336, kLastLatIndex, true, secondLow), secondLow, 1422, 1425,
                   "second low of dy north of the high");
        // Uses the secondLow that ExtremeRows has just filled in, so this must come after that
        // call.
        const int rise = v.Dy(lon, kLastLatIndex) - secondLow;
        if (rise < 500 || rise > 540) {
            r.Fail(lon, kLastLatIndex, "dy rises by " + Str(rise) + " from the second low, expected 500 to 540",
                   Miss(rise, 500, 540));
        }
        // Steepest rise: the largest step dy(lat + 1) - dy(lat) of the column.
        int steepest = 0;
        std::vector<int> steps;
        // Stops one row early because a step needs the row above it. Ties are gathered as in
        // ExtremeRows, with the first step accepted even when it is zero or negative.
        for (int lat = kFirstLatIndex; lat < kLastLatIndex; ++lat) {
            const int step = v.Dy(lon, lat + 1) - v.Dy(lon, lat);
            if (steps.empty() || step > steepest) {
                steps.assign(1, lat);
                steepest = step;
            } else if (step == steepest) {
                steps.push_back(lat);
            }
        }
        for (int lat : steps) {
            // A step is named by its lower row and ends one row further north, so the allowed
            // starts are 1247 to 1252.
            if (lat < 1247 || lat + 1 > 1253) {
                r.Fail(lon, lat, "steepest rise of dy (" + Str(steepest) + ") from latIndex " + RowList(steps) +
                                     ", expected only between 1247 and 1253");
                // The message already lists all tied rows, so one report per column is enough.
                break;
            }
        }
        const int dxGain = v.Dx(lon, kLastLatIndex) - v.Dx(lon, kFirstLatIndex);
        if (dxGain < 780 || dxGain > 1200) {
            r.Fail(lon, kLastLatIndex, "dx at 1436 exceeds dx at 1080 by " + Str(dxGain) + ", expected 780 to 1200",
                   Miss(dxGain, 780, 1200));
        }
    }
}

// Allowed change from a column to the next one, keyed by the last digit of
// the western column's lonIndex.
struct CycleRange {
    int dxLow, dxHigh, dyLow, dyHigh;
};

// The ranges are signed and hold for the change going east. For the step from column 2703 to 2704
// the digit is 3, so dx must change by 70 to 270 and dy by 80 to 190.
constexpr CycleRange kBlock4Cycle[10] = {
    {130, 400, 120, 260},     {-370, -100, -200, -80},  {-130, 60, -50, 60},  {70, 270, 80, 190},
    {-380, -170, -230, -110}, {-390, -160, -250, -130}, {90, 280, 80, 200},   {-100, 60, -60, 60},
    {-350, -90, -200, -70},   {100, 400, 110, 250},
};

void CheckBlock4Cycle(const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachPoint(4, scope, [&](int lon, int lat) {
        // The western point is in block 4 by the loop, so only the eastern one needs the block
        // test. Steps into the next block have no range here.
        if (BlockOf(lon + 1, lat) != 4 || !v.Has(lon, lat) || !v.Has(lon + 1, lat)) {
            return;
        }
        const CycleRange& c = kBlock4Cycle[lon % 10];
        const int ddx = v.Dx(lon + 1, lat) - v.Dx(lon, lat);
        const int ddy = v.Dy(lon + 1, lat) - v.Dy(lon, lat);
        if (ddx < c.dxLow || ddx > c.dxHigh) {
            r.Fail(lon, lat, "dx changes by " + Str(ddx) + " to the next column, expected " + Str(c.dxLow) + " to " +
                                 Str(c.dxHigh), Miss(ddx, c.dxLow, c.dxHigh));
        }
        if (ddy < c.dyLow || ddy > c.dyHigh) {
            r.Fail(lon, lat, "dy changes by " + Str(ddy) + " to the next column, expected " + Str(c.dyLow) + " to " +
                                 Str(c.dyHigh), Miss(ddy, c.dyLow, c.dyHigh));
        }
    });
}

// No more than four consecutive points of a column hold the same pair.
void CheckBlock4Runs(const GridValues& v, const CheckScope& scope, RuleReport& r) {
    // Lives outside the lambda so that the length carries over from one point to the next.
    int run = 0;
    ForEachPoint(4, scope, [&](int lon, int lat) {
        if (!v.Has(lon, lat)) {
            return;
        }
        // The run goes on only if the row below is in the block, present and equal. A gap
        // therefore ends a run even though the missing point itself returns before run is touched.
        const bool continues =
            BlockOf(lon, lat - 1) == 4 && v.Has(lon, lat - 1) && SameValue(v, lon, lat, lon, lat - 1);
        run = continues ? run + 1 : 1;
        // Testing for exactly 5 reports a long run once: seven equal points in rows 1200 to 1206
        // give one report, at 1204.
        if (run == 5) {
            r.Fail(lon, lat, "fifth point in a row holding " + Pair(v.Dx(lon, lat), v.Dy(lon, lat)));
        }
    });
}

// Compares positions only and disregards the dx and dy of the entries.
bool Listed(const std::vector<TellingPoint>& list, int lon, int lat) {
    return std::any_of(list.begin(), list.end(), [&](const TellingPoint& p) { return p.lon == lon && p.lat == lat; });
}

// Where a block states the places of its extremes, each extreme value is
// taken at those places and nowhere else in the block.
struct ExtremePlaces {
    int value;                        // the extreme value
    bool isDx;                        // of dx, else of dy
    std::vector<TellingPoint> places;  // its only places (only lon and lat used)
};

// Puts the positions in brackets with commas between them, for the message of ExtremePlacesCheck.
std::string PlaceList(const std::vector<TellingPoint>& places) {
    std::string text;
    for (const TellingPoint& p : places) {
        text += (text.empty() ? "" : ", ") + std::string("(") + Str(p.lon) + ", " + Str(p.lat) + ")";
    }
    return text;
}

Check ExtremePlacesCheck(int block, std::vector<ExtremePlaces> extremes) {
    return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
        ForEachPoint(block, scope, [&](int lon, int lat) {
            if (!v.Has(lon, lat)) {
                return;
            }
            for (const ExtremePlaces& e : extremes) {
                const int value = e.isDx ? v.Dx(lon, lat) : v.Dy(lon, lat);
                // One comparison covers both directions: the extreme value at an unlisted point,
                // and a listed point that holds something else. Missing points are passed over.
                if ((value == e.value) != Listed(e.places, lon, lat)) {
                    r.Fail(lon, lat, std::string(e.isDx ? "dx " : "dy ") + Str(value) + ": the extreme " +
                                         Str(e.value) + " belongs at " + PlaceList(e.places) + " only");
                }
            }
        });
    };
}

// The 55 points of block 4 with dx of 400 or less lie in column 2759
// between latIndex 1080 and 1141; outside column 2759 dx is at least 450.
void CheckBlock4SmallDx(const GridValues& v, const CheckScope& scope, RuleReport& r) {
    int small = 0;
    // The total of 55 needs the whole block, so the walk ignores the scope and inScope limits just
    // the reports on single points.
    ForEachPoint(4, WholeGrid(), [&](int lon, int lat) {
        if (!v.Has(lon, lat)) {
            return;
        }
        const int dx = v.Dx(lon, lat);
        const bool inScope = lon >= scope.lonFrom && lon <= scope.lonTo;
        if (dx <= 400) {
            ++small;
            // No test for a lower row is needed, since the grid starts at 1080.
            if (inScope && (lon != 2759 || lat > 1141)) {
                r.Fail(lon, lat, "dx " + Str(dx) + " <= 400 outside column 2759, latIndex 1080 to 1141");
            }
        }
        // Closes the gap between the two limits. In column 2758 a dx of 430 is reported here
        // alone, while 390 is also reported by the test above; in column 2759 a dx of 430 is
        // allowed.
        if (inScope && lon != 2759 && dx < 450) {
            r.Fail(lon, lat, "dx " + Str(dx) + " below 450 outside column 2759");
        }
    });
    if (small != 55) {
        r.Fail(Str(small) + " points with dx <= 400, expected 55", std::abs(small - 55));
    }
}

// ---- blocks 9 and 10: sign change of dy along a column --------------------

// In block 9's columns that reach the southern edge, dy (zeros aside) turns
// from negative to positive exactly once; the first row after the last
// negative lies in 1253 to 1265. Column 2995 is positive throughout.
void CheckBlock9SignChange(const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachColumn(9, scope, [&](int lon, int low, int high) {
        // A column that starts further north lies beyond the sign change, so it must be positive
        // throughout, with 0 failing as well.
        if (low != kFirstLatIndex) {
            for (int lat = low; lat <= high; ++lat) {
                if (Present(v, lon, lat, r) && v.Dy(lon, lat) <= 0) {
                    r.Fail(lon, lat, "dy " + Str(v.Dy(lon, lat)) + " is not positive in a column that starts at " +
                                         Str(low));
                }
            }
            return;
        }
        int changes = 0;
        // Stays 0 until the first nonzero dy, which tells the start of the column apart from a
        // real change of sign.
        int previous = 0;      // sign of the last nonzero dy
        int lastNegative = 0;  // latIndex of the last negative dy
        for (int lat = low; lat <= high; ++lat) {
            if (!Present(v, lon, lat, r)) {
                continue;
            }
            const int dy = v.Dy(lon, lat);
            const int sign = dy < 0 ? -1 : (dy > 0 ? 1 : 0);
            // Zeros leave the state alone. With dy -20, 0, 10 in rows 1258 to 1260 the last
            // negative row is 1258, one change is counted, and the turn is placed at 1259.
            if (sign == 0) {
                continue;
            }
            if (previous == 0 && sign > 0) {
                r.Fail(lon, lat, "dy is positive before any negative value");
            }
            if (previous != 0 && sign != previous) {
                ++changes;
            }
            previous = sign;
            if (sign < 0) {
                lastNegative = lat;
            }
        }
        // One change alone could also be positive to negative; requiring the last sign to be
        // positive rules that out. The position is judged only when the pattern is right, because
        // otherwise lastNegative does not mark the turn.
        if (changes != 1 || previous != 1) {
            r.Fail(lon, low, "dy changes sign " + Str(changes) + " times going north, expected once, negative to positive");
        } else if (lastNegative + 1 < 1253 || lastNegative + 1 > 1265) {
            r.Fail(lon, lastNegative + 1,
                   "dy changes sign at latIndex " + Str(lastNegative + 1) + ", expected 1253 to 1265",
                   std::abs(lastNegative + 1 < 1253 ? 1253 - lastNegative - 1 : lastNegative + 1 - 1265));
        }
    });
}

// In block 10's columns that reach the southern edge, dy is negative from
// the southern end up to its first non-negative value, which lies in 1252 to
// 1260, and never negative again; column 3051 holds no negative dy.
void CheckBlock10SignChange(const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachColumn(10, scope, [&](int lon, int low, int high) {
        // Column 3051 begins at 1298 in this block and counts as not southern; there any negative
        // dy is a breach and the position tests below are skipped.
        const bool southern = low <= kFirstLatIndex + 1;  // the last column starts one row late
        // 0 means that no such row has been found yet, which cannot be mistaken for a row because
        // the grid starts at 1080.
        int firstNonNegative = 0;
        bool positive = false;
        for (int lat = low; lat <= high; ++lat) {
            if (!Present(v, lon, lat, r)) {
                continue;
            }
            const int dy = v.Dy(lon, lat);
            // Unlike the rule for block 9, a zero counts as the turn: with -10, 0, 20 in rows 1255
            // to 1257 the position is 1256.
            if (dy >= 0 && firstNonNegative == 0) {
                firstNonNegative = lat;
            }
            positive = positive || dy > 0;
            if (dy < 0 && (!southern || firstNonNegative != 0)) {
                r.Fail(lon, lat, "dy " + Str(dy) + (southern ? " is negative north of the sign change"
                                                             : " is negative in a column that starts at " + Str(low)));
            }
        }
        if (!southern) {
            return;
        }
        if (firstNonNegative == low) {
            r.Fail(lon, low, "dy is not negative at the southern end");
        } else if (firstNonNegative < 1252 || firstNonNegative > 1260) {
            r.Fail(lon, firstNonNegative,
                   "first non-negative dy at latIndex " + Str(firstNonNegative) + ", expected 1252 to 1260",
                   firstNonNegative < 1252 ? 1252 - firstNonNegative : firstNonNegative - 1260);
        }
        // The turn may be a zero, so reaching a positive dy needs its own test.
        if (!positive) {
            r.Fail(lon, high, "dy never turns positive");
        }
    });
}

void CheckBlock10CopiedColumn(const GridValues& v, const CheckScope& scope, RuleReport& r) {
    // Either column of the pair may be the one of interest, so the check runs as soon as the scope
    // reaches 3148. It then reads both columns, even if one lies outside the scope.
    if (scope.lonTo < kLastLonIndex - 1) {
        return;
    }
    // Runs from 1081 to 1435, the rows the last column has; column 3148 has one more at each end
    // with no counterpart.
    for (int lat = kFirstLatIndex + 1; lat < kLastLatIndex; ++lat) {
        if (Present(v, kLastLonIndex, lat, r) && Present(v, kLastLonIndex - 1, lat, r) &&
            !SameValue(v, kLastLonIndex, lat, kLastLonIndex - 1, lat)) {
            r.Fail(kLastLonIndex, lat, "holds " + Pair(v.Dx(kLastLonIndex, lat), v.Dy(kLastLonIndex, lat)) + ", column 3148 holds " +
                                      Pair(v.Dx(kLastLonIndex - 1, lat), v.Dy(kLastLonIndex - 1, lat)));
        }
    }
}

// In every column of the block dx is larger at its northern end than at its
// southern end.
void CheckBlock10DxRise(const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachColumn(10, scope, [&](int lon, int low, int high) {
        // Equal values fail too. The ends are those of the block's part of the column, so column
        // 3051 is compared from row 1298.
        if (Present(v, lon, low, r) && Present(v, lon, high, r) && v.Dx(lon, high) <= v.Dx(lon, low)) {
            r.Fail(lon, high, "dx " + Str(v.Dx(lon, high)) + " at the northern end is not larger than " +
                                  Str(v.Dx(lon, low)) + " at the southern end");
        }
    });
}

// ---- the table ----------------------------------------------------------

std::vector<GridRule> BuildRules() {
    std::vector<GridRule> rules;
    // Keeps rules in the order they are added. For the entries written out by hand the statement
    // repeats numbers that the check holds separately, so a changed limit has to be changed in
    // both.
    auto add = [&](std::string name, int block, std::string statement, Check check) {
        rules.push_back(GridRule{std::move(name), block, std::move(statement), std::move(check)});
    };

    add("Grid_Coverage", 0, "exactly the 223,123 grid points are present", CheckCoverage);
    add("Grid_MultiplesOfTen", 0, "every dx and dy is a multiple of 10", CheckMultiplesOfTen);
    add("Grid_Range", 0, "dx within -50 to 9990, dy within -4040 to 2910", BoundsCheck(0, -50, 9990, -4040, 2910));
    add("Grid_ColumnStep", 0, "northern neighbours differ by at most 70 in dx and 140 in dy",
        StepCheck(0, true, 70, 140));
    add("Grid_RowStep", 0, "eastern neighbours differ by at most 510 in dx and 270 in dy",
        StepCheck(0, false, 510, 270));
    add("Grid_TellingPoints", 0, "(2525, 1080) holds (3210, -1660), (3149, 1435) holds (9000, 2290)",
        TellingCheck({{2525, 1080, 3210, -1660}, {3149, 1435, 9000, 2290}}));

    // Numbers in these statements come from the same row as the check's arguments, so the two
    // cannot drift apart.
    for (const BlockFacts& f : kBlockFacts) {
        const std::string p = "Block" + Str(f.block) + "_";
        const std::string ranges = "dx from " + Str(f.dxMin) + " to " + Str(f.dxMax) + ", dy from " + Str(f.dyMin) +
                                   " to " + Str(f.dyMax);
        add(p + "Range", f.block, ranges, BoundsCheck(f.block, f.dxMin, f.dxMax, f.dyMin, f.dyMax));
        add(p + "RangeEnds", f.block, ranges + ": all four ends taken",
            EndsAttainedCheck(f.block, f.dxMin, f.dxMax, f.dyMin, f.dyMax));
        // -1 adds no rule at all; 0 and 1 add the loose and the strict form.
        if (f.dxSign >= 0) {
            add(p + "DxSign", f.block, f.dxSign ? "dx positive at every point" : "no dx negative",
                DxSignCheck(f.block, f.dxSign == 1));
        }
        if (f.northEdge) {
            add(p + "NorthEdge", f.block, "row 1436 repeats row 1435", NorthEdgeCheck(f.block));
        }
        if (f.southEdge) {
            // Block 4 is the one block whose odd columns also have to keep the size limits of the
            // southern edge.
            add(p + "SouthEdge", f.block, "row 1080 repeats row 1081 in even columns only",
                SouthEdgeCheck(f.block, f.block == 4));
        }
        // Only the dx limit is tested for 0, so the two limits of a pair must be given together;
        // the same goes for the row limits below.
        if (f.columnDx != 0) {
            add(p + "ColumnStep", f.block,
                "northern neighbours differ by at most " + Str(f.columnDx) + " in dx and " + Str(f.columnDy) + " in dy",
                StepCheck(f.block, true, f.columnDx, f.columnDy));
        }
        if (f.rowDx != 0) {
            add(p + "RowStep", f.block,
                "eastern neighbours differ by at most " + Str(f.rowDx) + " in dx and " + Str(f.rowDy) + " in dy",
                StepCheck(f.block, false, f.rowDx, f.rowDy));
        }
    }

    add("Block1_FirstPoint", 1, "(2525, 1080) holds (3210, -1660)", TellingCheck({{2525, 1080, 3210, -1660}}));
    add("Block2_DySigns", 2, "dy takes both signs and is 0 at some points", CheckBlock2Signs);
    add("Block3_TellingPoints", 3, "first, last and extreme points hold their stated values",
        TellingCheck({{2642, 1311, 2690, 1050},
                      {2701, 1247, 2070, -1280},
                      {2699, 1083, 1490, -1920},
                      {2674, 1435, 4060, 880},
                      {2674, 1436, 4060, 880},
                      {2646, 1167, 1860, -3920},
                      {2694, 1334, 2990, 1760},
                      {2694, 1335, 3000, 1760}}));
    // The four values repeat block 3's row in kBlockFacts, and the positions repeat telling points
    // from the rule above. A change to one of them has to be carried through all three.
    add("Block3_ExtremePlaces", 3, "each extreme only at the telling points that show it",
        ExtremePlacesCheck(3, {{1490, true, {{2699, 1083, 0, 0}}},
                               {4060, true, {{2674, 1435, 0, 0}, {2674, 1436, 0, 0}}},
                               {-3920, false, {{2646, 1167, 0, 0}}},
                               {1760, false, {{2694, 1334, 0, 0}, {2694, 1335, 0, 0}}}}));
    add("Block4_CheckRows", 4, "(2701, 1248) holds (2090, -1180), (2760, 1184) holds (610, -3530)",
        TellingCheck({{2701, 1248, 2090, -1180}, {2760, 1184, 610, -3530}}));
    // -1 leaves the negative and positive counts open, so this rule looks at the zeros alone.
    add("Block4_ZeroCount", 4, "dy is 0 at exactly 17 points", SignCountCheck(4, -1, 17, -1));
    add("Block4_NoDoubleZero", 4, "no point has both offsets 0", NoDoubleZeroCheck(4));
    // The values are the range ends of block 4 in kBlockFacts. The places also fit the other
    // rules: rows 1166 to 1168 lie in the band for the lowest dy, and (2759, 1083) lies among the
    // small dx values.
    add("Block4_ExtremePlaces", 4, "each extreme only at its stated places",
        ExtremePlacesCheck(4, {{330, true, {{2759, 1083, 0, 0}}},
                               {3030, true, {{2701, 1435, 0, 0}, {2701, 1436, 0, 0}}},
                               {-3850, false,
                                {{2706, 1166, 0, 0}, {2706, 1167, 0, 0}, {2706, 1168, 0, 0}, {2709, 1166, 0, 0},
                                 {2709, 1167, 0, 0}}},
                               {1920, false, {{2754, 1334, 0, 0}}}}));
    add("Block4_SmallDx", 4,
        "the 55 points with dx <= 400 lie in column 2759, latIndex 1080 to 1141; dx >= 450 elsewhere",
        CheckBlock4SmallDx);
    add("Block4_ColumnShape", 4,
        "full columns: dy lowest at 1166-1168, steepest rise within 1247-1253, highest at 1332-1335, second low "
        "at 1422-1425 then a rise of 500-540 to 1436; dx(1436) - dx(1080) within 780-1200",
        CheckBlock4ColumnShape);
    add("Block4_TenColumnCycle", 4, "change to the next column within the range of the western column's last digit",
        CheckBlock4Cycle);
    add("Block4_RunLength", 4, "at most four consecutive points of a column hold the same pair", CheckBlock4Runs);
    add("Block5_NoDoubleZero", 5, "no point has both offsets 0", NoDoubleZeroCheck(5));
    add("Block5_ZeroCoordinate", 5, "some point has one offset 0", CheckBlock5ZeroCoordinate);
    add("Block9_TellingPoints", 9, "(2995, 1290) holds (5950, 980), (3051, 1297) holds (5970, 1580)",
        TellingCheck({{2995, 1290, 5950, 980}, {3051, 1297, 5970, 1580}}));
    add("Block9_SignChange", 9, "dy turns from negative to positive once, at latIndex 1253 to 1265; column 2995 positive",
        CheckBlock9SignChange);
    // These points agree with the edge and copy rules. Column 3148 is even, so its row 1081
    // repeats (3960, -1560) from row 1080, and column 3149 copies that; in the north, row 1435 of
    // both columns repeats (9000, 2290) from row 1436.
    add("Block10_TellingPoints", 10, "the six stated points hold their values",
        TellingCheck({{3051, 1298, 5980, 1580},
                      {3052, 1080, 3910, -1490},
                      {3148, 1080, 3960, -1560},
                      {3148, 1436, 9000, 2290},
                      {3149, 1081, 3960, -1560},
                      {3149, 1435, 9000, 2290}}));
    // The counts add up to 35,123, the size of the block: 139 rows in column 3051, 97 full columns
    // of 357, and 355 in column 3149. If one count changes, another must change to keep the sum.
    add("Block10_SignCounts", 10, "dy negative at 17,161 points, zero at 11, positive at 17,951",
        SignCountCheck(10, 17161, 11, 17951));
    add("Block10_CopiedColumn", 10, "column 3149 repeats column 3148 at each of its points", CheckBlock10CopiedColumn);
    add("Block10_SignChange", 10,
        "columns 3052-3149: first non-negative dy at 1252 to 1260, none negative after; column 3051 no negative dy",
        CheckBlock10SignChange);
    add("Block10_DxRise", 10, "in every column dx is larger at the northern end than at the southern end",
        CheckBlock10DxRise);
    return rules;
}

}  // namespace

// The table is built on the first call and kept until the program ends, so callers may hold on to
// the reference. Initialising a local static is thread-safe in C++11 and later.
const std::vector<GridRule>& AllGridRules() {
    static const std::vector<GridRule> rules = BuildRules();
    return rules;
}
