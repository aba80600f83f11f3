/*
 * Shows one message at a time as a label over the main window's view. The current label and last
 * text live in one function-local state, which the queries read. show() may be called from another
 * thread; it then repeats itself on the main one.
 */
#include "platform/ui/presentation/Toast.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/app/Animation.h"
#include "platform/ui/app/Window.h"

#include <QLabel>
#include <QPointer>

namespace platform {
namespace {

struct ToastState
{
    QPointer<QLabel> label;
    QString last;
};

ToastState& state()
{
    static ToastState s;
    return s;
}

} // namespace

void Toast::show(const QString& text, qint64 durationMSecs)
{
    if (!Dispatch::isMainThread()) {
        // Captured by value, because the caller's string may be gone when this runs.
        Dispatch::toMain([=] { show(text, durationMSecs); });
        return;
    }
    ToastState& s = state();
    // Stored before the window check, so lastText() answers even without a window.
    s.last = text;
    Window* window = Window::main();
    if (!window)
        return;
    // A new toast replaces the old one at once. The QPointer is null if that label has already
    // gone.
    delete s.label.data();
    auto* label = new QLabel(text, window->view());
    label->setObjectName(QStringLiteral("Toast"));
    label->setAccessibleName(text);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { background: rgba(0,0,0,200); color: white; border-radius: 8px;"
                                        " padding: 8px 12px; font-size: 14px; }"));
    const QSize screen = window->screenSize();
    // At least 20 px stay free on each side: on a 320 px screen the label is at most 280 wide and
    // wraps beyond that.
    const int width = std::min(screen.width() - 40, label->sizeHint().width() + 4);
    const int height = label->heightForWidth(width);
    label->setGeometry((screen.width() - width) / 2, screen.height() - 100 - height, width, height);
    window->addLayerWidget(label, WindowLayer::Toast, false);
    s.label = label;
    // The callback holds its own label, not the shared state, so an older timer cannot close a
    // newer toast.
    Scheduler::main().after(std::max<qint64>(0, durationMSecs), label, [label] { label->deleteLater(); label->hide(); });
}

bool Toast::isVisible() { return state().label && state().label->isVisible(); }

QString Toast::visibleText() { return isVisible() ? state().label->text() : QString(); }

QString Toast::lastText() { return state().last; }

void Toast::resetForTesting()
{
    delete state().label.data();
    state().last.clear();
}

} // namespace platform
