/*
 * Draws the calculator's button faces at run time instead of loading images. DrawCalculatorKey
 * turns a button id into an index into the fixed table of keys, takes the label and kind from
 * there, and paints the label in white on a rounded plate whose colour faceColour picks by kind.
 */
#include "resources/calculatorkeys.h"

#include <QFont>
#include <QPainter>

#include <iterator>

namespace qv::res {

namespace {

enum Kind { Digit, Operator, Function, Memory, Editing, Tool };

// The face is UTF-8, so it must go through QString::fromUtf8 before it is measured or drawn.
struct Key {
    const char* face;
    Kind kind;
};

// Buttons 24099 to 24198 in order.
constexpr Key keys[] = {
    {"?", Tool},
    {"Opt", Tool},
    {"Find", Tool},
    {"Repl", Tool},
    {"Save", Tool},
    {"Var", Tool},
    {"Fun", Tool},
    {"Lib", Tool},
    {"\xE2\x88\xAB", Tool},
    {"d/dx", Tool},
    {"mean", Function},
    {"Rad", Memory},
    {"Deg", Memory},
    {"Re", Function},
    {"i", Digit},
    {"e", Digit},
    {"exp", Function},
    {"\xCF\x80", Digit},
    {"n!", Operator},
    {"%", Function},
    {"med", Function},
    {"DEG", Function},
    {"RAD", Function},
    {"Im", Function},
    {"ln", Function},
    {"\xE2\x88\x9A", Function},
    {"\xE2\x88\x9B", Function},
    {"x^1/n", Operator},
    {"1/x", Operator},
    {"%chg", Function},
    {"sSD", Function},
    {"asin", Function},
    {"sin", Function},
    {"log", Function},
    {"log10", Function},
    {"x\xC2\xB2", Operator},
    {"x\xC2\xB3", Operator},
    {"pow", Function},
    {"10^x", Operator},
    {"|x|", Function},
    {"sVar", Function},
    {"asinh", Function},
    {"sinh", Function},
    {"Ans", Memory},
    {"\xE2\x89\xA4", Operator},
    {"Home", Editing},
    {"\xE2\x97\x80", Editing},
    {"\xE2\x96\xB6", Editing},
    {"End", Editing},
    {"\xE2\x96\xB2", Editing},
    {"pSD", Function},
    {"acos", Function},
    {"cos", Function},
    {"MC", Memory},
    {"\xE2\x89\xA5", Operator},
    {"(", Operator},
    {")", Operator},
    {"( )", Editing},
    {"Del", Editing},
    {"\xE2\x96\xBC", Editing},
    {"pVar", Function},
    {"acosh", Function},
    {"cosh", Function},
    {"MR", Memory},
    {"<", Operator},
    {"7", Digit},
    {"8", Digit},
    {"9", Digit},
    {"BS", Editing},
    {"DelLn", Editing},
    {"\xCE\xA3x", Function},
    {"atan", Function},
    {"tan", Function},
    {"MS", Memory},
    {">", Operator},
    {"4", Digit},
    {"5", Digit},
    {"6", Digit},
    {"-", Operator},
    {"/", Operator},
    {"\xCE\xA3x\xC2\xB2", Function},
    {"atanh", Function},
    {"tanh", Function},
    {"M+", Memory},
    {"\xE2\x89\xA0", Operator},
    {"1", Digit},
    {"2", Digit},
    {"3", Digit},
    {"+", Operator},
    {"*", Operator},
    {"cot", Function},
    {"csc", Function},
    {"sec", Function},
    {"M-", Memory},
    {"==", Operator},
    {"0", Digit},
    {".", Digit},
    {",", Digit},
    {"\xC2\xB1", Operator},
    {"=", Tool},
};
// Ids 24099 to 24198 make 100 buttons. The table is indexed by position, so an entry added or left
// out would shift the later faces; this stops the build when the count is off.
static_assert(std::size(keys) == 100);

QColor faceColour(Kind kind) {
    switch (kind) {
    case Digit:
        return {0x4a, 0x55, 0x60};
    case Operator:
        return {0x2f, 0x5f, 0x9f};
    case Function:
        return {0x1f, 0x7f, 0x7f};
    case Memory:
        return {0xaf, 0x3f, 0x2f};
    case Editing:
        return {0x6f, 0x3f, 0x8f};
    case Tool:
        return {0x2f, 0x7f, 0x3f};
    }
    // Reached only for a value outside the enum, since the switch handles its six kinds.
    return Qt::gray;
}

} // namespace

QPixmap DrawCalculatorKey(int id) {
    // Other ids get a null pixmap, which also keeps the index below within 0 to 99: 24099 gives
    // "?", 24198 gives "=".
    if (id < 24099 || id > 24198)
        return {};
    const Key& key = keys[id - 24099];
    QPixmap pixmap(40, 24);
    // A new pixmap has undefined content, so it is cleared first; the corners outside the rounded
    // plate then stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faceColour(key.kind));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 39, 23), 4, 4);
    QFont font = painter.font();
    font.setBold(true);
    // The length is counted in characters after decoding, not in bytes. "sin" has 3 and is drawn
    // at 13 pixels, "asin" has 4 and gets 10 to fit the 40 pixel width.
    font.setPixelSize(QString::fromUtf8(key.face).size() > 3 ? 10 : 13);
    painter.setFont(font);
    // The pen was switched off so that the plate has no outline; text is drawn with the pen, so it
    // needs a colour again.
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(key.face));
    return pixmap;
}

} // namespace qv::res
