/*
 * Presents a content controller as a fixed-size sheet over a dimmed full-screen background.
 * Everything that affects the position, such as the setters, the keyboard's frame signal, a
 * background resize and the steps of the transition, goes through layoutSheet, which takes
 * restingFrame and shifts it by the part of the transition still to come. The background reads its
 * colour, shadow and sheet frame back from the controller when it paints, and reports taps beside
 * the sheet to tapBackground.
 */
#include "platform/ui/presentation/FormSheetController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/presentation/Keyboard.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {

// The dimmed screen behind the sheet, with the sheet's shadow.
class FormSheetBackground : public QWidget
{
public:
    explicit FormSheetBackground(FormSheetController* owner)
        : m_owner(owner)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    double alpha = 1.0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_owner)
            return;
        QPainter painter(this);
        QColor dim = m_owner->backgroundColor();
        // Scales the colour's own alpha by the progress of the transition, so a half transparent
        // colour at progress 0.5 is drawn at a quarter.
        dim.setAlphaF(dim.alphaF() * alpha);
        painter.fillRect(rect(), dim);
        const int radius = m_owner->shadowRadius();
        if (radius > 0) {
            const QRect frame = m_owner->sheetFrame();
            // Draws from the widest ring inwards, and the overlapping layers add up to be darkest
            // at the sheet's edge. With radius 3 and full alpha, the rings have alpha 20, 30 and
            // 60. The extra 1 in both vertical offsets moves the shadow one pixel down.
            for (int i = radius; i > 0; --i) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0, 0, 0, int(60.0 * alpha / i)));
                painter.drawRoundedRect(frame.adjusted(-i, -i + 1, i, i + 1), 4 + i, 4 + i);
            }
        }
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (m_owner)
            m_owner->layoutSheet();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Qt passes presses that the sheet's widgets ignore up to this parent, so the position has
        // to be checked before a press counts as beside the sheet.
        if (m_owner && !m_owner->sheetFrame().contains(event->position().toPoint()))
            m_owner->tapBackground();
    }

private:
    QPointer<FormSheetController> m_owner;
};

} // namespace

FormSheetController::FormSheetController(QSize size, ViewController* content, QObject* owner)
    : ViewController(owner)
    , m_content(content)
    , m_size(size)
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    if (content)
        adoptChild(content);
}

// Hands the content back to the caller, who owns it from then on. Its view is taken out of the
// container too, as the container would otherwise delete it with the sheet. Returns null when
// there is no content.
ViewController* FormSheetController::takeContentViewController()
{
    ViewController* content = m_content;
    if (!content)
        return nullptr;
    m_content = nullptr;
    releaseChild(content);
    content->setParent(nullptr);
    if (content->isViewLoaded()) {
        content->view()->hide();
        content->view()->setParent(nullptr);
    }
    return content;
}

FormSheetController::~FormSheetController()
{
    // The views go in the base's destructor, and a field that loses its focus there hides the
    // keyboard: its frame signal must not reach this sheet any more.
    QObject::disconnect(m_keyboardConnection);
}

QString FormSheetController::willPresentNotification() { return QStringLiteral("FormSheetWillPresentNotification"); }
QString FormSheetController::didPresentNotification() { return QStringLiteral("FormSheetDidPresentNotification"); }
QString FormSheetController::willDismissNotification() { return QStringLiteral("FormSheetWillDismissNotification"); }
QString FormSheetController::didDismissNotification() { return QStringLiteral("FormSheetDidDismissNotification"); }

// The root view has to be a FormSheetBackground, because layoutSheet casts view() to that type.
// The keyboard connection is kept so that the destructor can cut it.
void FormSheetController::loadView()
{
    auto* background = new FormSheetBackground(this);
    m_container = new QWidget(background);
    m_container->setObjectName(QStringLiteral("FormSheet"));
    m_container->setAutoFillBackground(true);
    QPalette palette = m_container->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_container->setPalette(palette);
    setView(background);
    if (m_content)
        m_content->view()->setParent(m_container);
    if (Window* window = Window::main())
        m_keyboardConnection = connect(&window->keyboard(), &Keyboard::frameChanged, this, &FormSheetController::layoutSheet);
    layoutSheet();
}

void FormSheetController::setPresentedFormSheetSize(QSize size)
{
    m_size = size;
    // Before the view is loaded there is no container and this returns at once; the stored value
    // is then used by the layout at the end of loadView. The other layout setters work the same
    // way.
    layoutSheet();
}

void FormSheetController::setShadowRadius(int radius)
{
    // Negative values become 0, which paints no shadow. The shadow does not affect the sheet's
    // geometry, so a repaint is enough.
    m_shadowRadius = std::max(0, radius);
    if (isViewLoaded())
        view()->update();
}

void FormSheetController::setShouldCenterVertically(bool centre)
{
    m_centre = centre;
    layoutSheet();
}

void FormSheetController::setPortraitTopInset(int inset)
{
    m_topInset = inset;
    layoutSheet();
}

void FormSheetController::setMovementWhenKeyboardAppears(FormSheetKeyboardMovement movement)
{
    m_keyboardMovement = movement;
    layoutSheet();
}

void FormSheetController::setBackgroundColor(const QColor& color)
{
    m_background = color;
    if (isViewLoaded())
        view()->update();
}

// The sheet's place when no transition is running. For a sheet 400 high centred on a screen of
// 1024, y is 312. With the keyboard's top at 700, CenterVertically gives 150, AboveKeyboard gives
// 300 and None keeps 312. Returns an empty rectangle until the view is loaded.
QRect FormSheetController::restingFrame() const
{
    if (!isViewLoaded())
        return {};
    const QSize screen = const_cast<FormSheetController*>(this)->view()->size();
    const int x = (screen.width() - m_size.width()) / 2;
    int y = m_centre ? (screen.height() - m_size.height()) / 2 : m_topInset;
    Window* window = Window::main();
    const QRect keyboard = window ? window->keyboard().visibleFrame() : QRect();
    if (!keyboard.isEmpty()) {
        const int above = keyboard.top();
        switch (m_keyboardMovement) {
        case FormSheetKeyboardMovement::CenterVertically: y = (above - m_size.height()) / 2; break;
        case FormSheetKeyboardMovement::AboveKeyboard: y = std::min(y, above - m_size.height()); break;
        case FormSheetKeyboardMovement::None: break;
        }
        // While the keyboard is up, the top edge stays at 20 or lower on the screen, so a tall
        // sheet runs under the keyboard rather than off the top. This holds for None as well: an
        // inset of 0 becomes 20.
        y = std::max(y, 20);
    }
    return QRect(QPoint(x, y), m_size);
}

QRect FormSheetController::sheetFrame() const { return m_container ? m_container->geometry() : QRect(); }

void FormSheetController::layoutSheet()
{
    if (!m_container)
        return;
    QRect frame = restingFrame();
    const QSize screen = view()->size();
    // The share of the slide still to go. For a frame from y = 312 with height 400 on a screen of
    // 1024, both slides cover 712: at progress 0 the sheet lies just outside its edge, at 0.5 it
    // is 356 away, and at 1 it rests.
    const double hidden = 1.0 - m_progress;
    switch (m_transition) {
    case FormSheetTransitionStyle::SlideFromTop: frame.translate(0, -int(hidden * (frame.bottom() + 1))); break;
    case FormSheetTransitionStyle::SlideFromBottom: frame.translate(0, int(hidden * (screen.height() - frame.top()))); break;
    case FormSheetTransitionStyle::Fade:
    case FormSheetTransitionStyle::None: break;
    }
    m_container->setGeometry(frame);
    // The content is placed in the container's own coordinates, so it travels with the slide and
    // keeps its full size.
    if (m_content)
        m_content->view()->setGeometry(QRect(QPoint(0, 0), m_size));
    // The None style shows the dim and shadow at full strength from the start; the others let them
    // grow with the progress.
    static_cast<FormSheetBackground*>(view())->alpha = m_transition == FormSheetTransitionStyle::None ? 1.0 : m_progress;
    view()->update();
}

// The progress is stored, so a keyboard change or resize in the middle of a transition lays the
// sheet out at the point it has reached.
void FormSheetController::presentationTransitionStep(double progress)
{
    m_progress = progress;
    layoutSheet();
}

// Returns true only when the tap starts a dismissal. It is refused when closing by tap is off or
// when nothing presents this sheet.
bool FormSheetController::tapBackground()
{
    if (!m_dismissOnTap || !presentingViewController())
        return false;
    dismissViewController(true);
    return true;
}

void FormSheetController::presentationWillBegin(bool presenting)
{
    // The notification carries this controller as its object, so observers can tell one sheet from
    // another.
    NotificationCenter::defaultCenter().post(presenting ? willPresentNotification() : willDismissNotification(), this);
}

void FormSheetController::presentationDidEnd(bool presenting)
{
    NotificationCenter::defaultCenter().post(presenting ? didPresentNotification() : didDismissNotification(), this);
}

QList<ViewController*> FormSheetController::childViewControllers() const
{
    return m_content ? QList<ViewController*> {m_content.data()} : QList<ViewController*> {};
}

// The content decides about orientation here and in the two methods below. Without content, the
// base class's answers apply, and rotation is allowed.
InterfaceOrientationMask FormSheetController::supportedInterfaceOrientations() const
{
    return m_content ? m_content->supportedInterfaceOrientations() : ViewController::supportedInterfaceOrientations();
}

bool FormSheetController::shouldAutorotate() const { return m_content ? m_content->shouldAutorotate() : true; }

InterfaceOrientation FormSheetController::preferredInterfaceOrientationForPresentation() const
{
    return m_content ? m_content->preferredInterfaceOrientationForPresentation()
                     : ViewController::preferredInterfaceOrientationForPresentation();
}

} // namespace platform
