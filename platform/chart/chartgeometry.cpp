/*
 * Turns the data and properties of a 2-D chart into pixel positions. The constructor does the
 * whole layout in a fixed order: titles and legend take their share of the area, and the rest
 * becomes either a plot with two axes or a radial area holding pies or a circle. The scales depend
 * on the margins and the margins on the axis labels, so a cartesian chart is laid out twice, first
 * on a guess. Afterwards map, barRect, radial and pointPosition only read the stored rectangles
 * and scales.
 */
#include "platform/chart/chartgeometry.h"

#include "platform/chart/chart2d.h"
#include "platform/chart/chartdata.h"
#include "platform/chart/chartproperties2d.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace xrt {

namespace {

constexpr double pad = chartPad;
constexpr double tickLength = 5;
// Degrees times this give radians; dividing radians by it gives degrees.
constexpr double radians = std::numbers::pi / 180.0;

double textWidth(const QFont& font, const std::string& text) {
    return QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text));
}

double lineHeight(const QFont& font) {
    return QFontMetricsF(font).height();
}

} // namespace

const TitleIds& titleIds2d() {
    using namespace xrt2d;
    static const TitleIds ids{HeaderStrings,    FooterStrings,    HeaderFont,
                              FooterFont,       HeaderBackground, HeaderForeground,
                              FooterBackground, FooterForeground};
    return ids;
}

// Chart types drawn with the same geometry share a family. A type not listed, including an unknown
// number, is laid out as a plot.
Family familyOf(long long type) {
    switch (type) {
    case xrt2d::Bar:
    case xrt2d::Histogram:
    case xrt2d::Pareto:
        return Family::Bar;
    case xrt2d::Pie:
        return Family::Pie;
    case xrt2d::StackingBar:
        return Family::StackingBar;
    case xrt2d::Area:
        return Family::Area;
    case xrt2d::HiLo:
        return Family::HiLo;
    case xrt2d::HiLoOpenClose:
        return Family::HiLoOpenClose;
    case xrt2d::Candle:
        return Family::Candle;
    case xrt2d::Polar:
        return Family::Polar;
    case xrt2d::Radar:
        return Family::Radar;
    case xrt2d::FilledRadar:
        return Family::FilledRadar;
    default:
        return Family::Plot;
    }
}

ChartGeometry::ChartGeometry(const Chart2D& chart, QSizeF size)
    : chart(chart), data(chart.data()), family(familyOf(chart.props.integer(xrt2d::Type, 1))),
      size(size) {
    using namespace xrt2d;
    const auto& p = chart.props;
    titles.read(p, titleIds2d());
    readAxisFonts(p, AxisFont, AxisTitleFont, axisFont, titleFont);
    // Uses axisFont as the fallback, so the axis fonts have to be read before this.
    legend.font = fontProperty(p, LegendFont, axisFont);
    // Must precede the margin and radial layout, because the value range of bar and HiLo charts is
    // widened by the spacing.
    spacing_ = computeSpacing();
    xTitle = p.text(XAxisTitle);
    yTitle = p.text(YAxisTitle);
    xAnnotationAngle = p.real(XAnnotationAngle, 0);

    QRectF body = titles.place(size);
    // The legend receives `body` by reference and may shrink it, so `graph` is taken afterwards.
    layoutLegend(body);
    graph = body;
    if (cartesian())
        layoutMargins();
    else
        layoutRadial();
}

bool ChartGeometry::cartesian() const {
    return family != Family::Pie && family != Family::Polar && family != Family::Radar &&
           family != Family::FilledRadar;
}

// Without data every value counts as a hole, so map() yields nothing instead of reaching a null
// pointer.
bool ChartGeometry::isHole(double v) const {
    return data == nullptr || data->isHole(v);
}

int ChartGeometry::setCount() const {
    return data ? static_cast<int>(data->sets.size()) : 0;
}

int ChartGeometry::pointCount(int set) const {
    return data ? data->pointCount(set) : 0;
}

// Lets long painting loops be interrupted without calling paintStop for each point. Points add up
// until a slice is full, then the callback is asked once and the count restarts. Once it has said
// stop, the answer stays true for this geometry and the callback is not asked again.
bool ChartGeometry::stopAfter(int points) const {
    if (stopped_ || !chart.paintStop)
        return stopped_;
    sliceFill_ += points;
    if (sliceFill_ >= pointsPerSlice) {
        sliceFill_ = 0;
        stopped_ = chart.paintStop();
    }
    return stopped_;
}

// A point beyond the end of x reads as a hole. The set index and `data` are not checked, so
// callers must do that first.
double ChartGeometry::x(int set, int point) const {
    const auto& xs = data->sets[static_cast<std::size_t>(set)].x;
    return point < static_cast<int>(xs.size()) ? xs[static_cast<std::size_t>(point)] : data->hole;
}

double ChartGeometry::y(int set, int point) const {
    return data->sets[static_cast<std::size_t>(set)].y[static_cast<std::size_t>(point)];
}

void ChartGeometry::layoutLegend(QRectF& body) {
    if (data == nullptr || chart.props.integer(xrt2d::LegendShown, 1) == 0)
        return;
    // Sets that form one series together get one legend entry, found under the first of them: with
    // groups of 4, the labels of sets 0, 4 and 8 are looked up and the others ignored.
    const int group = family == Family::HiLo                                        ? 2
                      : family == Family::HiLoOpenClose || family == Family::Candle ? 4
                                                                                    : 1;
    for (int set = 0; set < setCount(); set += group) {
        // Sets with a missing or empty label are left out of the legend.
        auto it = chart.setLabels.find(set);
        if (it == chart.setLabels.end() || it->second.empty())
            continue;
        legend.entries.push_back({set, it->second, seriesStyle(chart.props, set)});
    }
    legend.boxes = family == Family::Bar || family == Family::StackingBar ||
                   family == Family::Area || family == Family::Pie || family == Family::FilledRadar;
    legend.place(body);
}

// Finds the smallest positive gap between the x values of the first set. It sorts a copy, since
// the data may be in any order: 4, 1, 2 gives gaps 1 and 2, hence 1. Repeated x values give a gap
// of 0 and are skipped. With no gap at all the result is 1, so bars never get zero width.
double ChartGeometry::computeSpacing() const {
    if (data == nullptr || data->sets.empty())
        return 1;
    std::vector<double> xs;
    for (int i = 0; i < pointCount(0); ++i)
        if (!isHole(x(0, i)))
            xs.push_back(x(0, i));
    std::sort(xs.begin(), xs.end());
    double spacing = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double d = xs[i] - xs[i - 1];
        if (d > 0 && (spacing == 0 || d < spacing))
            spacing = d;
    }
    return spacing > 0 ? spacing : 1;
}

// Starts from the range of the data, or 0 to 1 when there is nothing to show, then widens it for
// what the family draws around or on top of the plain values.
void ChartGeometry::valueRange(double& xMin, double& xMax, double& yMin, double& yMax) const {
    const Extents e = data ? data->extents() : Extents{};
    xMin = e.empty ? 0 : e.xMin;
    xMax = e.empty ? 1 : e.xMax;
    yMin = e.empty ? 0 : e.yMin;
    yMax = e.empty ? 1 : e.yMax;
    const bool logY = chart.props.integer(xrt2d::YAxisLogarithmic, 0) != 0;
    if (family == Family::HiLo || family == Family::HiLoOpenClose || family == Family::Candle) {
        xMin -= xSpacing() / 2; // room for the ticks and bodies of the outer points
        xMax += xSpacing() / 2;
    }
    if (family == Family::Bar || family == Family::StackingBar) {
        // Bars are centred on their x value, so the outer ones need half a spacing more: x from 1
        // to 3 with spacing 1 becomes 0.5 to 3.5.
        const double half = xSpacing() / 2;
        xMin -= half;
        xMax += half;
        if (family == Family::StackingBar && data) {
            // The height of a stack replaces the range of single values. Positive and negative
            // values pile up separately: 3, -1 and 2 at one point reach up to 5 and down to -1.
            yMin = yMax = 0;
            int points = 0;
            for (int s = 0; s < setCount(); ++s)
                points = std::max(points, pointCount(s));
            for (int i = 0; i < points; ++i) {
                double up = 0, down = 0;
                for (int s = 0; s < setCount(); ++s) {
                    if (i >= pointCount(s) || isHole(y(s, i)))
                        continue;
                    (y(s, i) >= 0 ? up : down) += y(s, i);
                }
                yMax = std::max(yMax, up);
                yMin = std::min(yMin, down);
            }
        }
        // Bars grow from zero, so zero must be on the axis. A logarithmic axis cannot show it and
        // keeps the range as it is.
        if (!logY) {
            yMin = std::min(yMin, 0.0);
            yMax = std::max(yMax, 0.0);
        }
    }
}

// Only the size of `area` matters here; annotate() adds the position later.
void ChartGeometry::makeScales(QRectF area) {
    using namespace xrt2d;
    const auto& p = chart.props;
    double xMin, xMax, yMin, yMax;
    valueRange(xMin, xMax, yMin, yMax);
    // Each bound has its own slot because the pointers handed to AxisScale::make must stay valid,
    // and distinct, during the call.
    double fixed[4];
    auto bound = [&](int id, int slot) -> const double* {
        if (!p.has(id))
            return nullptr;
        fixed[slot] = p.real(id, 0);
        return &fixed[slot];
    };
    const double lh = lineHeight(axisFont);
    // Also true for the HiLo and candle families, not just for bars.
    const bool bars = family != Family::Plot && family != Family::Area;
    // X ticks want room for their labels: measure the labels of a first guess.
    double perTick = 60;
    if (xAnnotationAngle != 0)
        perTick = lh * 1.8;
    // If the widest label of the first pass is 70 wide, 70 + 24 = 94 exceeds 60 and the second
    // pass asks for 94 per tick. At 30 wide, 54 fits and the loop ends after one pass. Two passes
    // are the limit, as new ticks may bring new label widths.
    for (int pass = 0; pass < 2; ++pass) {
        xAxis = AxisScale::make(xMin, xMax, bound(XAxisMin, 0), bound(XAxisMax, 1),
                                p.integer(XAxisLogarithmic, 0) != 0, area.width(), perTick, !bars);
        // The spacing of turned labels was set from the line height above, so there is no width to
        // measure.
        if (xAnnotationAngle != 0)
            break;
        double widest = 0;
        for (const auto& t : xAxis.ticks())
            widest = std::max(widest, textWidth(axisFont, t.label));
        if (widest + 24 <= perTick)
            break;
        perTick = widest + 24;
    }
    yAxis = AxisScale::make(yMin, yMax, bound(YAxisMin, 2), bound(YAxisMax, 3),
                            p.integer(YAxisLogarithmic, 0) != 0, area.height(), lh * 2.6);
}

// Needs `front` and both scales to be set, since it turns axis values into pixel positions along
// the edges of `front`. The output lists are cleared first because the cartesian layout calls this
// twice.
void ChartGeometry::annotate() {
    auto fill = [&](int axis, const AxisScale& scale, double from, double length, bool vertical,
                    std::vector<AxisAnnotation>& out) {
        out.clear();
        const int methodId = axis == 0 ? xrt2d::XAnnotationMethod : xrt2d::YAnnotationMethod;
        const bool labels =
            chart.props.integer(methodId, xrt2d::AnnotateValues) == xrt2d::AnnotateValueLabels;
        auto place = [&](double v) {
            const double f = scale.fraction(v);
            // Pixel y grows downwards, so the vertical axis is turned over: with from 100, length
            // 200 and fraction 0.25 the position is 250, a quarter up from the bottom at 300.
            return vertical ? from + length - f * length : from + f * length;
        };
        if (labels) {
            const double room = lineHeight(axisFont) * 1.2;
            // Far outside any real position, so the first label is not dropped as too close.
            double last = -1e300;
            for (const auto& [value, text] : chart.valueLabels[axis]) {
                const double f = scale.fraction(value);
                // The small tolerance keeps labels lying exactly on an axis end despite rounding.
                // Written as a negation, the test also drops a NaN fraction.
                if (!(f >= -1e-9 && f <= 1 + 1e-9))
                    continue;
                const double at = place(value);
                // Labels closer than a line apart would overlap: keep every other one.
                if (std::fabs(at - last) < room && xAnnotationAngle != 0)
                    continue;
                out.push_back({at, text});
                last = at;
            }
            return;
        }
        for (const auto& t : scale.ticks())
            out.push_back({place(t.value), t.label});
    };
    fill(0, xAxis, front.left(), front.width(), false, xAnnotations);
    fill(1, yAxis, front.top(), front.height(), true, yAnnotations);
}

// Lays the chart out on a guessed area, measures the resulting labels, derives the margins from
// them and then repeats scales and annotations for the final area. The first round's annotations
// serve only for measuring.
void ChartGeometry::layoutMargins() {
    using namespace xrt2d;
    const auto& p = chart.props;
    static const int marginIds[4] = {MarginBottom, MarginLeft, MarginRight, MarginTop};
    static const int autoIds[4] = {MarginBottomAuto, MarginLeftAuto, MarginRightAuto,
                                   MarginTopAuto};
    // A margin without a value of its own is automatic even if its flag is off.
    auto isAuto = [&](int k) { return p.integer(autoIds[k], 0) != 0 || !p.has(marginIds[k]); };
    const double lh = lineHeight(axisFont);
    const double th = lineHeight(titleFont);

    // First guess, then margins from the labels that guess gives.
    QRectF guess = graph.adjusted(60, lh, -20, -(2 * lh + 20));
    // annotate() places its labels along `front`, so the guess must be stored there first.
    front = guess;
    makeScales(guess);
    annotate();
    double yLabelWidth = 0, xLabelWidth = 0;
    for (const auto& a : yAnnotations)
        yLabelWidth = std::max(yLabelWidth, textWidth(axisFont, a.text));
    for (const auto& a : xAnnotations)
        xLabelWidth = std::max(xLabelWidth, textWidth(axisFont, a.text));
    const double angle = xAnnotationAngle * radians;
    // Height of the box around a turned label: at 0 degrees it is the line height, at 90 degrees
    // the label width. At 45 degrees a label 40 wide and 12 high needs about 37.
    const double xLabelHeight =
        std::fabs(std::sin(angle)) * xLabelWidth + std::fabs(std::cos(angle)) * lh;
    // The slots follow marginIds: bottom, left, right, top.
    double automatic[4];
    automatic[0] = tickLength + 3 + xLabelHeight + (xTitle.empty() ? 0 : th + 3) + pad;
    automatic[1] = tickLength + 4 + yLabelWidth + (yTitle.empty() ? 0 : th + 4) + pad;
    // A level label is centred on its tick, so half of the last one can hang over the right edge.
    automatic[2] = (xAnnotationAngle == 0 ? xLabelWidth / 2 : 0) + pad;
    automatic[3] = lh / 2 + pad;
    for (int k = 0; k < 4; ++k)
        margins[k] = static_cast<int>(
            std::ceil(isAuto(k) ? automatic[k] : static_cast<double>(p.integer(marginIds[k], 0))));
    dataArea = graph.adjusted(margins[1], margins[3], -margins[2], -margins[0]);
    // Margins larger than the graph leave a thin data area rather than a turned-over one.
    if (dataArea.width() < 4)
        dataArea.setWidth(4);
    if (dataArea.height() < 4)
        dataArea.setHeight(4);
    // Depth takes space from `front`, so it has to be settled before the final scales are made.
    layoutDepth();
    makeScales(front);
    annotate();
}

// Makes room for the depth effect by shrinking `front` on the sides towards which the back face is
// shifted. `front` moved by `depth` then still lies inside dataArea.
void ChartGeometry::layoutDepth() {
    using namespace xrt2d;
    const auto& p = chart.props;
    front = dataArea;
    depth = QPointF();
    const double percent = static_cast<double>(p.integer(Depth, 0));
    if (percent <= 0)
        return;
    // Depth is a percentage of the shorter side: 50 percent of a 400 by 300 area is 150, and a
    // rotation of 30 degrees makes dx 75.
    const double length =
        std::min(percent, 100.0) / 100.0 * std::min(dataArea.width(), dataArea.height());
    double dx = length * std::sin(static_cast<double>(p.integer(Rotation, 0)) * radians);
    double dy = length * std::sin(static_cast<double>(p.integer(Inclination, 0)) * radians);
    // Leaves the front at least 60 percent of the width and height, whatever the angles.
    dx = std::clamp(dx, -0.4 * dataArea.width(), 0.4 * dataArea.width());
    dy = std::clamp(dy, -0.4 * dataArea.height(), 0.4 * dataArea.height());
    // A shift to the right cuts the right side. Otherwise the left edge moves right by -dx, which
    // is zero or positive here.
    if (dx > 0)
        front.setRight(front.right() - dx);
    else
        front.setLeft(front.left() - dx);
    if (dy > 0)
        front.setTop(front.top() + dy);
    else
        front.setBottom(front.bottom() + dy);
    // Inclination counts upwards while pixel y counts downwards, hence the minus.
    depth = QPointF(dx, -dy);
}

// Pies go their own way after the margins; polar and radar charts share one circle whose value
// axis runs from the center outwards.
void ChartGeometry::layoutRadial() {
    using namespace xrt2d;
    const auto& p = chart.props;
    const double lh = lineHeight(axisFont);
    static const int marginIds[4] = {MarginBottom, MarginLeft, MarginRight, MarginTop};
    static const int autoIds[4] = {MarginBottomAuto, MarginLeftAuto, MarginRightAuto,
                                   MarginTopAuto};
    for (int k = 0; k < 4; ++k) {
        const bool automatic = p.integer(autoIds[k], 0) != 0 || !p.has(marginIds[k]);
        margins[k] = automatic ? static_cast<int>(std::ceil(pad + lh))
                               : static_cast<int>(p.integer(marginIds[k], 0));
    }
    dataArea = graph.adjusted(margins[1], margins[3], -margins[2], -margins[0]);
    if (dataArea.width() < 4)
        dataArea.setWidth(4);
    if (dataArea.height() < 4)
        dataArea.setHeight(4);
    front = dataArea;
    if (family == Family::Pie) {
        layoutPies();
        return;
    }
    center = dataArea.center();
    // Room for the spoke and angle labels outside the circle.
    const double labelRoom = family == Family::Polar ? textWidth(axisFont, "330") + 4 : 0;
    // The circle keeps a radius of at least 4 even when the labels would use up all the space.
    radius = std::max(4.0, std::min(dataArea.width() / 2 - labelRoom, dataArea.height() / 2 - lh));
    double xMin, xMax, yMin, yMax;
    valueRange(xMin, xMax, yMin, yMax);
    const double* fixedMin = nullptr;
    const double* fixedMax = nullptr;
    double bounds[2];
    if (p.has(YAxisMin)) {
        bounds[0] = p.real(YAxisMin, 0);
        fixedMin = &bounds[0];
    }
    if (p.has(YAxisMax)) {
        bounds[1] = p.real(YAxisMax, 0);
        fixedMax = &bounds[1];
    }
    // The range is extended to include 0, so without a fixed minimum positive values start at the
    // center. The radial axis is not logarithmic.
    yAxis = AxisScale::make(std::min(yMin, 0.0), yMax, fixedMin, fixedMax, false, radius, lh * 2.2);
    // The set with the most points decides the number of spokes, which radarAngle() divides the
    // circle by.
    for (int s = 0; s < setCount(); ++s)
        spokes = std::max(spokes, pointCount(s));
}

// Makes one pie per point index, with one slice for each set that has a positive value there, then
// arranges the pies in a grid.
void ChartGeometry::layoutPies() {
    using namespace xrt2d;
    const auto& p = chart.props;
    if (data == nullptr)
        return;
    int points = 0;
    for (int s = 0; s < setCount(); ++s)
        points = std::max(points, pointCount(s));
    const double minPercent = p.real(PieMinSlicePercent, 0);
    const long long order = p.integer(PieOrder, PieDataOrder);
    for (int i = 0; i < points; ++i) {
        PieGeometry pie{i, {}, 0, {}, {}};
        double total = 0;
        for (int s = 0; s < setCount(); ++s) {
            if (i >= pointCount(s) || isHole(y(s, i)) || !(y(s, i) > 0))
                continue; // a pie shows no negative or missing share
            pie.slices.push_back({s, y(s, i), 0, 0});
            total += y(s, i);
        }
        // A point without a positive value gets no pie, so an index into `pies` need not equal the
        // point number.
        if (pie.slices.empty())
            continue;
        // Slices below the limit are merged into one with set -1: for 3, 95 and 2 with a limit of
        // 5 percent, 3 and 2 become a single slice of 5. The total stays the same, so the angles
        // still add up to a full turn.
        if (minPercent > 0) {
            double other = 0;
            std::erase_if(pie.slices, [&](const PieSlice& slice) {
                const bool small = slice.value / total * 100 < minPercent;
                if (small)
                    other += slice.value;
                return small;
            });
            if (other > 0)
                pie.slices.push_back({-1, other, 0, 0});
        }
        // The merged slice is sorted along with the rest. The stable sort keeps equal slices in
        // their existing order.
        if (order == PieAscending || order == PieDescending)
            std::stable_sort(pie.slices.begin(), pie.slices.end(), [&](auto& a, auto& b) {
                return order == PieAscending ? a.value < b.value : a.value > b.value;
            });
        double start = 90; // the first slice starts at the top and runs clockwise
        for (auto& slice : pie.slices) {
            // Negative spans run clockwise: 25 out of 100 spans -90 degrees, from 90 at the top to
            // 0 at the right.
            slice.spanDegrees = -slice.value / total * 360;
            slice.startDegrees = start;
            start += slice.spanDegrees;
        }
        const double xv = x(0, i);
        // A label set for the x value wins over the number itself, and a hole without a label
        // leaves the pie unlabelled.
        auto label = chart.valueLabels[0].find(xv);
        if (label != chart.valueLabels[0].end())
            pie.label = label->second;
        else if (!isHole(xv))
            pie.label = AxisScale::plain(xv);
        pies.push_back(std::move(pie));
    }
    if (pies.empty())
        return;
    // The lower limit of 1 prevents a division by zero below.
    const int perRow = static_cast<int>(std::clamp<long long>(p.integer(PiesPerRow, 5), 1, 100));
    const int columns = std::min(perRow, static_cast<int>(pies.size()));
    // Rounds up: 7 pies in 5 columns need (7 + 4) / 5 = 2 rows.
    const int rows = (static_cast<int>(pies.size()) + columns - 1) / columns;
    const double lh = lineHeight(axisFont);
    const double cellW = dataArea.width() / columns;
    const double cellH = dataArea.height() / rows;
    // Each cell sets aside a line and a pad below the pie for its label; the centers are moved up
    // by half that amount to match.
    const double r = std::max(2.0, std::min(cellW, cellH - lh - pad) / 2 - pad);
    for (std::size_t k = 0; k < pies.size(); ++k) {
        const int row = static_cast<int>(k) / columns;
        const int column = static_cast<int>(k) % columns;
        pies[k].center = QPointF(dataArea.left() + (column + 0.5) * cellW,
                                 dataArea.top() + (row + 0.5) * cellH - (lh + pad) / 2);
        pies[k].radius = r;
    }
}

std::optional<QPointF> ChartGeometry::map(double xv, double yv) const {
    if (isHole(xv) || isHole(yv))
        return std::nullopt;
    const double fx = xAxis.fraction(xv);
    const double fy = yAxis.fraction(yv);
    if (std::isnan(fx) || std::isnan(fy))
        return std::nullopt;
    // Fraction 0 lies on the bottom edge and 1 on the top, since pixel y grows downwards.
    return QPointF(front.left() + fx * front.width(), front.bottom() - fy * front.height());
}

// Bars start at zero, or at the nearest end of the axis when zero is outside it: an axis from 10
// to 50 gives 10. A logarithmic axis has no zero, so its minimum is used.
double ChartGeometry::barBaseline() const {
    if (yAxis.logarithmic())
        return yAxis.min();
    return std::clamp(0.0, yAxis.min(), yAxis.max());
}

// Works out the bar in axis values first and maps two opposite corners to pixels at the end, so
// holes and values the scales cannot place give no rectangle.
std::optional<QRectF> ChartGeometry::barRect(int set, int point) const {
    if (data == nullptr || set < 0 || set >= setCount() || point < 0 || point >= pointCount(set))
        return std::nullopt;
    const double xv = x(set, point), yv = y(set, point);
    if (isHole(xv) || isHole(yv))
        return std::nullopt;
    // The share of the spacing that all bars at one x value fill together; with spacing 1 and the
    // default 80 it is 0.8.
    const double cluster =
        xSpacing() *
        std::clamp<double>(static_cast<double>(chart.props.integer(xrt2d::ClusterWidth, 80)), 1,
                           100) /
        100;
    double left = xv - cluster / 2, right = xv + cluster / 2;
    double bottom = barBaseline(), top = yv;
    if (family == Family::Bar) {
        // The sets divide the cluster evenly. With two sets and a cluster of 0.8 around x = 3, set
        // 0 covers 2.6 to 3.0 and set 1 covers 3.0 to 3.4.
        const double width = cluster / std::max(1, setCount());
        left += set * width;
        right = left + width;
    } else if (family == Family::StackingBar) {
        // Only earlier sets of the same sign lie beneath this bar, matching the sums in
        // valueRange(): for 3, -1 and 2, set 2 runs from 3 to 5.
        double below = 0;
        for (int s = 0; s < set; ++s)
            if (point < pointCount(s) && !isHole(y(s, point)) && (y(s, point) >= 0) == (yv >= 0))
                below += y(s, point);
        bottom = below;
        top = below + yv;
    }
    const auto a = map(left, bottom);
    const auto b = map(right, top);
    if (!a || !b)
        return std::nullopt;
    // A bar below its baseline has its corners the other way round; normalizing makes width and
    // height positive.
    return QRectF(*a, *b).normalized();
}

double ChartGeometry::polarAngle(double xv) const {
    return chart.props.integer(xrt2d::AngleUnit, xrt2d::Degrees) == xrt2d::Radians ? xv / radians
                                                                                   : xv;
}

// Spoke 0 points straight up and the rest follow clockwise: with 4 spokes, spoke 1 is at 0
// degrees, to the right.
double ChartGeometry::radarAngle(int spoke) const {
    return 90.0 - 360.0 * spoke / std::max(spokes, 1);
}

QPointF ChartGeometry::radial(double angleDegrees, double value) const {
    // Values below the axis minimum are drawn at the center; a negative radius would throw them to
    // the opposite side.
    const double r = std::max(0.0, yAxis.fraction(value)) * radius;
    return center +
           QPointF(r * std::cos(angleDegrees * radians), -r * std::sin(angleDegrees * radians));
}

// Gives the spot that stands for a point in its family: the end of a bar, the inside of a slice,
// or the mapped position. Bad indices and points that are not drawn give nothing.
std::optional<QPointF> ChartGeometry::pointPosition(int set, int point) const {
    if (data == nullptr || set < 0 || set >= setCount() || point < 0 || point >= pointCount(set))
        return std::nullopt;
    const double xv = x(set, point), yv = y(set, point);
    switch (family) {
    case Family::Bar:
    case Family::StackingBar: {
        const auto rect = barRect(set, point);
        if (!rect)
            return std::nullopt;
        // Chooses the end of the bar away from its base. A stacked bar goes by the sign of its
        // value, a plain one by the side of the baseline it lies on.
        const bool up = family == Family::StackingBar ? yv >= 0 : yv >= barBaseline();
        return QPointF(rect->center().x(), up ? rect->top() : rect->bottom());
    }
    case Family::Pie:
        // The search compares point numbers because points without a pie leave gaps in `pies`.
        for (const auto& pie : pies) {
            if (pie.point != point)
                continue;
            for (const auto& slice : pie.slices)
                if (slice.set == set) {
                    // The middle of the slice's angle, at 0.6 of the radius. A set merged into the
                    // -1 slice is not found and gives no position.
                    const double mid = (slice.startDegrees + slice.spanDegrees / 2) * radians;
                    return pie.center + QPointF(0.6 * pie.radius * std::cos(mid),
                                                -0.6 * pie.radius * std::sin(mid));
                }
        }
        return std::nullopt;
    case Family::Polar:
        if (isHole(xv) || isHole(yv))
            return std::nullopt;
        return radial(polarAngle(xv), yv);
    case Family::Radar:
    case Family::FilledRadar:
        // Radar points are spread by index, so a missing x does not matter here, unlike in a polar
        // chart.
        if (isHole(yv))
            return std::nullopt;
        return radial(radarAngle(point), yv);
    default:
        return map(xv, yv);
    }
}

} // namespace xrt
