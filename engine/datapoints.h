// The data sets of a graph: StrDataPnts as the user typed them (texts by point number, one
// z text for the whole set), DataPnts with the complex values the graph window computed
// from them. Both lists keep their gaps: a point removed by a Put operation leaves an empty
// slot and the later points keep their numbers; only the Delete operations close gaps.
#pragma once

#include "numerics/complex.h"
#include "numerics/dynamicarray.h"
#include "platform/win/profile/wintypes.h"

#include <optional>
#include <string>

class StrDataPnts {
public:
    int LineWidth = 1;
    COLORREF LineColor = 0;
    bool LineColorSet = false; // LineColor applies only while this is set
    std::optional<std::string> name;
    std::optional<std::string> label;
    std::optional<std::string> zvalue;
    DynArray<std::string, 10> xlist;
    DynArray<std::string, 10> ylist;
    StrDataPnts* next = nullptr;
    StrDataPnts* prev = nullptr;

    explicit StrDataPnts(const char* setName = nullptr);

    void SetName(const char* text);
    void SetLabel(const char* text);
    // The text of point k; null beyond the list or for an empty slot.
    const std::string* GetXDataPoint(int k);
    const std::string* GetYDataPoint(int k);
    const std::string* GetZDataPoint() const { return zvalue ? &*zvalue : nullptr; }
    // A copy of the text at point k (1, or 0 when the list refuses the index); a null text
    // empties the slot (0).
    int PutXDataPoint(const char* text, int k);
    int PutYDataPoint(const char* text, int k);
    void PutZDataPoint(const char* text);
    bool InsertXDataPoint(const char* text, int k);
    bool InsertYDataPoint(const char* text, int k);
    bool DeleteXDataPoint(int k);
    bool DeleteYDataPoint(int k);
    // Deletes x point k and then, when that worked, y point k.
    bool DeleteDataPoint(int k);
    bool DeleteZDataPoint();
    // Takes the name, label, point texts and z text of `from`; width and colour stay.
    void CopyTexts(StrDataPnts& from);
    // The highest filled point number of both lists; 0 at least with a z text; -1 for an
    // empty set without one.
    int GetMaxXYZPoint() const;
    int GetNumXYZPoints() const;
};

class DataPnts {
public:
    int LineWidth = 1;
    COLORREF LineColor = 0;
    bool LineColorSet = false;
    std::optional<std::string> name;
    std::optional<std::string> label;
    std::optional<Complex> zvalue;
    DynArray<Complex, 10> xlist;
    DynArray<Complex, 10> ylist;
    DataPnts* next = nullptr;
    DataPnts* prev = nullptr;

    explicit DataPnts(const char* setName = nullptr);

    void SetName(const char* text);
    Complex* GetXDataPoint(int k);
    Complex* GetYDataPoint(int k);
    bool PutXDataPoint(Complex value, int k);
    bool PutYDataPoint(Complex value, int k);
    bool DeleteXDataPoint(int k);
    bool DeleteYDataPoint(int k);
    bool DeleteZDataPoint();
};
