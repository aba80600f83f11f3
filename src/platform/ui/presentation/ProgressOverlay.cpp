/*
 * Covers a view with a child widget that paints a dark box with a spinner or ring and places two
 * labels in it. Each change of mode, text or view size goes through relayout(), which takes its
 * geometry from boxRect(), as paintEvent() does, so labels and painting agree. Fading works
 * through m_opacity, which the running animation writes and the painter reads. hide() is the way
 * out: it sets m_hiding, fades and then deletes the overlay, so pointers to it must not be kept
 * past that.
 */
#include "platform/ui/presentation/ProgressOverlay.h"

#include "platform/ui/presentation/ModalLayer.h"

#include "platform/ui/app/Window.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {

constexpr int kBox = 110;

} // namespace

ProgressOverlay::ProgressOverlay(QWidget* view)
    : QWidget(view)
    , m_view(view)
{
    setObjectName(QStringLiteral("ProgressOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    m_label = new QLabel(this);
    m_details = new QLabel(this);
    for (QLabel* l : {m_label, m_details}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        // Plain text, so that markup characters in a message show as they are.
        l->setTextFormat(Qt::PlainText);
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(palette);
        l->hide();
    }
    QFont f = m_label->font();
    f.setPixelSize(16);
    f.setBold(true);
    m_label->setFont(f);
    f.setPixelSize(12);
    f.setBold(false);
    m_details->setFont(f);
    // A child widget does not follow its parent's size, so eventFilter() watches the view for
    // resizes.
    view->installEventFilter(this);
    setAccessibleName(QStringLiteral("In progress"));
}

ProgressOverlay* ProgressOverlay::showOn(QWidget* view, bool animated)
{
    if (!view)
        return nullptr;
    auto* overlay = new ProgressOverlay(view);
    overlay->setGeometry(view->rect());
    ModalLayer::setModal(overlay, true);
    // Over the window's own view the overlay also enters the window's layers. Over another view it
    // is an ordinary child that raise() puts above its siblings.
    Window* window = Window::main();
    if (window && view == window->view())
        window->addLayerWidget(overlay, WindowLayer::ProgressOverlay, true);
    overlay->show();
    overlay->raise();
    // What was being edited under it stops taking keys.
    if (QWidget* focus = QApplication::focusWidget(); focus && view->isAncestorOf(focus))
        focus->clearFocus();
    overlay->setFocus();
    overlay->m_animation = Animation::start(overlay, animated ? Animation::fadeMSecs : 0, [overlay](double t) {
        overlay->m_opacity = t;
        overlay->update();
    });
    // The phase moves one bar every 80 ms, a full turn in 960 ms. The timer runs in every mode,
    // since the mode may change later. With animations off no timer is made and the spinner stands
    // still.
    if (Animation::enabled())
        overlay->m_spinner = Scheduler::main().every(80, overlay, [overlay] {
            overlay->m_phase = (overlay->m_phase + 1) % 12;
            overlay->update();
        });
    return overlay;
}

ProgressOverlay* ProgressOverlay::overlayFor(const QWidget* view)
{
    if (!view)
        return nullptr;
    const QList<ProgressOverlay*> overlays = view->findChildren<ProgressOverlay*>(Qt::FindDirectChildrenOnly);
    // Searched from the end, where the topmost child stands. Overlays already fading out are
    // passed over, so a second hideFor() during a fade reaches the next one below.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
        if (!(*it)->m_hiding)
            return *it;
    return nullptr;
}

bool ProgressOverlay::hideFor(QWidget* view, bool animated)
{
    ProgressOverlay* overlay = overlayFor(view);
    if (!overlay)
        return false;
    overlay->hide(animated);
    return true;
}

void ProgressOverlay::setMode(ProgressOverlayMode mode)
{
    m_mode = mode;
    relayout();
}

void ProgressOverlay::setLabelText(const QString& text)
{
    m_labelText = text;
    m_label->setText(text);
    m_label->setAccessibleName(text);
    setAccessibleName(text.isEmpty() ? QStringLiteral("In progress") : text);
    relayout();
}

void ProgressOverlay::setDetailsLabelText(const QString& text)
{
    m_detailsText = text;
    m_details->setText(text);
    m_details->setAccessibleName(text);
    relayout();
}

void ProgressOverlay::setProgress(double progress)
{
    // Out-of-range values are clamped, 1.4 to 1.0 for example, so the arc never passes a full
    // turn. The value shows only in Determinate mode.
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void ProgressOverlay::hide(bool animated)
{
    if (m_hiding)
        return;
    // Set first and not reset: later calls return early, and overlayFor() no longer finds this
    // overlay.
    m_hiding = true;
    // The fade-in has to end before the fade-out starts, as both write m_opacity.
    m_animation.finish();
    Scheduler::main().cancel(m_spinner);
    m_animation = Animation::start(
        this, animated ? Animation::fadeMSecs : 0,
        [this](double t) {
            m_opacity = 1.0 - t;
            update();
        },
        [this] {
            // Qualified because hide(bool) hides the base class's method of that name. The
            // deletion is deferred, since this callback belongs to m_animation, a member of the
            // overlay.
            QWidget::hide();
            deleteLater();
        });
}

void ProgressOverlay::hideAfterDelay(bool animated, qint64 delayMSecs)
{
    // If the overlay is already hiding when the delay ends, hide() returns at once.
    Scheduler::main().after(delayMSecs, this, [this, animated] { hide(animated); });
}

QRect ProgressOverlay::boxRect() const
{
    const bool hasSpinner = m_mode != ProgressOverlayMode::Text;
    int width = kBox;
    int height = hasSpinner ? 70 : 16;
    // Text may widen the box up to 240 px, or up to the view's width less 40, but the box is at
    // least kBox wide. In a 320 px view a 100 px label gives 124, and a 300 px label gives 240 and
    // wraps.
    const int textWidth = std::min(this->width() - 40, 240);
    if (!m_labelText.isEmpty()) {
        width = std::max(width, std::min(textWidth, m_label->fontMetrics().horizontalAdvance(m_labelText) + 24));
        height += m_label->heightForWidth(width - 16) + 6;
    }
    if (!m_detailsText.isEmpty()) {
        width = std::max(width, std::min(textWidth, m_details->fontMetrics().horizontalAdvance(m_detailsText) + 24));
        height += m_details->heightForWidth(width - 16) + 4;
    }
    // With a spinner and a 20 px label the sum is 70 + 20 + 6 = 96, raised to 110; a 40 px label
    // gives 116. A Text box without texts is 44 high.
    height = std::max(height, hasSpinner ? kBox : 44);
    return QRect((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void ProgressOverlay::relayout()
{
    const QRect box = boxRect();
    // 76 px clear the spinner or ring, whose centre is 40 px below the top and whose radius is 18.
    int y = box.top() + (m_mode == ProgressOverlayMode::Text ? 8 : 76);
    if (!m_labelText.isEmpty()) {
        const int h = m_label->heightForWidth(box.width() - 16);
        m_label->setGeometry(box.left() + 8, y, box.width() - 16, h);
        m_label->show();
        y += h + 4;
    } else {
        m_label->hide();
    }
    if (!m_detailsText.isEmpty()) {
        m_details->setGeometry(box.left() + 8, y, box.width() - 16, m_details->heightForWidth(box.width() - 16));
        m_details->show();
    } else {
        m_details->hide();
    }
    update();
}

bool ProgressOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Resize) {
        setGeometry(m_view->rect());
        relayout();
    }
    // The resize is only observed; the view still has to handle it itself.
    return false;
}

void ProgressOverlay::mousePressEvent(QMouseEvent* event)
{
    // Taken here: nothing under the overlay is touched.
    event->accept();
}

void ProgressOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    const QRect box = boxRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 204));
    painter.drawRoundedRect(box, 10, 10);
    // Without texts the spinner sits in the middle of its box; with them, above them.
    const bool texts = !m_labelText.isEmpty() || !m_detailsText.isEmpty();
    // QRect::center() rounds down: a box from 0 with width 110 gives 54, so adding 1 gives the
    // true middle, 55.
    const QPointF centre(box.center().x() + 1, texts ? box.top() + 40 : box.center().y() + 1);
    if (m_mode == ProgressOverlayMode::Indeterminate) {
        for (int i = 0; i < 12; ++i) {
            painter.save();
            painter.translate(centre);
            painter.rotate(i * 30.0);
            // The bar at m_phase is opaque, and each next one clockwise loses 18 of alpha. With
            // m_phase 3, bar 3 has 255, bar 4 has 237 and bar 2, the last in the round, has 57.
            QColor c(255, 255, 255, 255 - ((i - m_phase + 12) % 12) * 18);
            painter.setBrush(c);
            painter.drawRoundedRect(QRectF(-1.5, -18, 3, 9), 1.5, 1.5);
            painter.restore();
        }
    } else if (m_mode == ProgressOverlayMode::Determinate) {
        const QRectF ring(centre.x() - 18, centre.y() - 18, 36, 36);
        painter.setPen(QPen(QColor(255, 255, 255, 80), 3));
        painter.drawEllipse(ring);
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. Starting
        // at 90 * 16 is the top, and the negative span runs clockwise: progress 0.25 gives -1440,
        // a quarter turn.
        painter.drawArc(ring, 90 * 16, -int(m_progress * 360 * 16));
    }
}

} // namespace platform
