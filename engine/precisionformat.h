// A display format of numbers: the answer format and the variable format of a parser.
#pragma once

struct PrecformType {
    float ZeroPrecision = 1e-12f; // a part whose magnitude is below it shows as 0
    int Precision = 14;           // significant digits, 1 to 14
    int Format = 0;               // 0 general notation, 1 scientific notation
    bool DecPoint = false;        // always show the decimal point and trailing zeros
    bool LeadSign = false;        // always show the sign of a positive number
};
