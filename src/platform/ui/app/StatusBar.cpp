/*
 * Draws the time, a full battery and a passing message banner along the top of the window's
 * screen. showMessage and dismissMessage start an animation that moves m_progress between 0 and 1,
 * and each step goes through relayout, which places the label and asks for a repaint. paintEvent
 * works out the bar's place from the same progress, so a sliding bar and its text stay together.
 * An empty m_message stands for no banner.
 */
#include "platform/ui/app/StatusBar.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"

#include <QLabel>
#include <QPainter>

namespace platform {

StatusBar::StatusBar(Window* window)
    : QWidget(window->view())
    , m_window(window)
{
    setObjectName(QStringLiteral("StatusBar"));
    // Clicks pass through the bar to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("StatusBarMessage"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->hide();
    window->addLayerWidget(this, WindowLayer::StatusBar, false);
    connect(window, &Window::screenSizeChanged, this, &StatusBar::relayout);
    // The clock in the bar moves on with the platform's clock.
    Scheduler::main().every(60 * 1000, this, [this] { update(); });
    // The signal reports later size changes only, so the first layout is made here.
    relayout();
}

void StatusBar::setStyle(StatusBarStyle style)
{
    m_style = style;
    update();
}

int StatusBar::bannerHeight() const
{
    if (m_message.isEmpty())
        return 0;
    const int width = m_window ? m_window->screenSize().width() : 320;
    // Measures with the label's own font, so the font must be set before this is called. The text
    // wraps 8 points in from each side: 359 wide on a screen of 375. A text 30 high gives a banner
    // of 36.
    const QFontMetrics metrics(m_label->font());
    const QRect text = metrics.boundingRect(QRect(0, 0, width - 16, 1000), Qt::TextWordWrap | Qt::AlignCenter, m_message);
    return std::max(Device::statusBarHeight, text.height() + 6);
}

void StatusBar::relayout()
{
    const int width = m_window ? m_window->screenSize().width() : 320;
    const int banner = bannerHeight();
    setGeometry(0, 0, width, std::max(Device::statusBarHeight, banner));
    // At progress 0 the banner sits its full height above the screen, at 1 it is in place. A
    // height of 20 at progress 0.25 gives y = -15.
    const int y = int(-(1.0 - m_progress) * banner);
    m_label->setGeometry(8, y, width - 16, banner);
    update();
}

void StatusBar::showMessage(const QString& text, const StatusBarMessageStyle& style, qint64 durationMSecs)
{
    // The earlier animation is ended before the new text is stored, so that the closing step of a
    // dismissal cannot clear the new message.
    m_animation.finish();
    Scheduler::main().cancel(m_dismissTimer);
    // Must be read before m_message changes. A message that replaces a visible one appears in
    // place and does not slide in again.
    const bool wasShown = !m_message.isEmpty();
    m_message = text;
    m_messageStyle = style;
    QFont font = style.font;
    // A font whose size was given in points reports a pixel size of -1 and gets 12 here.
    if (font.pixelSize() <= 0)
        font.setPixelSize(12);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, style.textColor);
    m_label->setPalette(palette);
    m_label->setText(text);
    m_label->setAccessibleName(text);
    m_label->show();
    if (m_window)
        m_window->addLayerWidget(this, WindowLayer::StatusBar, false);
    const bool slides = style.animation != StatusBarMessageAnimation::None && !wasShown;
    m_animation = Animation::start(this, slides ? Animation::fadeMSecs : 0, [this](double t) {
        m_progress = t;
        relayout();
    });
    // With a duration of 0 or less there is no timer, and the banner stays until it is dismissed
    // or replaced.
    if (durationMSecs > 0)
        m_dismissTimer = Scheduler::main().after(durationMSecs, this, [this] { dismissMessage(true); });
}

void StatusBar::dismissMessage(bool animated)
{
    if (m_message.isEmpty())
        return;
    m_animation.finish();
    // A timer left running would later dismiss whatever message is shown by then.
    Scheduler::main().cancel(m_dismissTimer);
    const bool slides = animated && m_messageStyle.animation != StatusBarMessageAnimation::None;
    m_animation = Animation::start(
        this, slides ? Animation::fadeMSecs : 0,
        [this](double t) {
            m_progress = 1.0 - t;
            relayout();
        },
        [this] {
            // The text is kept until the slide is over, because bannerHeight returns 0 for an
            // empty message and the banner would collapse at the first step.
            m_message.clear();
            m_label->hide();
            m_label->setAccessibleName(QString());
            m_progress = 0.0;
            relayout();
        });
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = m_style == StatusBarStyle::LightContent ? Qt::white : Qt::black;
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    painter.setFont(f);
    painter.setPen(ink);
    const QDateTime now = Clock::current().now().toTimeZone(CurrentLocale::timeZone());
    const QRect strip(0, 0, width(), Device::statusBarHeight);
    painter.drawText(strip, Qt::AlignCenter, CurrentLocale::locale().toString(now.time(), QLocale::ShortFormat));
    // The battery, full.
    const QRectF battery(width() - 32, 6, 22, 9);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(battery, 2, 2);
    painter.fillRect(battery.adjusted(2, 2, -2, -2), ink);
    painter.fillRect(QRectF(battery.right() + 1, battery.top() + 3, 1.5, 3), ink);
    if (!m_message.isEmpty()) {
        const int banner = bannerHeight();
        const int y = int(-(1.0 - m_progress) * banner);
        QColor bar = m_messageStyle.barColor;
        // A fading bar stays at the top and changes its alpha instead: an opaque colour at
        // progress 0.5 is drawn half transparent.
        if (m_messageStyle.animation == StatusBarMessageAnimation::Fade)
            bar.setAlphaF(bar.alphaF() * m_progress);
        painter.fillRect(QRect(0, m_messageStyle.animation == StatusBarMessageAnimation::Fade ? 0 : y, width(), banner), bar);
    }
}

} // namespace platform
