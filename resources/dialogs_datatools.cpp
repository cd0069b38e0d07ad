// Dialogs of the data analysis tools: the curve-fitting page with its data points and
// outlier dialogs, the matrices page with its rename and precision dialogs, and the
// statistical plotting page.
#include "resources/commonids.h"
#include "resources/datatoolsids.h"
#include "resources/dialogtemplate.h"
#include "resources/pictureids.h"

namespace qv::res {

namespace {

// The buttons shared by the tool pages, along their lower edge.
void addToolButtons(std::vector<ControlTemplate>& c, int y) {
    // Only y varies, so this row fits pages about as wide as the two that call it. Each button
    // starts 5 units after the previous one ends, for example 15 + 80 = 95, then 100. With y = 370
    // and a height of 26 the row ends at 396, just inside a page 400 high.
    c.push_back({ControlKind::Button, qv::ctl::EditFunction, "Edit Function", 15, y, 80, 26, csNone,
                 30589});
    c.push_back({ControlKind::Button, qv::ctl::EditVariable, "Edit Variable", 100, y, 80, 26,
                 csNone, 31589});
    c.push_back({ControlKind::Button, qv::ctl::PageHelp, "Help", 185, y, 60, 26, csNone, 1099});
    c.push_back({ControlKind::Button, qv::ctl::Compute, "Compute", 250, y, 80, 26, csNone, 1101});
    // Stop has exactly the rectangle of Compute and starts hidden, so the pair takes the place of
    // a single button. Code that shows one has to hide the other, or they lie on top of each
    // other. A change to the position or size of Compute must be repeated here.
    c.push_back({ControlKind::Button, qv::ctl::Stop, "Stop", 250, y, 80, 26, csHidden, 1143});
    c.push_back(
        {ControlKind::Button, qv::ctl::InsertAnswer, "Insert Ans.", 335, y, 80, 26, csNone, 1103});
    c.push_back(
        {ControlKind::Button, qv::ctl::GraphAnswer, "Graph Ans.", 420, y, 80, 26, csNone, 1076});
}

// Appends the box and its buttons at fixed coordinates, filling x 10 to 200 and y 5 to 60. Callers
// arrange the rest of their page around that area; a wider box would run into the controls that
// start at x = 205 on one page and x = 210 on the other.
void addDataManagement(std::vector<ControlTemplate>& c) {
    // The id -1 is shared by several controls, three frames on the statistical page alone, so it
    // cannot single one out. A frame or caption that has to be hidden, moved or retitled at run
    // time needs an id of its own.
    c.push_back({ControlKind::GroupBox, -1, "Data Management", 10, 5, 190, 55});
    c.push_back(
        {ControlKind::Button, qv::ctl::AddEditData, "Add/Edit", 15, 25, 58, 26, csNone, 1083});
    c.push_back(
        {ControlKind::Button, qv::ctl::LoadData, "Load Data", 76, 25, 58, 26, csNone, 1087});
    c.push_back(
        {ControlKind::Button, qv::ctl::SaveData, "Save Data", 137, 25, 58, 26, csNone, 1089});
}

// The three parts sit at x, x + 62 and x + 99, which makes the block 117 wide. For x = 10 the
// field starts at 72, the up-down at 109, and the block ends at 127.
void addPrecision(std::vector<ControlTemplate>& c, int x, int y) {
    c.push_back({ControlKind::Static, qv::ctl::PrecisionLabel, "Precision", x, y, 60, 20});
    // The field is read only, so the user changes the value with the up-down beside it and not by
    // typing. The limits of that value are not part of the template.
    c.push_back(
        {ControlKind::Edit, qv::ctl::PrecisionEdit, "", x + 62, y, 36, 20, csReadOnly | csCenter});
    c.push_back({ControlKind::UpDown, qv::ctl::PrecisionUpDown, "", x + 99, y, 18, 20});
}

std::vector<ControlTemplate> curveFitterControls() {
    std::vector<ControlTemplate> c;
    addDataManagement(c);
    c.push_back({ControlKind::Static, 1014, "Number of Coefficients", 210, 8, 120, 20});
    c.push_back({ControlKind::Edit, qv::ctl::curvefitter::CoefficientCount, "", 332, 8, 36, 20,
                 csReadOnly | csCenter});
    c.push_back(
        {ControlKind::UpDown, qv::ctl::curvefitter::CoefficientCountUpDown, "", 369, 8, 18, 20});
    c.push_back({ControlKind::CheckBox, qv::ctl::curvefitter::LinearRegression, "Linear Regression",
                 395, 8, 130, 20});
    c.push_back({ControlKind::Static, qv::ctl::curvefitter::PolynomialLabel,
                 "F(x) = Best Fit Polynomial", 210, 36, 200, 20});
    c.push_back({ControlKind::Edit, qv::ctl::curvefitter::Polynomial, "", 210, 58, 310, 40,
                 csMultiLine | csWrap});
    // The status text lies over the polynomial label, and the hidden gauge added further down
    // covers y 62 to 77 of the polynomial field, which spans 58 to 98. Showing the status and the
    // gauge therefore goes together with hiding the label and the field.
    c.push_back({ControlKind::Static, qv::ctl::StatusText, "", 210, 36, 310, 20, csHidden});
    addPrecision(c, 10, 70);
    c.push_back({ControlKind::Button, qv::ctl::curvefitter::DefineFunction, "Define Function", 10,
                 100, 95, 24});
    c.push_back({ControlKind::Button, qv::ctl::curvefitter::RemoveOutliers, "Remove Outliers", 108,
                 100, 95, 24});
    c.push_back({ControlKind::CheckBox, qv::ctl::curvefitter::SmoothGraph, "Smooth Graph", 210, 100,
                 100, 20, csHidden});
    c.push_back({ControlKind::CheckBox, qv::ctl::Advanced, "Advanced", 440, 100, 80, 20});
    c.push_back({ControlKind::GroupBox, qv::ctl::SolutionGroup, "Solution", 10, 128, 515, 235});
    c.push_back({ControlKind::Button, qv::ctl::Clear, "Clear", 470, 308, 50, 24, csNone, 1081});
    // The number 104 also names the first list of the statistical page. That causes no clash,
    // because an id has to be unique only within its own dialog.
    c.push_back({ControlKind::ListView, 104, "", 15, 150, 504, 130});
    c.push_back({ControlKind::Gauge, qv::ctl::SolutionGauge, "", 205, 62, 316, 15, csHidden});
    // The two results one above the other, each field wide enough for a whole number of
    // 14 digits with its sign and exponent.
    c.push_back({ControlKind::Static, 1017, "Correlation Coefficient", 15, 285, 120, 20});
    c.push_back({ControlKind::Edit, qv::ctl::curvefitter::CorrelationCoefficient, "", 137, 285, 150,
                 20, csReadOnly});
    c.push_back({ControlKind::Static, 1018, "Coef. of Determination", 15, 310, 120, 20});
    c.push_back({ControlKind::Edit, qv::ctl::curvefitter::CoefficientOfDetermination, "", 137, 310,
                 150, 20, csReadOnly});
    // The solution frame ends at 128 + 235 = 363, so y = 370 leaves 7 units above the buttons. A
    // taller frame needs a larger y here and a taller page.
    addToolButtons(c, 370);
    return c;
}

// The dialog has five rows however many points a set holds, so the fields must be refilled as the
// user moves through a longer set. A row is therefore a position on the screen and not the number
// of a point.
std::vector<ControlTemplate> dataPointsControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::Button, qv::ctl::LoadDataFile, "Load Data File", 10, 8, 100, 26,
                 csNone, 1087});
    c.push_back({ControlKind::Button, qv::ctl::SaveDataFile, "Save Data File", 115, 8, 100, 26,
                 csNone, 1089});
    c.push_back({ControlKind::GroupBox, 24859, "Data Points", 10, 40, 300, 175});
    c.push_back(
        {ControlKind::Static, qv::ctl::datapoints::XValuesLabel, "X Values", 70, 58, 100, 18});
    c.push_back(
        {ControlKind::Static, qv::ctl::datapoints::YValuesLabel, "Y Values", 180, 58, 100, 18});
    // Ids in screen order, top row first. They cannot be computed from the row: the X ids fall,
    // the Y ids rise, and the last two radio ids are swapped. The fourth row, for example, has
    // 24864, 24871 and 24868. The Points page of the Graph Setup sheet repeats these tables, so
    // changing them here alone would give the same row different ids in the two places.
    const int points[] = {24860, 24861, 24862, 24864, 24863};
    const int xs[] = {24874, 24873, 24872, 24871, 24870};
    const int ys[] = {24865, 24866, 24867, 24868, 24869};
    for (int row = 0; row < 5; ++row) {
        const int y = 80 + 25 * row;
        // Only the first radio button carries csGroup, which opens a group that the following ones
        // join, so checking one clears the others. With the flag on each row, several points could
        // be checked at once.
        c.push_back({ControlKind::RadioButton, points[row], "Pt", 15, y, 52, 20,
                     row == 0 ? csGroup : csNone});
        c.push_back({ControlKind::Edit, xs[row], "", 70, y, 105, 20});
        c.push_back({ControlKind::Edit, ys[row], "", 180, y, 105, 20});
    }
    // Spans the five rows exactly: four steps of 25 plus a field height of 20 give 120, from y 80
    // to 200. A new row step or row count needs a new height here.
    c.push_back({ControlKind::UpDown, qv::ctl::ValuesUpDown, "", 288, 80, 18, 120});
    c.push_back({ControlKind::Button, qv::ctl::FirstPoint, "First", 15, 208, 55, 24, csNone, 1139});
    c.push_back({ControlKind::Button, qv::ctl::LastPoint, "Last", 75, 208, 55, 24, csNone, 1141});
    c.push_back(
        {ControlKind::Button, qv::ctl::InsertPoint, "Insert", 320, 50, 70, 26, csNone, 1083});
    c.push_back(
        {ControlKind::Button, qv::ctl::DeletePoint, "Delete", 320, 80, 70, 26, csNone, 1085});
    c.push_back(
        {ControlKind::Button, qv::ctl::ClearPoints, "Clear", 320, 110, 70, 26, csNone, 1111});
    c.push_back({ControlKind::Static, 1007, "Number Of Points : ", 140, 212, 110, 18});
    // The count is a control of its own beside its caption, so the page can rewrite the number
    // alone. The text "0" stands until it does.
    c.push_back({ControlKind::Static, qv::ctl::PointCount, "0", 250, 212, 55, 18});
    // The confirming and cancelling buttons have the ids 1 and 2, the values Windows itself uses
    // for the OK and Cancel commands. DefButton marks the button that the Enter key presses.
    c.push_back({ControlKind::DefButton, 1, "Ok", 320, 150, 70, 26, csNone, qv::pic::OkTick});
    c.push_back({ControlKind::Button, 2, "Cancel", 320, 180, 70, 26, csNone, qv::pic::CancelCross});
    c.push_back({ControlKind::Button, 9, "Help", 320, 210, 70, 26, csNone, 1056});
    return c;
}

// Nothing is computed here, so the controls are returned as one braced list. Entries that end
// after the height leave style and picture at their defaults. Neither radio button is marked as
// checked, so the starting choice has to be made when the dialog opens.
std::vector<ControlTemplate> selectSigmaControls() {
    return {
        {ControlKind::Static, -1,
         "Please select the number of standard deviations beyond which you would like to "
         "remove the potential outlying data points.",
         15, 10, 290, 50},
        {ControlKind::RadioButton, qv::ctl::outlierthreshold::TwoSigma, "2 Sigma", 40, 65, 90, 20,
         csGroup},
        {ControlKind::RadioButton, qv::ctl::outlierthreshold::ThreeSigma, "3 Sigma", 170, 65, 90,
         20},
        {ControlKind::DefButton, 1, "OK", 70, 100, 80, 26, csNone, qv::pic::OkTick},
        {ControlKind::Button, 2, "Cancel", 170, 100, 80, 26, csNone, qv::pic::CancelCross},
    };
}

// The matrices page: the grid of 10 by 10 cells with its labels, the list of matrices and
// the band of operations.
std::vector<ControlTemplate> matricesControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::GroupBox, qv::ctl::matrices::Definition, "Matrix Definition", 10, 5,
                 545, 262});
    static const char* rowLabels[] = {"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10"};
    static const char* colLabels[] = {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"};
    // The index serves twice: as the row of a row label and its ten cells, and as the column of
    // one column label. That works only because the grid is square; unequal sides would need a
    // separate loop for the column labels.
    for (int r = 0; r < 10; ++r) {
        // Each row owns a block of 12 ids: its row label, one column label and ten cells. The
        // first row uses 21110, 21111 and 21112 to 21121, and the second starts at 21122. The last
        // cell gets 21229, directly below the 21230 of the next frame, so the numbering has no
        // room for an eleventh row.
        const int base = 21110 + 12 * r;
        c.push_back({ControlKind::Static, base, rowLabels[r], 15, 45 + 21 * r, 26, 19});
        c.push_back(
            {ControlKind::Static, base + 1, colLabels[r], 45 + 50 * r, 25, 48, 18, csCenter});
        for (int col = 0; col < 10; ++col) {
            // In row 4 the base is 21146, so col 5 yields 21153 and col 6 yields 21154 before the
            // exchange. The else is essential: two separate tests would turn 21153 into 21154 and
            // straight back. Code that derives a row and column from an id has to apply the same
            // exchange.
            int id = base + 2 + col;
            // Row 4 carries the ids of its sixth and seventh cells the other way round.
            if (id == 21153)
                id = 21154;
            else if (id == 21154)
                id = 21153;
            // Steps of 50 and 21 with cells of 48 by 19 leave gaps of 2. The last cell ends at x
            // 543 and y 253, inside the frame that ends at 555 and 267.
            c.push_back({ControlKind::Edit, id, "", 45 + 50 * col, 45 + 21 * r, 48, 19, csCenter});
        }
    }
    c.push_back({ControlKind::Static, qv::ctl::matrices::RowIndicator, "", 15, 272, 30, 20});
    c.push_back({ControlKind::Static, 1025, ":", 45, 272, 8, 20});
    c.push_back({ControlKind::Static, qv::ctl::matrices::ColumnIndicator, "", 55, 272, 30, 20});
    // This field is 250 wide against 48 for a grid cell, so it has room for an entry too long to
    // be read in the grid.
    c.push_back({ControlKind::Edit, qv::ctl::matrices::CurrentCell, "", 90, 272, 250, 20});
    c.push_back({ControlKind::Static, 21102, "Rows", 350, 272, 35, 20});
    // Rows and Columns lack csReadOnly, unlike the count fields of the other pages, so a typed
    // value can arrive as well as a step of the up-down. No range is set here, while the grid has
    // room for 10 each way.
    c.push_back({ControlKind::Edit, qv::ctl::matrices::Rows, "", 385, 272, 30, 20, csCenter});
    c.push_back({ControlKind::UpDown, qv::ctl::matrices::RowsUpDown, "", 416, 272, 18, 20});
    c.push_back({ControlKind::Static, 21104, "Columns", 440, 272, 50, 20});
    c.push_back({ControlKind::Edit, qv::ctl::matrices::Columns, "", 490, 272, 30, 20, csCenter});
    c.push_back({ControlKind::UpDown, qv::ctl::matrices::ColumnsUpDown, "", 521, 272, 18, 20});
    c.push_back({ControlKind::GroupBox, 21230, "Defined Matrices", 560, 5, 150, 262});
    c.push_back(
        {ControlKind::Button, qv::ctl::matrices::Add, "Add", 565, 25, 45, 24, csNone, 1060});
    c.push_back(
        {ControlKind::Button, qv::ctl::matrices::Edit, "Edit", 612, 25, 45, 24, csNone, 1064});
    c.push_back(
        {ControlKind::Button, qv::ctl::matrices::Remove, "Remove", 659, 25, 46, 24, csNone, 1062});
    c.push_back({ControlKind::ListBox, qv::ctl::matrices::DefinedMatrices, "", 565, 55, 140, 205});
    c.push_back({ControlKind::CheckBox, qv::ctl::matrices::FractionalFormat, "Fractional Format",
                 565, 272, 140, 20});
    addPrecision(c, 565, 300);
    // The band of operations.
    c.push_back({ControlKind::GroupBox, 21235, "Operations", 10, 298, 545, 92});
    c.push_back({ControlKind::RadioButton, qv::ctl::matrices::MatrixMath, "Matrix Math", 15, 316,
                 100, 20, csGroup});
    c.push_back({ControlKind::RadioButton, qv::ctl::matrices::LinearSolver, "Linear Solver", 120,
                 316, 100, 20});
    c.push_back({ControlKind::Static, 21245, "Matrix A", 15, 338, 110, 18});
    c.push_back({ControlKind::ComboBox, qv::ctl::matrices::MatrixA, "", 15, 358, 110, 22});
    c.push_back({ControlKind::Static, 21247, "Operation", 130, 338, 100, 18});
    c.push_back({ControlKind::ComboBox, qv::ctl::matrices::Operation, "", 130, 358, 100, 22});
    c.push_back(
        {ControlKind::Static, qv::ctl::matrices::MatrixBLabel, "Matrix B", 235, 338, 110, 18});
    c.push_back({ControlKind::ComboBox, qv::ctl::matrices::MatrixB, "", 235, 358, 110, 22});
    // The hidden Scalar field has the rectangle of the Matrix B list, and the Answer Vector
    // caption that of the Matrix B caption. Only one control of each pair can be visible at a
    // time.
    c.push_back(
        {ControlKind::Edit, qv::ctl::matrices::Scalar, "", 235, 358, 110, 22, csCenter | csHidden});
    c.push_back({ControlKind::Static, qv::ctl::matrices::AnswerVectorLabel, "Answer Vector", 235,
                 338, 110, 18, csHidden});
    c.push_back({ControlKind::Static, 21241, "=", 350, 360, 10, 18});
    c.push_back({ControlKind::Static, qv::ctl::matrices::AnswerMatrixLabel, "Answer Matrix", 365,
                 360, 185, 18});
    // Vector B and its caption start hidden. The list shares its place with the Answer Matrix
    // text, so that text has to give way when the list appears.
    c.push_back({ControlKind::Static, qv::ctl::matrices::VectorBLabel, "Vector B", 365, 338, 110,
                 18, csHidden});
    c.push_back(
        {ControlKind::ComboBox, qv::ctl::matrices::VectorB, "", 365, 358, 110, 22, csHidden});
    // These buttons repeat the ids and pictures of addToolButtons but are written out, because
    // their positions and sizes differ and the page has no Graph Ans. button. A change of id or
    // picture has to be made in both places.
    c.push_back({ControlKind::Button, qv::ctl::Compute, "Compute", 565, 330, 70, 26, csNone, 1101});
    c.push_back({ControlKind::Button, qv::ctl::Stop, "Stop", 565, 330, 70, 26, csHidden, 1143});
    c.push_back({ControlKind::Button, qv::ctl::InsertAnswer, "Insert Ans.", 640, 330, 70, 26,
                 csNone, 1103});
    c.push_back({ControlKind::Button, qv::ctl::matrices::InsertMatrix, "Insert Matrix", 640, 360,
                 70, 26, csNone, 1157});
    c.push_back({ControlKind::Button, qv::ctl::EditFunction, "Edit Function", 15, 396, 90, 26,
                 csNone, 30589});
    c.push_back({ControlKind::Button, qv::ctl::EditVariable, "Edit Variable", 110, 396, 90, 26,
                 csNone, 31589});
    c.push_back({ControlKind::Button, qv::ctl::PageHelp, "Help", 205, 396, 60, 26, csNone, 1099});
    return c;
}

std::vector<ControlTemplate> editMatrixNameControls() {
    return {
        {ControlKind::Static, 1007, "Matrix Name", 15, 12, 80, 20},
        {ControlKind::Edit, qv::ctl::matrixname::Name, "", 100, 10, 170, 22},
        {ControlKind::DefButton, 1, "OK", 60, 45, 80, 26},
        {ControlKind::Button, 2, "Cancel", 150, 45, 80, 26},
    };
}

// The compiler joins the adjacent literals into one string, so each piece but the last must end
// with a space or two words would run together. The single text wraps inside 370 by 110; a longer
// warning needs more height, and the controls below it have to move down.
std::vector<ControlTemplate> matrixPrecisionControls() {
    return {
        {ControlKind::Static, 1016,
         "Some matrix operations including Rank, Determinant, Inverse, LU Decomposition and "
         "the Linear Solver are highly sensitive to the precision you select for computation.  "
         "Therefore, you should consider this when evaluating your results and be sure to use "
         "high enough precision to ensure good accuracy of the solution. Generally a precision "
         "of at least 9 is high enough to ensure good accuracy, however, the exact precision "
         "will be dependent on the specific problem being solved.",
         15, 10, 370, 110},
        {ControlKind::CheckBox, qv::ctl::DoNotShowAgain, "Do not show this dialog again", 15, 125,
         250, 20},
        {ControlKind::DefButton, 1, "Ok", 110, 155, 80, 26, csNone, qv::pic::OkTick},
        {ControlKind::Button, 2, "Cancel", 210, 155, 80, 26, csNone, qv::pic::CancelCross},
    };
}

std::vector<ControlTemplate> statPlotControls() {
    std::vector<ControlTemplate> c;
    addDataManagement(c);
    c.push_back({ControlKind::GroupBox, -1, "Type", 205, 5, 100, 75});
    c.push_back({ControlKind::RadioButton, qv::ctl::statplot::Histogram, "Histogram", 212, 24, 90,
                 20, csGroup});
    c.push_back({ControlKind::RadioButton, qv::ctl::statplot::Pareto, "Pareto", 212, 48, 90, 20});
    c.push_back({ControlKind::GroupBox, -1, "Intervals", 310, 5, 215, 100});
    // This second csGroup ends the group begun by Histogram. Without it the five radio buttons
    // would form one group, and choosing an interval method would clear the chosen plot type.
    c.push_back({ControlKind::RadioButton, qv::ctl::statplot::AutoIntervals,
                 "Auto Set Equal Intervals", 317, 22, 200, 20, csGroup});
    c.push_back({ControlKind::RadioButton, qv::ctl::statplot::SetIntervals,
                 "Explicitly Set Equal Intervals", 317, 44, 200, 20});
    c.push_back({ControlKind::RadioButton, qv::ctl::statplot::EqualProbabilities,
                 "Auto Set Equal Probabilities", 317, 66, 200, 20});
    // The caption is split into two controls placed end to end, 317 + 60 = 377, so that together
    // they read "Number of Intervals". Hiding or disabling the caption means handling both ids.
    c.push_back(
        {ControlKind::Static, qv::ctl::statplot::IntervalsLabel, "Number of", 317, 80, 60, 20});
    c.push_back({ControlKind::Static, qv::ctl::statplot::IntervalsCountLabel, "Intervals", 377, 80,
                 60, 20});
    c.push_back({ControlKind::Edit, qv::ctl::statplot::Intervals, "", 440, 80, 36, 20,
                 csReadOnly | csCenter});
    c.push_back({ControlKind::UpDown, qv::ctl::statplot::IntervalsUpDown, "", 477, 80, 18, 20});
    c.push_back(
        {ControlKind::CheckBox, qv::ctl::statplot::AutoCompute, "Auto Compute", 10, 66, 95, 20});
    c.push_back(
        {ControlKind::CheckBox, qv::ctl::statplot::AutoGraph, "Auto Graph", 108, 66, 90, 20});
    c.push_back({ControlKind::CheckBox, qv::ctl::Advanced, "Advanced", 205, 86, 90, 20});
    addPrecision(c, 10, 90);
    c.push_back({ControlKind::GroupBox, qv::ctl::SolutionGroup, "Solution", 10, 115, 515, 235});
    c.push_back({ControlKind::Button, qv::ctl::Clear, "Clear", 470, 312, 50, 24, csNone, 1081});
    // The status text and the gauge have a strip of their own between the top of the frame and the
    // lists at y = 150. Unlike on the curve-fitting page, showing them covers nothing.
    c.push_back({ControlKind::Static, qv::ctl::StatusText, "", 15, 132, 85, 14, csHidden});
    c.push_back({ControlKind::Gauge, qv::ctl::SolutionGauge, "", 105, 135, 412, 12, csHidden});
    c.push_back({ControlKind::ListView, 104, "", 15, 150, 166, 155});
    c.push_back({ControlKind::ListView, 105, "", 186, 150, 332, 155});
    addToolButtons(c, 370);
    return c;
}

// The array is filled at program start by calling the builder functions, and it owns their control
// lists until the program ends. Each entry gives the dialog id, title, width, height and controls;
// a control placed beyond that width or height would be cut off.
const DialogTemplate dialogs[] = {
    {25250, "Curve Fitter", 530, 400, curveFitterControls()},
    {25288, "Data Points", 400, 245, dataPointsControls()},
    {25289, "Outlier Removal Threshold", 320, 135, selectSigmaControls()},
    {21100, "Matrices", 715, 430, matricesControls()},
    {18110, "Edit Matrix Name", 285, 80, editMatrixNameControls()},
    {13257, "Matrix Utility Precision Warning", 400, 190, matrixPrecisionControls()},
    {21400, "Stat Plot", 530, 400, statPlotControls()},
};

} // namespace

// Returns a view of the array without copying it. The view stays valid for the whole run, but it
// must not be used from the initializer of a global in another source file, which may run before
// the array is filled.
std::span<const DialogTemplate> dataToolsDialogs() {
    return dialogs;
}

} // namespace qv::res
