#pragma once

#include "platform/ui/app/Orientation.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

class BarButtonItem;
class NavigationController;
class NavigationItem;
class SplitViewController;
class TabBarController;
class TabBarItem;

enum class ModalPresentationStyle {
    FullScreen,     // covers the presenter, which disappears
    OverFullScreen, // over the presenter, which stays on screen (form sheets)
};
enum class ModalTransitionStyle { CoverVertical, CrossDissolve };
enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

// A screen: owns its root view (made by loadView() at the first view() call, then viewDidLoad()) and
// is told of its appearance and rotation in the platform's order. Screens derive from it and
// override the hooks.
//
// Ownership: a view controller is owned by its container (navigation stack, tab bar, split view,
// form sheet, popover) or by the controller that presents it, through the QObject tree. Containers
// and presenters take ownership of what they are given; a controller popped or dismissed is deleted
// once its transition has finished (deleteLater). Its view lives in the widget tree where it is
// shown and is deleted with the controller.
class ViewController : public QObject
{
    Q_OBJECT
public:
    explicit ViewController(QObject* owner = nullptr);
    ~ViewController() override;

    QWidget* view();
    bool isViewLoaded() const { return m_view != nullptr; }
    // The class name stored values use ("ExerciseViewController"): the dynamic type's name without
    // the platform's namespace.
    virtual QString className() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    NavigationItem* navigationItem();
    TabBarItem* tabBarItem();
    QList<BarButtonItem*> toolbarItems() const { return m_toolbarItems; }
    void setToolbarItems(const QList<BarButtonItem*>& items, bool animated = false);

    virtual InterfaceOrientationMask supportedInterfaceOrientations() const;
    virtual bool shouldAutorotate() const;
    // Asked, after shouldAutorotate(), about one turn from the current orientation: a screen may
    // refuse some turns of those it supports (straight from one landscape to the other).
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation to) const;
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const;
    InterfaceOrientation interfaceOrientation() const;
    // Turns the interface to the device's orientation when the screen on top now allows it.
    static void attemptRotationToDeviceOrientation();

    ViewController* parentViewController() const { return m_parent; }
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    SplitViewController* splitViewController() const;
    ViewController* presentedViewController() const { return m_presented; }
    ViewController* presentingViewController() const { return m_presenting; }

    ModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }
    ModalTransitionStyle modalTransitionStyle() const { return m_transitionStyle; }
    void setModalTransitionStyle(ModalTransitionStyle style) { m_transitionStyle = style; }

    // Shows a controller over this one and takes ownership of it; it is deleted after its dismissal.
    // Alert controllers join the window's alert queue instead. A controller that already presents
    // one refuses (console line) and deletes the new one.
    void presentViewController(ViewController* controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this controller presents; when it presents nothing, the presented controller
    // it belongs to (itself or a container around it) is dismissed by its presenter.
    void dismissViewController(bool animated, std::function<void()> completion = {});

    bool isEditing() const { return m_editing; }
    virtual void setEditing(bool editing, bool animated);
    // The system Edit item that toggles editing (Edit / Done).
    BarButtonItem* editButtonItem();

    AppearanceState appearanceState() const { return m_appearance; }
    bool isOnScreen() const { return m_appearance == AppearanceState::Appeared; }

    // For containers and the window: appearance and rotation in the platform's order. Each
    // controller passes them on to visibleChildViewControllers().
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    void notifyWillRotate(InterfaceOrientation to, double duration);
    void notifyDidRotate(InterfaceOrientation from);
    virtual QList<ViewController*> childViewControllers() const { return {}; }
    virtual QList<ViewController*> visibleChildViewControllers() const { return {}; }

    // How the controller's view moves while presented (1) or dismissed (0); form sheets have their own.
    virtual void presentationTransitionStep(double progress);
    // Told when a presentation of this controller begins and ends (presenting true) and when its
    // dismissal begins and ends (false).
    virtual void presentationWillBegin(bool presenting);
    virtual void presentationDidEnd(bool presenting);

signals:
    void titleChanged();

protected:
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation to, double duration);
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation from);

    // For loadView(): the root view. The controller deletes it when it is deleted.
    void setView(QWidget* view);
    // Containers: take a child (owner and parent) or let one go (not deleted).
    void adoptChild(ViewController* child);
    void releaseChild(ViewController* child);

private:
    friend class Window;
    friend class AlertQueue;

    QPointer<QWidget> m_view;
    bool m_loading = false;
    QString m_title;
    NavigationItem* m_navigationItem = nullptr;
    TabBarItem* m_tabBarItem = nullptr;
    QList<BarButtonItem*> m_toolbarItems;
    BarButtonItem* m_editButtonItem = nullptr;
    QPointer<ViewController> m_parent;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    ModalPresentationStyle m_presentationStyle = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle m_transitionStyle = ModalTransitionStyle::CoverVertical;
    AppearanceState m_appearance = AppearanceState::Disappeared;
    bool m_transitionAnimated = false;
    bool m_editing = false;
};

} // namespace platform
