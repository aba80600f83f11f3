#pragma once

#include "platform/ui/app/Animation.h"
#include "platform/ui/app/Orientation.h"
#include "platform/ui/containers/ViewController.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace platform {

class AlertQueue;
class FormSheetController;
class Keyboard;
class StatusBar;
class ViewController;

// The stacking order of what the window shows, bottom to top.
enum class WindowLayer { Content, Presentation, Popover, ProgressOverlay, Alert, Keyboard, StatusBar, Toast };

// The program's one window: a screen of the device profile's size in points (1 point = 1
// device-independent pixel) under a "Device" menu that turns the device. The screen holds the root
// controller's view and, above it in layers, presented controllers and form sheets, popovers,
// progress overlays, alerts, the on-screen keyboard, the status bar with its messages and toasts.
// Whatever sits in the presentation, popover, overlay or alert layer takes the input from what is
// under it.
class Window : public QMainWindow
{
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The application's window, or none.
    static Window* main();

    // The screen: the window's area in points.
    QWidget* view() const { return m_screen; }
    QSize screenSize() const;
    ViewController* rootViewController() const { return m_root; }
    // Takes ownership; the previous root is deleted.
    void setRootViewController(ViewController* controller);
    // A view over the root controller's (a loading view); its Qt parent becomes the screen.
    void addSubview(QWidget* view);
    void makeKeyAndVisible();
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor& color);

    // Puts a widget into a layer of the screen (its Qt parent becomes the screen). Widgets that
    // fill the screen follow its size.
    void addLayerWidget(QWidget* widget, WindowLayer layer, bool fillsScreen = true);
    void removeLayerWidget(QWidget* widget);

    // Presentation (ViewController::presentViewController and dismissViewController come here).
    void present(ViewController* presenter, ViewController* controller, bool animated, std::function<void()> completion);
    void dismiss(ViewController* controller, bool animated, std::function<void()> completion);
    // Presented controllers, bottom to top (form sheets included, alerts not).
    QList<ViewController*> presentedControllers() const;
    ViewController* topPresentedViewController() const;
    FormSheetController* topFormSheet() const;
    // The screen the user looks at: the top presented controller or the root, followed down
    // through its containers (navigation top, selected tab, split detail, sheet content).
    ViewController* topViewController() const;

    AlertQueue& alerts() { return *m_alerts; }
    Keyboard& keyboard() { return *m_keyboard; }
    StatusBar& statusBar() { return *m_statusBar; }

    // Orientation: turning the device posts its notification always; the interface turns when the
    // controller that decides (the top form sheet, else the top full-screen presentation, else the
    // root) allows it and the application delegate does too.
    InterfaceOrientation interfaceOrientation() const;
    void rotateDeviceLeft();
    void rotateDeviceRight();
    void setDeviceOrientation(DeviceOrientation orientation);
    void attemptRotationToDeviceOrientation();
    QMenu* deviceMenu() const { return m_deviceMenu; }
    // Device > Quit (Ctrl+Q): ends the program as closing the window does.
    QAction* quitAction() const { return m_quitAction; }
    // The user shakes the device (menu Device > Shake, Ctrl+Alt+Z): the screen on top hears it
    // first, then its containers and presenters, until a ShakeResponder handles it. True when one did.
    bool shakeDevice();

    QImage screenshot() const;
    bool saveScreenshot(const QString& path) const;
    // Resigns the first responder (closes the keyboard); true when something was editing.
    bool endEditing();
    // The topmost widget that takes the input from what is under it, or none.
    QWidget* inputBlocker() const;
    // Escape: the top alert, sheet, popover or picker is cancelled as its cancel would; false when
    // there is none or it has no cancel.
    bool cancelTopLayer();
    // Tab and Shift+Tab: the focus goes to the next (previous) field of what is on top, in reading
    // order (top to bottom, left to right); false when there is no field to go to.
    bool focusNextField(bool forward);

signals:
    void screenSizeChanged(QSize size);
    void interfaceOrientationChanged(InterfaceOrientation orientation);
    void firstShown();
    void minimizedChanged(bool minimized);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Layered
    {
        QPointer<QWidget> widget;
        WindowLayer layer;
        bool fills;
        quint64 order;
    };
    struct Presentation
    {
        QPointer<ViewController> controller;
        QPointer<ViewController> presenter;
        bool covers = false;
        bool dismissing = false;
    };

    void restack();
    void layoutLayers();
    void applyScreenSize();
    void finishTransition();
    void purge();
    QList<ViewController*> visibleLayerControllers(const ViewController* excluding = nullptr) const;
    void setHostsVisible(const QList<ViewController*>& controllers, bool visible);
    void removePresentationAt(size_t index);
    ViewController* rotationDecider() const;
    InterfaceOrientationMask allowedOrientations(const ViewController* decider) const;
    void enforceOrientation(bool preferPresented);
    void rotateInterface(InterfaceOrientation to);
    void turnDevice(bool left);

    QWidget* m_screen = nullptr;
    QMenu* m_deviceMenu = nullptr;
    QAction* m_quitAction = nullptr;
    QPointer<ViewController> m_root;
    QColor m_tint;
    std::vector<Layered> m_layers;
    quint64 m_nextOrder = 1;
    std::vector<Presentation> m_presentations;
    Animation m_transition;
    std::unique_ptr<AlertQueue> m_alerts;
    Keyboard* m_keyboard = nullptr;
    StatusBar* m_statusBar = nullptr;
    bool m_shownOnce = false;
    bool m_minimized = false;
};

} // namespace platform
