/*
 * Builds a sheet with a toolbar over a date or list picker and moves it into and out of its host.
 * The constructor works out both resting frames and leaves the sheet hidden; showing slides it up
 * and puts a DimView between host and sheet, and hiding removes the dimming, slides the sheet down
 * and deletes it. m_slide and m_fade hold the animations, each finished before the next one
 * starts. m_hiding is set once and not reset, so a sheet that has begun to leave cannot be shown
 * again.
 */
#include "core/widgets/PKHPickerContainerView.h"

#include "platform/ui/presentation/ModalLayer.h"

#include "core/widgets/AppLook.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/Toolbar.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/controls/PickerView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimeZone>

namespace {

// Black over the host at a given alpha. It takes every touch and turn of the wheel meant for
// what lies under it and does nothing with them.
class DimView : public QWidget
{
public:
    explicit DimView(QWidget* host)
        : QWidget(host)
    {
        setGeometry(host->rect());
    }

    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha)
    {
        m_alpha = alpha;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor::fromRgbF(0, 0, 0, m_alpha)); }
    // Qt passes a mouse event that a widget ignores on to its parent, here the host, so these
    // handlers accept theirs to stop it.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    qreal m_alpha = 0;
};

QRect between(const QRect& from, const QRect& to, double t)
{
    const auto mix = [t](int a, int b) { return a + qRound((b - a) * t); };
    return QRect(mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
                 mix(from.height(), to.height()));
}

} // namespace

PKHPickerContainerView::PKHPickerContainerView(QWidget* parentView, bool isDatePicker)
    : QWidget(parentView)
    , m_parentView(parentView)
{
    const int w = parentView ? parentView->width() : 0;
    const int h = parentView ? parentView->height() : 0;
    // In a host 320 wide and 568 high the sheet rests at y 569 when hidden and at y 308 when
    // shown. Without a host both sizes are 0, and showPickerContainerView() returns early.
    m_offScreen = QRect(0, h + 1, w, kHeight);
    m_onScreen = QRect(0, h - kHeight, w, kHeight);
    setGeometry(m_offScreen);
    hide();

    m_toolbar = new platform::Toolbar(this);
    m_toolbar->setGeometry(0, 0, w, kToolbarHeight);
    if (platform::Device::current().systemMajorVersion() >= 7) {
        m_toolbar->setTintColor(AppLook::accentColor());
        m_toolbar->setBarTintColor(AppLook::cellBackground());
    }
    const QRect pickerFrame(0, kToolbarHeight, w, kPickerHeight);
    if (isDatePicker) {
        m_datePicker = new platform::DatePicker(this);
        m_datePicker->setDatePickerMode(platform::DatePickerMode::Date);
        m_datePicker->setTimeZone(QTimeZone::utc());
        m_datePicker->setGeometry(pickerFrame);
    } else {
        m_pickerView = new platform::PickerView(this);
        m_pickerView->setShowsSelectionIndicator(true);
        m_pickerView->setGeometry(pickerFrame);
    }
}

PKHPickerContainerView::~PKHPickerContainerView()
{
    // A sheet deleted with its host or by its caller takes its dimming along.
    delete m_dimView;
}

qreal PKHPickerContainerView::dimViewAlpha() const
{
    // The cast holds because showPickerContainerView() is the one place that fills m_dimView, and
    // it puts a DimView there.
    return m_dimView ? static_cast<const DimView*>(m_dimView.data())->alpha() : 0;
}

void PKHPickerContainerView::setBackgroundColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(color.isValid() && color.alpha() > 0);
}

void PKHPickerContainerView::setToolbarItems(const QList<platform::BarButtonItem*>& items)
{
    m_toolbar->setItems({});
    m_toolbar->setItems(items);
}

void PKHPickerContainerView::showPickerContainerView()
{
    platform::ConsoleLog::log(QStringLiteral("showPickerContainerView"));
    if (m_hiding || !m_parentView)
        return;
    m_fade.finish();
    show();
    slideTo(m_onScreen);
    if (!m_dimView) {
        auto* dim = new DimView(m_parentView);
        platform::ModalLayer::setModal(dim, true);
        platform::ModalLayer::setCancelAction(dim, [this] { return platform::ModalLayer::pressCancelButton(this); });
        dim->show();
        m_dimView = dim;
        m_fade = platform::Animation::start(dim, kFadeMSecs, [dim](double t) { dim->setAlpha(kDimAlpha * t); });
    }
    // The dimming became a child of the host after the sheet and would lie over it, so the sheet
    // is raised last.
    raise();
}

void PKHPickerContainerView::hidePickerContainerView()
{
    if (m_hiding)
        return;
    m_hiding = true;
    // The fade's step reaches the dimming through a plain pointer, so the fade is ended before the
    // dimming goes.
    m_fade.finish();
    if (m_dimView) {
        m_dimView->hide();
        m_dimView->deleteLater();
        m_dimView = nullptr;
    }
    slideTo(m_offScreen, [this] {
        hide();
        deleteLater();
    });
}

void PKHPickerContainerView::slideTo(const QRect& frame, std::function<void()> done)
{
    // A slide still under way ends where it was going; the new one starts from there.
    m_slide.finish();
    const QRect from = geometry();
    m_slide = platform::Animation::start(
        this, kSlideMSecs, [this, from, frame](double t) { setGeometry(between(from, frame, t)); }, std::move(done));
}
