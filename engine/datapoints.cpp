/*
 * Stores a graph's data sets in slot lists indexed by point number, once as typed texts and once
 * as complex values. Both classes go through the same small helpers, which check the slot number
 * and turn a bad one into null, false or 0. The constructors set the list flags that keep gaps, so
 * they must run before any point is stored. The lists hold heap copies, while name, label and z
 * value are optionals whose absence means not set.
 */
#include "engine/datapoints.h"

#include <algorithm>
#include <initializer_list>

namespace {

void setText(std::optional<std::string>& field, const char* text) {
    // An empty text still counts as set; only null clears the field.
    if (text != nullptr) {
        field.emplace(text);
    } else {
        field.reset();
    }
}

// The element of slot k; null beyond the list or for an empty slot.
template <class T> T* slot(DynArray<T, 10>& list, int k) {
    return k >= 0 && k < list.capacity ? list.items[static_cast<std::size_t>(k)] : nullptr;
}

template <class T> bool deleteSlot(DynArray<T, 10>& list, int k) {
    return k >= 0 && k < list.capacity && list.Delete(k) == 1;
}

int putText(DynArray<std::string, 10>& list, const char* text, int k) {
    if (text == nullptr) {
        // Emptying a slot that is out of range or already empty does nothing.
        if (k >= 0 && k < list.capacity && list.items[static_cast<std::size_t>(k)] != nullptr) {
            list.remove(k);
        }
        return 0;
    }
    // Only negative numbers are refused here; how far past the end a point may go is left to the
    // list.
    if (k < 0) {
        return 0;
    }
    return list.replace(new std::string(text), k) ? 1 : 0;
}

// The point lists of a data set keep their gaps, and a refused index is answered, not a
// reason to leave the evaluation.
template <class T> void keepGaps(DynArray<T, 10>& xs, DynArray<T, 10>& ys) {
    for (DynArray<T, 10>* list : {&xs, &ys}) {
        list->compactflag = false;
        list->jumpflag = false;
    }
}

} // namespace

StrDataPnts::StrDataPnts(const char* setName) {
    setText(name, setName);
    keepGaps(xlist, ylist);
}

void StrDataPnts::SetName(const char* text) {
    setText(name, text);
}

void StrDataPnts::SetLabel(const char* text) {
    setText(label, text);
}

const std::string* StrDataPnts::GetXDataPoint(int k) {
    return slot(xlist, k);
}

const std::string* StrDataPnts::GetYDataPoint(int k) {
    return slot(ylist, k);
}

int StrDataPnts::PutXDataPoint(const char* text, int k) {
    return putText(xlist, text, k);
}

int StrDataPnts::PutYDataPoint(const char* text, int k) {
    return putText(ylist, text, k);
}

void StrDataPnts::PutZDataPoint(const char* text) {
    setText(zvalue, text);
}

bool StrDataPnts::InsertXDataPoint(const char* text, int k) {
    // Unlike a Put, an insert needs k inside the present capacity, and the copy is allocated only
    // once the checks pass.
    return text != nullptr && k >= 0 && k < xlist.capacity &&
           xlist.insert(new std::string(text), k);
}

bool StrDataPnts::InsertYDataPoint(const char* text, int k) {
    return text != nullptr && k >= 0 && k < ylist.capacity &&
           ylist.insert(new std::string(text), k);
}

bool StrDataPnts::DeleteXDataPoint(int k) {
    return deleteSlot(xlist, k);
}

bool StrDataPnts::DeleteYDataPoint(int k) {
    return deleteSlot(ylist, k);
}

bool StrDataPnts::DeleteDataPoint(int k) {
    // When x fails, y is left alone; when only y fails, the result is false although the x point
    // is already gone.
    return DeleteXDataPoint(k) && DeleteYDataPoint(k);
}

bool StrDataPnts::DeleteZDataPoint() {
    bool had = zvalue.has_value();
    zvalue.reset();
    return had;
}

void StrDataPnts::CopyTexts(StrDataPnts& from) {
    name = from.name;
    label = from.label;
    zvalue = from.zvalue;
    // Emptied first, so that old points in slots the source leaves empty do not survive. Points
    // keep their numbers: texts in slots 0 and 3 arrive in slots 0 and 3.
    xlist.flush();
    ylist.flush();
    // The last point of each list is found once: finding it passes every empty slot above
    // it, as many as the points after the list last doubled.
    for (int i = 0, last = from.xlist.maxfullindex(); i <= last; ++i)
        if (const std::string* x = from.GetXDataPoint(i))
            PutXDataPoint(x->c_str(), i);
    for (int i = 0, last = from.ylist.maxfullindex(); i <= last; ++i)
        if (const std::string* y = from.GetYDataPoint(i))
            PutYDataPoint(y->c_str(), i);
}

int StrDataPnts::GetMaxXYZPoint() const {
    int highest = std::max(xlist.maxfullindex(), ylist.maxfullindex());
    // With both lists empty the highest is -1, which a z text raises to 0; a highest of 4 stays 4.
    return zvalue ? std::max(highest, 0) : highest;
}

int StrDataPnts::GetNumXYZPoints() const {
    // The fuller list decides, and gaps do not count: x texts in slots 0 and 5 with one y text
    // give 2, while the highest number is 5.
    return std::max(xlist.filled, ylist.filled);
}

DataPnts::DataPnts(const char* setName) {
    setText(name, setName);
    keepGaps(xlist, ylist);
}

void DataPnts::SetName(const char* text) {
    setText(name, text);
}

Complex* DataPnts::GetXDataPoint(int k) {
    return slot(xlist, k);
}

Complex* DataPnts::GetYDataPoint(int k) {
    return slot(ylist, k);
}

bool DataPnts::PutXDataPoint(Complex value, int k) {
    return k >= 0 && xlist.replace(new Complex(value), k);
}

bool DataPnts::PutYDataPoint(Complex value, int k) {
    return k >= 0 && ylist.replace(new Complex(value), k);
}

bool DataPnts::DeleteXDataPoint(int k) {
    return deleteSlot(xlist, k);
}

bool DataPnts::DeleteYDataPoint(int k) {
    return deleteSlot(ylist, k);
}

bool DataPnts::DeleteZDataPoint() {
    bool had = zvalue.has_value();
    zvalue.reset();
    return had;
}
