#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ruvo {

// Line `oldLine` of the old sequence is kept as line `newLine` of the new one.
struct CommonLine {
    std::size_t oldLine;
    std::size_t newLine;

    bool operator==(const CommonLine&) const = default;
};

// What a comparison may spend before it gives up: the edit distance D
// (lines inserted plus lines deleted) and the steps taken in all, so that
// both time and memory stay bounded whatever the input.
struct DiffLimits {
    std::size_t maxEdits = 20000;
    std::uint64_t maxSteps = 400'000'000;
};

namespace myers {

// Myers' O(ND) comparison in linear space: the middle snake of each range is
// found from both ends, then the ranges before and after it are compared in
// turn. `same(i, j)` tells whether old line i equals new line j.
template <class Same>
class Comparison {
public:
    Comparison(const Same& same, DiffLimits limits) : same_(same), limits_(limits) {}

    bool Compare(std::size_t oldBegin, std::size_t oldEnd, std::size_t newBegin, std::size_t newEnd,
                 std::vector<CommonLine>& common)
    {
        while (oldBegin < oldEnd && newBegin < newEnd && same_(oldBegin, newBegin)) {
            common.push_back({oldBegin++, newBegin++});
        }
        std::size_t tail = 0;
        while (oldBegin < oldEnd - tail && newBegin < newEnd - tail && same_(oldEnd - tail - 1, newEnd - tail - 1)) {
            ++tail;
        }
        if (oldBegin < oldEnd - tail && newBegin < newEnd - tail) {
            std::size_t oldSplit = 0;
            std::size_t newSplit = 0;
            if (!MiddleSnake(oldBegin, oldEnd - tail, newBegin, newEnd - tail, oldSplit, newSplit)) return false;
            if (!Compare(oldBegin, oldSplit, newBegin, newSplit, common)) return false;
            if (!Compare(oldSplit, oldEnd - tail, newSplit, newEnd - tail, common)) return false;
        }
        for (std::size_t k = tail; k > 0; --k) common.push_back({oldEnd - k, newEnd - k});
        return true;
    }

private:
    // Spends `steps`; false once the budget is gone.
    bool Spend(std::uint64_t steps)
    {
        steps_ += steps;
        return steps_ <= limits_.maxSteps;
    }

    // Where the forward and the backward paths meet, as the end of the
    // forward one. Both ends of the range differ, so D is at least 2 and
    // each side of the split is strictly closer than the whole.
    bool MiddleSnake(std::size_t oldBegin, std::size_t oldEnd, std::size_t newBegin, std::size_t newEnd,
                     std::size_t& oldSplit, std::size_t& newSplit)
    {
        using Index = std::int64_t;
        const Index n = static_cast<Index>(oldEnd - oldBegin);
        const Index m = static_cast<Index>(newEnd - newBegin);
        const Index half = std::min<Index>((n + m + 1) / 2 + 1, static_cast<Index>(limits_.maxEdits / 2 + 1));
        const Index offset = half + 1;
        const std::size_t width = static_cast<std::size_t>(2 * half + 3);
        forward_.assign(width, -1);
        backward_.assign(width, -1);
        forward_[offset + 1] = 0;
        backward_[offset + 1] = 0;
        const Index delta = n - m;
        const bool oddDelta = delta % 2 != 0;
        // Diagonals that have run off an edge are not walked again.
        Index forwardStart = 0, forwardEnd = 0, backwardStart = 0, backwardEnd = 0;
        const auto sameAt = [&](Index x, Index y) {
            return same_(oldBegin + static_cast<std::size_t>(x), newBegin + static_cast<std::size_t>(y));
        };
        for (Index d = 0; d < half; ++d) {
            if (!Spend(static_cast<std::uint64_t>(2 * d + 1))) return false;
            for (Index k = -d + forwardStart; k <= d - forwardEnd; k += 2) {
                const Index at = offset + k;
                Index x = k == -d || (k != d && forward_[at - 1] < forward_[at + 1]) ? forward_[at + 1]
                                                                                       : forward_[at - 1] + 1;
                Index y = x - k;
                const Index start = x;
                while (x < n && y < m && sameAt(x, y)) ++x, ++y;
                if (!Spend(static_cast<std::uint64_t>(x - start))) return false;
                forward_[at] = x;
                if (x > n) {
                    forwardEnd += 2;
                } else if (y > m) {
                    forwardStart += 2;
                } else if (oddDelta) {
                    const Index other = offset + delta - k;
                    if (other >= 0 && other < static_cast<Index>(width) && backward_[other] != -1 &&
                        x >= n - backward_[other]) {
                        oldSplit = oldBegin + static_cast<std::size_t>(x);
                        newSplit = newBegin + static_cast<std::size_t>(y);
                        return true;
                    }
                }
            }
            for (Index k = -d + backwardStart; k <= d - backwardEnd; k += 2) {
                const Index at = offset + k;
                Index x = k == -d || (k != d && backward_[at - 1] < backward_[at + 1]) ? backward_[at + 1]
                                                                                         : backward_[at - 1] + 1;
                Index y = x - k;
                const Index start = x;
                while (x < n && y < m && sameAt(n - x - 1, m - y - 1)) ++x, ++y;
                if (!Spend(static_cast<std::uint64_t>(x - start))) return false;
                backward_[at] = x;
                if (x > n) {
                    backwardEnd += 2;
                } else if (y > m) {
                    backwardStart += 2;
                } else if (!oddDelta) {
                    const Index other = offset + delta - k;
                    if (other >= 0 && other < static_cast<Index>(width) && forward_[other] != -1) {
                        const Index forwardX = forward_[other];
                        if (forwardX >= n - x) {
                            oldSplit = oldBegin + static_cast<std::size_t>(forwardX);
                            newSplit = newBegin + static_cast<std::size_t>(forwardX - (other - offset));
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }

    const Same& same_;
    const DiffLimits limits_;
    std::uint64_t steps_ = 0;
    std::vector<std::int64_t> forward_;
    std::vector<std::int64_t> backward_;
};

}  // namespace myers

// The lines an old sequence of `oldSize` lines and a new one of `newSize`
// keep, a longest common subsequence in increasing order; nullopt when the
// two are further apart than `limits` allow.
template <class Same>
std::optional<std::vector<CommonLine>> CommonLines(std::size_t oldSize, std::size_t newSize, const Same& same,
                                                   DiffLimits limits = {})
{
    std::vector<CommonLine> common;
    myers::Comparison<Same> comparison(same, limits);
    if (!comparison.Compare(0, oldSize, 0, newSize, common)) return std::nullopt;
    return common;
}

}  // namespace ruvo
