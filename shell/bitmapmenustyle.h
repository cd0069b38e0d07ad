// The style that draws and measures the entries of the bitmap menus (TBmpMenu): the
// flat look of the menu bar and of the pop-ups. Everything else is drawn as the base
// style draws it.
#pragma once

#include <QProxyStyle>

class TBmpMenuStyle : public QProxyStyle {
public:
    TBmpMenuStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;

private:
    void drawMenuEntry(const class QStyleOptionMenuItem& item, QPainter& painter) const;
    void drawBarEntry(const class QStyleOptionMenuItem& item, QPainter& painter) const;
};
