// How closely a root can be placed in the engine's own arithmetic. The engine writes every
// operand with 14 significant digits, so the variable moves on a grid of one unit in its
// 14th digit and the function's value near a root is rounding noise of about 1e-14 times the
// size of its terms: the bracketed search stops where that noise changes sign, which can lie
// several units away from the true root. The bounds are found from the function itself: the
// noise shows in the second differences of its values on the grid next to the root, and on
// each side the first point whose value is clearly above the noise (and keeps growing) has
// the sign of that side for sure, so the root lies between those two points. When both lie
// next to the root, the function is a straight line there to within the noise, and the chord
// between them places the root to within the noise over the slope.
#include "engine/parser.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

// Grid points on each side of the root whose values show the noise.
constexpr int kNoiseProbe = 8;
// A value is sure of its sign when it is more than this many times the noise.
constexpr long double kSureNoise = 2;
// Each side is widened by doubling at most this often, and never beyond the step's width.
constexpr int kWidenings = 64;
// A value with a larger imaginary part is no real value.
constexpr double kImaginaryLimit = 1e-10;

int signOf(long double y) {
    return y < 0 ? -1 : 1;
}

} // namespace

bool Parser::BoundRoot(int n, const char* var, long double root, long double width,
                       RootBounds& bounds) {
    bounds = {root - width, root + width};
    const Complex kept = get_var_value(var);
    auto grid = [&](long double x) { return x == 0 ? x : trunc_toprec(x, 13); };
    auto value = [&](long double x) -> std::optional<long double> {
        Complex v;
        const bool evaluated = evaluate_at(n, var, x, false, v);
        if (!evaluated || IsAnError() || std::fabs(v.im) >= kImaginaryLimit) {
            ClearLastError();
            return std::nullopt;
        }
        return static_cast<long double>(v.re);
    };
    const long double centre = grid(root);
    // One unit of the 14th digit; at 0, where the engine's grid is much finer, a unit of the
    // 14th digit of the step's width.
    const long double unit = centre != 0
                                 ? std::pow(10.0L, std::floor(std::log10(std::fabs(centre))) - 13)
                                 : 1e-14L * width;

    // The noise: the largest second difference on the grid next to the root.
    std::array<std::optional<long double>, 2 * kNoiseProbe + 1> probe;
    for (int j = -kNoiseProbe; j <= kNoiseProbe; ++j)
        probe[j + kNoiseProbe] = value(grid(centre + j * unit));
    long double noise = 0;
    bool measured = false;
    for (std::size_t j = 1; j + 1 < probe.size(); ++j) {
        if (probe[j - 1] && probe[j] && probe[j + 1]) {
            noise = std::max(noise, std::fabs(*probe[j + 1] - 2 * *probe[j] + *probe[j - 1]));
            measured = true;
        }
    }
    struct Edge {
        long double x = 0;
        long double y = 0;
        bool sure = false;
        bool next = false; // the sure point is the root's neighbour on the grid
    };
    // Widens one side until two points in a row are clearly above the noise with one sign
    // and growing; the nearer of them bounds the root. A point that cannot be evaluated
    // (the edge of the function's domain) bounds it too.
    auto widen = [&](int direction) {
        Edge edge;
        edge.x = centre + direction * width;
        std::optional<Edge> previous;
        long double step = unit;
        for (int k = 0; k < kWidenings && step <= width; ++k, step *= 2) {
            const long double x = grid(centre + direction * step);
            std::optional<long double> y = value(x);
            if (!y) {
                edge.x = x;
                return edge;
            }
            const bool clear = *y != 0 && std::fabs(*y) > kSureNoise * noise;
            if (clear && previous && signOf(*y) == signOf(previous->y) &&
                std::fabs(*y) >= std::fabs(previous->y))
                return *previous;
            previous.reset();
            if (clear)
                previous = Edge{x, *y, true, k == 0};
        }
        return edge;
    };
    const Edge left = measured ? widen(-1) : Edge{};
    const Edge right = measured ? widen(1) : Edge{};
    set_var_value(kept, var);
    if (!measured)
        return false;
    bounds = {std::min(left.x, right.x), std::max(left.x, right.x)};
    if (left.sure && right.sure && left.next && right.next && signOf(left.y) != signOf(right.y)) {
        // The chord's zero. Rounding noise is a staircase: each value is off by at most half
        // the largest jump, which the largest second difference shows, so the zero is off
        // the true root by at most half that over the slope; the other half covers the
        // bend of the function over two grid units, which the second differences hold too.
        const long double slope = (right.y - left.y) / (right.x - left.x);
        const long double zero = left.x - left.y / slope;
        const long double spread = noise / std::fabs(slope);
        bounds = {std::max(bounds.low, zero - spread), std::min(bounds.high, zero + spread)};
    }
    return left.sure && right.sure;
}
