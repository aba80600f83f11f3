#pragma once

#include <QString>

class QWidget;

// The wrapped, centred footer under the settings and language lists: a label 10 points in from the
// left and the top, as wide as the view less 20, at least 44 points high; the footer itself is 64
// points high for a short text, else the text's height plus 20.
class SettingsFooterView
{
public:
    static int textHeight(const QString& text, int viewWidth);
    static int footerHeight(const QString& text, int viewWidth);
    // A new footer view (the caller's table takes it).
    static QWidget* make(const QString& text, int viewWidth);
    // The width the lists lay their headers and footers out at: the view's, 1024 on a tablet.
    static int layoutWidth(const QWidget* view);
};
