// The data styles of a 2-D chart (line, points and colour of each of its first fifteen
// sets) and the cycle of default colours that a series without a colour of its own takes.
#include "graphs/graphwindow.h"

#include "engine/graphdata.h"

namespace {

// The point shape of each style's place.
constexpr int pointShapes[TGraphWindow::NumDataStyles] = {2,  5,  4,  6,  7,  3,  9, 10,
                                                          11, 12, 13, 14, 15, 16, 7};

} // namespace

TColor TGraphWindow::GetDefaultColor(int n) {
    static const TColor cycle[] = {{255, 0, 0},   {0, 0, 255},     {0, 128, 0},   {255, 128, 0},
                                   {255, 0, 255}, {0, 0, 0},       {0, 0, 255},   {128, 255, 255},
                                   {192, 0, 255}, {128, 0, 0},     {255, 255, 0}, {128, 128, 128},
                                   {128, 128, 0}, {128, 255, 128}, {0, 255, 0}};
    // After the first pass the cycle runs through 1 to 14: red comes only once.
    while (n > 14)
        n -= 14;
    if (n < 0)
        return TColor(255, 255, 255);
    return cycle[n];
}

void TGraphWindow::Set2DDataStyles(int type) {
    // Chart set k shows, below n, function n-1-k of the list, then the point sets in order.
    struct Series {
        int width;
        bool colorSet;
        COLORREF color;
        int place; // in the Colors page's list: the functions, then the point sets
    };
    std::vector<Series> series;
    const int n = Graph ? Graph->Functions.filled : 0;
    if (Graph) {
        std::vector<Function*> functions;
        for (int slot = 0; slot <= Graph->Functions.maxfullindex(); ++slot)
            if (Function* function = Graph->Functions.items[slot])
                functions.push_back(function);
        for (int k = n - 1; k >= 0; --k) {
            const Function& function = *functions[k];
            series.push_back({function.line_width, function.color_set,
                              static_cast<COLORREF>(function.color), k});
        }
        int j = 0;
        for (StrDataPnts* set = Graph->DataSets.gethead(); set; set = set->next, ++j)
            series.push_back({set->LineWidth, set->LineColorSet, set->LineColor, n + j});
    }
    int dataAreaBackground = -1;
    if (Chart2D)
        XrtGetValues(Chart2D->GetChart(), xrt2d::DataAreaBackground, &dataAreaBackground, 0);
    int width = 1;
    for (int k = 0; k < NumDataStyles; ++k) {
        COLORREF color = 0;
        bool own = false;
        int place = k;
        if (k < static_cast<int>(series.size())) {
            width = series[k].width;
            own = series[k].colorSet;
            color = series[k].color;
            place = series[k].place;
        }
        if (!own) {
            color = GetDefaultColor(place).GetValue();
            if (Chart2D && static_cast<COLORREF>(dataAreaBackground) == color)
                color = RGB(255, 255, 255);
        }
        XrtDataStyle& style = StyleRecords[k];
        style.lpat = type == xrt2d::Scatter ? xrt2d::LineNone : xrt2d::LineSolid;
        style.fpat = xrt2d::FillSolid;
        style.color = static_cast<int>(color);
        style.width = width;
        style.point = type == xrt2d::Line ? xrt2d::PointNone : pointShapes[k];
        style.pcolor = static_cast<int>(color);
        style.psize = 7;
        style.reserved1 = style.reserved2 = 0;
        StylePointers[k] = &style;
    }
    StylePointers[NumDataStyles] = nullptr;
}
