// The small pictures beside the chart types where a graph's type is chosen (bitmaps 1114 to
// 1128): each a miniature chart of its kind, drawn by the program.
#pragma once

#include <QPixmap>

namespace qv::res {

// The bitmap ids of the pictures, by the type they show.
enum ChartTypeIcon : int {
    LineIcon = 1114,
    PlotIcon = 1115,
    AreaIcon = 1116,
    BarIcon = 1117,
    ScatterIcon = 1118,
    StackingBarIcon = 1119,
    HiLoIcon = 1120,
    HiLoOpenCloseIcon = 1121,
    CandleIcon = 1122,
    PolarIcon = 1123,
    RadarIcon = 1124,
    RadarFilledIcon = 1125,
    PieIcon = 1126,
    SurfaceIcon = 1127,
    Bar3DIcon = 1128,
};

// The picture of bitmap `id`; a null pixmap outside 1114 to 1128.
QPixmap DrawChartTypeIcon(int id);

} // namespace qv::res
