// The complex value every computation of the program passes around: two doubles.
#pragma once

struct Complex {
    double re = 0;
    double im = 0;

    friend bool operator==(const Complex&, const Complex&) = default;
};
