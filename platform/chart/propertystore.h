// Property values of one chart or text area, kept by id. Each id the chart knows has a
// type to which set values are converted; an unknown id keeps the value as it came.
#pragma once

#include "platform/chart/chartapi.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace xrt {

enum class PropType { Integer, Real, Text, TextList, Styles };

using PropValue = std::variant<long long, double, std::string, std::vector<std::string>,
                               std::vector<XrtDataStyle>>;

// The type of each known id of one kind of object.
using PropSchema = std::map<int, PropType>;

class PropertyStore {
public:
    explicit PropertyStore(const PropSchema& schema) : schema_(schema) {}

    void set(int id, const XrtValue& value);
    void setInteger(int id, long long value) { values_[id] = value; }
    void setReal(int id, double value) { values_[id] = value; }
    void erase(int id) { values_.erase(id); }
    bool has(int id) const { return values_.count(id) != 0; }

    long long integer(int id, long long fallback) const;
    double real(int id, double fallback) const;
    std::string text(int id) const;
    std::vector<std::string> lines(int id) const;
    std::vector<XrtDataStyle> styles(int id) const;

    // Writes the value of `id` into `out`, converting to the out type. Texts handed out
    // stay valid until the property changes.
    void get(int id, XrtOut out) const;

private:
    PropType typeOf(int id, const XrtValue& value) const;
    const std::vector<const char*>& lineArray(int id) const;

    const PropSchema& schema_;
    std::map<int, PropValue> values_;
    mutable std::map<int, std::vector<const char*>> lineArrays_;
};

// The value a property set from a text takes: its number for an id of number type,
// else the text itself (a null text as an empty one).
XrtValue valueFromText(const PropSchema& schema, int id, const char* text);

// Writes a number or text into any out pointer: the one place that knows the out types.
void writeOut(const XrtOut& out, std::optional<double> number, const char* text,
              const char* const* lines);

} // namespace xrt
