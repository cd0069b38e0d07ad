/*
 * Converts property values to the type of their id when they are set, and again to the type asked
 * for when they are read. set() copies texts, lists and styles into the store, so the caller's
 * arrays are not needed afterwards. The typed getters return copies, whereas get() passes pointers
 * into the store's own strings to writeOut(). The schema is held by reference and has to outlive
 * the store.
 */
#include "platform/chart/propertystore.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace xrt {

namespace {

std::vector<std::string> linesOf(const char* const* list) {
    std::vector<std::string> lines;
    for (; list != nullptr && *list != nullptr; ++list)
        lines.emplace_back(*list);
    return lines;
}

// The list is an array of pointers ended by a null one; each style is copied by value, and a null
// list gives no styles.
std::vector<XrtDataStyle> stylesOf(XrtDataStyle* const* list) {
    std::vector<XrtDataStyle> styles;
    for (; list != nullptr && *list != nullptr; ++list)
        styles.push_back(**list);
    return styles;
}

// Rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3. NaN and infinities give 0.
// Values are first held within half the range of long long, because llround has no defined result
// outside that range; 1e19 ends up as 2 to the power 62.
long long toInteger(double value) {
    if (!std::isfinite(value))
        return 0;
    const double limit = static_cast<double>(std::numeric_limits<long long>::max() / 2);
    return static_cast<long long>(std::llround(std::fmax(-limit, std::fmin(limit, value))));
}

} // namespace

PropType PropertyStore::typeOf(int id, const XrtValue& value) const {
    if (auto it = schema_.find(id); it != schema_.end())
        return it->second;
    // The cases follow the order of the alternatives in XrtValue. Reordering those without
    // changing this switch would store values of unknown ids under the wrong type.
    switch (value.index()) {
    case 0:
        return PropType::Integer;
    case 1:
        return PropType::Real;
    case 2:
        return PropType::Text;
    case 3:
        return PropType::TextList;
    default:
        return PropType::Styles;
    }
}

// A value that cannot be converted to the id's type, such as a text for a number, is ignored and
// the earlier value stays.
void PropertyStore::set(int id, const XrtValue& value) {
    // The array points into the strings about to be replaced, so it has to go first. This happens
    // even when the new value is then ignored, which ends the life of an array handed out by
    // get().
    lineArrays_.erase(id);
    const PropType type = typeOf(id, value);
    switch (type) {
    case PropType::Integer:
        if (auto* i = std::get_if<long long>(&value))
            values_[id] = *i;
        else if (auto* d = std::get_if<double>(&value))
            values_[id] = toInteger(*d);
        break;
    case PropType::Real:
        if (auto* i = std::get_if<long long>(&value))
            values_[id] = static_cast<double>(*i);
        else if (auto* d = std::get_if<double>(&value))
            values_[id] = *d;
        break;
    case PropType::Text:
        // A list given for a single text keeps only its first line. A null text, a null list or an
        // empty list is stored as an empty text, so has() is true afterwards.
        if (auto* t = std::get_if<const char*>(&value))
            values_[id] = std::string(*t != nullptr ? *t : "");
        else if (auto* l = std::get_if<const char* const*>(&value))
            values_[id] = std::string(l != nullptr && *l != nullptr && **l != nullptr ? **l : "");
        else if (std::holds_alternative<long long>(value))
            values_[id] = std::string(); // 0 for "no text"
        break;
    case PropType::TextList:
        if (auto* l = std::get_if<const char* const*>(&value))
            values_[id] = linesOf(*l);
        else if (auto* t = std::get_if<const char*>(&value))
            values_[id] = *t != nullptr ? std::vector<std::string>{*t} : std::vector<std::string>{};
        else if (std::holds_alternative<long long>(value))
            values_[id] = std::vector<std::string>{};
        break;
    case PropType::Styles:
        if (auto* s = std::get_if<XrtDataStyle* const*>(&value))
            values_[id] = stylesOf(*s);
        else if (std::holds_alternative<long long>(value))
            values_[id] = std::vector<XrtDataStyle>{};
        break;
    }
}

// The fallback serves both an unset id and a value that is not a number. A stored real is rounded
// by toInteger(), so 2.6 reads as 3.
long long PropertyStore::integer(int id, long long fallback) const {
    auto it = values_.find(id);
    if (it == values_.end())
        return fallback;
    if (auto* i = std::get_if<long long>(&it->second))
        return *i;
    if (auto* d = std::get_if<double>(&it->second))
        return toInteger(*d);
    return fallback;
}

double PropertyStore::real(int id, double fallback) const {
    auto it = values_.find(id);
    if (it == values_.end())
        return fallback;
    if (auto* d = std::get_if<double>(&it->second))
        return *d;
    if (auto* i = std::get_if<long long>(&it->second))
        return static_cast<double>(*i);
    return fallback;
}

std::string PropertyStore::text(int id) const {
    auto it = values_.find(id);
    if (it == values_.end())
        return {};
    if (auto* t = std::get_if<std::string>(&it->second))
        return *t;
    if (auto* l = std::get_if<std::vector<std::string>>(&it->second))
        return l->empty() ? std::string() : l->front();
    return {};
}

// A single text is returned as one line, even when it is empty; only an unset id, an empty list or
// a value that is not text gives no lines.
std::vector<std::string> PropertyStore::lines(int id) const {
    auto it = values_.find(id);
    if (it == values_.end())
        return {};
    if (auto* l = std::get_if<std::vector<std::string>>(&it->second))
        return *l;
    if (auto* t = std::get_if<std::string>(&it->second))
        return {*t};
    return {};
}

std::vector<XrtDataStyle> PropertyStore::styles(int id) const {
    auto it = values_.find(id);
    if (it == values_.end())
        return {};
    if (auto* s = std::get_if<std::vector<XrtDataStyle>>(&it->second))
        return *s;
    return {};
}

// Builds the null-terminated array that C callers expect. It lives in lineArrays_ because get()
// hands out its address. Rebuilding it for an unchanged property reuses the same storage, so a
// pointer handed out earlier still finds the same lines.
const std::vector<const char*>& PropertyStore::lineArray(int id) const {
    auto& array = lineArrays_[id];
    array.clear();
    auto it = values_.find(id);
    if (it != values_.end()) {
        if (auto* l = std::get_if<std::vector<std::string>>(&it->second))
            for (const auto& line : *l)
                array.push_back(line.c_str());
        else if (auto* t = std::get_if<std::string>(&it->second))
            array.push_back(t->c_str());
    }
    array.push_back(nullptr);
    return array;
}

void PropertyStore::get(int id, XrtOut out) const {
    auto it = values_.find(id);
    if (it == values_.end()) {
        // An unset id reads as 0, a null text or a null list, depending on the out type.
        writeOut(out, 0.0, nullptr, nullptr);
        return;
    }
    const PropValue& value = it->second;
    std::optional<double> number;
    const char* text = nullptr;
    // These are pointers into the stored strings, not copies. A list read as a single text gives
    // its first line, or an empty text when it has none, and styles leave both number and text
    // unset.
    if (auto* i = std::get_if<long long>(&value))
        number = static_cast<double>(*i);
    else if (auto* d = std::get_if<double>(&value))
        number = *d;
    else if (auto* t = std::get_if<std::string>(&value))
        text = t->c_str();
    else if (auto* l = std::get_if<std::vector<std::string>>(&value))
        text = l->empty() ? "" : l->front().c_str();
    const bool isText = std::holds_alternative<std::string>(value) ||
                        std::holds_alternative<std::vector<std::string>>(value);
    writeOut(out, number, text, isText ? lineArray(id).data() : nullptr);
}

// strtod reads as far as the text looks like a number: "12abc" gives 12 and "abc" gives 0. The
// result is a real even for an Integer id, and set() rounds it later. In the other cases the
// caller's pointer is passed on, so the text has to live until the value is stored.
XrtValue valueFromText(const PropSchema& schema, int id, const char* text) {
    const auto type = schema.find(id);
    if (text != nullptr && type != schema.end() &&
        (type->second == PropType::Integer || type->second == PropType::Real))
        return std::strtod(text, nullptr);
    return text != nullptr ? text : "";
}

void writeOut(const XrtOut& out, std::optional<double> number, const char* text,
              const char* const* lines) {
    // A text has no number and writes 0 into a number target.
    const double n = number.value_or(0.0);
    const long long i = toInteger(n);
    std::visit(
        [&](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            if (target == nullptr)
                return;
            // The double test has to come before the general arithmetic one, which would hand over
            // the rounded integer. A bool is also taken from the rounded number, so 0.4 gives
            // false and 0.5 gives true.
            if constexpr (std::is_same_v<T, double>)
                *target = n;
            else if constexpr (std::is_same_v<T, bool>)
                *target = i != 0;
            else if constexpr (std::is_arithmetic_v<T>)
                *target = static_cast<T>(i);
            else if constexpr (std::is_same_v<T, const char*>)
                *target = text;
            else if constexpr (std::is_same_v<T, char*>)
                *target = const_cast<char*>(text); // callers only read it
            else if constexpr (std::is_same_v<T, const char* const*>)
                *target = lines;
            else
                *target = const_cast<char**>(lines);
        },
        out);
}

} // namespace xrt
