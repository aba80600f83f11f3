/*
 * Measures and builds the wrapped footer text of a list. The height a table asks for and the view
 * it gets both rest on textHeight, so they agree as long as the caller passes the same text and
 * width.
 */
#include "settings/SettingsFooterView.h"

#include "core/widgets/AppLook.h"

#include "platform/ui/app/Device.h"
#include "platform/ui/controls/Label.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr int kInset = 10;
constexpr int kMinimumTextHeight = 44;

platform::Label* footerLabel(const QString& text, QWidget* parent = nullptr)
{
    auto* label = new platform::Label(text, parent);
    label->setFont(AppLook::helveticaNeue(16));
    label->setTextColor(AppLook::lightGray());
    label->setTextAlignment(Qt::AlignHCenter);
    label->setNumberOfLines(0);
    return label;
}

} // namespace

int SettingsFooterView::textHeight(const QString& text, int viewWidth)
{
    // This throwaway label needs the same font and line setting as footerLabel, or the measured
    // height would not fit the drawn text.
    platform::Label label(text);
    label.setFont(AppLook::helveticaNeue(16));
    label.setNumberOfLines(0);
    return label.heightForWidth(std::max(1, viewWidth - 2 * kInset));
}

int SettingsFooterView::footerHeight(const QString& text, int viewWidth)
{
    const int height = textHeight(text, viewWidth);
    // A text 30 high gives 64, the 44 minimum plus both insets; one 60 high gives 80.
    return height < kMinimumTextHeight ? 64 : height + 2 * kInset;
}

QWidget* SettingsFooterView::make(const QString& text, int viewWidth)
{
    auto* footer = new QWidget;
    footer->setAttribute(Qt::WA_TranslucentBackground);
    platform::Label* label = footerLabel(text, footer);
    label->setGeometry(kInset, kInset, viewWidth - 2 * kInset, std::max(kMinimumTextHeight, textHeight(text, viewWidth)));
    footer->resize(viewWidth, footerHeight(text, viewWidth));
    return footer;
}

int SettingsFooterView::layoutWidth(const QWidget* view)
{
    if (platform::Device::current().isPad())
        return 1024;
    return view ? view->width() : platform::Device::current().screenSize().width();
}
