// TColor: a colour as the window classes pass it, red, green and blue in one number
// (0x00BBGGRR), convertible to Qt's colour.
#pragma once

#include <QColor>

#include <cstdint>

// The top byte of the value stays zero through every constructor, so equality compares just the
// three channels.
class TColor {
public:
    TColor() = default;
    // Each channel keeps its low eight bits and is not clamped: 256 becomes 0 and -1 becomes 255.
    // TColor(255, 128, 0) packs to 0x000080FF.
    TColor(int red, int green, int blue)
        : Value(static_cast<uint32_t>(red & 0xFF) | (static_cast<uint32_t>(green & 0xFF) << 8) |
                (static_cast<uint32_t>(blue & 0xFF) << 16)) {}
    explicit TColor(uint32_t value) : Value(value & 0xFFFFFFu) {}
    // Implicit, so a QColor can be given where a TColor is expected; its alpha is dropped, and
    // ToQColor gives back an opaque colour.
    TColor(const QColor& color) : TColor(color.red(), color.green(), color.blue()) {}

    int Red() const { return static_cast<int>(Value & 0xFF); }
    int Green() const { return static_cast<int>((Value >> 8) & 0xFF); }
    int Blue() const { return static_cast<int>((Value >> 16) & 0xFF); }
    uint32_t GetValue() const { return Value; }
    QColor ToQColor() const { return QColor(Red(), Green(), Blue()); }

    bool operator==(const TColor& other) const { return Value == other.Value; }

    static const TColor Black, White, LtGray, Gray, LtRed;

private:
    uint32_t Value = 0;
};

inline const TColor TColor::Black{0, 0, 0};
inline const TColor TColor::White{255, 255, 255};
inline const TColor TColor::LtGray{192, 192, 192};
inline const TColor TColor::Gray{128, 128, 128};
inline const TColor TColor::LtRed{255, 0, 0};
